#include "framework/base/ui_feedback.h"

#include "framework/base/haptic_feedback_generator.h"
#include "framework/services/prefs.h"
#include "platform/core/run_state.h"

namespace Ondel {
namespace {

void PlayIfVibrationEnabled(FeedbackType type) {
    if (!Prefs::IsVibrationEnabled()) return;
    HapticFeedbackGenerator::Haptic(type, false);
}

}  // namespace

Platform::Event<> UIFeedback::buttonClickSoundRequested;
const Platform::RunState::Entry buttonClickSoundRequestedRunState(
    "UIFeedback::buttonClickSoundRequested", [] { UIFeedback::buttonClickSoundRequested.Clear(); });

void UIFeedback::PlayButtonPressEffect() {
    buttonClickSoundRequested.Invoke();
    PlayHapticLight();
}

void UIFeedback::PlayHapticLight() {
    PlayIfVibrationEnabled(FeedbackType::LightImpact);
}

void UIFeedback::PlayHapticMedium() {
    PlayIfVibrationEnabled(FeedbackType::MediumImpact);
}

void UIFeedback::PlayHapticHeavy() {
    PlayIfVibrationEnabled(FeedbackType::HeavyImpact);
}

}  // namespace Ondel
