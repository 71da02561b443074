#include "game/core/effect_text_layout.h"

#include <algorithm>
#include <cmath>

namespace Brolt {

bool TextBox::Overlaps(const TextBox& other) const {
    return std::abs(center.x - other.center.x) < halfSize.x + other.halfSize.x &&
           std::abs(center.y - other.center.y) < halfSize.y + other.halfSize.y;
}

namespace EffectTextLayout {
namespace {

// Moves `box` past each box of `taken` that it overlaps, in `direction` (+1 up, -1 down),
// until it overlaps none. Each pass clears at least one box for good, so as many passes as
// there are boxes always end it.
TextBox Stack(TextBox box, const std::vector<TextBox>& taken, float gap, float direction) {
    for (size_t pass = 0; pass <= taken.size(); ++pass) {
        const TextBox* blocker = nullptr;
        for (const TextBox& other : taken) {
            if (box.Overlaps(other)) {
                blocker = &other;
                break;
            }
        }
        if (blocker == nullptr) break;
        box.center.y = blocker->center.y + direction * (blocker->halfSize.y + gap + box.halfSize.y);
    }
    return box;
}

}  // namespace

Platform::Vector2 KeepInside(const TextBox& box, const ViewRect& view, float margin) {
    Platform::Vector2 center = box.center;
    float low = view.left + margin + box.halfSize.x;
    float high = view.right - margin - box.halfSize.x;
    center.x = low <= high ? std::clamp(center.x, low, high) : 0.5f * (view.left + view.right);
    low = view.bottom + margin + box.halfSize.y;
    high = view.top - margin - box.halfSize.y;
    if (low <= high) center.y = std::clamp(center.y, low, high);
    return center;
}

Platform::Vector2 PlaceClear(const TextBox& box, const std::vector<TextBox>& taken,
                             const ViewRect& view, float margin, float gap) {
    TextBox inside{KeepInside(box, view, margin), box.halfSize};
    TextBox up = Stack(inside, taken, gap, 1.0f);
    if (up.center.y + up.halfSize.y <= view.top - margin) return up.center;
    TextBox down = Stack(inside, taken, gap, -1.0f);
    if (down.center.y - down.halfSize.y >= view.bottom + margin) return down.center;
    return up.center;
}

}  // namespace EffectTextLayout

}  // namespace Brolt
