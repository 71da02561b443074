#pragma once

#include "platform/render/screen_rect.h"
#include "platform/ui/ui_behaviour.h"

namespace Platform {

/// Keeps its RectTransform inside the screen's safe area (clear of notches and bars): the
/// anchors follow Screen::SafeArea, checked every frame and changed only when it moved.
class SafeArea : public UIBehaviour {
public:
    SafeArea();

    /// Applies the current safe area now.
    void Refresh();

protected:
    void OnEnable() override;
    void Update() override;

private:
    ScreenRect appliedArea;
    int appliedWidth = -1;
    int appliedHeight = -1;
};

}  // namespace Platform
