/*
 * Builds the tweens behind the DO... shortcuts on a Transform. Each position, scale, punch or
 * shake shortcut hands TweenSystem a getter and a setter that hold a pointer to the Transform,
 * then tags the result with TweenTarget::Of, the same key DOKill and DOComplete use to find it.
 * Rotations go another way: Rotate makes the tweener itself so that it can set a change rule
 * before the system adopts it. Nothing moves at the time of the call, since the getters and
 * setters run later, while the tween plays. The file-local helpers hold the logic, and the public
 * functions mostly choose a space, an axis or a property.
 */
#include "platform/tween/transform_tweens.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/value_tweener.h"

namespace Platform {
namespace {

constexpr float kFullTurnDegrees = 360.0f;
constexpr float kHalfTurnDegrees = 180.0f;

// Which part of the transform a shortcut reads and writes.
enum class Space { World, Local };

Vector3 ReadPosition(const Transform& transform, Space space) {
    return space == Space::World ? transform.Position() : transform.LocalPosition();
}

void WritePosition(Transform& transform, Space space, Vector3 value) {
    if (space == Space::World) {
        transform.SetPosition(value);
    } else {
        transform.SetLocalPosition(value);
    }
}

// The lambdas outlive this call, so they capture the pointer and the space by value. SetTarget is
// what ties the tween to the transform; without it DOKill and DOComplete would not match this
// tween.
TweenerHandle Move(Transform& transform, Space space, Vector3 endValue, float duration,
                   bool snapping) {
    Transform* target = &transform;
    return TweenSystem::To([target, space] { return ReadPosition(*target, space); },
                           [target, space](Vector3 value) { WritePosition(*target, space, value); },
                           endValue, duration)
        .SetTarget(TweenTarget::Of(transform))
        .SetSnapping(snapping);
}

// Tweens one float instead of a vector. Axis 0 is x, 1 is y and any other number is z, so callers
// must pass 0 to 2.
TweenerHandle MoveAxis(Transform& transform, Space space, int axis, float endValue, float duration,
                       bool snapping) {
    Transform* target = &transform;
    // Returns a reference into the vector it is given, so one lambda serves both reading and
    // writing. It needs a named local vector, because a temporary does not bind to a non-const
    // reference.
    auto component = [axis](Vector3& vector) -> float& {
        return axis == 0 ? vector.x : (axis == 1 ? vector.y : vector.z);
    };
    return TweenSystem::To(
               [target, space, component] {
                   Vector3 current = ReadPosition(*target, space);
                   return component(current);
               },
               [target, space, component](float value) {
                   // Reads the position again on each write instead of keeping the one from the
                   // start. If another tween has meanwhile set y to 5, an x tween writes its new x
                   // with y still 5.
                   Vector3 current = ReadPosition(*target, space);
                   component(current) = value;
                   WritePosition(*target, space, current);
               },
               endValue, duration)
        .SetTarget(TweenTarget::Of(transform))
        .SetSnapping(snapping);
}

// The scale counterpart of MoveAxis, with the same axis numbers. It works on the local scale, so
// it takes no space argument.
TweenerHandle ScaleAxis(Transform& transform, int axis, float endValue, float duration) {
    Transform* target = &transform;
    auto component = [axis](Vector3& vector) -> float& {
        return axis == 0 ? vector.x : (axis == 1 ? vector.y : vector.z);
    };
    return TweenSystem::To(
               [target, component] {
                   Vector3 current = target->LocalScale();
                   return component(current);
               },
               [target, component](float value) {
                   Vector3 current = target->LocalScale();
                   component(current) = value;
                   target->SetLocalScale(current);
               },
               endValue, duration)
        .SetTarget(TweenTarget::Of(transform));
}

// Fast mode: the end is taken modulo 360 (keeping its sign) and each axis turns the short way.
float ShortTurn(float start, float end) {
    // Returns a change to add to the start, not an end angle. fmod keeps the sign of its first
    // argument, so an end of 370 counts as 10 and an end of -90 stays -90.
    float change = std::fmod(end, kFullTurnDegrees) - start;
    float size = std::fabs(change);
    // Exactly 180 is not above the limit, so a half turn keeps the direction the subtraction gave
    // it.
    if (size > kHalfTurnDegrees) {
        // Swaps the turn for the one that reaches the same angle from the other side. From 350 to
        // 10 the plain change is -340, which becomes +20; from 10 to 350 it is 340, which becomes
        // -20.
        change = change > 0.0f ? -(kFullTurnDegrees - size) : kFullTurnDegrees - size;
    }
    return change;
}

// Makes the tweener directly instead of through TweenSystem::To, so it must check for a current
// system itself and hand the finished tweener over.
TweenerHandle Rotate(Transform& transform, Space space, Vector3 endEuler, float duration,
                     RotateMode mode) {
    TweenSystem* system = TweenSystem::Current();
    if (system == nullptr) {
        LOG_ERROR("tween", "no TweenSystem: the rotation tween was not made");
        // The caller gets an empty handle here, so nothing is adopted and the transform is not
        // touched.
        return {};
    }
    Transform* target = &transform;
    // The tweened value is a vector of Euler degrees, not a quaternion. Each axis is therefore
    // interpolated on its own, and the setter builds a rotation from the three angles at every
    // write.
    auto tween = std::make_unique<ValueTweener<Vector3>>(
        *system,
        [target, space] {
            return space == Space::World ? target->EulerAngles() : target->LocalEulerAngles();
        },
        [target, space](Vector3 degrees) {
            Quaternion rotation = Quaternion::Euler(degrees.x, degrees.y, degrees.z);
            if (space == Space::World) {
                target->SetRotation(rotation);
            } else {
                target->SetLocalRotation(rotation);
            }
        },
        endEuler, duration);
    // Only Fast replaces the change rule, turning each axis by ShortTurn. In other modes the
    // tweener keeps its own rule, and the end angles reach it as the caller gave them.
    if (mode == RotateMode::Fast) {
        tween->SetChangeRule([](Vector3 start, Vector3 end) {
            return Vector3{ShortTurn(start.x, end.x), ShortTurn(start.y, end.y),
                           ShortTurn(start.z, end.z)};
        });
    }
    // Ownership moves to the system here; the handle only refers to the adopted tween.
    return TweenerHandle(&system->Adopt(std::move(tween))).SetTarget(TweenTarget::Of(transform));
}

// Returns true when the caller must give up and return an empty handle. The test is written as
// "above 0", so a NaN duration is refused as well as zero and negative ones.
bool RefuseNonPositive(float duration, const char* shortcut) {
    if (duration > 0.0f) return false;
    LOG_WARNING("tween", std::string(shortcut) + " needs a duration above 0; no tween was made");
    return true;
}

}  // namespace

TweenerHandle DOMove(Transform& transform, Vector3 endValue, float duration, bool snapping) {
    return Move(transform, Space::World, endValue, duration, snapping);
}

// The single-axis shortcuts differ only in the space and the axis number they pass on.
TweenerHandle DOMoveX(Transform& transform, float endValue, float duration, bool snapping) {
    return MoveAxis(transform, Space::World, 0, endValue, duration, snapping);
}

TweenerHandle DOMoveY(Transform& transform, float endValue, float duration, bool snapping) {
    return MoveAxis(transform, Space::World, 1, endValue, duration, snapping);
}

TweenerHandle DOMoveZ(Transform& transform, float endValue, float duration, bool snapping) {
    return MoveAxis(transform, Space::World, 2, endValue, duration, snapping);
}

TweenerHandle DOLocalMove(Transform& transform, Vector3 endValue, float duration, bool snapping) {
    return Move(transform, Space::Local, endValue, duration, snapping);
}

TweenerHandle DOLocalMoveX(Transform& transform, float endValue, float duration, bool snapping) {
    return MoveAxis(transform, Space::Local, 0, endValue, duration, snapping);
}

TweenerHandle DOLocalMoveY(Transform& transform, float endValue, float duration, bool snapping) {
    return MoveAxis(transform, Space::Local, 1, endValue, duration, snapping);
}

TweenerHandle DOLocalMoveZ(Transform& transform, float endValue, float duration, bool snapping) {
    return MoveAxis(transform, Space::Local, 2, endValue, duration, snapping);
}

// Tweens all three scale components as one vector, so it overwrites what a single-axis scale tween
// wrote earlier in the same frame. Use the X, Y and Z forms to combine tweens.
TweenerHandle DOScale(Transform& transform, Vector3 endValue, float duration) {
    Transform* target = &transform;
    return TweenSystem::To([target] { return target->LocalScale(); },
                           [target](Vector3 value) { target->SetLocalScale(value); }, endValue,
                           duration)
        .SetTarget(TweenTarget::Of(transform));
}

// Scales to the same value on each axis. The start may still be uneven: from (1, 2, 3) to 2, x
// grows, y stays and z shrinks.
TweenerHandle DOScale(Transform& transform, float endValue, float duration) {
    return DOScale(transform, Vector3{endValue, endValue, endValue}, duration);
}

TweenerHandle DOScaleX(Transform& transform, float endValue, float duration) {
    return ScaleAxis(transform, 0, endValue, duration);
}

TweenerHandle DOScaleY(Transform& transform, float endValue, float duration) {
    return ScaleAxis(transform, 1, endValue, duration);
}

TweenerHandle DOScaleZ(Transform& transform, float endValue, float duration) {
    return ScaleAxis(transform, 2, endValue, duration);
}

// The end is in world degrees; mode decides whether an end such as 370 is reduced to 10 first.
TweenerHandle DORotate(Transform& transform, Vector3 endEulerDegrees, float duration,
                       RotateMode mode) {
    return Rotate(transform, Space::World, endEulerDegrees, duration, mode);
}

TweenerHandle DOLocalRotate(Transform& transform, Vector3 endEulerDegrees, float duration,
                            RotateMode mode) {
    return Rotate(transform, Space::Local, endEulerDegrees, duration, mode);
}

// The duration is checked before Punch is called, so a refused call leaves no tween behind. The
// punch is an offset on the local position, not a place to move to.
TweenerHandle DOPunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato,
                              float elasticity, bool snapping) {
    if (RefuseNonPositive(duration, "DOPunchPosition")) return {};
    Transform* target = &transform;
    return TweenSystem::Punch([target] { return target->LocalPosition(); },
                              [target](Vector3 value) { target->SetLocalPosition(value); }, punch,
                              duration, vibrato, elasticity)
        .SetTarget(TweenTarget::Of(transform))
        .SetSnapping(snapping);
}

