/*
 * Runs the settings popup: paints the switches from the saved preferences, turns accepted taps
 * into preference changes, bus events, popups and web pages, and fits the panel to the sign-in
 * state. Start fills in the version label and connects the debug button, then a delayed routine
 * connects the other buttons and the cloud login event. Those connections last across hides, so
 * OnEnable restarts the routine only when it has not finished, and OnDestroy takes them off. A
 * sound or music tap goes through preference, sprite, bus, game hook and analytics; vibration and
 * notification stop at the bus.
 */
#include "framework/screens/settings_screen.h"

#include "framework/app/input_manager.h"
#include "framework/base/common_game_bus.h"
#include "framework/base/common_utils.h"
#include "framework/base/constants.h"
#include "framework/base/ui_controller.h"
#include "framework/localization/localization_handler.h"
#include "framework/monetization/ad_manager.h"
#include "framework/monetization/iap_manager.h"
#include "framework/screens/delete_account_button.h"
#include "framework/services/analytics/event_handler.h"
#include "framework/services/cloud/cloud_auth_helper.h"
#include "framework/services/prefs.h"
#include "framework/services/social/social_handler.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Ondel {
namespace {

using Norvik::Localization::LocalizationHandler;

constexpr const char* kTurnOn = "turnon";
constexpr const char* kTurnOff = "turnoff";

const char* SwitchState(bool isOn) {
    return isOn ? kTurnOn : kTurnOff;
}

using Handler = void (SettingsScreen::*)();

// Each button with its handler, so that attaching and removing cannot drift apart.
struct ButtonHandler {
    // A pointer to member names the field, not one button, so a single static table serves every
    // screen instance; this->*entry.button finds the handle.
    Platform::Handle<Platform::Button> SettingsScreen::*button;
    Handler handler;
};

// The order has no effect. btnDebug is left out because Start connects it without the delay. The
// table sits outside the class, so the fields and handlers it names must be public.
constexpr ButtonHandler kDelayedButtons[] = {
    {&SettingsScreen::closeButton, &SettingsScreen::OnClickClose},
    {&SettingsScreen::soundToggleButton, &SettingsScreen::OnClickSound},
    {&SettingsScreen::musicToggleButton, &SettingsScreen::OnClickMusic},
    {&SettingsScreen::vibrationToggleButton, &SettingsScreen::OnClickVibration},
    {&SettingsScreen::notificationButton, &SettingsScreen::OnClickNotification},
    {&SettingsScreen::selectLanguageButton, &SettingsScreen::OnClickLanguage},
    {&SettingsScreen::supportButton, &SettingsScreen::OnClickSupport},
    {&SettingsScreen::privacyPolicyButton, &SettingsScreen::OnClickPrivacyPolicy},
    {&SettingsScreen::termNServicesButton, &SettingsScreen::OnClickTermsOfService},
    {&SettingsScreen::restoreButton, &SettingsScreen::OnClickRestore},
    {&SettingsScreen::versionTextButton, &SettingsScreen::OnClickVersion},
};

// A sender replaces the plain event instead of adding to it, so one click is reported through one
// path only.
void Send(const std::function<void()>& sender, const char* eventName) {
    if (sender) {
        sender();
    } else {
        EventHandler::LogEvent(eventName);
    }
}

void SendToggled(const std::function<void(bool)>& sender, bool isOn, const char* onName,
                 const char* offName) {
    if (sender) {
        sender(isOn);
    } else {
        EventHandler::LogEvent(isOn ? onName : offName);
    }
}

}  // namespace

// When this runs before Start, hasStarted is still false and launching the routine is left to
// Start, so it is not launched twice.
void SettingsScreen::OnEnable() {
    PopupBaseClass::OnEnable();
    if (AdManager* ads = AdManager::Instance()) ads->TryShowBanner();
    const SocialHandler* social = SocialHandler::Instance();
    // The login event is heard only once the listeners are attached, so the layout is set here
    // from previousStateOfLogin; without a social handler the screen counts as signed out.
    OnCloudLoginOutEventCallback(social != nullptr && social->previousStateOfLogin);
    Send(analytics.settingsClicked, "settings_clicked");
    // A close within the first 0.25 s ended the routine before it attached anything.
    if (hasStarted && !areListenersAttached) StartCoroutine(AttachListenersAfterDelay());
}

void SettingsScreen::OnDisable() {
    if (AdManager* ads = AdManager::Instance()) ads->HideBanner();
}

