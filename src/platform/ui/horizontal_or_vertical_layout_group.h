#pragma once

#include <vector>

#include "platform/ui/text_anchor.h"
#include "platform/ui/ui_behaviour.h"

namespace Platform {

class RectTransform;

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    constexpr float Horizontal() const { return left + right; }
    constexpr float Vertical() const { return top + bottom; }
};

/// Sizes a layout input per axis: what a group needs for its children.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

/// Stacks the active children (those without LayoutElement::ignoreLayout) in one direction,
/// from the top or the left. A controlled axis sets the children's sizes from their layout
/// elements (min, preferred, flexible), an uncontrolled one keeps their own size; force-expand
/// hands spare room out as if every child were flexible. The layout is applied by
/// LayoutRebuilder, which the canvas runs every frame.
class HorizontalOrVerticalLayoutGroup : public UIBehaviour {
public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = false;

    /// Totals computed by the last CalculateLayoutInput for `axis` (0 horizontal, 1 vertical).
    const LayoutSizes& TotalSizes(int axis) const { return totals[axis]; }

    void CalculateLayoutInput(int axis);
    void SetLayout(int axis);

    /// Layout sizes a child offers on `axis`, from its LayoutElement or its own nested group.
    static LayoutSizes ChildSizes(const RectTransform& child, int axis);

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool stacksVertically)
        : UIBehaviour(kLayoutGroupRole), isVertical(stacksVertically) {}

private:
    std::vector<RectTransform*> LayoutChildren() const;
    LayoutSizes SizesInGroup(const RectTransform& child, int axis) const;
    float StartOffset(int axis, float requiredWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;

    bool isVertical;
    LayoutSizes totals[2];
};

}  // namespace Platform
