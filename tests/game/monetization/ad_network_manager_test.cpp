#include "game/monetization/ad_network_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/app/loader_script.h"
#include "framework/base/common_game_bus.h"
#include "framework/base/common_utils.h"
#include "framework/base/popup_test_kit.h"
#include "framework/base/ui_controller.h"
#include "framework/monetization/video_not_found_popup.h"
#include "framework/services/prefs.h"
#include "game/core/game_states.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/gameplay_state.h"
#include "game/core/locator.h"
#include "game/core/main_menu_state.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "game/entities/normal_player.h"
#include "game/monetization/interstitial_ad_timer.h"
#include "game/monetization/interstitial_pacing.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/services/ad_network_service.h"
#include "platform/services/sandbox/sandbox_ad_network_service.h"
#include "support/fake_remote_config.h"
#include "support/ui_fixture.h"

namespace {

using Brolt::AdNetworkManager;
using Brolt::InterstitialAdTimer;
using Brolt::Locator;
using Brolt::PlayerPrefManager;
using Platform::SandboxAdNetworkService;
using Platform::SandboxAdSettings;

constexpr int kFramesPerSecond = 100;

// The advert manager and the cool-down timer in the Locator over an installed sandbox network,
// with a UI controller that can open the no-video popup. Adverts load in 0.1 s; interstitials
// can be closed after 1 s, rewarded adverts reward after 2 s.
class AdNetworkManagerTest : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Platform::RemoteConfigService::Install(&remote);
    }

    void TearDown() override {
        Locator::Reset();
        Brolt::StateManager::Reset();
        Platform::AdNetworkService::Install(nullptr);
        UITest::TearDown();
        network.reset();
        Platform::RemoteConfigService::Install(nullptr);
    }

    // Boots the manager as the game scene does, on `level`, and lets the first loads answer.
    void Boot(int level, SandboxAdSettings settings = Quick(), bool isAdsRemoved = false) {
        network = std::make_unique<SandboxAdNetworkService>(settings);
        Platform::AdNetworkService::Install(network.get());
        PlayerPrefManager::SetInt(PlayerPrefManager::CURRENT_LEVEL, level);
        if (isAdsRemoved) Ondel::Prefs::SetAdsRemovedBy(1);
        LoadTestScene([this](Platform::Scene& scene) {
            auto& controller =
                scene.CreateGameObject("UIController").AddComponent<Ondel::UIController>();
            controller.templatesContainer.videoNotFoundPopup = {
                Testing::BuildTestPopup<Ondel::VideoNotFoundPopup>};
            manager = &scene.CreateGameObject("AdNetworkManager").AddComponent<AdNetworkManager>();
            timer =
                &scene.CreateGameObject("InterstitialAdTimer").AddComponent<InterstitialAdTimer>();
            Locator::adNetworkManager = manager;
            Locator::interstitialAdTimer = timer;
        });
        Step(kFramesPerSecond / 5);
    }

    static SandboxAdSettings Quick() {
        SandboxAdSettings settings;
        settings.loadSeconds = 0.1f;
        settings.interstitialSeconds = 1.0f;
        settings.rewardedSeconds = 2.0f;
        return settings;
    }

    static SandboxAdSettings Failing(float fill, bool isOpenFailing) {
        SandboxAdSettings settings = Quick();
        settings.fill = fill;
        settings.isOpenFailing = isOpenFailing;
        return settings;
    }

    bool IsShowing() const { return network->ShownFullScreenAd() != nullptr; }

    int NoVideoPopups() {
        int count = 0;
        Platform::Scene& scene = *TheEngine().Scenes().ActiveScene();
        for (size_t index = 0; index < scene.RootCount(); ++index) {
            Platform::GameObject& root = scene.Root(index);
            if (root.GetComponent<Ondel::VideoNotFoundPopup>() != nullptr && root.ActiveSelf()) {
                ++count;
            }
        }
        return count;
    }

    void StepSeconds(float seconds) { Step(static_cast<int64_t>(seconds * kFramesPerSecond)); }

    // Closes the shown advert once its close button is there.
    void CloseAdvert() {
        for (int frame = 0; frame < 5 * kFramesPerSecond && !network->CanCloseFullScreenAd();
             ++frame) {
            Step();
        }
        ASSERT_TRUE(network->CanCloseFullScreenAd());
        network->CloseFullScreenAd();
        Step();
    }

    Testing::MemoryPrefs prefs;
    Testing::FakeRemoteConfig remote;
    std::unique_ptr<SandboxAdNetworkService> network;
    AdNetworkManager* manager = nullptr;
    InterstitialAdTimer* timer = nullptr;
};

