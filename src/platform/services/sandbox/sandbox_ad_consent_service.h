#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/services/ad_consent_service.h"

namespace Platform {

class AdConsentDelivery;
class GameObject;
class PreferenceStore;

/// The advert-consent SDK on one machine with no network: whether the form is required is
/// given at construction (the desktop build reads it from its configuration), the form is a
/// popup of the engine's UI that the player answers, and the answer is kept in the preference
/// store. Consent holds for later launches; a refusal is remembered but the form asks again
/// at the next launch. Completions are queued and run from the frame loop (a delivery object
/// that survives scene changes), or when the player answers. Needs a booted engine for
/// requests.
class SandboxAdConsentService final : public AdConsentService {
public:
    /// Holds the last answer: kObtainedValue or kDeclinedValue.
    static constexpr const char* kConsentKey = "sandbox_ad_consent";
    static constexpr const char* kObtainedValue = "obtained";
    static constexpr const char* kDeclinedValue = "declined";
    /// The name of the form's root object.
    static constexpr const char* kFormName = "AdConsentForm";

    /// `store` keeps the answer (not owned; null: this run only).
    SandboxAdConsentService(PreferenceStore* store, bool isFormRequired);
    ~SandboxAdConsentService() override;
    SandboxAdConsentService(const SandboxAdConsentService&) = delete;
    SandboxAdConsentService& operator=(const SandboxAdConsentService&) = delete;

    void RequestConsentInfoUpdate(Completion onDone) override;
    /// Errors: no update has completed yet, or a form is already showing (its request stays);
    /// refusing consent on the form.
    void LoadAndShowConsentFormIfRequired(Completion onDone) override;
    AdConsentStatus ConsentStatus() const override { return status; }
    /// Before an update, whether consent was given at an earlier launch.
    bool CanRequestAds() const override;

    bool IsFormShowing() const { return form.Get() != nullptr; }
    /// The form's root while it shows, else null.
    GameObject* Form() const { return form.Get(); }

    /// Frame side: runs what was queued before this call, and what those completions ask for
    /// in turn. The delivery object calls it once per frame.
    void DeliverCompletions();

private:
    bool IsConsentStored() const;
    void Queue(std::function<void()> delivery);
    void ShowForm(Completion onDone);
    void Answer(bool isConsentGiven);

    PreferenceStore* store;
    /// The answer when there is no store.
    std::string unstoredAnswer;
    bool isFormRequired;
    AdConsentStatus status = AdConsentStatus::Unknown;
    std::vector<std::function<void()>> queued;
    Handle<AdConsentDelivery> delivery;
    Handle<GameObject> form;
    Completion onFormDismissed;
};

}  // namespace Platform
