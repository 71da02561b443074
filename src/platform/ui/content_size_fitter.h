#pragma once

#include "platform/ui/ui_behaviour.h"

namespace Platform {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

/// Resizes its own rect to what the layout group on the same object needs (a list content
/// growing with its rows). Applied by LayoutRebuilder before that group places its children.
class ContentSizeFitter : public UIBehaviour {
public:
    ContentSizeFitter() : UIBehaviour(kLayoutFitterRole) {}

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis);
};

}  // namespace Platform
