#include <gtest/gtest.h>

#include <string>

#include "framework/base/common_message_popup.h"
#include "framework/monetization/iap_manager.h"
#include "framework/services/profile/game_user_profile.h"
#include "game/core/player_pref_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/scripted/scripted_input_source.h"
#include "platform/services/sandbox/sandbox_store_service.h"
#include "platform/ui/rect_transform.h"
#include "support/game_app_fixture.h"

namespace {

using Brolt::PlayerPrefManager;
using Platform::SandboxStoreService;

constexpr const char* kGems1 = "com.ondel.android.brolt2.gems_pack_1";
constexpr const char* kHearts = "com.ondel.android.brolt2.hearts_pack_1";

Platform::GameObject* FindInTree(Platform::GameObject& object, const std::string& name) {
    if (object.Name() == name) return &object;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (Platform::GameObject* found = FindInTree(object.Child(i), name)) return found;
    }
    return nullptr;
}

Platform::GameObject* Dialog() {
    return Platform::Engine::Current().Scenes().PersistentScene().FindRoot(
        SandboxStoreService::kDialogName);
}

// The whole game booted headless with the desktop build's store, bought from through the
// purchase manager as a store button buys.
class StoreBootTest : public Testing::GameAppTest {
protected:
    void BootWithConfig(const char* configJson) {
        Testing::GameAppSetup next;
        next.configJson = configJson;
        BootWith(next);
        StepFrames(2);
        ASSERT_NE(Ondel::IAPManager::Instance(), nullptr);
        ASSERT_TRUE(Ondel::IAPManager::Instance()->IsStoreReady());
    }

    void Buy(const std::string& id) {
        Ondel::IAPManager& manager = *Ondel::IAPManager::Instance();
        const Ondel::ProductInfo* product = manager.GetProductInfoByName(id);
        ASSERT_NE(product, nullptr) << id;
        manager.PurchaseProduct(*product);
        StepFrames(3);
    }

    void TapOnDialog(const std::string& name) {
        ASSERT_NE(Dialog(), nullptr) << "no purchase dialog";
        Platform::GameObject* part = FindInTree(*Dialog(), name);
        ASSERT_NE(part, nullptr) << name;
        const Platform::Vector2 at = ScreenCentreOf(*part->GetComponent<Platform::RectTransform>());
        // Past the store button's debounce, as a player's finger would be.
        StepFrames(30);
        Pointer()->Press(at);
        StepFrames(2);
        Pointer()->Release(at);
        StepFrames(3);
    }

    static int Stored(const std::string& key) { return PlayerPrefManager::GetInt(key); }

    static std::string NewestMessageTitle() {
        Platform::Scene* scene = Platform::Engine::Current().Scenes().ActiveScene();
        std::string title;
        for (size_t index = 0; index < scene->RootCount(); ++index) {
            auto* popup = scene->Root(index).GetComponent<Ondel::CommonMessagePopup>();
            if (popup != nullptr && popup->gameObject().ActiveSelf()) title = popup->message.title;
        }
        return title;
    }
};

TEST_F(StoreBootTest, ConfiguredToSucceedPacksLandInTheGamesGemsAndHeartsAndGiveNoCoins) {
    BootWithConfig(R"({"StoreOutcome": "success"})");
    const int coinsBefore = Stored(PlayerPrefManager::PLAYER_COINS);
    Buy(kGems1);
    Buy(kHearts);
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_GEMS), 220);
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_HEARTS), 10);
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_COINS), coinsBefore);
    EXPECT_EQ(Ondel::GameUserProfile::Coins(), coinsBefore)
        << "the wallet and the game's coins stay one balance";
    EXPECT_EQ(NewestMessageTitle(), "Thank You!");
    EXPECT_TRUE(ProblemLines().empty());
}

TEST_F(StoreBootTest, ByDefaultThePlayerAnswersTheDialog) {
    BootWithConfig("{}");
    Buy(kGems1);
    TapOnDialog("FailButton");
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_GEMS), 0);
    EXPECT_EQ(NewestMessageTitle(), "Oops!");

    Buy(kGems1);
    TapOnDialog("BuyButton");
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_GEMS), 220);
    EXPECT_EQ(NewestMessageTitle(), "Thank You!");
}

}  // namespace
