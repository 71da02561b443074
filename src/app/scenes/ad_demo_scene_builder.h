#pragma once

namespace Platform {
class Scene;
}

namespace App {

inline constexpr const char* kAdDemoSceneName = "AdDemo";

/// The sandbox adverts in turn over a dark screen, through the game's own advert slots (their
/// level and remove-ads gates left out): the banner from the start, then an interstitial that
/// is closed 2 s after its close button appears, then a rewarded advert closed 2 s after its
/// reward (or, without one ready, the no-video popup until it is closed), and round again.
/// Fill, latency and failures come from --config as in the game.
void BuildAdDemoScene(Platform::Scene& scene);

}  // namespace App
