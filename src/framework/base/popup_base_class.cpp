#include "framework/base/popup_base_class.h"

#include <functional>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/ease.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

namespace Ondel {
namespace {

constexpr float kDimmedAlpha = 0.8f;
constexpr float kFadeSeconds = 0.4f;
constexpr float kScaleSeconds = 0.3f;
constexpr float kHideDelaySeconds = 1.0f;

void SetAlpha(Platform::Image& image, float alpha) {
    Platform::Color color = image.color;
    color.a = alpha;
    image.color = color;
}

}  // namespace

void PopupBaseClass::Awake() {
    if (Platform::RectTransform* panel = content.Get()) {
        panel->transform().SetLocalScale(Platform::Vector3());
    }
}

void PopupBaseClass::OnEnable() {
    PlayShowPopupAnimation();
    UpdateCanvasOrder();
}

void PopupBaseClass::ShowPopup() {
    gameObject().SetActive(true);
}

void PopupBaseClass::ClosePopup() {
    PlayHidePopupAnimation();
    StartCoroutine(HideDataDelay());
}

void PopupBaseClass::PlayShowPopupAnimation() {
    if (Platform::RectTransform* panel = content.Get()) {
        panel->transform().SetLocalScale(Platform::Vector3());
    }
    if (Platform::Image* background = imgBG.Get()) SetAlpha(*background, 0.0f);

    if (popupSeq.IsActive()) {
        if (popupSeq.IsPlaying()) popupSeq.Complete();
        popupSeq.PlayForward();
        return;
    }
    BuildPopupSequence();
}

void PopupBaseClass::PlayHidePopupAnimation() {
    if (!popupSeq.IsActive()) return;
    if (popupSeq.IsPlaying()) popupSeq.Complete();
    popupSeq.PlayBackwards();
}

void PopupBaseClass::BuildPopupSequence() {
    if (Platform::TweenSystem::Current() == nullptr) {
        // An engine without tweens (some tests) shows the end state at once.
        if (Platform::RectTransform* panel = content.Get()) {
            panel->transform().SetLocalScale(Platform::Vector3::One());
        }
        if (Platform::Image* background = imgBG.Get()) SetAlpha(*background, kDimmedAlpha);
        return;
    }
    popupSeq = Platform::TweenSystem::CreateSequence()
                   .SetUpdate(true)
                   .SetId(static_cast<int>(std::hash<const void*>{}(this)))
                   .SetAutoKill(false)
                   .SetRecyclable(true);
    if (Platform::Image* background = imgBG.Get()) {
        popupSeq.Append(Platform::DOFade(*background, kDimmedAlpha, kFadeSeconds));
    }
    if (Platform::RectTransform* panel = content.Get()) {
        popupSeq.Join(Platform::DOScale(panel->transform(), Platform::Vector3::One(), kScaleSeconds)
                          .SetEase(Platform::Ease::OutBack));
    }
}

Platform::Routine PopupBaseClass::HideDataDelay() {
    co_await Platform::WaitForSecondsRealtime(kHideDelaySeconds);
    gameObject().SetActive(false);
}

}  // namespace Ondel
