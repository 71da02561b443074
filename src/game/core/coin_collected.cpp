#include "game/core/coin_collected.h"

#include <cassert>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/world_text.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_system.h"

namespace Brolt {
namespace {

constexpr float kFadeSeconds = 1.0f;
constexpr float kScaleFactor = 3.5f;
constexpr float kLiftUnits = 1.0f;
constexpr float kRiseUnits = 10.0f;
constexpr float kRiseSeconds = 1.0f;

}  // namespace

void CoinCollected::Init(const std::string& text) {
    assert(collectedText != nullptr && "CoinCollected needs its collectedText set in the template");
    if (collectedText == nullptr) {
        LOG_ERROR("fx", "CoinCollected has no collectedText; the coin text is not shown");
        return;
    }
    // A holder comes back while its text may still be moving (the effect can be shorter than
    // the tweens); the new text must not be fought over by the old tweens
    // (CoinCollectedTest.ASecondInitTakesOverFromTheFirst).
    Platform::Transform& pose = transform();
    Platform::DOKill(pose);
    Platform::TweenSystem::Kill(Platform::TweenTarget::Of(*collectedText));

    collectedText->text = text;
    collectedText->color.a = 1.0f;
    Platform::WorldText* label = collectedText;
    Platform::TweenSystem::To([label] { return label->color.a; },
                              [label](float alpha) { label->color.a = alpha; }, 0.0f, kFadeSeconds)
        .SetTarget(Platform::TweenTarget::Of(*collectedText));

    pose.SetLocalScale(pose.LocalScale() * kScaleFactor);
    pose.SetPosition(pose.Position() + Platform::Vector3{0.0f, kLiftUnits, 0.0f});
    Platform::DOMoveY(pose, kRiseUnits, kRiseSeconds).SetRelative();
}

}  // namespace Brolt
