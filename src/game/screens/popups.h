#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace Brolt {

class LeaderboardCanvas;
class EmojiShooterShop;
class CheatConsole;
class ProfilePopup;
class PausePopup;
class GeneralPopup;

/// The game scene's overlay popups, gathered on one object (Locator::popups). They are scene
/// objects shown and hidden by switching them on and off, never made from templates. A
/// reference whose screen the scene does not have stays empty.
class Popups : public Platform::Behaviour {
public:
    Platform::Handle<LeaderboardCanvas> leaderboardCanvas;
    Platform::Handle<EmojiShooterShop> emojiShooterShop;
    Platform::Handle<CheatConsole> cheatConsole;
    Platform::Handle<ProfilePopup> profilePopup;
    Platform::Handle<PausePopup> pausePopup;
    Platform::Handle<GeneralPopup> generalPopup;
};

}  // namespace Brolt
