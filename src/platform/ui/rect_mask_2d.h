#pragma once

#include "platform/ui/ui_behaviour.h"

namespace Platform {

/// Clips drawing and pointer hits below it to its rect (on screen, the rect's bounding box).
class RectMask2D : public UIBehaviour {
public:
    RectMask2D() : UIBehaviour(kRectMaskRole) {}
};

}  // namespace Platform
