/*
 * Measures a group's children and places them, one axis at a time. CalculateLayoutInput sums up
 * what the children need into totals, and SetLayout reads those totals to share out the group's
 * real rect, so for each axis measuring must come first. A nested group is measured through its
 * stored totals, so inner groups must be measured before outer ones. Placing runs the other way: a
 * group reads its own rect, which its parent's SetLayout may just have changed.
 */
#include "platform/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"

namespace Platform {
namespace {

float AxisOf(const Vector2& vector, int axis) {
    return axis == 0 ? vector.x : vector.y;
}

const LayoutElement* ElementOf(const GameObject& object) {
    return static_cast<const LayoutElement*>(
        UIBehaviour::FindEnabled(object, UIBehaviour::kLayoutElementRole));
}

const HorizontalOrVerticalLayoutGroup* GroupOf(const GameObject& object) {
    return static_cast<const HorizontalOrVerticalLayoutGroup*>(
        UIBehaviour::FindEnabled(object, UIBehaviour::kLayoutGroupRole));
}

}  // namespace

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) {
    const LayoutElement* element = ElementOf(child.gameObject());
    const HorizontalOrVerticalLayoutGroup* group = GroupOf(child.gameObject());
    LayoutSizes nested = group != nullptr ? group->TotalSizes(axis) : LayoutSizes{};
    // A negative value on the element means "not set" and falls back to the nested group's size; 0
    // counts as set.
    auto pick = [](float set, float fallback) { return set >= 0.0f ? set : fallback; };
    LayoutSizes sizes = nested;
    if (element != nullptr) {
        sizes.min = pick(axis == 0 ? element->minWidth : element->minHeight, nested.min);
        sizes.preferred =
            pick(axis == 0 ? element->preferredWidth : element->preferredHeight, nested.preferred);
        sizes.flexible =
            pick(axis == 0 ? element->flexibleWidth : element->flexibleHeight, nested.flexible);
    }
    // Keeps preferred from falling below min, which SetLayout's blending relies on: a preferred of
    // 80 with a nested min of 100 becomes 100.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

// Keeps hierarchy order, which becomes the placing order. The pointers are borrowed and gathered
// afresh on each call, so don't hold on to them.
std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    GameObject& parent = gameObject();
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        GameObject& child = parent.Child(i);
        if (!child.ActiveSelf()) continue;
        RectTransform* rect = RectTransform::Of(child);
        if (rect == nullptr) continue;
        const LayoutElement* element = ElementOf(child);
        if (element != nullptr && element->ignoreLayout) continue;
        children.push_back(rect);
    }
    return children;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::SizesInGroup(const RectTransform& child,
                                                          int axis) const {
    bool controlsSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forcesExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes sizes;
    if (controlsSize) {
        sizes = ChildSizes(child, axis);
    } else {
        // The rect's size rather than sizeDelta, so a stretched child keeps its width.
        sizes.min = AxisOf(child.GetRect().Size(), axis);
        // With min equal to preferred the child neither shrinks nor grows; force-expand below only
        // widens its slot.
        sizes.preferred = sizes.min;
    }
    if (forcesExpand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    float combinedPadding = axis == 0 ? padding.Horizontal() : padding.Vertical();
    // True when the axis runs across the stacking direction: axis 0 of a vertical group or axis 1
    // of a horizontal one. There the largest child decides the total; along the stack the children
    // add up.
    bool isAcross = isVertical != (axis == 1);
    LayoutSizes total{combinedPadding, combinedPadding, 0.0f};
    std::vector<RectTransform*> children = LayoutChildren();
    for (RectTransform* child : children) {
        LayoutSizes sizes = SizesInGroup(*child, axis);
        if (isAcross) {
            total.min = std::max(sizes.min + combinedPadding, total.min);
            total.preferred = std::max(sizes.preferred + combinedPadding, total.preferred);
            total.flexible = std::max(sizes.flexible, total.flexible);
        } else {
            total.min += sizes.min + spacing;
            total.preferred += sizes.preferred + spacing;
            total.flexible += sizes.flexible;
        }
    }
    // The loop adds a gap after every child, so the last one is taken off: three children of 30
    // with spacing 5 and padding 20 give 20 + 105 - 5 = 120. Without children only the padding
    // remains.
    if (!isAcross && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    totals[axis] = total;
}

float HorizontalOrVerticalLayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
}

float HorizontalOrVerticalLayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    float combinedPadding = axis == 0 ? padding.Horizontal() : padding.Vertical();
    const RectTransform* own = RectTransform::Of(gameObject());
    float available = own != nullptr ? AxisOf(own->GetRect().Size(), axis) : 0.0f;
    // In a size of 200 with padding 10 + 10, content of 100 leaves 80; at an alignment of 0.5 it
    // starts at 10 + 40 = 50. Content that is too large makes the surplus negative and shifts the
    // start back.
    float surplus = available - (requiredWithoutPadding + combinedPadding);
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    RectTransform* own = RectTransform::Of(gameObject());
    if (own == nullptr) return;
    float size = AxisOf(own->GetRect().Size(), axis);
    float combinedPadding = axis == 0 ? padding.Horizontal() : padding.Vertical();
    bool controlsSize = axis == 0 ? childControlWidth : childControlHeight;
    bool isAcross = isVertical != (axis == 1);
    float alignment = AlignmentOnAxis(axis);
    RectEdge edge = axis == 0 ? RectEdge::Left : RectEdge::Top;
    std::vector<RectTransform*> children = LayoutChildren();

    // An uncontrolled child keeps its size and is aligned within its slot: 60 in a slot of 100 at
    // alignment 0.5 is moved by 20.
    auto place = [&](RectTransform& child, float position, float slotSize) {
        if (controlsSize) {
            child.SetInsetAndSizeFromParentEdge(edge, position, slotSize);
        } else {
            float ownSize = AxisOf(child.GetRect().Size(), axis);
            float offsetInSlot = (slotSize - ownSize) * alignment;
            child.SetInsetAndSizeFromParentEdge(edge, position + offsetInSlot, ownSize);
        }
    };

    if (isAcross) {
        float inner = size - combinedPadding;
        for (RectTransform* child : children) {
            LayoutSizes sizes = SizesInGroup(*child, axis);
            // With an inner size of 180, a child of min 50 and preferred 100 gets 100, or the full
            // 180 if it is flexible.
            float required =
                std::clamp(inner, sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred);
            place(*child, StartOffset(axis, required), required);
        }
        return;
    }

    const LayoutSizes& total = totals[axis];
    float position = axis == 0 ? padding.left : padding.top;
    float flexibleShare = 0.0f;
    float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        if (total.flexible == 0.0f) {
            // Nothing can take the surplus, so the whole stack is shifted by the alignment.
            // StartOffset adds the padding itself, hence it is subtracted here.
            position = StartOffset(axis, total.preferred - combinedPadding);
        } else {
            // A surplus of 100 over a flexible total of 2 gives 50 per unit, so a child with
            // flexible 1 grows by 50.
            flexibleShare = surplus / total.flexible;
        }
    }
    float minToPreferred = 0.0f;
    // Guards the division. When the totals are equal, each child's min equals its preferred size,
    // so a factor of 0 loses nothing.
    if (total.min != total.preferred) {
        // A size of 150 between min 100 and preferred 200 gives 0.5, so each child gets half of
        // its own way from min to preferred. Below the total min the children stay at min and run
        // past the end.
        minToPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    }
    for (RectTransform* child : children) {
        LayoutSizes sizes = SizesInGroup(*child, axis);
        float childSize = sizes.min + (sizes.preferred - sizes.min) * minToPreferred;
        childSize += sizes.flexible * flexibleShare;
        place(*child, position, childSize);
        // Advances by the slot, not by the child's own size, so an uncontrolled child still uses
        // up the room it was given.
        position += childSize + spacing;
    }
}

}  // namespace Platform
