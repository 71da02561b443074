#include "platform/services/sandbox/sandbox_ad_consent_service.h"

#include <utility>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/services/sandbox/sandbox_ad_consent_form.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"

namespace Platform {

// Runs the service's queued completions once per frame. It survives scene changes, so a
// completion asked for in one scene still arrives after the next one loads.
class AdConsentDelivery final : public Behaviour {
public:
    explicit AdConsentDelivery(SandboxAdConsentService& consentService) : service(&consentService) {
        ReceiveUpdates(kUpdate);
    }
    void Detach() { service = nullptr; }

protected:
    void Update() override {
        if (service != nullptr) service->DeliverCompletions();
    }

private:
    SandboxAdConsentService* service;
};

namespace {

constexpr const char* kDeliveryName = "AdConsentSdk";
// A completion may ask for the next step (the update's completion asks for the form), and that
// answer comes in the same delivery; a chain longer than this waits for the next frame.
constexpr int kMaxChainedRounds = 8;

constexpr const char* kNotUpdatedMessage =
    "consent information has not been updated; request an update before the form";
constexpr const char* kNoEngineMessage = "the consent form needs a running engine";
constexpr const char* kFormShowingMessage = "a consent form is already showing";
constexpr const char* kDeclinedMessage = "Consent to adverts was not given.";

}  // namespace

SandboxAdConsentService::SandboxAdConsentService(PreferenceStore* preferenceStore,
                                                 bool formRequired)
    : store(preferenceStore), isFormRequired(formRequired) {}

SandboxAdConsentService::~SandboxAdConsentService() {
    // Without an engine no object is left to clean up, and at process exit the object registry
    // that handles read may already be gone (the fallback is a static).
    if (!Engine::IsBooted()) return;
    if (AdConsentDelivery* deliveryBehaviour = delivery.Get()) {
        deliveryBehaviour->Detach();
        Destroy(deliveryBehaviour->gameObject());
    }
    if (GameObject* formObject = form.Get()) Destroy(*formObject);
}

void SandboxAdConsentService::RequestConsentInfoUpdate(Completion onDone) {
    Queue([this, onDone = std::move(onDone)] {
        if (!isFormRequired) {
            status = AdConsentStatus::NotRequired;
        } else {
            // A refusal is not kept as an answer: the next launch asks again.
            status = IsConsentStored() ? AdConsentStatus::Obtained : AdConsentStatus::Required;
        }
        if (onDone) onDone(std::nullopt);
    });
}

void SandboxAdConsentService::LoadAndShowConsentFormIfRequired(Completion onDone) {
    const char* refusal = nullptr;
    if (IsFormShowing()) {
        refusal = kFormShowingMessage;
    } else if (status == AdConsentStatus::Unknown) {
        refusal = kNotUpdatedMessage;
    } else if (status == AdConsentStatus::Required && !Engine::IsBooted()) {
        refusal = kNoEngineMessage;
    }
    if (refusal != nullptr || status != AdConsentStatus::Required) {
        std::optional<AdConsentError> error;
        if (refusal != nullptr) error = AdConsentError{refusal};
        Queue([onDone = std::move(onDone), error] {
            if (onDone) onDone(error);
        });
        return;
    }
    ShowForm(std::move(onDone));
}

bool SandboxAdConsentService::CanRequestAds() const {
    switch (status) {
        case AdConsentStatus::NotRequired:
        case AdConsentStatus::Obtained:
            return true;
        case AdConsentStatus::Required:
            return false;
        case AdConsentStatus::Unknown:
            break;
    }
    // As the SDKs do, an earlier launch's consent counts before this launch's update.
    return isFormRequired && IsConsentStored();
}

void SandboxAdConsentService::DeliverCompletions() {
    for (int round = 0; round < kMaxChainedRounds && !queued.empty(); ++round) {
        std::vector<std::function<void()>> due;
        due.swap(queued);
        for (std::function<void()>& completion : due) completion();
    }
}

bool SandboxAdConsentService::IsConsentStored() const {
    const std::string answer = store != nullptr ? store->GetString(kConsentKey) : unstoredAnswer;
    return answer == kObtainedValue;
}

void SandboxAdConsentService::Queue(std::function<void()> completion) {
    queued.push_back(std::move(completion));
    if (delivery.Get() != nullptr) return;
    if (!Engine::IsBooted()) {
        LOG_WARNING("ads",
                    "advert consent asked for without a running engine; the answer waits "
                    "for the next frame loop");
        return;
    }
    GameObject& object =
        Instantiate([this](GameObject& built) { built.AddComponent<AdConsentDelivery>(*this); },
                    nullptr, kDeliveryName);
    DontDestroyOnLoad(object);
    delivery = object.GetComponent<AdConsentDelivery>();
}

void SandboxAdConsentService::ShowForm(Completion onDone) {
    onFormDismissed = std::move(onDone);
    AdConsentFormButtons buttons;
    GameObject& object = Instantiate(
        [&buttons](GameObject& built) {
            buttons = BuildAdConsentForm(built);
            // Without an event system nobody could answer.
            if (EventSystem::Current() == nullptr) built.AddComponent<EventSystem>();
        },
        nullptr, kFormName);
    DontDestroyOnLoad(object);
    form = object;
    buttons.consent->onClick.Add([this] { Answer(true); });
    buttons.doNotConsent->onClick.Add([this] { Answer(false); });
    LOG_INFO("ads", "the advert consent form is showing");
}

void SandboxAdConsentService::Answer(bool isConsentGiven) {
    GameObject* formObject = form.Get();
    if (formObject == nullptr) return;
    Destroy(*formObject);
    form.Reset();
    const char* answer = isConsentGiven ? kObtainedValue : kDeclinedValue;
    if (store != nullptr) {
        store->SetString(kConsentKey, answer);
    } else {
        unstoredAnswer = answer;
    }
    status = isConsentGiven ? AdConsentStatus::Obtained : AdConsentStatus::Required;
    LOG_INFO("ads", std::string("advert consent ") + answer);
    Completion onDone = std::move(onFormDismissed);
    onFormDismissed = nullptr;
    if (!onDone) return;
    if (isConsentGiven) {
        onDone(std::nullopt);
    } else {
        onDone(AdConsentError{kDeclinedMessage});
    }
}

}  // namespace Platform