TEST_F(AdNetworkManagerTest, StartGivesTheSlotsTestUnitsAndLoadsBothFullScreenFormats) {
    Ondel::CommonUtils::SetTestDeviceAdId({"device-a", "device-b"});
    Boot(1);
    EXPECT_EQ(network->TestDeviceIds(), (std::vector<std::string>{"device-a", "device-b"}));
    Ondel::CommonUtils::Reset();
    const Platform::AdUnitIds testUnits = network->TestAdUnits();
    EXPECT_EQ(manager->bannerSlot.adUnitId, testUnits.banner);
    EXPECT_EQ(manager->interstitialSlot.adUnitId, testUnits.interstitial);
    EXPECT_EQ(manager->rewardedSlot.adUnitId, testUnits.rewarded);
    EXPECT_TRUE(network->IsInitialized());
    EXPECT_EQ(network->RequestCount(), 2);
    EXPECT_TRUE(manager->interstitialSlot.IsReady());
    EXPECT_TRUE(manager->rewardedSlot.IsReady());
}

TEST_F(AdNetworkManagerTest, WithoutTestAdsTheProductionUnitsStay) {
    Brolt::AdNetworkDefaults defaults;
    defaults.bannerId = "prod-banner";
    defaults.interstitialId = "prod-inter";
    defaults.rewardedId = "prod-reward";
    defaults.enableTestAds = false;
    AdNetworkManager::SetDefaults(defaults);
    Boot(1);
    AdNetworkManager::SetDefaults({});
    EXPECT_EQ(manager->bannerSlot.adUnitId, "prod-banner");
    EXPECT_EQ(manager->interstitialSlot.adUnitId, "prod-inter");
    EXPECT_EQ(manager->rewardedSlot.adUnitId, "prod-reward");
}

TEST_F(AdNetworkManagerTest, WithAdsRemovedNoInterstitialIsEvenLoaded) {
    Boot(5, Quick(), true);
    EXPECT_EQ(network->RequestCount(), 1);
    EXPECT_FALSE(manager->interstitialSlot.IsReady());
    EXPECT_TRUE(manager->rewardedSlot.IsReady()) << "rewarded adverts stay";
}

struct GateCase {
    const char* name;
    int level;
    bool isAdsRemoved;
    bool isBannerShown;
    bool isInterstitialShown;
};

class AdGateTest : public AdNetworkManagerTest, public testing::WithParamInterface<GateCase> {};

TEST_P(AdGateTest, BannerAndInterstitialFollowUnlockLevelsAndAdRemoval) {
    const GateCase& gate = GetParam();
    Boot(gate.level, Quick(), gate.isAdsRemoved);
    manager->ShowBannerAd();
    StepSeconds(0.2f);
    EXPECT_EQ(network->ShownBanner() != nullptr, gate.isBannerShown);
    manager->ShowInterstitialAd();
    EXPECT_EQ(IsShowing(), gate.isInterstitialShown);
}

