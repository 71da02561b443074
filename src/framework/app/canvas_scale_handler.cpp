#include "framework/app/canvas_scale_handler.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas_scaler.h"

namespace Ondel {
namespace {

constexpr float kTallRatio = 1.75f;

}  // namespace

float CanvasScaleHandler::MatchFor(int width, int height) {
    const int shortSide = std::max(1, std::min(width, height));
    const float ratio = static_cast<float>(std::max(width, height)) / static_cast<float>(shortSide);
    return ratio < kTallRatio ? 1.0f : 0.5f;
}

void CanvasScaleHandler::Awake() {
    auto* scaler = gameObject().GetComponent<Platform::CanvasScaler>();
    if (scaler == nullptr) return;
    scaler->matchWidthOrHeight = MatchFor(Platform::Screen::Width(), Platform::Screen::Height());
}

}  // namespace Ondel
