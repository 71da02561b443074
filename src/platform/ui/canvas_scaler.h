#pragma once

#include "platform/core/vector.h"
#include "platform/ui/ui_behaviour.h"

namespace Platform {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

/// Sets the scale factor of the root canvas on its object. Defaults follow this game's layout:
/// scale with the screen from a 1080 x 1920 reference, matching the width. Read fresh from the
/// Screen every frame.
class CanvasScaler : public UIBehaviour {
public:
    CanvasScaler();

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 follows the width, 1 the height, between them a geometric blend.
    float matchWidthOrHeight = 0.0f;
    /// The factor in ConstantPixelSize mode.
    float scaleFactor = 1.0f;

    /// The factor for a screen of `width` x `height` pixels.
    float ScaleFactorFor(int width, int height) const;
    static float ComputeScaleWithScreenSize(Vector2 screenSize, Vector2 reference,
                                            ScreenMatchMode mode, float match);

protected:
    void Update() override;
};

}  // namespace Platform
