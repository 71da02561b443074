/*
 * Gives the shop's cards their shared "free" label and the steps around a rewarded advert. A card
 * calls PrepareShopRewardedAd first and goes on only if it returns true; the loader is then up and
 * the card must call HideShopLoader when the advert closes or cannot be shown.
 */
#include "game/screens/shop_texts.h"

#include <algorithm>

#include "framework/app/loader_script.h"
#include "framework/base/common_utils.h"
#include "framework/base/ui_controller.h"
#include "framework/localization/localization_handler.h"

namespace Brolt {
namespace {

constexpr const char* kFreeKey = "shop_screen_free";
constexpr const char* kLoadingVideoKey = "loading_video";

}  // namespace

std::string ShopFreeText() {
    std::string text = Norvik::Localization::LocalizationHandler::GetLocalizedString(kFreeKey);
    // Breaks are deleted, not replaced by a space, so "A\nB" becomes "AB" and the label stays on
    // one line.
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

bool PrepareShopRewardedAd() {
    if (!Ondel::CommonUtils::IsInternetIsOn()) {
        if (Ondel::UIController* controller = Ondel::UIController::Instance()) {
            controller->ShowNoInternetPopup();
        }
        return false;
    }
    if (Ondel::LoaderScript* loader = Ondel::LoaderScript::Instance()) {
        loader->ShowLoaderWithKey(kLoadingVideoKey);
    }
    return true;
}

void HideShopLoader() {
    Ondel::LoaderScript::HideIfPresent();
}

}  // namespace Brolt
