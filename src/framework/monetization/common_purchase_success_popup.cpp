#include "framework/monetization/common_purchase_success_popup.h"

#include "framework/base/ui_controller.h"
#include "platform/render/screen.h"

namespace Ondel {

void CommonPurchaseSuccessPopup::PlayGemsBalanceUpdateAnimation(float delay) {
    UIController* controller = UIController::Instance();
    if (controller == nullptr) return;
    const Platform::Vector3 center{static_cast<float>(Platform::Screen::Width() / 2),
                                   static_cast<float>(Platform::Screen::Height() / 2), 1.0f};
    controller->PlayCoinCollectAnimation(center, delay);
}

}  // namespace Ondel
