#pragma once

namespace Brolt {

/// When the home and game-over screens ask for an interstitial, over the cool-down timer and
/// the advert manager of the Locator (either may be missing: then nothing is shown). The
/// manager adds its own unlock-level and remove-ads rules.
class InterstitialPacing {
public:
    /// Play: nothing while the cool-down runs. Otherwise the cool-down starts, and an
    /// interstitial shows unless this is the first Play press since the app started.
    static void OnPlayPressed();
    /// Retry after a failed level: an interstitial when the cool-down is not running; the
    /// cool-down is not started.
    static void OnRetryPressed();
    /// After the rewarded level-failed bonus: the cool-down restarts unless it runs, so the next
    /// Play soon after shows none.
    static void OnRewardedBonusClaimed();

    /// Back to the app's start: the next Play press is the first.
    static void Reset();

private:
    static bool isFirstPlayPressDone;
};

}  // namespace Brolt
