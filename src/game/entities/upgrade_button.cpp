#include "game/entities/upgrade_button.h"

#include "platform/core/game_object.h"
#include "platform/render/color.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Brolt {
namespace {

constexpr Platform::Color kInsufficientPriceColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Platform::Color kPriceColor{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void UpgradeButton::EnableButton(bool isShown) {
    gameObject().SetActive(isShown);
}

void UpgradeButton::EnableAdIcon(bool isShown) {
    if (Platform::Image* icon = adIconImg.Get()) icon->gameObject().SetActive(isShown);
    UpdatePriceTextColor(isShown);
}

void UpgradeButton::UpdatePriceTextColor(bool isPriceInsufficient) {
    if (Platform::Text* price = upgradePriceText.Get()) {
        price->color = isPriceInsufficient ? kInsufficientPriceColor : kPriceColor;
    }
}

void UpgradeButton::EnableUpgradeButtonIntro(bool isShown) {
    if (Platform::GameObject* intro = upgradeButtonIntro.Get()) intro->SetActive(isShown);
}

}  // namespace Brolt
