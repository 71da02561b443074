#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"

namespace Platform {

CanvasScaler::CanvasScaler() {
    ReceiveUpdates(kUpdate);
}

float CanvasScaler::ComputeScaleWithScreenSize(Vector2 screenSize, Vector2 reference,
                                               ScreenMatchMode mode, float match) {
    if (reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
    // A minimised window reports zero; one pixel keeps the factor finite.
    float widthRatio = std::max(screenSize.x, 1.0f) / reference.x;
    float heightRatio = std::max(screenSize.y, 1.0f) / reference.y;
    switch (mode) {
        case ScreenMatchMode::Expand:
            return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink:
            return std::max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    float logWidth = std::log2(widthRatio);
    float logHeight = std::log2(heightRatio);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float CanvasScaler::ScaleFactorFor(int width, int height) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    return ComputeScaleWithScreenSize({static_cast<float>(width), static_cast<float>(height)},
                                      referenceResolution, screenMatchMode, matchWidthOrHeight);
}

void CanvasScaler::Update() {
    // The canvas follows a resized window within the frame, before other scripts read
    // positions; layout groups catch up when the UI next updates.
    if (Canvas* canvas = gameObject().GetComponent<Canvas>()) canvas->PlaceRoot();
}

}  // namespace Platform
