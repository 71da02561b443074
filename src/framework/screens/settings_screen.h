#pragma once

#include <functional>
#include <string>

#include "framework/base/popup_base_class.h"
#include "framework/base/template_container.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"

namespace Platform {
class Button;
class Image;
class Text;
}  // namespace Platform

namespace Ondel {

class DebugScriptProduction;
class DeleteAccountButton;

/// The settings screen's events that carry the player's level, which only the game knows: the
/// app hands in the game's senders. One left empty sends its event by name alone.
struct SettingsAnalytics {
    std::function<void()> settingsClicked;
    std::function<void(bool isOn)> musicToggled;
    std::function<void(bool isOn)> sfxToggled;
};

/// The settings popup: the sound, music, vibration and notification switches, the language,
/// support and web pages, restoring purchases, the hidden reveal of the cloud user id and, while
/// signed in, deleting the account. Shows the banner while it is shown.
class SettingsScreen : public PopupBaseClass {
public:
    static constexpr float kSignedInPanelHeight = 1160.0f;
    static constexpr float kSignedOutPanelHeight = 870.0f;
    static constexpr float kAttachListenersDelaySeconds = 0.25f;
    static constexpr int kVersionRevealTaps = 5;

    Platform::Handle<Platform::Button> closeButton;
    Platform::Handle<Platform::Button> soundToggleButton;
    Platform::Handle<Platform::Button> musicToggleButton;
    Platform::Handle<Platform::Button> vibrationToggleButton;
    Platform::Handle<Platform::Button> selectLanguageButton;
    Platform::Handle<Platform::Button> notificationButton;
    Platform::Handle<Platform::Button> supportButton;
    Platform::Handle<Platform::Button> privacyPolicyButton;
    Platform::Handle<Platform::Button> termNServicesButton;
    Platform::Handle<Platform::Button> restoreButton;
    Platform::Handle<Platform::Button> versionTextButton;
    Platform::Handle<DeleteAccountButton> deleteAccButton;

    Platform::Handle<Platform::Image> soundToggleImg;
    Platform::Handle<Platform::Image> musicToggleImg;
    Platform::Handle<Platform::Image> vibrationToggleImg;
    Platform::Handle<Platform::Image> notificationImg;
    Platform::Handle<Platform::Text> txtVersion;

    Platform::Sprite spSoundOn;
    Platform::Sprite spSoundOff;
    Platform::Sprite spMusicOn;
    Platform::Sprite spMusicOff;
    Platform::Sprite spVibrationOn;
    Platform::Sprite spVibrationOff;
    Platform::Sprite spNotificationOn;
    Platform::Sprite spNotificationOff;

    Platform::Handle<Platform::Button> btnDebug;
    /// The debug panel; while empty the debug button does nothing.
    PopupTemplate<DebugScriptProduction> debugTemplate;
    bool isVersionShown = false;
    /// Taps on the version label.
    int versionCOunt = 0;

    /// The game audio manager's switches, "turnon" or "turnoff"; the app hands them in because
    /// the framework cannot reach the game. Empty: only the bus hears the change.
    std::function<void(const std::string& state)> musicOnOff;
    std::function<void(const std::string& state)> soundOnOff;
    SettingsAnalytics analytics;

    /// Signed in: the delete and restore buttons show and the panel is 1160 high; otherwise
    /// both hide and it is 870.
    void OnCloudLoginOutEventCallback(bool loggedIn);
    /// The hidden reveal: every fifth tap appends the cloud user id to the version label, copies
    /// it and says so; the tap after a reveal only hides it again (the label keeps its text).
    void ToggleVersionText();

    void OnClickClose();
    void OnClickSound();
    void OnClickMusic();
    void OnClickVibration();
    void OnClickNotification();
    void OnClickLanguage();
    void OnClickSupport();
    void OnClickPrivacyPolicy();
    void OnClickTermsOfService();
    void OnClickRestore();
    void OnClickVersion();
    void OnClickDebug();

protected:
    /// Every show: the animation, the banner, the sign-in state and "settings_clicked".
    void OnEnable() override;
    void OnDisable() override;
    /// Once: the toggle sprites, the debug button and the version label now, the other
    /// listeners 0.25 s of real time later (the game may be paused under the screen).
    void Start() override;
    void OnDestroy() override;
    void SetListeners() override;
    void RemoveListeners() override;

private:
    Platform::Routine AttachListenersAfterDelay();
    void ShowToggleSprites();
    void ShowSprite(const Platform::Handle<Platform::Image>& image, bool isOn,
                    const Platform::Sprite& on, const Platform::Sprite& off);

    bool hasStarted = false;
    bool areListenersAttached = false;
};

}  // namespace Ondel
