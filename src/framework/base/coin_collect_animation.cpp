#include "framework/base/coin_collect_animation.h"

#include "framework/base/logs_manager.h"
#include "framework/base/ui_feedback.h"
#include "framework/services/currency/currency_display.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/transform_tweens.h"

namespace Ondel {
namespace {

constexpr float kShowSeconds = 0.01f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kLaunchGapSeconds = 0.05f;
constexpr float kHideAfterLastSeconds = 1.15f;

void PlayLightHaptic() {
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayHapticLight();
}

}  // namespace

void CoinCollectAnimation::PlayGemsBalanceUpdateAnimation(Platform::Vector3 from,
                                                          Platform::Vector3 /*to*/, float delay) {
    LogsManager::LogInLine({ClassMethodName(), "delay", delay});
    StartCoroutine(Fly(from, delay));
}

Platform::Routine CoinCollectAnimation::Fly(Platform::Vector3 from, float delay) {
    fromPosition = from;
    elementMovePosition = CurrencyDisplay::PositionedCoin();
    if (coinsContainer == nullptr) co_return;
    allElements.clear();
    for (size_t index = 0; index < coinsContainer->ChildCount(); ++index) {
        Platform::Transform& icon = coinsContainer->GetChild(index);
        icon.SetLocalScale(Platform::Vector3());
        allElements.push_back(&icon);
    }
    coinsContainer->SetLocalScale(Platform::Vector3::One());
    co_await Platform::WaitForSeconds(delay);

    coinsContainer->gameObject().SetActive(true);
    SetScale(Platform::Vector3::One());
    co_await Platform::WaitForSeconds(kShowSeconds);
    coinsContainer->SetPosition(fromPosition);
    UpdateCanvasOrder();
    for (Platform::Transform* icon : allElements) {
        icon->SetPosition(fromPosition);
        icon->SetLocalScale(Platform::Vector3::One());
        Platform::DOMove(*icon, elementMovePosition, kFlightSeconds).OnComplete(PlayLightHaptic);
        co_await Platform::WaitForSeconds(kLaunchGapSeconds);
        PlayLightHaptic();
    }
    co_await Platform::WaitForSeconds(kHideAfterLastSeconds);
    coinsContainer->SetLocalScale(Platform::Vector3());
}

}  // namespace Ondel
