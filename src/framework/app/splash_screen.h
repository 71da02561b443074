#pragma once

#include "framework/base/mono_parent.h"
#include "framework/base/template_container.h"
#include "framework/screens/consent_settings_popup.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/tween/tween_handle.h"

namespace Platform {
class Image;
}

namespace Ondel {

/// The launch scene's flow: the logo, the first-start consent, the advert-consent form, at
/// least `timeOutDuration` of logo, then the game scene, loaded in the background.
class SplashScreen : public MonoParent {
public:
    Platform::Handle<Platform::Image> logoIcon;
    PopupTemplate<ConsentSettingsPopup> consentSettingsPopup;
    float timeOutDuration = 2.0f;
    float animCompletedTime = 0.0f;
    Platform::SequenceHandle sequence;
    /// Allows an early scene change.
    static bool canLoadMainScene;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnLogoAnimationCompleted();
    void ShowConsentPopup();
    Platform::Routine EnsureGameScript();
    Platform::Routine LoadRoutine();
};

}  // namespace Ondel
