#pragma once

namespace Brolt {

/// How a shop card is paid. The values are part of the card data; do not renumber.
enum class PurchaseType : int { RewardedVideo = 0, Gems = 1, Coins = 2, IAP = 3 };

}  // namespace Brolt
