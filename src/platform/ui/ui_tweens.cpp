#include "platform/ui/ui_tweens.h"

#include "platform/tween/tween_system.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Platform {
namespace {

TweenerHandle AnchorAxis(RectTransform& rect, int axis, float endValue, float duration,
                         bool snapping) {
    RectTransform* target = &rect;
    return TweenSystem::To(
               [target, axis] {
                   Vector2 position = target->AnchoredPosition();
                   return axis == 0 ? position.x : position.y;
               },
               [target, axis](float value) {
                   if (axis == 0) {
                       target->SetAnchoredPositionX(value);
                   } else {
                       target->SetAnchoredPositionY(value);
                   }
               },
               endValue, duration)
        .SetTarget(TweenTarget::Of(rect))
        .SetSnapping(snapping);
}

TweenerHandle FadeGraphic(Graphic& graphic, float endAlpha, float duration) {
    Graphic* target = &graphic;
    return TweenSystem::To([target] { return target->color.a; },
                           [target](float alpha) { target->color.a = alpha; }, endAlpha, duration)
        .SetTarget(TweenTarget::Of(graphic));
}

TweenerHandle ColorGraphic(Graphic& graphic, Color endValue, float duration) {
    Graphic* target = &graphic;
    return TweenSystem::To([target] { return target->color; },
                           [target](Color value) { target->color = value; }, endValue, duration)
        .SetTarget(TweenTarget::Of(graphic));
}

// Punches and shakes run on a Vector3 with z = 0, as the engine's do.
std::function<Vector3()> AnchorGetter(RectTransform& rect) {
    RectTransform* target = &rect;
    return [target] { return Vector3(target->AnchoredPosition()); };
}

std::function<void(Vector3)> AnchorSetter(RectTransform& rect) {
    RectTransform* target = &rect;
    return [target](Vector3 value) { target->SetAnchoredPosition(value.XY()); };
}

}  // namespace

TweenerHandle DOAnchorPos(RectTransform& rect, Vector2 endValue, float duration, bool snapping) {
    RectTransform* target = &rect;
    return TweenSystem::To([target] { return target->AnchoredPosition(); },
                           [target](Vector2 value) { target->SetAnchoredPosition(value); },
                           endValue, duration)
        .SetTarget(TweenTarget::Of(rect))
        .SetSnapping(snapping);
}

TweenerHandle DOAnchorPosX(RectTransform& rect, float endValue, float duration, bool snapping) {
    return AnchorAxis(rect, 0, endValue, duration, snapping);
}

TweenerHandle DOAnchorPosY(RectTransform& rect, float endValue, float duration, bool snapping) {
    return AnchorAxis(rect, 1, endValue, duration, snapping);
}

TweenerHandle DOSizeDelta(RectTransform& rect, Vector2 endValue, float duration, bool snapping) {
    RectTransform* target = &rect;
    return TweenSystem::To([target] { return target->SizeDelta(); },
                           [target](Vector2 value) { target->SetSizeDelta(value); }, endValue,
                           duration)
        .SetTarget(TweenTarget::Of(rect))
        .SetSnapping(snapping);
}

TweenerHandle DOFade(Image& image, float endAlpha, float duration) {
    return FadeGraphic(image, endAlpha, duration);
}

TweenerHandle DOFade(Text& text, float endAlpha, float duration) {
    return FadeGraphic(text, endAlpha, duration);
}

TweenerHandle DOFade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* target = &group;
    return TweenSystem::To([target] { return target->alpha; },
                           [target](float alpha) { target->alpha = alpha; }, endAlpha, duration)
        .SetTarget(TweenTarget::Of(group));
}

TweenerHandle DOColor(Image& image, Color endValue, float duration) {
    return ColorGraphic(image, endValue, duration);
}

TweenerHandle DOColor(Text& text, Color endValue, float duration) {
    return ColorGraphic(text, endValue, duration);
}

TweenerHandle DOPunchAnchorPos(RectTransform& rect, Vector2 punch, float duration, int vibrato,
                               float elasticity, bool snapping) {
    return TweenSystem::Punch(AnchorGetter(rect), AnchorSetter(rect), Vector3(punch), duration,
                              vibrato, elasticity)
        .SetTarget(TweenTarget::Of(rect))
        .SetSnapping(snapping);
}

TweenerHandle DOShakeAnchorPos(RectTransform& rect, float duration, float strength, int vibrato,
                               float randomness, bool snapping, bool fadeOut,
                               ShakeRandomnessMode mode) {
    return TweenSystem::Shake(AnchorGetter(rect), AnchorSetter(rect), duration, strength, vibrato,
                              randomness, true, fadeOut, mode)
        .SetTarget(TweenTarget::Of(rect))
        .SetSnapping(snapping);
}

TweenerHandle DOShakeAnchorPos(RectTransform& rect, float duration, Vector2 strength, int vibrato,
                               float randomness, bool snapping, bool fadeOut,
                               ShakeRandomnessMode mode) {
    return TweenSystem::Shake(AnchorGetter(rect), AnchorSetter(rect), duration, Vector3(strength),
                              vibrato, randomness, fadeOut, mode)
        .SetTarget(TweenTarget::Of(rect))
        .SetSnapping(snapping);
}

int DOKill(Behaviour& component, bool complete) {
    return TweenSystem::Kill(TweenTarget::Of(component), complete);
}

int DOComplete(Behaviour& component, bool withCallbacks) {
    return TweenSystem::Complete(TweenTarget::Of(component), withCallbacks);
}

}  // namespace Platform
