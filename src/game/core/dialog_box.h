#pragma once

#include "platform/core/behaviour.h"
#include "platform/render/color.h"

namespace Platform {
class Image;
class RectTransform;
}  // namespace Platform

namespace Brolt {

/// One rising speech box of the background animation; set up by its template.
class DialogBox : public Platform::Behaviour {
public:
    Platform::RectTransform* rectTransform = nullptr;
    Platform::Image* image = nullptr;
    /// Tint of a right-hand box; a left-hand box is white.
    Platform::Color rightDialogBoxColor = Platform::Color::White();
    /// Height of the box that entered before this one.
    float previousDialogBoxHeight = 0.0f;

    /// Places and sizes the box, mirrors a right-hand box and pops it in (0.4 s of real time).
    void Init(float x, float y, float width, float height, bool isLeft, float previousBoxHeight);
    /// Raises the box by `offsetY` UI units.
    void MoveUp(float offsetY);
};

}  // namespace Brolt
