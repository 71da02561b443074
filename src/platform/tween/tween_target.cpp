#include "platform/tween/tween_target.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace Platform {

TweenTarget TweenTarget::Of(const TrackedObject& object) {
    return {object.Id(), &object};
}

TweenTarget TweenTarget::Of(const Transform& transform) {
    return {transform.gameObject().Id(), &transform};
}

TweenTarget TweenTarget::Of(const void* identity, const TrackedObject& lifetimeOwner) {
    return {lifetimeOwner.Id(), identity};
}

}  // namespace Platform
