#include "framework/app/home_script.h"

#include <gtest/gtest.h>

#include "framework/app/input_manager.h"
#include "framework/base/popup_test_kit.h"
#include "framework/base/ui_controller.h"
#include "framework/monetization/daily_reward_manager.h"
#include "framework/monetization/daily_rewards_popup.h"
#include "framework/monetization/shop_popup.h"
#include "framework/services/currency/currency_display.h"
#include "framework/services/currency/currency_manager.h"
#include "framework/services/currency/top_bar.h"
#include "framework/services/prefs.h"
#include "framework/services/profile/game_user_profile.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/run_state.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/ui_fixture.h"

namespace {

using Ondel::GameUserProfile;
using Ondel::HomeScript;

constexpr int64_t kDay = 24LL * 60 * 60 * 1000;
constexpr int64_t kNoon = 20'812LL * kDay + kDay / 2;

Platform::Button& AddButton(Platform::GameObject& parent, const char* name) {
    return Platform::AddUIChild(parent, name).gameObject().AddComponent<Platform::Button>();
}

class HomeScriptTest : public Testing::UITest {
protected:
    void SetUp() override {
        Platform::RunState::ResetAll();
        UITest::SetUp();
        Platform::Clock::Install(&clock);
        GameUserProfile::Reset();
        Ondel::Prefs::SetIsConsentAllowed(true);
    }
    void TearDown() override {
        UITest::TearDown();
        Platform::Clock::Install(nullptr);
        GameUserProfile::Reset();
    }

    // The home screen inactive at load, as the menu's screens are, with `isHomeShown` deciding
    // whether it shows at once.
    void LoadHome(bool isHomeShown = true) {
        LoadTestScene([this, isHomeShown](Platform::Scene& scene) {
            auto& controller =
                scene.CreateGameObject("UIController").AddComponent<Ondel::UIController>();
            controller.templatesContainer.dailyRewardPopup = {
                Testing::BuildTestPopup<Ondel::DailyRewardsPopup>};
            controller.templatesContainer.shopPopup = {Testing::BuildTestPopup<Ondel::ShopPopup>};
            scene.CreateGameObject("InputManager").AddComponent<Ondel::InputManager>();

            Platform::GameObject& screen = scene.CreateGameObject("Home");
            screen.AddComponent<Platform::RectTransform>();
            Platform::GameObject& bar = Platform::AddUIChild(screen, "TopBar").gameObject();
            auto& topBar = bar.AddComponent<Ondel::TopBar>();
            topBar.plusButton = &AddButton(bar, "plusButton");
            topBar.settingsButton = &AddButton(bar, "settingsButton");
            topBar.achievementBtn = &AddButton(bar, "achievementBtn");
            Platform::GameObject& pill = Platform::AddUIChild(bar, "CurrencyDisplay").gameObject();
            auto& display = pill.AddComponent<Ondel::CurrencyDisplay>();
            display.txtGemsBalance = &pill.AddComponent<Platform::Text>();
            home = &screen.AddComponent<HomeScript>();
            home->topBar = topBar;
            bar_ = &topBar;
            display_ = &display;
            screen.SetActive(isHomeShown);
        });
    }

    bool IsShown(const char* popupName) {
        Platform::GameObject* root = TheEngine().Scenes().ActiveScene()->FindRoot(popupName);
        return root != nullptr && root->ActiveInHierarchy();
    }
    bool DailyRewardsShown() { return IsShown("DailyRewardsPopup"); }

    Testing::MemoryPrefs prefs;
    Platform::ManualClock clock{kNoon};
    HomeScript* home = nullptr;
    Ondel::TopBar* bar_ = nullptr;
    Ondel::CurrencyDisplay* display_ = nullptr;
};

TEST_F(HomeScriptTest, ShowsTheBarInItsHomeStateAndFindsTheBalanceLabel) {
    LoadHome();
    Step();
    EXPECT_FALSE(bar_->plusButton->gameObject().ActiveSelf());
    EXPECT_TRUE(bar_->settingsButton->gameObject().ActiveSelf());
    EXPECT_TRUE(bar_->achievementBtn->gameObject().ActiveSelf());
    EXPECT_EQ(home->currencyDisplay.Get(), display_);
}

TEST_F(HomeScriptTest, ADueRewardOpensItsPopupAFifthOfASecondAfterTheScreenFirstShows) {
    LoadHome(false);
    Step(100);
    EXPECT_FALSE(DailyRewardsShown()) << "nothing before the home screen shows";

    home->gameObject().SetActive(true);
    Step(15);
    EXPECT_FALSE(DailyRewardsShown()) << "0.15 s after it shows";
    Step(10);
    EXPECT_TRUE(DailyRewardsShown());
}

TEST_F(HomeScriptTest, NoPopupWhenTodaysRewardIsCollectedOrConsentRefused) {
    Ondel::DailyRewardManager::currentRewardDay = 2;
    Ondel::DailyRewardManager::SaveCollectRewardInfo();
    LoadHome();
    Step(50);
    EXPECT_FALSE(DailyRewardsShown()) << "collected today";

    GameUserProfile::Reset();
    Ondel::Prefs::SetIsConsentAllowed(false);
    home->ManagePopup();
    Step(50);
    EXPECT_FALSE(DailyRewardsShown()) << "no consent";
}

TEST_F(HomeScriptTest, AHiddenDisplayIsKeptAtTheNewBalance) {
    GameUserProfile::SetCoins(1200);
    LoadHome();
    Step();
    display_->gameObject().SetActive(false);
    Ondel::CurrencyManager::AddCoins(34'000);
    EXPECT_EQ(display_->txtGemsBalance->text, "35,200");
}

TEST_F(HomeScriptTest, ASecondTapOnTheBarInsideAQuarterSecondIsSwallowed) {
    LoadHome();
    Step();
    bar_->OnClickedSettingsButton();  // no settings template: the tap opens only the debounce
    Step(10);
    bar_->OnClickedShopButton();
    EXPECT_FALSE(IsShown("ShopPopup")) << "0.1 s after an accepted tap";
    Step(20);
    bar_->OnClickedShopButton();
    EXPECT_TRUE(IsShown("ShopPopup"));
}

}  // namespace
