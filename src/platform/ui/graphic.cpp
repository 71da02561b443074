/*
 * Ensures a graphic has its rect on awaking and on each access, and mixes its drawing colour,
 * where group alpha scales only the alpha channel.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_geometry.h"

namespace Platform {

RectTransform& Graphic::rectTransform() const {
    return EnsureRectTransform(gameObject());
}

void Graphic::Awake() {
    EnsureRectTransform(gameObject());
}

Color Graphic::FinalColor(const UIGeometry& geometry) const {
    Color result = color * tintColor;
    result.a *= geometry.groupAlpha;
    return result;
}

}  // namespace Platform
