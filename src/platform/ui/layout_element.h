#pragma once

#include "platform/ui/ui_behaviour.h"

namespace Platform {

/// Sizes a layout group child asks for. A negative value means "not set": the group then uses
/// the child's own nested layout, or 0.
class LayoutElement : public UIBehaviour {
public:
    LayoutElement() : UIBehaviour(kLayoutElementRole) {}

    /// Left out of its parent's layout (a floating row); the group does not move or size it.
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

}  // namespace Platform
