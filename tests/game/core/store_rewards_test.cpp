#include "game/core/store_rewards.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "framework/monetization/ondel_iap_listener.h"
#include "framework/services/remote_config/iap_catalogue.h"
#include "game/core/player_pref_manager.h"
#include "platform/core/run_state.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"

namespace {

using Brolt::PlayerPrefManager;

class StoreRewardsTest : public testing::Test {
protected:
    void SetUp() override {
        Platform::RunState::ResetAll();
        store = Platform::PreferenceStore::OpenInMemory();
        Platform::PlayerPrefs::Install(store.get());
    }
    void TearDown() override {
        Platform::PlayerPrefs::Install(nullptr);
        Platform::RunState::ResetAll();
    }

    std::unique_ptr<Platform::PreferenceStore> store;
};

TEST_F(StoreRewardsTest, APacksGemsAndHeartsLandInTheStoredBalances) {
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_GEMS, 30);
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_HEARTS, 2);
    Brolt::StoreRewards::Grant(220, 0);
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_GEMS), 250);
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_HEARTS), 2);
    Brolt::StoreRewards::Grant(0, 10);
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_GEMS), 250);
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_HEARTS), 12);
}

TEST_F(StoreRewardsTest, AnEditedBalanceNearTheLimitSaturates) {
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_GEMS, INT_MAX - 5);
    Brolt::StoreRewards::Grant(5500, 0);
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_GEMS), INT_MAX);
}

TEST_F(StoreRewardsTest, InstalledTheListenerGrantsTheCataloguesHeartsPackIntoTheStore) {
    Brolt::StoreRewards::InstallInListener();
    Ondel::OndelIAPListener listener;
    for (const Ondel::ProductInfo& product : Ondel::IapCatalogue::BuiltInProducts()) {
        if (product.productId == "com.ondel.android.brolt2.hearts_pack_1") {
            listener.OnPurchaseSuccessful(product);
        }
    }
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_HEARTS), 10);
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_GEMS), 0);
}

}  // namespace
