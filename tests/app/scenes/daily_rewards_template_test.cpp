#include "app/scenes/daily_rewards_template.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/popup_templates.h"
#include "framework/app/game_scene_manager.h"
#include "framework/app/input_manager.h"
#include "framework/base/ui_controller.h"
#include "framework/monetization/ad_helper.h"
#include "framework/monetization/ad_manager.h"
#include "framework/monetization/daily_reward_manager.h"
#include "framework/monetization/daily_rewards_popup.h"
#include "framework/services/currency/currency_manager.h"
#include "framework/services/currency/top_bar.h"
#include "framework/services/prefs.h"
#include "framework/services/profile/game_user_profile.h"
#include "framework/services/remote_config/rc_real_values.h"
#include "game/core/game_coins.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/run_state.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "support/fake_device_services.h"
#include "support/ui_fixture.h"

namespace App {
namespace {

using Ondel::DailyRewardManager;
using Ondel::DailyRewardPanel;
using Ondel::DailyRewardsPopup;
using Ondel::GameUserProfile;

constexpr int64_t kDay = 24LL * 60 * 60 * 1000;
constexpr int64_t kMidnight = 20'812LL * kDay;
constexpr int64_t kNoon = kMidnight + kDay / 2;

// Frames of 0.01 s: the week is laid out 0.325 s after the show and today's coins come 1 s
// after that; Continue unlocks at 2 s.
constexpr int kBeforeGrantFrames = 125;
constexpr int kAfterGrantFrames = 145;
// The balance counting up to the grant keeps touch off until a little after the unlock.
constexpr int kClosableFrames = 300;

struct BannerCalls {
    int shown = 0;
    int hidden = 0;
};

class FakeBanner : public Ondel::AdHelper {
public:
    explicit FakeBanner(BannerCalls& into) : calls(into) {}
    void InitializeAdNetwork() override {}
    void ShowBanner() override { ++calls.shown; }
    void HideBanner() override { ++calls.hidden; }
    bool IsInterstitialAvailable() override { return false; }
    void ShowInterstitial() override {}
    bool IsRewardedAvailable() override { return false; }
    void ShowRewarded() override {}

private:
    BannerCalls& calls;
};

// The framework's UI as the scenes build it, the game's coins joined to the wallet, consent
// given and the clock at noon of a fixed day.
class DailyRewardsTemplateTest : public Testing::UITest {
protected:
    void SetUp() override {
        Platform::RunState::ResetAll();
        UITest::SetUp();
        prefs = Platform::PreferenceStore::OpenInMemory();
        Platform::PlayerPrefs::Install(prefs.get());
        Platform::Clock::Install(&clock);
        GameUserProfile::Reset();
        Ondel::Prefs::SetIsConsentAllowed(true);
        Brolt::GameCoins::InstallInWallet();
    }
    void TearDown() override {
        UITest::TearDown();
        Ondel::CurrencyManager::InstallGameBalance(nullptr);
        Platform::Clock::Install(nullptr);
        GameUserProfile::Reset();
        Platform::PlayerPrefs::Install(nullptr);
        Platform::RunState::ResetAll();
    }

    static void BuildScene(Platform::Scene& scene, BannerCalls& banner) {
        auto& ads = scene.CreateGameObject("AdManager").AddComponent<Ondel::AdManager>();
        ads.adsManager = std::make_unique<FakeBanner>(banner);
        scene.CreateGameObject("InputManager").AddComponent<Ondel::InputManager>();
        BuildUIFramework(scene);
    }
    void Load() {
        LoadTestScene([this](Platform::Scene& scene) { BuildScene(scene, banner); });
    }

    // What the home screen does when it first shows.
    DailyRewardsPopup* OpenIfDue() {
        if (!DailyRewardManager::CheckForDailyReward()) return nullptr;
        Ondel::UIController::Instance()->ShowDailyRewardPopup();
        Platform::GameObject* root =
            TheEngine().Scenes().ActiveScene()->FindRoot("DailyRewardsPopup");
        return root == nullptr ? nullptr : root->GetComponent<DailyRewardsPopup>();
    }

