/*
 * Takes the player's consent and then lets advertising start. Agreeing stores the consent and
 * either settles the tracking question directly or, on iOS with a template set, opens a second
 * prompt whose Next button settles it. Both routes end in SettleTrackingConsent, which stores the
 * answer before it starts the ad networks. The link buttons open web pages and note which one was
 * used last, for the analytics event.
 */
#include "framework/screens/consent_settings_popup.h"

#include <vector>

#include "framework/app/input_manager.h"
#include "framework/base/common_utils.h"
#include "framework/base/constants.h"
#include "framework/base/top_most_black_overlay.h"
#include "framework/monetization/ad_manager.h"
#include "framework/services/analytics/event_handler.h"
#include "framework/services/prefs.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace Ondel {
namespace {

constexpr float kNextTouchOffSeconds = 5.0f;

void SendEvent(const std::string& eventName, std::vector<EventParameter> parameters = {}) {
    EventHandler::LogEvent(eventName, parameters);
}

template <class T>
void Listen(const Platform::Handle<Platform::Button>& button, T* owner, void (T::*handler)()) {
    // An unset or vanished button is skipped, so a layout may leave one out.
    if (Platform::Button* widget = button.Get()) widget->onClick.Add(owner, handler);
}

// Removes by owner, so it needs no handler names and covers each handler the owner added to this
// button.
void Forget(const Platform::Handle<Platform::Button>& button, const void* owner) {
    if (Platform::Button* widget = button.Get()) widget->onClick.RemoveAll(owner);
}

}  // namespace

void SettleTrackingConsent() {
    Prefs::SetIsATTDetermined(true);
    // Stores the present as the time of the last interstitial, so a gap measured from that value
    // counts from this moment and not from an unset one.
    Prefs::SetAdsLastDisplayedInterstitial(CommonUtils::CurrentTimeInMilli());
    if (TopMostBlackOverlay* overlay = TopMostBlackOverlay::Instance()) overlay->HideOverlay();
    // Comes last, so the answer and the interstitial time are already stored when the networks
    // start.
    if (AdManager* ads = AdManager::Instance()) ads->InitializeAdNetwork();
}

void ConsentSettingsPopup::Awake() {
    PopupBaseClass::Awake();
    // Written as soon as the popup wakes, before the player has answered anything.
    Platform::PlayerPrefs::SetInt(Prefs::ConsentRequiredKey, 1);
}

void ConsentSettingsPopup::Start() {
    Listen(btnPrivacyPolicy, this, &ConsentSettingsPopup::OnPrivacyPolicy);
    Listen(btnTermNSerives, this, &ConsentSettingsPopup::OnTermsOfService);
    Listen(btnIAgree, this, &ConsentSettingsPopup::OnAgree);
}

void ConsentSettingsPopup::OnDestroy() {
    Forget(btnPrivacyPolicy, this);
    Forget(btnTermNSerives, this);
    Forget(btnIAgree, this);
}

void ConsentSettingsPopup::OnPrivacyPolicy() {
    if (!InputManager::AcceptTap()) return;
    CommonUtils::OpenURL(Constants::WebUrl().PrivacyPolicy);
    // The latest link wins: privacy followed by terms reports "after_terms", and with neither
    // opened the state stays "direct".
    consent_agree_state = "after_privacy";
    SendEvent("privacy_policy_clicked");
}

void ConsentSettingsPopup::OnTermsOfService() {
    if (!InputManager::AcceptTap()) return;
    CommonUtils::OpenURL(Constants::WebUrl().TermsOfServices);
    consent_agree_state = "after_terms";
    SendEvent("terms_of_service_clicked");
}

void ConsentSettingsPopup::OnAgree() {
    if (!InputManager::AcceptTap()) return;
    // Both flags are stored before the branch, so they hold on either route.
    Prefs::SetIsConsentAllowed(true);
    Prefs::SetIsConsentVerified(true);
    // On this route the tracking question stays open until PreATTPopup::OnNext, hence the return
    // before SettleTrackingConsent.
    if (CommonUtils::IsIOS() && preAttPopup) {
        auto& prompt = Platform::Instantiate<PreATTPopup>(preAttPopup.build, nullptr, "PreATTPopup");
        prompt.UpdateCanvasOrder();
        prompt.ShowPopup();
        return;
    }
    SettleTrackingConsent();
    // Switches off the content panel and not the popup object itself.
    if (Platform::RectTransform* panel = content.Get()) panel->gameObject().SetActive(false);
    SendEvent("consent_agree_clicked", {{"consent_agree_state", consent_agree_state}});
}

void PreATTPopup::Start() {
    Listen(btnNext, this, &PreATTPopup::OnNext);
}

void PreATTPopup::OnDestroy() {
    Forget(btnNext, this);
}

void PreATTPopup::OnNext() {
    if (!InputManager::AcceptTap()) return;
    // Touches go off before the ad networks start, so further taps are held back for 5 seconds.
    if (InputManager* input = InputManager::Instance()) input->DisableTouchForDelay(kNextTouchOffSeconds);
    // Scaling to zero hides the panel while its object stays active.
    if (Platform::RectTransform* panel = content.Get()) panel->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    SettleTrackingConsent();
}

}  // namespace Ondel
