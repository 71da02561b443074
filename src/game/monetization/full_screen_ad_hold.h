#pragma once

namespace Brolt {

/// Holds play still while a full-screen advert covers the game, as the advert's own screen
/// does on a phone: game time stops and the shooter takes no touch (the tap on the advert's
/// close button must not fire). End puts back the time scale and the pause flag found at
/// Begin, so a game that was paused or slowed stays so.
class FullScreenAdHold {
public:
    FullScreenAdHold() = default;
    ~FullScreenAdHold() { End(); }
    FullScreenAdHold(const FullScreenAdHold&) = delete;
    FullScreenAdHold& operator=(const FullScreenAdHold&) = delete;

    void Begin();
    /// Does nothing when no hold was begun.
    void End();
    bool IsHeld() const { return isHeld; }

private:
    bool isHeld = false;
    float heldTimeScale = 1.0f;
    bool wasPlayerPaused = false;
};

}  // namespace Brolt
