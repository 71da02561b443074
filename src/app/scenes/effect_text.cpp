#include "app/scenes/effect_text.h"

#include <algorithm>

#include "framework/localization/localization_handler.h"
#include "platform/core/game_object.h"
#include "platform/render/particle_system.h"
#include "platform/render/world_text.h"

namespace App {

EffectText::EffectText() {
    ReceiveUpdates(Platform::kLateUpdate);
}

void EffectText::Awake() {
    system = gameObject().GetComponentInParent<Platform::ParticleSystem>();
    label = gameObject().GetComponent<Platform::WorldText>();
    restPosition = transform().LocalPosition();
    restScale = transform().LocalScale();
}

// LateUpdate: the system has moved its clock in Update of this frame.
void EffectText::LateUpdate() {
    Platform::WorldText* text = label.Get();
    Platform::ParticleSystem* driver = system.Get();
    if (text == nullptr) return;
    if (driver == nullptr || !driver->IsPlaying() || driver->duration <= 0.0f) {
        text->isVisible = false;
        return;
    }
    if (!text->isVisible) ReadWord();
    text->isVisible = true;
    float life = std::clamp(driver->Time() / driver->duration, 0.0f, 1.0f);
    float scale = 1.0f;
    if (life < popFraction) {
        // Up to the peak in the first two thirds of the pop, then settle back to 1.
        float pop = life / popFraction;
        constexpr float kPeakAt = 2.0f / 3.0f;
        scale = pop < kPeakAt
                    ? popPeakScale * (pop / kPeakAt)
                    : popPeakScale + (1.0f - popPeakScale) * ((pop - kPeakAt) / (1.0f - kPeakAt));
    }
    transform().SetLocalScale(restScale * scale);
    transform().SetLocalPosition(restPosition + Platform::Vector3{0.0f, riseUnits * life, 0.0f});
    float fade = life <= fadeFromFraction
                     ? 1.0f
                     : 1.0f - (life - fadeFromFraction) / std::max(1e-3f, 1.0f - fadeFromFraction);
    text->color.a = std::clamp(fade, 0.0f, 1.0f);
}

void EffectText::OnEnable() {
    // Before the spawner measures the word to keep it in view.
    ReadWord();
}

void EffectText::ReadWord() {
    Platform::WorldText* text = label.Get();
    if (text == nullptr || key.empty()) return;
    text->text = Norvik::Localization::LocalizationHandler::GetLocalizedString(key);
}

void EffectText::OnDisable() {
    if (Platform::WorldText* text = label.Get()) text->isVisible = false;
    // Back at rest, so that the spawner measures a reused word where it will start, not where
    // its last showing ended.
    transform().SetLocalPosition(restPosition);
    transform().SetLocalScale(restScale);
}

}  // namespace App
