#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

namespace Platform {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Platform

namespace Brolt {

/// The four-panel comic shown once, on the first splash screen. Every reference is set in the
/// scene; the panels are laid out at their resting places (anchored x 0) and the sequence
/// moves them out of view itself before it plays.
class IntroStory : public Platform::Behaviour {
public:
    Platform::RectTransform* storyPanel1 = nullptr;
    Platform::RectTransform* storyPanel2 = nullptr;
    Platform::RectTransform* storyPanel3 = nullptr;
    Platform::RectTransform* storyPanel4 = nullptr;
    Platform::Text* storyPanel1_Text = nullptr;
    Platform::Text* storyPanel2_Text = nullptr;
    Platform::Text* storyPanel3_Text = nullptr;
    Platform::Text* storyPanel4_Text = nullptr;
    Platform::Image* storyPanel1_Tap1 = nullptr;
    Platform::Image* storyPanel1_Tap2 = nullptr;
    Platform::Image* storyPanel2_Virus1 = nullptr;
    Platform::Image* storyPanel2_Virus2 = nullptr;
    Platform::Image* storyPanel3_Klank1 = nullptr;
    Platform::Image* storyPanel3_Klank2 = nullptr;
    Platform::Image* storyPanel4_Boing1 = nullptr;
    Platform::Image* storyPanel4_Boing2 = nullptr;
    Platform::Button* skipButton = nullptr;
    /// True while the story sequence runs.
    bool storyAnimationInProgress = false;

    /// Starts IntroStoryEffects on this object (which must be active) and remembers it, so that
    /// a skip can stop it.
    void StartStory();
    /// The story sequence: 11.4 s of game time from its start.
    Platform::Routine IntroStoryEffects();
    /// Bound to the skip button while this object is active. Tweens already started play on.
    void SkipStoryAnimation();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::RoutineId storyCor;
};

}  // namespace Brolt
