#include "framework/monetization/ad_consent_flow.h"

#include "platform/core/log.h"
#include "platform/core/run_state.h"
#include "platform/services/ad_consent_service.h"

namespace Ondel {

bool AdConsentFlow::isConsentFormResponseReceived = false;
std::string AdConsentFlow::errorMessage;
bool AdConsentFlow::isFlowRunning = false;
const Platform::RunState::Entry adConsentFlowRunState("AdConsentFlow", &AdConsentFlow::Reset);

// Not run state: it only counts up, so a completion of an earlier boot never matches a flow of
// this one.
uint64_t AdConsentFlow::flowSerial = 0;

void AdConsentFlow::InitGDPR() {
    if (isFlowRunning) return;
    isFlowRunning = true;
    isConsentFormResponseReceived = false;
    errorMessage.clear();
    const uint64_t flow = ++flowSerial;
    Platform::AdConsentService::Current().RequestConsentInfoUpdate(
        [flow](const std::optional<Platform::AdConsentError>& error) {
            OnConsentInfoUpdated(flow, error);
        });
}

bool AdConsentFlow::IsConsentFormRequired() {
    return Platform::AdConsentService::Current().ConsentStatus() ==
           Platform::AdConsentStatus::Required;
}

bool AdConsentFlow::IsConsentFormResponseReceived() {
    return isConsentFormResponseReceived;
}

bool AdConsentFlow::IsConsentObtained() {
    return Platform::AdConsentService::Current().CanRequestAds();
}

const std::string& AdConsentFlow::GetErrorMessage() {
    return errorMessage;
}

void AdConsentFlow::Reset() {
    isConsentFormResponseReceived = false;
    errorMessage.clear();
    isFlowRunning = false;
}

void AdConsentFlow::OnConsentInfoUpdated(uint64_t flow,
                                         const std::optional<Platform::AdConsentError>& error) {
    if (!IsCurrent(flow)) return;
    if (error) {
        errorMessage = error->message;
        LOG_WARNING("ads", errorMessage);
        isFlowRunning = false;
        isConsentFormResponseReceived = true;
        return;
    }
    Platform::AdConsentService::Current().LoadAndShowConsentFormIfRequired(
        [flow](const std::optional<Platform::AdConsentError>& formError) {
            OnFormDismissed(flow, formError);
        });
}

void AdConsentFlow::OnFormDismissed(uint64_t flow,
                                    const std::optional<Platform::AdConsentError>& error) {
    if (!IsCurrent(flow)) return;
    if (error) {
        errorMessage = error->message;
        LOG_WARNING("ads", "GDPR ==> " + errorMessage);
    }
    isFlowRunning = false;
    isConsentFormResponseReceived = true;
}

bool AdConsentFlow::IsCurrent(uint64_t flow) {
    return isFlowRunning && flow == flowSerial;
}

}  // namespace Ondel
