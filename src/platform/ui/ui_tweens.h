#pragma once

#include "platform/core/vector.h"
#include "platform/render/color.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_types.h"

namespace Platform {

class Behaviour;
class CanvasGroup;
class Image;
class RectTransform;
class Text;

// Tween shortcuts for UI components. Each targets the component it is called on (DOKill on that
// component reaches it, and it ends safely once the component is gone), reads its start value
// when it starts and uses the default ease unless said otherwise. Single-axis and alpha-only
// tweens write just their part into the current value every frame, so they combine with other
// changes.

TweenerHandle DOAnchorPos(RectTransform& rect, Vector2 endValue, float duration,
                          bool snapping = false);
TweenerHandle DOAnchorPosX(RectTransform& rect, float endValue, float duration,
                           bool snapping = false);
TweenerHandle DOAnchorPosY(RectTransform& rect, float endValue, float duration,
                           bool snapping = false);
TweenerHandle DOSizeDelta(RectTransform& rect, Vector2 endValue, float duration,
                          bool snapping = false);

/// The colour's alpha only.
TweenerHandle DOFade(Image& image, float endAlpha, float duration);
TweenerHandle DOFade(Text& text, float endAlpha, float duration);
TweenerHandle DOFade(CanvasGroup& group, float endAlpha, float duration);
/// All four channels, alpha included.
TweenerHandle DOColor(Image& image, Color endValue, float duration);
TweenerHandle DOColor(Text& text, Color endValue, float duration);

/// A jolt of the anchored position along `punch` that ends where it started.
TweenerHandle DOPunchAnchorPos(RectTransform& rect, Vector2 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f, bool snapping = false);
/// A shake of the anchored position in the UI plane that ends where it started.
TweenerHandle DOShakeAnchorPos(RectTransform& rect, float duration, float strength = 100.0f,
                               int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                               bool fadeOut = true,
                               ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
/// Per-axis strength: an axis of strength 0 does not move.
TweenerHandle DOShakeAnchorPos(RectTransform& rect, float duration, Vector2 strength,
                               int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                               bool fadeOut = true,
                               ShakeRandomnessMode mode = ShakeRandomnessMode::Full);

/// Kills the root tweens whose target is `component`; returns how many.
int DOKill(Behaviour& component, bool complete = false);
/// Completes them; returns how many.
int DOComplete(Behaviour& component, bool withCallbacks = false);

}  // namespace Platform