    // Every show builds a new popup: a closed one goes, so the scene has one to find.
    void CloseByContinue(DailyRewardsPopup& popup) {
        ASSERT_TRUE(popup.btnContinue->IsInteractable());
        popup.btnContinue->onClick.Invoke();
        Step(110);
        ASSERT_FALSE(popup.gameObject().ActiveSelf());
        Platform::Destroy(popup.gameObject());
        Step();
    }

    // Opens the popup, lets it grant, and closes it by Continue.
    void CollectToday() {
        DailyRewardsPopup* popup = OpenIfDue();
        ASSERT_NE(popup, nullptr);
        Step(kClosableFrames);
        CloseByContinue(*popup);
    }

    static std::string Record(int day, int64_t midnight) {
        return std::to_string(day) + "-" + std::to_string(midnight);
    }

    struct Look {
        bool checked;
        float alpha;
    };
    static Look LookOf(const DailyRewardPanel& panel) {
        EXPECT_EQ(panel.imgCheckmark->gameObject().ActiveSelf(),
                  panel.imgCollectedBorder->gameObject().ActiveSelf())
            << "the check and the border go together";
        return {panel.imgCheckmark->gameObject().ActiveSelf(),
                panel.gameObject().GetComponent<Platform::CanvasGroup>()->alpha};
    }

