#include "framework/services/remote_config/iap_catalogue.h"

#include "framework/base/json_record.h"
#include "framework/services/remote_config/asset_files.h"
#include "platform/core/log.h"
#include "platform/core/run_state.h"

namespace Ondel {
namespace {

struct CatalogueRunFields {
    std::string removeAdsKey;
    /// Whether a catalogue was read or the key set in this run; until then asking for the key
    /// reads the built-in catalogue.
    bool isKeyDecided = false;
};

CatalogueRunFields& Run() {
    static CatalogueRunFields fields;
    return fields;
}
const Platform::RunState::Entry iapCatalogueRunState("IapCatalogue", &IapCatalogue::Reset);

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::optional<std::vector<ProductInfo>> IapCatalogue::ParseProducts(std::string_view json) {
    const std::string_view text = Trimmed(json);
    if (text.empty()) return std::nullopt;
    return JsonRecord::TryReadText<std::vector<ProductInfo>>(text);
}

std::vector<ProductInfo> IapCatalogue::BuiltInProducts() {
    return ReadCatalogue(AssetFiles::iap_android());
}

std::vector<ProductInfo> IapCatalogue::ReadCatalogue(std::string_view json) {
    Run().isKeyDecided = true;
    std::optional<std::vector<ProductInfo>> products = ParseProducts(json);
    if (!products.has_value()) {
        LOG_WARNING("config", "a product catalogue (" + std::to_string(json.size()) +
                                  " bytes) does not read as a product list");
        return {};
    }
    for (const ProductInfo& product : *products) {
        if (product.isNoAds) {
            Run().removeAdsKey = product.productId;
            break;
        }
    }
    return std::move(*products);
}

std::string IapCatalogue::RemoveAdsKey() {
    if (!Run().isKeyDecided) BuiltInProducts();
    return Run().removeAdsKey;
}

void IapCatalogue::SetRemoveAdsKey(std::string_view productId) {
    Run().isKeyDecided = true;
    Run().removeAdsKey = productId;
}

void IapCatalogue::Reset() {
    Run() = CatalogueRunFields{};
}

}  // namespace Ondel
