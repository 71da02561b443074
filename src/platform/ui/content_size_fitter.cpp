#include "platform/ui/content_size_fitter.h"

#include "platform/core/game_object.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

void ContentSizeFitter::SetLayout(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rect = RectTransform::Of(gameObject());
    if (rect == nullptr) return;
    LayoutSizes sizes = HorizontalOrVerticalLayoutGroup::ChildSizes(*rect, axis);
    float size = mode == FitMode::MinSize ? sizes.min : sizes.preferred;
    auto rectAxis = axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical;
    if (rect->GetRect().Size() != (axis == 0 ? Vector2{size, rect->GetRect().height}
                                             : Vector2{rect->GetRect().width, size})) {
        rect->SetSizeWithCurrentAnchors(rectAxis, size);
    }
}

}  // namespace Platform
