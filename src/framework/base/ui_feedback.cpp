#include "framework/base/ui_feedback.h"

#include "framework/app/audio_controller.h"
#include "framework/base/haptic_feedback_generator.h"
#include "framework/services/prefs.h"

namespace Ondel {
namespace {

void PlayIfVibrationEnabled(FeedbackType type) {
    if (!Prefs::IsVibrationEnabled()) return;
    HapticFeedbackGenerator::Haptic(type, false);
}

}  // namespace

void UIFeedback::PlayButtonPressEffect() {
    if (AudioController* audio = AudioController::Instance()) audio->PlayButtonClickSound();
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
