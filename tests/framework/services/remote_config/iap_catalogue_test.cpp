#include "framework/services/remote_config/iap_catalogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/services/remote_config/asset_files.h"
#include "support/log_capture.h"

namespace {

using Ondel::IapCatalogue;
using Ondel::IAPProductType;
using Ondel::ProductInfo;

class IapCatalogueTest : public testing::Test {
protected:
    void SetUp() override { IapCatalogue::Reset(); }
    void TearDown() override { IapCatalogue::Reset(); }
};

TEST_F(IapCatalogueTest, BuiltInCatalogueListsTheShopsStoreProductsInButtonOrder) {
    const std::vector<ProductInfo> products = IapCatalogue::BuiltInProducts();

    struct Expected {
        const char* id;
        IAPProductType type;
        int coins;
        int hearts;
        const char* price;
        bool isNoAds;
    };
    const Expected kExpected[] = {
        {"gems_pack_1", IAPProductType::CONSUMABLE, 220, 0, "$4.99", false},
        {"gems_pack_2", IAPProductType::CONSUMABLE, 480, 0, "$11.99", false},
        {"gems_pack_3", IAPProductType::CONSUMABLE, 1200, 0, "$14.99", false},
        {"gems_pack_4", IAPProductType::CONSUMABLE, 2100, 0, "$24.99", false},
        {"gems_pack_5", IAPProductType::CONSUMABLE, 5500, 0, "$49.99", false},
        {"remove_ads", IAPProductType::NON_CONSUMABLE, 0, 0, "$3.99", true},
        {"hearts_pack_1", IAPProductType::CONSUMABLE, 0, 10, "$4.99", false},
    };
    ASSERT_EQ(products.size(), std::size(kExpected));
    for (std::size_t i = 0; i < products.size(); ++i) {
        const Expected& expected = kExpected[i];
        EXPECT_EQ(products[i].productId, std::string("com.ondel.android.brolt2.") + expected.id);
        EXPECT_EQ(products[i].productType, expected.type) << i;
        EXPECT_EQ(products[i].rewards.coins, expected.coins) << i;
        EXPECT_EQ(products[i].rewards.hearts, expected.hearts) << i;
        EXPECT_EQ(products[i].price, expected.price) << i;
        EXPECT_EQ(products[i].isNoAds, expected.isNoAds) << i;
    }
    EXPECT_EQ(IapCatalogue::RemoveAdsKey(), "com.ondel.android.brolt2.remove_ads");
}

TEST_F(IapCatalogueTest, TheIosResourceSellsTheSameCatalogue) {
    const std::optional<std::vector<ProductInfo>> ios =
        IapCatalogue::ParseProducts(Ondel::AssetFiles::iap_ios());
    ASSERT_TRUE(ios.has_value());
    EXPECT_EQ(*ios, IapCatalogue::BuiltInProducts());
}

TEST_F(IapCatalogueTest, RemoveAdsKeyIsReadFromTheCatalogueWhenFirstAskedFor) {
    EXPECT_EQ(IapCatalogue::RemoveAdsKey(), "com.ondel.android.brolt2.remove_ads");
}

TEST_F(IapCatalogueTest, ACatalogueWithoutANoAdsProductLeavesTheKeyAlone) {
    IapCatalogue::SetRemoveAdsKey("earlier");
    auto products = IapCatalogue::ReadCatalogue(R"([{"productId": "a"}, {"productId": "b"}])");
    EXPECT_EQ(products.size(), 2u);
    EXPECT_EQ(IapCatalogue::RemoveAdsKey(), "earlier");

    IapCatalogue::ReadCatalogue(R"([{"productId": "a"}, {"productId": "first", "isNoAds": true},)"
                                R"( {"productId": "second", "isNoAds": true}])");
    EXPECT_EQ(IapCatalogue::RemoveAdsKey(), "first");
}

TEST_F(IapCatalogueTest, AnUnreadableCatalogueGivesNoProductsAndAWarning) {
    Testing::LogCapture log;
    IapCatalogue::SetRemoveAdsKey("earlier");
    EXPECT_TRUE(IapCatalogue::ReadCatalogue(R"([{"productId": "a", "isNoAds": 1}])").empty());
    EXPECT_EQ(IapCatalogue::RemoveAdsKey(), "earlier");
    EXPECT_TRUE(log.HasLineContaining(Platform::LogLevel::Warning, "product catalogue"));
}

}  // namespace
