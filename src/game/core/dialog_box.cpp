#include "game/core/dialog_box.h"

#include "platform/core/game_object.h"
#include "platform/core/vector.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Brolt {
namespace {

constexpr float kMirroredDegrees = 180.0f;
constexpr Platform::Vector3 kPunch{0.5f, 0.5f, 0.5f};
constexpr float kPunchSeconds = 0.4f;
constexpr int kPunchVibrato = 5;
constexpr float kPunchElasticity = 1.0f;

}  // namespace

void DialogBox::Init(float x, float y, float width, float height, bool isLeft,
                     float previousBoxHeight) {
    if (rectTransform != nullptr) {
        rectTransform->SetAnchoredPosition({x, y});
        rectTransform->SetSizeDelta({width, height});
    }
    transform().SetLocalRotation(isLeft
                                     ? Platform::Quaternion::Identity()
                                     : Platform::Quaternion::Euler(0.0f, kMirroredDegrees, 0.0f));
    if (image != nullptr) image->color = isLeft ? Platform::Color::White() : rightDialogBoxColor;
    previousDialogBoxHeight = previousBoxHeight;
    // A punch reads its rest scale when it starts: finish one still running on a reused box
    // first, or the box would keep a punched size (DialogBoxTest.ReusedMidPunchKeepsItsSize).
    Platform::DOComplete(transform());
    Platform::DOPunchScale(transform(), kPunch, kPunchSeconds, kPunchVibrato, kPunchElasticity)
        .SetUpdate(true);
}

void DialogBox::MoveUp(float offsetY) {
    if (rectTransform == nullptr) return;
    const Platform::Vector2 position = rectTransform->AnchoredPosition();
    rectTransform->SetAnchoredPosition({position.x, position.y + offsetY});
}

}  // namespace Brolt
