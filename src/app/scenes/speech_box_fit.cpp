#include "app/scenes/speech_box_fit.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"

namespace App {

SpeechBoxFit::SpeechBoxFit() {
    ReceiveUpdates(Platform::kLateUpdate);
}

float SpeechBoxFit::FitX(float x, float width, bool isMirrored, float halfParentWidth) {
    if (width >= 2.0f * halfParentWidth) return isMirrored ? halfParentWidth : -halfParentWidth;
    // Unmirrored the box spans [x, x + width]; mirrored, [x - width, x].
    if (isMirrored) return std::clamp(x, -halfParentWidth + width, halfParentWidth);
    return std::clamp(x, -halfParentWidth, halfParentWidth - width);
}

void SpeechBoxFit::LateUpdate() {
    Platform::RectTransform* box = Platform::RectTransform::Of(gameObject());
    const Platform::GameObject* parent = gameObject().Parent();
    const Platform::RectTransform* canvas =
        parent != nullptr ? Platform::RectTransform::Of(*parent) : nullptr;
    if (box == nullptr || canvas == nullptr) return;
    // Turned half about the vertical axis, the box's right points left.
    bool isMirrored = transform().LocalRotation().Rotate({1.0f, 0.0f, 0.0f}).x < 0.0f;
    float width = box->SizeDelta().x * restScale;
    Platform::Vector2 position = box->AnchoredPosition();
    float fitted = FitX(position.x, width, isMirrored, canvas->GetRect().width * 0.5f);
    if (fitted != position.x) box->SetAnchoredPosition({fitted, position.y});
}

}  // namespace App
