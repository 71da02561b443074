#include "framework/base/coin_collect_animation.h"

#include "framework/base/logs_manager.h"

namespace Ondel {

void CoinCollectAnimation::PlayGemsBalanceUpdateAnimation(Platform::Vector3 from,
                                                          Platform::Vector3 /*to*/,
                                                          float duration) {
    startPosition = from;
    LogsManager::LogInLine({ClassMethodName(), "duration", duration});
    ShowPopup();
}

}  // namespace Ondel
