#pragma once

#include <functional>

namespace Ondel {

/// The readiness of the cloud SDK, shared by every manager that needs it (remote
/// configuration, analytics, cloud storage): the SDK is asked once per run.
class CloudServiceInterface {
public:
    CloudServiceInterface() = delete;

    static const char* const mTAG;
    /// Some manager has started the check.
    static bool IsDependecyCheckingCalled;
    /// The check reported the SDK available.
    static bool IsDependecyAvailable;

    /// Runs `onAvailable` once the SDK is available: at once when an earlier check succeeded,
    /// else when this run's check succeeds (through CommonGameBus::OnCheckDependencySuccess,
    /// which the first successful check raises). A failed check is logged and never retried,
    /// so `onAvailable` then never runs. Callers subscribe nothing themselves.
    static void CheckDependency(std::function<void()> onAvailable);

    static void Reset();
};

}  // namespace Ondel
