#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/services/remote_config/iap_products.h"

namespace Ondel {

/// The built-in product catalogue and the remove-ads product id taken from it. The purchase
/// manager's RemoveAdsKey is this one. Main thread only.
class IapCatalogue {
public:
    IapCatalogue() = delete;

    /// The `iap_android` resource, trimmed, as a product list; the same on every platform.
    /// Sets RemoveAdsKey to the first product with `isNoAds`; without one the key keeps its
    /// value. An unreadable resource gives an empty list with a warning.
    static std::vector<ProductInfo> BuiltInProducts();
    /// The same from any catalogue text: the products, and RemoveAdsKey from the first with
    /// `isNoAds`. An unreadable text gives an empty list with a warning.
    static std::vector<ProductInfo> ReadCatalogue(std::string_view json);
    /// A product list from catalogue JSON (surrounding blanks allowed); nothing when the text
    /// is not one.
    static std::optional<std::vector<ProductInfo>> ParseProducts(std::string_view json);

    /// The remove-ads product id. Asked for before any catalogue was read or the key set in
    /// this run, it reads the built-in catalogue first, so it is known whoever asks first.
    static std::string RemoveAdsKey();
    static void SetRemoveAdsKey(std::string_view productId);

    /// Back to a fresh run: the key empty, the catalogue unread.
    static void Reset();
};

}  // namespace Ondel