    std::unique_ptr<Platform::PreferenceStore> prefs;
    Testing::FakeDeviceServices device;
    Platform::ManualClock clock{kNoon};
    BannerCalls banner;
};

TEST_F(DailyRewardsTemplateTest, TheWeekIsSevenDayCardsInOrderUnderTheScrollView) {
    Load();
    DailyRewardsPopup* popup = OpenIfDue();
    ASSERT_NE(popup, nullptr);
    Step();
    ASSERT_EQ(popup->allDayRewards.size(), 7u);
    Platform::Transform& holder = popup->itemHolder->transform();
    ASSERT_EQ(holder.ChildCount(), 7u);
    for (size_t index = 0; index < 7; ++index) {
        EXPECT_EQ(popup->allDayRewards[index].Get(),
                  holder.GetChild(index).gameObject().GetComponent<DailyRewardPanel>());
    }
    ASSERT_TRUE(popup->scrollRect);
    EXPECT_EQ(popup->scrollRect->content.Get(), Platform::RectTransform::Of(*popup->itemHolder));
    EXPECT_EQ(popup->content->gameObject().FindChild("buttonClose"), nullptr)
        << "Continue is the only way out";

    Ondel::TopBar* bar = popup->topbar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->settingsButton->gameObject().ActiveSelf());
    EXPECT_FALSE(bar->plusButton->gameObject().ActiveSelf());
    EXPECT_FALSE(bar->achievementBtn->gameObject().ActiveSelf());
}

TEST_F(DailyRewardsTemplateTest, FirstRunGrantsDayOneIntoTheOneBalanceASecondAfterTheLayout) {
    Load();
    DailyRewardsPopup* popup = OpenIfDue();
    ASSERT_NE(popup, nullptr);
    Step(kBeforeGrantFrames);
    EXPECT_EQ(GameUserProfile::Coins(), 0) << "not before the second has passed";
    EXPECT_EQ(GameUserProfile::DailyRewardData(), "");

    Step(kAfterGrantFrames - kBeforeGrantFrames);
    EXPECT_EQ(GameUserProfile::Coins(), 50);
    EXPECT_EQ(Brolt::GameCoins::Balance(), 50);
    EXPECT_EQ(GameUserProfile::DailyRewardData(), Record(1, kMidnight));
    EXPECT_NE(TheEngine().Scenes().ActiveScene()->FindRoot("CoinCollectAnimation"), nullptr)
        << "the coins fly to the balance";

    const std::vector<const char*> amounts = {"50", "100", "150", "200", "300", "500", "700"};
    for (size_t index = 0; index < 7; ++index) {
        SCOPED_TRACE(index);
        const DailyRewardPanel& panel = *popup->allDayRewards[index];
        EXPECT_EQ(panel.txtDay->text, "Day " + std::to_string(index + 1));
        EXPECT_EQ(panel.txtReward->text, amounts[index]);
        const Look look = LookOf(panel);
        EXPECT_EQ(look.checked, index == 0);
        EXPECT_FLOAT_EQ(look.alpha, 1.0f);
    }

    Step(200);
    EXPECT_EQ(GameUserProfile::Coins(), 50) << "one grant per show";
    EXPECT_EQ(OpenIfDue(), nullptr) << "the same day again: nothing due";
}

TEST_F(DailyRewardsTemplateTest, TheNextDayGrantsDayTwoWithDayOneChecked) {
    Load();
    CollectToday();
    clock.Advance(kDay);
    DailyRewardsPopup* popup = OpenIfDue();
    ASSERT_NE(popup, nullptr);
    Step(kAfterGrantFrames);
    EXPECT_EQ(GameUserProfile::Coins(), 150);
    EXPECT_EQ(Brolt::GameCoins::Balance(), 150);
    EXPECT_EQ(GameUserProfile::DailyRewardData(), Record(2, kMidnight + kDay));

    const Look past = LookOf(*popup->allDayRewards[0]);
    EXPECT_TRUE(past.checked);
    EXPECT_FLOAT_EQ(past.alpha, 0.8f);
    const Look today = LookOf(*popup->allDayRewards[1]);
    EXPECT_TRUE(today.checked);
    EXPECT_FLOAT_EQ(today.alpha, 1.0f);
    const Look future = LookOf(*popup->allDayRewards[2]);
    EXPECT_FALSE(future.checked);
    EXPECT_FLOAT_EQ(future.alpha, 1.0f);

    clock.Advance(kDay / 4);
    EXPECT_EQ(OpenIfDue(), nullptr) << "later the same day";
}

TEST_F(DailyRewardsTemplateTest, ContinueUnlocksTwoSecondsAfterEachShowOnlyAfterTheGrant) {
    Load();
    DailyRewardsPopup* popup = OpenIfDue();
    ASSERT_NE(popup, nullptr);
    int grantFrame = -1;
    int unlockFrame = -1;
    for (int frame = 1; frame <= 250 && unlockFrame < 0; ++frame) {
        Step();
        if (grantFrame < 0 && GameUserProfile::Coins() > 0) grantFrame = frame;
        if (popup->btnContinue->IsInteractable()) unlockFrame = frame;
    }
    ASSERT_GT(grantFrame, 0);
    EXPECT_GE(unlockFrame, 199);
    EXPECT_LE(unlockFrame, 202);
    EXPECT_LT(grantFrame, unlockFrame) << "no way out before the coins are in";

    Step(kClosableFrames - unlockFrame);
    popup->btnContinue->onClick.Invoke();
    Step(110);
    ASSERT_FALSE(popup->gameObject().ActiveSelf());

    // A second show in a session locks it again.
    DailyRewardManager::currentRewardDay = 1;
    popup->ShowPopup();
    Step();
    EXPECT_FALSE(popup->btnContinue->IsInteractable());
    Step(205);
    EXPECT_TRUE(popup->btnContinue->IsInteractable());
}

TEST_F(DailyRewardsTemplateTest, ContinueWithinAQuarterSecondOfAnotherTapIsIgnored) {
    Load();
    DailyRewardsPopup* popup = OpenIfDue();
    ASSERT_NE(popup, nullptr);
    Step(kClosableFrames);
    ASSERT_TRUE(Ondel::InputManager::AcceptTap()) << "some other button just took a tap";
    popup->btnContinue->onClick.Invoke();
    Step(110);
    EXPECT_TRUE(popup->gameObject().ActiveSelf()) << "swallowed by the debounce";

    popup->btnContinue->onClick.Invoke();
    Step(110);
    EXPECT_FALSE(popup->gameObject().ActiveSelf());
}

TEST_F(DailyRewardsTemplateTest, TheBannerIsAskedForWhileShownAndHiddenOnCloseOutsideGameplay) {
    Load();
    DailyRewardsPopup* popup = OpenIfDue();
    ASSERT_NE(popup, nullptr);
    Step();
    EXPECT_EQ(banner.shown, 1) << "asked for on show";
    EXPECT_FALSE(popup->isBannerDisplayed);

    Ondel::AdManager::Instance()->OnBannerLoadedEvent.Invoke();
    EXPECT_TRUE(popup->isBannerDisplayed);
    EXPECT_EQ(banner.shown, 2) << "asked again when one loads while shown";

    Step(kClosableFrames);
    popup->btnContinue->onClick.Invoke();
    Step(110);
    ASSERT_FALSE(popup->gameObject().ActiveSelf());
    EXPECT_EQ(banner.hidden, 1) << "the test scene is not the gameplay scene";

    Ondel::AdManager::Instance()->OnBannerLoadedEvent.Invoke();
    EXPECT_EQ(banner.shown, 2) << "not asked for while hidden";
}

TEST_F(DailyRewardsTemplateTest, TheGameplaySceneKeepsTheBannerWhenThePopupCloses) {
    Platform::SceneManager& scenes = TheEngine().Scenes();
    scenes.RegisterScene(Ondel::GameSceneManager::SceneName::HomeScreen,
                         [this](Platform::Scene& scene) { BuildScene(scene, banner); });
    scenes.LoadScene(Ondel::GameSceneManager::SceneName::HomeScreen);
    Step();
    CollectToday();
    EXPECT_GE(banner.shown, 1);
    EXPECT_EQ(banner.hidden, 0);
}

TEST_F(DailyRewardsTemplateTest, TheListScrollsToTheBottomFromDayFive) {
    struct Case {
        int lastCollectedDay;
        int today;
        float position;
    };
    const std::vector<Case> cases = {{0, 1, 1.0f}, {3, 4, 1.0f}, {4, 5, 0.0f}, {6, 7, 0.0f}};
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today);
        GameUserProfile::SetDailyRewardData(
            c.lastCollectedDay == 0 ? "" : Record(c.lastCollectedDay, kMidnight - kDay));
        DailyRewardsPopup* popup = OpenIfDue();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(DailyRewardManager::currentRewardDay, c.today);
        // Opposite the expected end first, so the test sees the scroll move.
        Step();
        popup->scrollRect->SetVerticalNormalizedPosition(1.0f - c.position);
        Step(kAfterGrantFrames);
        EXPECT_NEAR(popup->scrollRect->VerticalNormalizedPosition(), c.position, 1e-3f);
        for (int day = 1; day <= 7; ++day) {
            EXPECT_EQ(LookOf(*popup->allDayRewards[day - 1]).checked, day <= c.today) << day;
        }
        EXPECT_EQ(GameUserProfile::DailyRewardData(), Record(c.today, kMidnight));
        Step(kClosableFrames - kAfterGrantFrames);
        CloseByContinue(*popup);
    }
}

