#pragma once

#include <string>

#include "framework/base/popup_base_class.h"
#include "framework/base/template_container.h"
#include "platform/core/handle.h"

namespace Platform {
class Button;
}

namespace Ondel {

/// The tracking pre-prompt: on devices without a tracking permission it settles the question
/// at once and lets the start-up go on.
class PreATTPopup : public PopupBaseClass {
public:
    Platform::Handle<Platform::Button> btnNext;

    void OnNext();

protected:
    void Start() override;
    void OnDestroy() override;
};

/// The first-start consent popup: the player reads the privacy policy and terms and agrees.
/// The splash waits on the tracking answer it settles.
class ConsentSettingsPopup : public PopupBaseClass {
public:
    PopupTemplate<PreATTPopup> preAttPopup;
    Platform::Handle<Platform::Button> btnPrivacyPolicy;
    Platform::Handle<Platform::Button> btnTermNSerives;
    Platform::Handle<Platform::Button> btnIAgree;
    std::string consent_agree_state = "direct";

    void OnPrivacyPolicy();
    void OnTermsOfService();
    void OnAgree();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

/// Settles the tracking question on a device that asks no permission: the answer is stored, the
/// black overlay goes, the interstitial clock starts now and the ad networks start.
void SettleTrackingConsent();

}  // namespace Ondel
