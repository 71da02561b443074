/*
 * Runs the cloud SDK's dependency check once for however many callers ask, until Reset clears both
 * flags. A caller waits on CommonGameBus::OnCheckDependencySuccess, or is answered at once when
 * the check has already succeeded. A status other than "available" leaves the waiters subscribed,
 * and later calls join them without starting a second check.
 */
#include "framework/services/cloud/cloud_service_interface.h"

#include <memory>
#include <string>

#include "framework/base/common_game_bus.h"
#include "platform/core/log.h"
#include "platform/core/run_state.h"
#include "platform/services/cloud_sdk_service.h"

namespace Ondel {

const char* const CloudServiceInterface::mTAG = "[Cloud] ";
bool CloudServiceInterface::IsDependecyCheckingCalled = false;
bool CloudServiceInterface::IsDependecyAvailable = false;
const Platform::RunState::Entry cloudServiceRunState("CloudServiceInterface",
                                                     &CloudServiceInterface::Reset);

namespace {

// The token is shared because Add returns it only after the lambda is made; the lambda reads it
// when the event comes.
void WaitForSuccess(std::function<void()> onAvailable) {
    // One waiter per caller: it unsubscribes itself the first time the event arrives.
    auto token = std::make_shared<Platform::Event<>::Token>(0);
    *token = CommonGameBus::OnCheckDependencySuccess.Add(
        [token, onAvailable = std::move(onAvailable)]() {
            CommonGameBus::OnCheckDependencySuccess.Remove(*token);
            if (onAvailable) onAvailable();
        });
}

}  // namespace

void CloudServiceInterface::CheckDependency(std::function<void()> onAvailable) {
    if (IsDependecyAvailable) {
        if (onAvailable) onAvailable();
        return;
    }
    // Subscribed before the check starts, so an answer that comes at once still reaches this
    // caller.
    WaitForSuccess(std::move(onAvailable));
    if (IsDependecyCheckingCalled) return;
    IsDependecyCheckingCalled = true;
    Platform::CloudSdkService::Current().CheckAndFixDependencies([](const std::string& status) {
        if (status == "available") {
            // Set before the event, so a callback that calls CheckDependency again is answered
            // directly.
            IsDependecyAvailable = true;
            CommonGameBus::OnCheckDependencySuccess.Invoke();
            LOG_INFO("cloud", std::string(mTAG) + "dependencies are available");
        } else {
            LOG_WARNING("cloud",
                        std::string(mTAG) + "could not resolve the dependencies: " + status);
        }
    });
}

void CloudServiceInterface::Reset() {
    IsDependecyCheckingCalled = false;
    IsDependecyAvailable = false;
}

}  // namespace Ondel