TweenerHandle DOPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato,
                           float elasticity) {
    if (RefuseNonPositive(duration, "DOPunchScale")) return {};
    Transform* target = &transform;
    return TweenSystem::Punch([target] { return target->LocalScale(); },
                              [target](Vector3 value) { target->SetLocalScale(value); }, punch,
                              duration, vibrato, elasticity)
        .SetTarget(TweenTarget::Of(transform));
}

// Works on the local Euler angles directly, without the ShortTurn rule that Fast rotations use.
TweenerHandle DOPunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato,
                              float elasticity) {
    if (RefuseNonPositive(duration, "DOPunchRotation")) return {};
    Transform* target = &transform;
    return TweenSystem::Punch([target] { return target->LocalEulerAngles(); },
                              [target](Vector3 value) { target->SetLocalEulerAngles(value); },
                              punch, duration, vibrato, elasticity)
        .SetTarget(TweenTarget::Of(transform));
}

// The single strength goes to the Shake overload that takes one flag more than the Vector3 one; it
// is passed as false here.
TweenerHandle DOShakePosition(Transform& transform, float duration, float strength, int vibrato,
                              float randomness, bool snapping, bool fadeOut,
                              ShakeRandomnessMode mode) {
    if (RefuseNonPositive(duration, "DOShakePosition")) return {};
    Transform* target = &transform;
    return TweenSystem::Shake([target] { return target->LocalPosition(); },
                              [target](Vector3 value) { target->SetLocalPosition(value); },
                              duration, strength, vibrato, randomness, false, fadeOut, mode)
        .SetTarget(TweenTarget::Of(transform))
        .SetSnapping(snapping);
}

// Chosen when the strength is a Vector3, which lets the caller hold an axis still with a strength
// of 0.
TweenerHandle DOShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato,
                              float randomness, bool snapping, bool fadeOut,
                              ShakeRandomnessMode mode) {
    if (RefuseNonPositive(duration, "DOShakePosition")) return {};
    Transform* target = &transform;
    return TweenSystem::Shake([target] { return target->LocalPosition(); },
                              [target](Vector3 value) { target->SetLocalPosition(value); },
                              duration, strength, vibrato, randomness, fadeOut, mode)
        .SetTarget(TweenTarget::Of(transform))
        .SetSnapping(snapping);
}

// Matches by target, so it also reaches tweens made elsewhere that were given this transform as
// their target.
int DOKill(Transform& transform, bool complete) {
    return TweenSystem::Kill(TweenTarget::Of(transform), complete);
}

int DOComplete(Transform& transform, bool withCallbacks) {
    return TweenSystem::Complete(TweenTarget::Of(transform), withCallbacks);
}

}  // namespace Platform
