#pragma once

#include <string>

namespace Platform {

class Button;
class GameObject;
class Text;

/// The parts of a built full-screen test advert that change while it shows.
struct SandboxFullScreenAdView {
    Text* countdown = nullptr;
    Button* close = nullptr;
};

/// Builds the test banner on `root` (fresh, without a RectTransform): an overlay canvas below
/// the consent form and full-screen adverts, and a full-width strip from the bottom edge up to
/// `heightFraction` of the screen with a "Test ad" badge. It catches no taps.
void BuildSandboxBanner(GameObject& root, float heightFraction);

/// Builds a full-screen test advert on `root`: an overlay canvas above every game canvas, an
/// opaque backdrop that keeps taps from the game, a "Test ad" badge, the format's title, the
/// unit id, the countdown text and a close button in the top corner.
SandboxFullScreenAdView BuildSandboxFullScreenAd(GameObject& root, bool isRewarded,
                                                 const std::string& adUnitId);

/// Builds the ad inspector on `root`: an overlay canvas above full-screen adverts, a backdrop
/// that keeps taps from the game, a card with a title and `body`, and a close button.
/// Returns the close button.
Button& BuildSandboxAdInspector(GameObject& root, const std::string& body);

}  // namespace Platform