void SettingsScreen::Start() {
    hasStarted = true;
    StartCoroutine(AttachListenersAfterDelay());
    ShowToggleSprites();
    // Connected outside the table, so OnDestroy has to remove it separately. Remove comes first so
    // that the handler is held once.
    if (Platform::Button* debug = btnDebug.Get()) {
        debug->onClick.Remove(this, &SettingsScreen::OnClickDebug);
        debug->onClick.Add(this, &SettingsScreen::OnClickDebug);
    }
    if (Platform::Text* version = txtVersion.Get()) {
        // Version 1.2.3 with code 45 gives "v1.2.3 (45)".
        std::string label(1, 'v');
        label += CommonUtils::GetAppVersion();
        label += " (";
        label += std::to_string(CommonUtils::GetAppVersionCode());
        label += ')';
        version->text = label;
    }
}

// The login event is static and outlives this screen, so a callback left on it would call into a
// destroyed object.
void SettingsScreen::OnDestroy() {
    RemoveListeners();
    if (Platform::Button* debug = btnDebug.Get()) debug->onClick.RemoveAll(this);
}

// Until the wait ends, taps on the table's buttons, the close button included, reach no handler of
// this screen.
Platform::Routine SettingsScreen::AttachListenersAfterDelay() {
    co_await Platform::WaitForSecondsRealtime{kAttachListenersDelaySeconds};
    // Removing first keeps one registration per button even if the routine runs twice.
    // SetListeners must come last, because RemoveListeners clears areListenersAttached.
    RemoveListeners();
    SetListeners();
}

// Adds without checking for earlier registrations, so RemoveListeners has to run first. A button
// whose handle is empty is skipped.
void SettingsScreen::SetListeners() {
    for (const ButtonHandler& entry : kDelayedButtons) {
        if (Platform::Button* button = (this->*entry.button).Get()) {
            button->onClick.Add(this, entry.handler);
        }
    }
    CloudAuthHelper::OnCloudLoginOutEvent.Add(this, &SettingsScreen::OnCloudLoginOutEventCallback);
    areListenersAttached = true;
}

void SettingsScreen::RemoveListeners() {
    for (const ButtonHandler& entry : kDelayedButtons) {
        if (Platform::Button* button = (this->*entry.button).Get()) {
            button->onClick.Remove(this, entry.handler);
        }
    }
    CloudAuthHelper::OnCloudLoginOutEvent.Remove(this,
                                                 &SettingsScreen::OnCloudLoginOutEventCallback);
    areListenersAttached = false;
}

void SettingsScreen::OnCloudLoginOutEventCallback(bool loggedIn) {
    if (DeleteAccountButton* deleteButton = deleteAccButton.Get()) {
        deleteButton->gameObject().SetActive(loggedIn);
    }
    if (Platform::Button* restore = restoreButton.Get()) restore->gameObject().SetActive(loggedIn);
    if (Platform::RectTransform* panel = content.Get()) {
        // Only the height follows the sign-in state; the width is read back and kept.
        const Platform::Vector2 size = panel->SizeDelta();
        panel->SetSizeDelta({size.x, loggedIn ? kSignedInPanelHeight : kSignedOutPanelHeight});
    }
}

// Called from Start alone; after that each toggle's click handler repaints its own image.
void SettingsScreen::ShowToggleSprites() {
    ShowSprite(soundToggleImg, Prefs::IsSoundEnabled(), spSoundOn, spSoundOff);
    ShowSprite(musicToggleImg, Prefs::IsMusicEnabled(), spMusicOn, spMusicOff);
    ShowSprite(vibrationToggleImg, Prefs::IsVibrationEnabled(), spVibrationOn, spVibrationOff);
    ShowSprite(notificationImg, Prefs::IsNotificationEnabled(), spNotificationOn,
               spNotificationOff);
}

void SettingsScreen::ShowSprite(const Platform::Handle<Platform::Image>& image, bool isOn,
                                const Platform::Sprite& on, const Platform::Sprite& off) {
    if (Platform::Image* picture = image.Get()) picture->sprite = isOn ? on : off;
}

// As in each click handler here, a tap that AcceptTap refuses returns before anything is changed
// or logged.
void SettingsScreen::OnClickClose() {
    if (!InputManager::AcceptTap()) return;
    ClosePopup();
}

void SettingsScreen::OnClickSound() {
    if (!InputManager::AcceptTap()) return;
    const bool isOn = !Prefs::IsSoundEnabled();
    // Saved before the event goes out, so a listener that reads the preference finds the new
    // value. With sound on, a tap saves false, shows spSoundOff, invokes the bus with false,
    // passes "turnoff" to soundOnOff and calls sfxToggled(false), or logs "sfx_turned_off" when
    // that sender is empty.
    Prefs::SetIsSoundEnabled(isOn);
    ShowSprite(soundToggleImg, isOn, spSoundOn, spSoundOff);
    CommonGameBus::OnSoundStatusChangedEvent.Invoke(isOn);
    if (soundOnOff) soundOnOff(SwitchState(isOn));
    SendToggled(analytics.sfxToggled, isOn, "sfx_turned_on", "sfx_turned_off");
}

