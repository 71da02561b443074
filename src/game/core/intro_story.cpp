#include "game/core/intro_story.h"

#include "platform/core/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_handle.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

namespace Brolt {
namespace {

constexpr float kSkipButtonOffsetX = 200.0f;
constexpr float kPanelOffscreenX = 2000.0f;
constexpr Platform::Vector2 kBoing1Offset{80.0f, -100.0f};
constexpr Platform::Vector2 kBoing2Offset{-80.0f, -100.0f};

constexpr float kSlideSeconds = 0.3f;
constexpr float kPopSeconds = 0.5f;
constexpr int kDoublePopLoops = 2;
constexpr int kBoingPopLoops = 5;  // odd, so the yoyo ends at full size
constexpr float kSkipButtonReturnSeconds = 1.0f;
constexpr float kBoingMoveSeconds = 0.5f;

constexpr float kVirusShakeSeconds = 10.0f;
constexpr float kVirusShakeStrength = 10.0f;
constexpr int kVirusShakeVibrato = 20;
constexpr float kVirusShakeRandomness = 90.0f;

// Waits of the sequence, in game seconds, in the order they come.
constexpr float kBeforeFirstPanel = 1.0f;
constexpr float kAfterPanel1 = 1.0f;
constexpr float kAfterTap1 = 0.3f;
constexpr float kAfterTap2 = 1.0f;
constexpr float kAfterPanel2 = 1.5f;
constexpr float kAfterVirusPops = 1.0f;
constexpr float kAfterPanel3 = 1.5f;
constexpr float kAfterKlank1 = 0.3f;
constexpr float kAfterKlank2 = 1.0f;
constexpr float kAfterPanel4 = 0.5f;
constexpr float kAfterBoing1 = 0.3f;
constexpr float kAfterBoing2 = 2.0f;

Platform::RectTransform* RectOf(Platform::Behaviour* element) {
    return element != nullptr ? Platform::RectTransform::Of(element->gameObject()) : nullptr;
}

void MoveBy(Platform::RectTransform* rect, Platform::Vector2 offset) {
    if (rect != nullptr) rect->SetAnchoredPosition(rect->AnchoredPosition() + offset);
}

void SlideIn(Platform::RectTransform* panel) {
    if (panel == nullptr) return;
    Platform::DOAnchorPosX(*panel, 0.0f, kSlideSeconds).SetEase(Platform::Ease::OutQuint);
}

Platform::TweenerHandle Pop(Platform::Image* picture, int loops = 1,
                            Platform::LoopType loopType = Platform::LoopType::Restart) {
    if (picture == nullptr) return {};
    return Platform::DOScale(picture->transform(), 1.0f, kPopSeconds)
        .SetEase(Platform::Ease::OutBack)
        .SetLoops(loops, loopType);
}

Platform::TweenerHandle Shake(Platform::Image* picture) {
    Platform::RectTransform* rect = RectOf(picture);
    if (rect == nullptr) return {};
    return Platform::DOShakeAnchorPos(*rect, kVirusShakeSeconds, kVirusShakeStrength,
                                      kVirusShakeVibrato, kVirusShakeRandomness, false, true,
                                      Platform::ShakeRandomnessMode::Full);
}

}  // namespace

void IntroStory::OnEnable() {
    if (skipButton == nullptr) return;
    skipButton->onClick.Remove(this, &IntroStory::SkipStoryAnimation);
    skipButton->onClick.Add(this, &IntroStory::SkipStoryAnimation);
}

void IntroStory::OnDisable() {
    if (skipButton != nullptr) skipButton->onClick.Remove(this, &IntroStory::SkipStoryAnimation);
}

void IntroStory::StartStory() {
    if (!storyCor.IsNull()) StopCoroutine(storyCor);
    storyCor = StartCoroutine(IntroStoryEffects());
}

void IntroStory::SkipStoryAnimation() {
    if (!storyCor.IsNull()) StopCoroutine(storyCor);
    storyCor = {};
    storyAnimationInProgress = false;
}

Platform::Routine IntroStory::IntroStoryEffects() {
    storyAnimationInProgress = true;

    Platform::RectTransform* boing1 = RectOf(storyPanel4_Boing1);
    Platform::RectTransform* boing2 = RectOf(storyPanel4_Boing2);
    Platform::RectTransform* skip = RectOf(skipButton);
    const Platform::Vector2 boing1Rest =
        boing1 != nullptr ? boing1->AnchoredPosition() : Platform::Vector2();
    const Platform::Vector2 boing2Rest =
        boing2 != nullptr ? boing2->AnchoredPosition() : Platform::Vector2();
    const Platform::Vector2 skipRest =
        skip != nullptr ? skip->AnchoredPosition() : Platform::Vector2();

    MoveBy(skip, {kSkipButtonOffsetX, 0.0f});
    MoveBy(storyPanel1, {kPanelOffscreenX, 0.0f});
    MoveBy(storyPanel3, {kPanelOffscreenX, 0.0f});
    MoveBy(storyPanel2, {-kPanelOffscreenX, 0.0f});
    MoveBy(storyPanel4, {-kPanelOffscreenX, 0.0f});
    for (Platform::Image* picture :
         {storyPanel1_Tap1, storyPanel1_Tap2, storyPanel2_Virus1, storyPanel2_Virus2,
          storyPanel3_Klank1, storyPanel3_Klank2, storyPanel4_Boing1, storyPanel4_Boing2}) {
        if (picture != nullptr) picture->transform().SetLocalScale(Platform::Vector3::Zero());
    }
    if (boing1 != nullptr) boing1->SetAnchoredPosition(boing1Rest + kBoing1Offset);
    if (boing2 != nullptr) boing2->SetAnchoredPosition(boing2Rest + kBoing2Offset);

    // Every element below belongs to this object's tree, so it lives as long as the routine.
    co_await Platform::WaitForSeconds(kBeforeFirstPanel);

    SlideIn(storyPanel1);
    co_await Platform::WaitForSeconds(kAfterPanel1);
    Pop(storyPanel1_Tap1, kDoublePopLoops);
    co_await Platform::WaitForSeconds(kAfterTap1);
    Pop(storyPanel1_Tap2, kDoublePopLoops);
    co_await Platform::WaitForSeconds(kAfterTap2);

    if (skip != nullptr) Platform::DOAnchorPosX(*skip, skipRest.x, kSkipButtonReturnSeconds);
    SlideIn(storyPanel2);
    co_await Platform::WaitForSeconds(kAfterPanel2);

    const Platform::TweenerHandle virusAnimations[] = {
        Pop(storyPanel2_Virus1), Pop(storyPanel2_Virus2), Shake(storyPanel2_Virus1),
        Shake(storyPanel2_Virus2)};
    co_await Platform::WaitForSeconds(kAfterVirusPops);
    for (const Platform::TweenerHandle& animation : virusAnimations) animation.Complete();
    SlideIn(storyPanel3);
    co_await Platform::WaitForSeconds(kAfterPanel3);

    Pop(storyPanel3_Klank1, kDoublePopLoops);
    co_await Platform::WaitForSeconds(kAfterKlank1);
    Pop(storyPanel3_Klank2, kDoublePopLoops);
    co_await Platform::WaitForSeconds(kAfterKlank2);

    SlideIn(storyPanel4);
    co_await Platform::WaitForSeconds(kAfterPanel4);
    if (boing1 != nullptr) Platform::DOAnchorPos(*boing1, boing1Rest, kBoingMoveSeconds);
    Pop(storyPanel4_Boing1, kBoingPopLoops, Platform::LoopType::Yoyo);
    co_await Platform::WaitForSeconds(kAfterBoing1);
    if (boing2 != nullptr) Platform::DOAnchorPos(*boing2, boing2Rest, kBoingMoveSeconds);
    Pop(storyPanel4_Boing2, kBoingPopLoops, Platform::LoopType::Yoyo);
    co_await Platform::WaitForSeconds(kAfterBoing2);

    storyAnimationInProgress = false;
    storyCor = {};
}

}  // namespace Brolt
