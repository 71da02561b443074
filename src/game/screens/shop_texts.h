#pragma once

#include <string>

namespace Brolt {

// What the shop's cards share: the "free" label, the loader and popups around a rewarded advert.

/// The localized "shop_screen_free" without carriage returns and line feeds.
std::string ShopFreeText();
/// Online: shows the loader with "loading_video" and true. Offline: the no-internet popup.
bool PrepareShopRewardedAd();
void HideShopLoader();

}  // namespace Brolt
