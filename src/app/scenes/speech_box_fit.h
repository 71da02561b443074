#pragma once

#include "platform/core/behaviour.h"

namespace App {

/// Keeps a background speech box inside its canvas's width. The box hangs from the edge its
/// pivot is on (a mirrored box hangs the other way); its entry x is given in screen pixels,
/// which past a 1080-unit-wide canvas would lie beyond the edge, so the box slides in instead.
class SpeechBoxFit final : public Platform::Behaviour {
public:
    SpeechBoxFit();

    /// The box's scale at rest (its entry punch is not counted).
    float restScale = 1.0f;

    /// The x that keeps a box `width` wide (at rest scale) within ±`halfParentWidth`.
    static float FitX(float x, float width, bool isMirrored, float halfParentWidth);

protected:
    /// After the animation has placed the box for this frame.
    void LateUpdate() override;
};

}  // namespace App