TEST_F(DailyRewardsTemplateTest, AnUnusableAmountListFallsBackToTheBuiltInOnesWithAnError) {
    struct Case {
        const char* remote;
        std::vector<int> amounts;
        bool isLogged;
    };
    const std::vector<int> builtIn = {50, 100, 150, 200, 300, 500, 700};
    const std::vector<Case> cases = {
        {"[1,2,3,4,5,6,7]", {1, 2, 3, 4, 5, 6, 7}, false},
        {"[1,2,3,4,5,6,7,8]", {1, 2, 3, 4, 5, 6, 7, 8}, false},
        {"[0,0,0,0,0,0,0]", {0, 0, 0, 0, 0, 0, 0}, false},
        {"[1,2,3]", builtIn, true},
        {"[]", builtIn, true},
        {"not json", builtIn, true},
        {"{\"a\":1}", builtIn, true},
        {"[1,2,3,4,5,6,7.5]", builtIn, true},
        {"[1,2,3,-4,5,6,7]", builtIn, true},
        {"[1,2,3,4,5,6,99999999999]", builtIn, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote);
        Ondel::RCRealValues::SetDailyRewards(c.remote);
        EXPECT_EQ(DailyRewardsPopup::RewardAmounts(), c.amounts);
        const std::vector<std::string> problems = TakeProblems();
        EXPECT_EQ(!problems.empty(), c.isLogged);
    }
}

TEST_F(DailyRewardsTemplateTest, AShortRemoteListStillGrantsTheBuiltInDayOne) {
    Ondel::RCRealValues::SetDailyRewards("[5,10]");
    Load();
    ASSERT_NE(OpenIfDue(), nullptr);
    Step(kAfterGrantFrames);
    EXPECT_EQ(GameUserProfile::Coins(), 50);
    EXPECT_FALSE(TakeProblems().empty());
}

}  // namespace
}  // namespace App
