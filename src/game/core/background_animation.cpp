#include "game/core/background_animation.h"

#include "game/core/dialog_box.h"
#include "platform/core/random.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"

namespace Brolt {
namespace {

constexpr float kFirstPreviousHeight = 200.0f;
constexpr float kMinWidth = 400.0f;
constexpr float kMaxWidth = 800.0f;
/// Boxes narrower than this keep the short height.
constexpr float kTallBoxMinWidth = 700.0f;
constexpr float kShortHeight = 200.0f;
constexpr float kMaxHeight = 400.0f;
constexpr int kSideDrawCount = 10;
constexpr float kGapTrim = 50.0f;
/// UI units; a box above this goes back to the pool.
constexpr float kRecycleHeight = 1200.0f;
constexpr float kEntryHeight = -450.0f;
constexpr float kSecondsPerBox = 2.0f;

}  // namespace

void BackgroundAnimation::StartBackgroundAnimation() {
    if (!cor.IsNull()) StopCoroutine(cor);
    cor = StartCoroutine(BackgroundAnimationRoutine());
}

void BackgroundAnimation::StopBackgroundAnimation() {
    ResetPool();
    if (!cor.IsNull()) StopCoroutine(cor);
    cor = {};
}

Platform::Routine BackgroundAnimation::BackgroundAnimationRoutine() {
    float previousHeight = kFirstPreviousHeight;
    while (true) {
        // The draws come in this order so that a seed replays the same boxes.
        const float width = Platform::Random::Range(kMinWidth, kMaxWidth);
        const float height = width < kTallBoxMinWidth
                                 ? kShortHeight
                                 : Platform::Random::Range(kShortHeight, kMaxHeight);
        const int k = Platform::Random::Range(0, kSideDrawCount);

        const float rise = height * 0.5f + previousHeight * 0.5f - kGapTrim;
        for (DialogBox* box : GetActiveObjectsList()) {
            if (box->rectTransform != nullptr &&
                box->rectTransform->AnchoredPosition().y > kRecycleHeight) {
                AddObjectBackToPool(box);
            } else {
                box->MoveUp(rise);
            }
        }

        DialogBox* entering = GetObjectFromPool();
        entering->gameObject().SetActive(true);
        const bool isLeft = k % 2 == 0;
        // Screen pixels used as UI units, as the boxes were laid out for.
        const int halfScreen = Platform::Screen::Width() / 2;
        entering->Init(static_cast<float>(isLeft ? -halfScreen : halfScreen), kEntryHeight, width,
                       height, isLeft, previousHeight);
        previousHeight = height;
        co_await Platform::WaitForSeconds(kSecondsPerBox);
    }
}

}  // namespace Brolt
