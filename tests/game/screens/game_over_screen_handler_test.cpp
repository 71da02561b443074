/*
 * Checks two static calculations behind the game over screen without building the screen: the
 * claim bonus worked out from progress, coins and level, and the product list read from remote
 * catalogue text. The bonus tests pass their config in directly and need no fixture. The catalogue
 * tests run in one that resets the run state before and after each test.
 */
#include "game/screens/game_over_screen_handler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "framework/services/remote_config/iap_catalogue.h"
#include "platform/core/run_state.h"

namespace Brolt {
namespace {

TEST(GameOverClaimBonusTest,
     NeedsTheUnlockLevelFiveCoinsAndTheLowTierAndTakesTheTierStrictlyAbove) {
    struct Case {
        const char* name;
        float progress;
        int coins;
        int level;
        // Empty means that no bonus is offered, which is not the same as a bonus of zero.
        std::optional<int> bonus;
    };
    // The default tiers multiply by 2, 3 and 5: 10 coins give 20 at 0.5, 30 at 0.51 and 50 at
    // 0.81. The low threshold is inclusive, while mid and high must be exceeded.
    const BonusClaimCoins defaults;
    const Case cases[] = {
        {"four coins never", 0.95f, 4, 9, std::nullopt},
        {"five coins at a fifth on level 2", 0.2f, 5, 2, 10},
        {"below the unlock level", 0.9f, 50, 1, std::nullopt},
        {"below the low tier", 0.19f, 50, 5, std::nullopt},
        {"exactly the mid threshold stays low", 0.5f, 10, 3, 20},
        {"just above mid", 0.51f, 10, 3, 30},
        {"exactly the high threshold stays mid", 0.8f, 10, 3, 30},
        {"above high", 0.81f, 10, 3, 50},
        {"a full level", 1.0f, 7, 3, 35},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameOverScreenHandler::ClaimBonusFor(defaults, c.progress, c.coins, c.level),
                  c.bonus)
            << c.name;
    }
}

TEST(GameOverClaimBonusTest, AFractionalMultiplierTruncatesAndAHugeBonusSaturates) {
    BonusClaimCoins config;
    config.claimBonusMultiplierLow = 1.5f;
    // 7 coins times 1.5 is 10.5, and the fraction is dropped.
    EXPECT_EQ(GameOverScreenHandler::ClaimBonusFor(config, 0.3f, 7, 2), 10);
    // 1e12 times 1000 is far outside int, where a plain cast from floating point is undefined, so
    // the product must be clamped before it is converted.
    config.claimBonusMultiplierHigh = 1e12f;
    EXPECT_EQ(GameOverScreenHandler::ClaimBonusFor(config, 0.9f, 1000, 2), INT32_MAX);
}

class GameOverProductsTest : public testing::Test {
protected:
    void SetUp() override { Platform::RunState::ResetAll(); }
    void TearDown() override { Platform::RunState::ResetAll(); }
};

TEST_F(GameOverProductsTest,
       AnEmptyOrUnreadableRemoteCatalogueGivesTheBuiltInOneWithTheHeartsPack) {
    const auto builtIn = Ondel::IapCatalogue::BuiltInProducts();
    ASSERT_FALSE(builtIn.empty());
    // The third text is well-formed JSON but an object instead of an array; the last is an array
    // cut off before its value.
    for (const std::string text : {"", "not json", "{\"productId\":1}", "[{\"productId\":"}) {
        const auto products = GameOverScreenHandler::ProductsFrom(text);
        ASSERT_EQ(products.size(), builtIn.size()) << "'" << text << "'";
        bool hasHeartsPack = false;
        for (const auto& product : products)
            hasHeartsPack |= product.productId == kHeartsPackProductId;
        EXPECT_TRUE(hasHeartsPack) << "'" << text << "'";
    }
}

TEST_F(GameOverProductsTest, AReadableRemoteCatalogueIsOfferedAsItIs) {
    const auto products = GameOverScreenHandler::ProductsFrom(
        R"([{"productId":"com.ondel.android.brolt2.hearts_pack_1","price":"$ 1.49"}])");
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0].productId, kHeartsPackProductId);
    EXPECT_EQ(products[0].price, "$ 1.49");
}

}  // namespace
}  // namespace Brolt
