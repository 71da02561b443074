#pragma once

namespace Platform {

class Button;
class GameObject;

/// The two answers of a built consent form.
struct AdConsentFormButtons {
    Button* consent = nullptr;
    Button* doNotConsent = nullptr;
};

/// Builds the sandbox consent form on `root` (fresh, without a RectTransform): an overlay
/// canvas above every game canvas, a dimmed backdrop that keeps taps from what is behind, and a
/// panel with a short text and the buttons "Consent" and "Do not consent".
AdConsentFormButtons BuildAdConsentForm(GameObject& root);

}  // namespace Platform
