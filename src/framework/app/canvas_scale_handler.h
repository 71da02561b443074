#pragma once

#include "framework/base/mono_parent.h"

namespace Ondel {

/// Picks the canvas scaler's width-or-height match from the screen's shape: tall phones
/// balance both sides, squarer screens (tablets) match the height so nothing is cut off.
class CanvasScaleHandler : public MonoParent {
public:
    /// The match for a screen of this size: 1 below a long-to-short ratio of 1.75, else 0.5.
    static float MatchFor(int width, int height);

protected:
    void Awake() override;
};

}  // namespace Ondel
