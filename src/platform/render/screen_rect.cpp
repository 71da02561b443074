#include "platform/render/screen_rect.h"

#include <algorithm>

namespace Platform {

ScreenRect ScreenRect::Intersection(const ScreenRect& other) const {
    float left = std::max(x, other.x);
    float top = std::max(y, other.y);
    float right = std::min(x + width, other.x + other.width);
    float bottom = std::min(y + height, other.y + other.height);
    if (right <= left || bottom <= top) return {left, top, 0.0f, 0.0f};
    return {left, top, right - left, bottom - top};
}

}  // namespace Platform
