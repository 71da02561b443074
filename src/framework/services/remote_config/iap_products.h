#pragma once

#include <string>
#include <vector>

#include "framework/base/record.h"

namespace Ondel {

// The product catalogue format: member names and order are read from and written to catalogue
// JSON, and the catalogue's order is the order of the shop's store buttons.

enum class IAPProductType { CONSUMABLE = 0, NON_CONSUMABLE = 1, SUBSCRIPTION = 2 };

/// What a product grants. `coins` is the number of gems in this game; `claimableHearts` is
/// not read.
struct IAPReward {
    int coins = 0;
    int hearts = 0;
    int claimableHearts = 0;
    friend bool operator==(const IAPReward&, const IAPReward&) = default;
};
BROLT_RECORD(IAPReward, coins, hearts, claimableHearts)

/// One catalogue entry. `price` is the display price until the store reports one.
struct ProductInfo {
    std::string productId;
    IAPProductType productType = IAPProductType::CONSUMABLE;
    IAPReward rewards;
    std::string strikeKey;
    std::string strikeValue;
    std::string price;
    bool isNoAds = false;
    friend bool operator==(const ProductInfo&, const ProductInfo&) = default;
};
BROLT_RECORD(ProductInfo, productId, productType, rewards, strikeKey, strikeValue, price, isNoAds)

struct IAPProducts {
    std::vector<ProductInfo> productInfos;
};
BROLT_RECORD(IAPProducts, productInfos)

}  // namespace Ondel
