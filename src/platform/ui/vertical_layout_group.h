#pragma once

#include "platform/ui/horizontal_or_vertical_layout_group.h"

namespace Platform {

/// Stacks children from the top down: the list layout.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace Platform
