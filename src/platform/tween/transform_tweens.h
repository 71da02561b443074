#pragma once

#include "platform/core/vector.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_types.h"

namespace Platform {

class Transform;

// Tween shortcuts on a Transform. Each targets the transform (DOKill/DOComplete reach it, and
// it ends when the GameObject is gone), reads its start value when it starts, and uses the
// default ease (OutQuad) unless said otherwise. Single-axis tweens write only their own axis
// into the current vector each frame, so DOMoveX and DOMoveY combine.

/// World position.
TweenerHandle DOMove(Transform& transform, Vector3 endValue, float duration, bool snapping = false);
TweenerHandle DOMoveX(Transform& transform, float endValue, float duration, bool snapping = false);
TweenerHandle DOMoveY(Transform& transform, float endValue, float duration, bool snapping = false);
TweenerHandle DOMoveZ(Transform& transform, float endValue, float duration, bool snapping = false);
/// Local position.
TweenerHandle DOLocalMove(Transform& transform, Vector3 endValue, float duration,
                          bool snapping = false);
TweenerHandle DOLocalMoveX(Transform& transform, float endValue, float duration,
                           bool snapping = false);
TweenerHandle DOLocalMoveY(Transform& transform, float endValue, float duration,
                           bool snapping = false);
TweenerHandle DOLocalMoveZ(Transform& transform, float endValue, float duration,
                           bool snapping = false);
/// Local scale.
TweenerHandle DOScale(Transform& transform, Vector3 endValue, float duration);
/// Local scale to (s, s, s).
TweenerHandle DOScale(Transform& transform, float endValue, float duration);
TweenerHandle DOScaleX(Transform& transform, float endValue, float duration);
TweenerHandle DOScaleY(Transform& transform, float endValue, float duration);
TweenerHandle DOScaleZ(Transform& transform, float endValue, float duration);
/// World rotation, linear in Euler degrees from the current angles (each in [0, 360)).
TweenerHandle DORotate(Transform& transform, Vector3 endEulerDegrees, float duration,
                       RotateMode mode = RotateMode::Fast);
/// Local rotation.
TweenerHandle DOLocalRotate(Transform& transform, Vector3 endEulerDegrees, float duration,
                            RotateMode mode = RotateMode::Fast);

// Punches and shakes work on local values and end exactly on the start value. A duration of 0
// or less gives no tween (a warning, an empty handle).
TweenerHandle DOPunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                              float elasticity = 1.0f, bool snapping = false);
TweenerHandle DOPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                           float elasticity = 1.0f);
/// Adds the punch to the local Euler angles.
TweenerHandle DOPunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                              float elasticity = 1.0f);
/// Local position; a float strength also moves z (each point is turned about the up axis).
TweenerHandle DOShakePosition(Transform& transform, float duration, float strength = 1.0f,
                              int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                              bool fadeOut = true,
                              ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
/// Per-axis strength: an axis of strength 0 does not move.
TweenerHandle DOShakePosition(Transform& transform, float duration, Vector3 strength,
                              int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                              bool fadeOut = true,
                              ShakeRandomnessMode mode = ShakeRandomnessMode::Full);

/// Kills the root tweens whose target is this transform; returns how many.
int DOKill(Transform& transform, bool complete = false);
/// Completes them; returns how many.
int DOComplete(Transform& transform, bool withCallbacks = false);

}  // namespace Platform