INSTANTIATE_TEST_SUITE_P(Gates, AdGateTest,
                         testing::Values(GateCase{"NeverPlayed", 0, false, false, false},
                                         GateCase{"LevelOne", 1, false, true, false},
                                         GateCase{"LevelTwo", 2, false, true, false},
                                         GateCase{"LevelThree", 3, false, true, true},
                                         GateCase{"LevelThreeAdsRemoved", 3, true, false, false},
                                         GateCase{"LevelFortyAdsRemoved", 40, true, false, false}),
                         [](const testing::TestParamInfo<GateCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(AdNetworkManagerTest, UnlockLevelsComeFromTheirRecords) {
    remote.values["banner_ads"] = R"({"bannerAdUnlockLevel": 4})";
    remote.values["interstitial_ads"] = R"({"interstitalAdUnlockLevel": 1})";
    Boot(2);
    manager->ShowBannerAd();
    StepSeconds(0.2f);
    EXPECT_EQ(network->ShownBanner(), nullptr);
    manager->ShowInterstitialAd();
    EXPECT_TRUE(IsShowing());
}

TEST_F(AdNetworkManagerTest, InterstitialCloseLoadsTheNext) {
    Boot(3);
    manager->ShowInterstitialAd();
    ASSERT_TRUE(IsShowing());
    EXPECT_FALSE(manager->interstitialSlot.IsReady());
    CloseAdvert();
    StepSeconds(0.2f);
    EXPECT_EQ(network->RequestCount(), 3);
    EXPECT_TRUE(manager->interstitialSlot.IsReady());
}

TEST_F(AdNetworkManagerTest, InterstitialThatFailsToOpenLoadsTheNext) {
    Boot(3, Failing(1.0f, true));
    manager->ShowInterstitialAd();
    Step();
    EXPECT_FALSE(IsShowing());
    EXPECT_TRUE(log.Contains("Interstitial ad failed to open full screen content with error : "));
    StepSeconds(0.2f);
    EXPECT_EQ(network->RequestCount(), 3);
    EXPECT_TRUE(manager->interstitialSlot.IsReady());
}

TEST_F(AdNetworkManagerTest, UnfilledLoadsLogTheirErrorsAndAnInterstitialRequestIsDropped) {
    Boot(3, Failing(0.0f, false));
    const std::string noFill = SandboxAdNetworkService::kNoFillMessage;
    EXPECT_TRUE(log.Contains("interstitial ad failed to load an ad with error : " + noFill));
    EXPECT_TRUE(log.Contains("Rewarded ad failed to load an ad with error : " + noFill));
    manager->ShowInterstitialAd();
    EXPECT_FALSE(IsShowing());
    EXPECT_TRUE(log.Contains("Interstitial ad is not ready yet."));
    StepSeconds(1.0f);
    EXPECT_EQ(network->RequestCount(), 2) << "no retry is scheduled";
}

TEST_F(AdNetworkManagerTest, RewardedClosedEarlyStillRunsTheRewardOnceAndLoadsTheNext) {
    Boot(1);
    int rewards = 0;
    manager->ShowRewardedAd([&rewards] { ++rewards; });
    ASSERT_TRUE(IsShowing());
    StepSeconds(0.5f);
    EXPECT_EQ(rewards, 0) << "the reward waits for the close";
    network->CloseFullScreenAd();
    Step();
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(log.Contains("Rewarded ad rewarded the user")) << "closed before the reward";
    StepSeconds(0.2f);
    EXPECT_EQ(network->RequestCount(), 3);
    EXPECT_TRUE(manager->rewardedSlot.IsReady());
    StepSeconds(3.0f);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdNetworkManagerTest, RewardedWatchedToTheEndRunsTheRewardOnClose) {
    Boot(1);
    int rewards = 0;
    manager->rewardedSlot.ShowRewardedAd([&rewards] { ++rewards; });
    StepSeconds(2.2f);
    EXPECT_TRUE(log.Contains("Rewarded ad rewarded the user"));
    EXPECT_EQ(rewards, 0);
    CloseAdvert();
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdNetworkManagerTest, RewardedWithNoAdShowsTheNoVideoPopupAndLoadsAgain) {
    Boot(1, Failing(0.0f, false));
    auto& loaderObject = TheEngine().Scenes().ActiveScene()->CreateGameObject("LoaderScript");
    auto& loader = loaderObject.AddComponent<Ondel::LoaderScript>();
    loader.ShowLoaderWithKey("loading_video");
    int rewards = 0;
    manager->ShowRewardedAd([&rewards] { ++rewards; });
    Step();
    EXPECT_FALSE(IsShowing());
    EXPECT_EQ(NoVideoPopups(), 1);
    EXPECT_EQ(network->RequestCount(), 3) << "a new load starts";
    StepSeconds(1.0f);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdNetworkManagerTest, RewardedThatFailsToOpenNeverRewardsAndLoadsAgain) {
    Boot(1, Failing(1.0f, true));
    int rewards = 0;
    manager->ShowRewardedAd([&rewards] { ++rewards; });
    Step();
    EXPECT_FALSE(IsShowing());
    EXPECT_EQ(NoVideoPopups(), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(network->RequestCount(), 3);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdNetworkManagerTest, TimerCountsDownInRealSecondsAndStartDoesNotRestartIt) {
    remote.values["interstitial_ads"] = R"({"interstitalTriggerTimer": 3})";
    Boot(1);
    timer->StartTimer();
    EXPECT_TRUE(timer->IsTimerRunning());
    EXPECT_FLOAT_EQ(timer->counter, 3.0f);
    StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(timer->counter, 2.0f);
    timer->StartTimer();
    EXPECT_FLOAT_EQ(timer->counter, 2.0f) << "a running countdown goes on";
    StepSeconds(1.6f);
    EXPECT_FALSE(timer->isTimerRunning);

    timer->StartTimer();
    StepSeconds(1.5f);
    timer->ResetTimer();
    EXPECT_FLOAT_EQ(timer->counter, 3.0f);
    timer->StopTimer();
    EXPECT_FALSE(timer->IsTimerRunning());
    StepSeconds(4.0f);
    EXPECT_FLOAT_EQ(timer->counter, 3.0f) << "a stopped countdown stays where it was";
}

// Presses Play as the home screen does and says whether an interstitial came.
bool PressPlay(const SandboxAdNetworkService& network) {
    Brolt::InterstitialPacing::OnPlayPressed();
    return network.ShownFullScreenAd() != nullptr;
}

TEST_F(AdNetworkManagerTest, PlayOnLevelThreeShowsOnePerCoolDownAndNeverOnTheFirstPress) {
    Brolt::InterstitialPacing::Reset();
    Boot(3);
    EXPECT_FALSE(PressPlay(*network)) << "the first press only starts the cool-down";
    EXPECT_TRUE(timer->isTimerRunning);
    StepSeconds(30.0f);
    EXPECT_FALSE(PressPlay(*network)) << "inside the cool-down";
    StepSeconds(31.0f);
    EXPECT_FALSE(timer->isTimerRunning);
    EXPECT_TRUE(PressPlay(*network));
    CloseAdvert();
    EXPECT_FALSE(PressPlay(*network)) << "the press started a new cool-down";
}

TEST_F(AdNetworkManagerTest, PlayOnLevelTwoNeverShowsOne) {
    Brolt::InterstitialPacing::Reset();
    Boot(2);
    EXPECT_FALSE(PressPlay(*network));
    StepSeconds(61.0f);
    EXPECT_FALSE(PressPlay(*network));
    EXPECT_FALSE(log.Contains("Interstitial ad is not ready yet.")) << "not even asked";
}

TEST_F(AdNetworkManagerTest, RetryShowsOneOutsideTheCoolDownAndABonusRestartsIt) {
    Boot(3);
    Brolt::InterstitialPacing::OnRewardedBonusClaimed();
    EXPECT_TRUE(timer->isTimerRunning);
    Brolt::InterstitialPacing::OnRetryPressed();
    EXPECT_FALSE(IsShowing());
    timer->StopTimer();
    Brolt::InterstitialPacing::OnRetryPressed();
    EXPECT_TRUE(IsShowing());
    EXPECT_FALSE(timer->isTimerRunning) << "Retry does not start the cool-down";
}

TEST_F(AdNetworkManagerTest, GameplayEntryAndResumeShowTheBannerAndTheMenuDestroysIt) {
    Boot(2);
    auto& states = TheEngine().Scenes().ActiveScene()->CreateGameObject("States");
    auto& gameplay = states.CreateChild("GameplayState").AddComponent<Brolt::GameplayState>();
    auto& menu = states.CreateChild("MainMenuState").AddComponent<Brolt::MainMenuState>();
    auto& registry = states.AddComponent<Brolt::GameStates>();
    registry.gameplayState = gameplay;
    registry.mainMenuState = menu;
    Locator::gameStates = registry;
    auto& screen = TheEngine()
                       .Scenes()
                       .ActiveScene()
                       ->CreateGameObject("GameplayScreen")
                       .AddComponent<Brolt::GameplayScreenHandler>();
    static_cast<void>(screen);
    Step();

    Brolt::StateManager::ChangeState(&gameplay);
    StepSeconds(0.2f);
    ASSERT_NE(network->ShownBanner(), nullptr);
    manager->HideBannerAd();
    Ondel::CommonGameBus::OnForeground.Invoke();
    StepSeconds(0.2f);
    EXPECT_NE(network->ShownBanner(), nullptr) << "back from the background during play";

    Brolt::StateManager::ChangeState(&menu);
    EXPECT_EQ(network->ShownBanner(), nullptr);
    Ondel::CommonGameBus::OnForeground.Invoke();
    StepSeconds(0.2f);
    EXPECT_EQ(network->ShownBanner(), nullptr) << "no banner on the menu";
}

}  // namespace

namespace {

// On a phone the advert's own screen pauses the game; a level's first seconds under a Play
// interstitial must not play out unseen, and the tap on the advert's X must not fire.
TEST_F(AdNetworkManagerTest, PlayHoldsStillUnderAFullScreenAdvertAndResumesAsItWas) {
    Boot(1);
    Platform::Time::SetTimeScale(0.3f);  // the shooter's slow motion, finger up
    const double gameTimeBefore = Platform::Time::GameTime();
    float scaleSeenByReward = -1.0f;
    bool pausedSeenByReward = true;
    manager->ShowRewardedAd([&] {
        scaleSeenByReward = Platform::Time::TimeScale();
        pausedSeenByReward = Brolt::NormalPlayer::isPlayerPaused;
    });
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Brolt::NormalPlayer::isPlayerPaused);
    EXPECT_LT(Platform::Time::GameTime() - gameTimeBefore, 0.05) << "game time under the advert";

    network->CloseFullScreenAd();
    Step();
    EXPECT_FLOAT_EQ(scaleSeenByReward, 0.3f) << "the reward runs on resumed play";
    EXPECT_FALSE(pausedSeenByReward);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.3f);
    EXPECT_FALSE(Brolt::NormalPlayer::isPlayerPaused);
}

TEST_F(AdNetworkManagerTest, AnAdvertThatFailsToOpenLeavesPlayAsItWas) {
    Boot(1, Failing(1.0f, true));
    manager->ShowRewardedAd([] {});
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Brolt::NormalPlayer::isPlayerPaused);
}

}  // namespace
