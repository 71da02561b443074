#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Platform {
struct AdConsentError;
}

namespace Ondel {

/// The advert-consent step of start-up over the platform's consent SDK: an update of the
/// consent information, then the form where one is required. The start-up sequence waits on
/// IsConsentFormResponseReceived. Main thread only; the state is reset between boots.
class AdConsentFlow {
public:
    /// Starts the flow. While one is under way a second call does nothing; after a response it
    /// starts again.
    static void InitGDPR();
    /// The SDK's consent status is "required".
    static bool IsConsentFormRequired();
    /// True once the update failed, or the form was dismissed or not needed.
    static bool IsConsentFormResponseReceived();
    /// The SDK's answer to whether adverts may be requested.
    static bool IsConsentObtained();
    /// The message of the last update or form error; empty when none.
    static const std::string& GetErrorMessage();

    /// Back to the start of a boot: no response, no message, no flow under way.
    static void Reset();

private:
    static void OnConsentInfoUpdated(uint64_t flow,
                                     const std::optional<Platform::AdConsentError>& error);
    static void OnFormDismissed(uint64_t flow,
                                const std::optional<Platform::AdConsentError>& error);
    static bool IsCurrent(uint64_t flow);

    static bool isConsentFormResponseReceived;
    static std::string errorMessage;
    static bool isFlowRunning;
    /// Numbers each InitGDPR, so that an answer to an earlier boot's request is ignored.
    static uint64_t flowSerial;
};

}  // namespace Ondel
