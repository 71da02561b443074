#pragma once

#include <vector>

#include "app/bot/bot_planner.h"
#include "platform/input/input_source.h"

namespace App {

/// Plays as a person would: agrees to the first-start consent questions, presses Continue on
/// the daily rewards once it unlocks, closes any prompt that opens, taps Play on the home panel,
/// after a loss revives with hearts when it has them and else declines and skips the level,
/// opens the chest after a boss and takes its reward, and while a level is in play keeps the
/// finger down and drags the shooter to where the planner says; otherwise it lifts the
/// finger. Reads the field through the game's registry each frame.
class BotInputSource final : public Platform::InputSource {
public:
    void TakeEvents(std::vector<Platform::InputEvent>& into) override;
    void Reset() override;
    /// The bot plays as a finger does: between touches there is no pointer.
    bool IsTouch() const override { return true; }

    /// The field as the bot sees it now (also what tests feed the planner).
    static FieldSnapshot Observe();
    /// The same into `field`, keeping its lists' storage.
    static void Observe(FieldSnapshot& field);

private:
    /// Touches Play on the home panel a moment after the menu shows, and lets go a frame later.
    void PressPlayAfterAPause(std::vector<Platform::InputEvent>& into);
    void AnswerPopupsAfterAPause();
    /// A full-screen test advert is closed a moment after its close button appears.
    void CloseAdvertAfterAPause();
    /// A prompt that opened on its own (rate us, an update) is closed after a moment.
    void ClosePromptsAfterAPause();
    /// The revive offer: hearts when there are enough, else Continue; then Skip.
    void AnswerGameOverAfterAPause();
    /// The boss chest is tapped open, then its okay pressed, each after a look.
    void OpenChestAfterAPause();

    BotPlanner planner;
    // Refilled every frame; kept so that its lists are not allocated anew each time.
    FieldSnapshot field;
    bool isHeld = false;
    int menuFrames = 0;
    bool isPressingPlay = false;
    Platform::Vector2 playPoint;
    int popupFrames = 0;
    int advertFrames = 0;
    int gameOverFrames = 0;
    int promptFrames = 0;
    int chestFrames = 0;
};

}  // namespace App
