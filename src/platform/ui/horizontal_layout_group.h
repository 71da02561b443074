#pragma once

#include "platform/ui/horizontal_or_vertical_layout_group.h"

namespace Platform {

/// Places children from the left to the right: a row of buttons.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace Platform
