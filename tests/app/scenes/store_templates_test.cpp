#include "app/scenes/store_templates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/popup_templates.h"
#include "framework/base/common_message_popup.h"
#include "framework/base/ui_controller.h"
#include "framework/monetization/iap_button.h"
#include "framework/monetization/remove_ads_button.h"
#include "framework/monetization/shop_popup.h"
#include "framework/services/profile/game_user_profile.h"
#include "framework/services/remote_config/iap_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/run_state.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/services/sandbox/sandbox_store_service.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/fake_device_services.h"
#include "support/ui_fixture.h"

namespace App {
namespace {

// The framework's UI as the scenes build it, over a sandbox store selling the catalogue at
// its display prices in euros.
class StoreTemplatesTest : public Testing::UITest {
protected:
    void SetUp() override {
        Platform::RunState::ResetAll();
        UITest::SetUp();
        prefs = Platform::PreferenceStore::OpenInMemory();
        Platform::PlayerPrefs::Install(prefs.get());
        Platform::SandboxStoreOptions options;
        options.outcome = Platform::SandboxStoreOutcome::Success;
        options.currencyCode = "EUR";
        for (const Ondel::ProductInfo& product : Ondel::IapCatalogue::BuiltInProducts()) {
            options.prices.push_back(
                {product.productId, std::strtod(product.price.c_str() + 1, nullptr)});
        }
        store = std::make_unique<Platform::SandboxStoreService>(std::move(options));
        Platform::StoreService::Install(store.get());
        LoadTestScene(BuildUIFramework);
        Step();
        Ondel::UIController::Instance()->ShowShopPopup();
        Step();
        Platform::GameObject* root = TheEngine().Scenes().ActiveScene()->FindRoot("ShopPopup");
        ASSERT_NE(root, nullptr);
        shop = root->GetComponent<Ondel::ShopPopup>();
        ASSERT_NE(shop, nullptr);
    }
    void TearDown() override {
        UITest::TearDown();
        Platform::StoreService::Install(nullptr);
        store.reset();
        Platform::PlayerPrefs::Install(nullptr);
        Platform::RunState::ResetAll();
    }

    std::unique_ptr<Platform::PreferenceStore> prefs;
    std::unique_ptr<Platform::SandboxStoreService> store;
    Testing::FakeDeviceServices device;
    Ondel::ShopPopup* shop = nullptr;
};

TEST_F(StoreTemplatesTest, TheShopListsTheCatalogueInOrderWithRemoveAdsLast) {
    Platform::GameObject* holder = shop->contentHolder.Get();
    ASSERT_NE(holder, nullptr);
    struct Row {
        const char* title;
        const char* price;
    };
    const std::vector<Row> expected = {{"220", "4,99 \u20ac"},       {"480", "11,99 \u20ac"},
                                       {"1200", "14,99 \u20ac"},     {"2100", "24,99 \u20ac"},
                                       {"5500", "49,99 \u20ac"},     {"10", "4,99 \u20ac"},
                                       {"Remove Ads", "3,99 \u20ac"}};
    ASSERT_EQ(holder->ChildCount(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index) {
        SCOPED_TRACE(expected[index].title);
        auto* button = holder->Child(index).GetComponent<Ondel::IAPButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->txtTitle->text, expected[index].title);
        EXPECT_EQ(button->txtPrice->text, expected[index].price) << "the store's price text";
    }
    EXPECT_NE(holder->Child(expected.size() - 1).GetComponent<Ondel::RemoveAdsButton>(), nullptr);
    auto* hearts = holder->Child(5).GetComponent<Ondel::IAPButton>();
    EXPECT_EQ(hearts->imgProduct->sprite, shop->heartSprite);
    EXPECT_EQ(holder->Child(0).GetComponent<Ondel::IAPButton>()->imgProduct->sprite,
              shop->gemSprite);
}

TEST_F(StoreTemplatesTest, TheShopsFreeVideoRewardGoesThroughTheWalletWithTheSuccessPopup) {
    Platform::Time::SetTimeScale(1.0f);
    shop->OnRewardVideoCompleted();
    EXPECT_EQ(Ondel::GameUserProfile::Coins(), 25);
    Step(5);
    Platform::GameObject* root =
        TheEngine().Scenes().ActiveScene()->FindRoot("CommonPurchaseSuccessPopup");
    ASSERT_NE(root, nullptr);
    auto* popup = root->GetComponent<Ondel::CommonMessagePopup>();
    EXPECT_EQ(popup->txtTitle->text, "Success!");
    EXPECT_EQ(popup->txtMessage->text, "Reward collected");
    EXPECT_NE(Ondel::UIController::Instance()->rewardAnim.Get(), nullptr) << "coins fly";
}

}  // namespace
}  // namespace App
