/*
 * Freezes game time and player input for the length of a full-screen advert, then puts both back.
 */
#include "game/monetization/full_screen_ad_hold.h"

#include "game/entities/normal_player.h"
#include "platform/core/time.h"

namespace Brolt {

void FullScreenAdHold::Begin() {
    // A second Begin would save the frozen values: with a scale of 0.5, End would then restore 0
    // and leave the game stopped.
    if (isHeld) return;
    isHeld = true;
    heldTimeScale = Platform::Time::TimeScale();
    wasPlayerPaused = NormalPlayer::isPlayerPaused;
    Platform::Time::SetTimeScale(0.0f);
    NormalPlayer::isPlayerPaused = true;
}

void FullScreenAdHold::End() {
    if (!isHeld) return;
    isHeld = false;
    Platform::Time::SetTimeScale(heldTimeScale);
    NormalPlayer::isPlayerPaused = wasPlayerPaused;
}

}  // namespace Brolt
