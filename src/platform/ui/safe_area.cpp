#include "platform/ui/safe_area.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

SafeArea::SafeArea() {
    ReceiveUpdates(kUpdate);
}

void SafeArea::OnEnable() {
    Refresh();
}

void SafeArea::Update() {
    if (Screen::SafeArea() != appliedArea || Screen::Width() != appliedWidth ||
        Screen::Height() != appliedHeight) {
        Refresh();
    }
}

void SafeArea::Refresh() {
    appliedArea = Screen::SafeArea();
    appliedWidth = Screen::Width();
    appliedHeight = Screen::Height();
    float width = static_cast<float>(std::max(appliedWidth, 1));
    float height = static_cast<float>(std::max(appliedHeight, 1));
    RectTransform& rect = EnsureRectTransform(gameObject());
    rect.SetAnchors({appliedArea.x / width, appliedArea.y / height},
                    {(appliedArea.x + appliedArea.width) / width,
                     (appliedArea.y + appliedArea.height) / height});
}

}  // namespace Platform