void SettingsScreen::OnClickMusic() {
    if (!InputManager::AcceptTap()) return;
    const bool isOn = !Prefs::IsMusicEnabled();
    Prefs::SetIsMusicEnabled(isOn);
    ShowSprite(musicToggleImg, isOn, spMusicOn, spMusicOff);
    CommonGameBus::OnBGMusicStatusChangedEvent.Invoke(isOn);
    if (musicOnOff) musicOnOff(SwitchState(isOn));
    SendToggled(analytics.musicToggled, isOn, "music_turned_on", "music_turned_off");
}

// There is no game hook or analytics event for this switch: code that must react at once has to
// listen to the bus.
void SettingsScreen::OnClickVibration() {
    if (!InputManager::AcceptTap()) return;
    const bool isOn = !Prefs::IsVibrationEnabled();
    Prefs::SetIsVibrationEnabled(isOn);
    ShowSprite(vibrationToggleImg, isOn, spVibrationOn, spVibrationOff);
    CommonGameBus::OnVibrationStatusChangedEvent.Invoke(isOn);
}

void SettingsScreen::OnClickNotification() {
    if (!InputManager::AcceptTap()) return;
    const bool isOn = !Prefs::IsNotificationEnabled();
    Prefs::SetIsNotificationEnabled(isOn);
    ShowSprite(notificationImg, isOn, spNotificationOn, spNotificationOff);
    CommonGameBus::OnNotificationStatusChangedEvent.Invoke(isOn);
}

void SettingsScreen::OnClickLanguage() {
    if (!InputManager::AcceptTap()) return;
    if (UIController* controller = UIController::Instance()) {
        controller->ShowLanguageSelectionPopup();
    }
}

void SettingsScreen::OnClickSupport() {
    if (!InputManager::AcceptTap()) return;
    // The event below is logged even when there is no UIController to open the popup.
    if (UIController* controller = UIController::Instance()) controller->ShowSupportPopup();
    EventHandler::LogEvent("settings_support_clicked");
}

void SettingsScreen::OnClickPrivacyPolicy() {
    if (!InputManager::AcceptTap()) return;
    CommonUtils::OpenURL(Constants::WebUrl().PrivacyPolicy);
    EventHandler::LogEvent("settings_privacy_policy_clicked");
}

void SettingsScreen::OnClickTermsOfService() {
    if (!InputManager::AcceptTap()) return;
    CommonUtils::OpenURL(Constants::WebUrl().TermsOfServices);
    EventHandler::LogEvent("settings_terms_of_service_clicked");
}

void SettingsScreen::OnClickRestore() {
    if (!InputManager::AcceptTap()) return;
    if (IAPManager* store = IAPManager::Instance()) store->RestoreAllProducts();
}

void SettingsScreen::OnClickVersion() {
    if (!InputManager::AcceptTap()) return;
    ToggleVersionText();
}

void SettingsScreen::OnClickDebug() {
    if (!InputManager::AcceptTap()) return;
    if (!debugTemplate) return;
    Platform::Instantiate(debugTemplate.build, nullptr, "DebugScriptProduction").SetActive(true);
}

// From a count of 0, taps 1 to 4 return early and tap 5 reveals the id. Tap 6 only clears
// isVersionShown and sets the count to 1, so taps 7 to 9 bring it to 4 and tap 10 reveals again.
void SettingsScreen::ToggleVersionText() {
    ++versionCOunt;
    if (isVersionShown) {
        // Set to 1, not 0, because the hiding tap counts as the first of the next five.
        versionCOunt = 1;
        isVersionShown = false;
        return;
    }
    if (versionCOunt < 2 || versionCOunt % kVersionRevealTaps != 0) return;
    const std::string userId = CloudAuthHelper::UserId();
    if (Platform::Text* version = txtVersion.Get()) {
        version->text += '\n';
        version->text += userId;
    }
    CommonUtils::CopyTextToClipboard(userId);
    if (UIController* controller = UIController::Instance()) {
        controller->ShowInfoPopup(LocalizationHandler::GetLocalizedString("note_title"),
                                  LocalizationHandler::GetLocalizedString("user_id_copied"));
    }
    isVersionShown = true;
}

}  // namespace Ondel
