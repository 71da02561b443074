/*
 * Plays the bot against real UI: full-screen adverts, the rate-us prompt and the daily rewards
 * popup. Each test opens one of them, then repeats the same frame, TakeEvents on the bot followed
 * by one engine step, until the thing closes or a frame limit runs out. The frame counts then show
 * that the bot neither acts too early nor waits for ever. Services and preferences are installed
 * globally as raw pointers to objects the fixtures own, so setup installs them before the scene
 * loads and teardown removes them before their owners die.
 */
#include "app/bot/bot_input_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scenes/popup_templates.h"
#include "framework/app/input_manager.h"
#include "framework/base/ui_controller.h"
#include "framework/monetization/daily_reward_manager.h"
#include "framework/monetization/daily_rewards_popup.h"
#include "framework/screens/rate_us_popup.h"
#include "framework/services/prefs.h"
#include "framework/services/profile/game_user_profile.h"
#include "game/core/locator.h"
#include "game/core/state_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/run_state.h"
#include "platform/core/scene.h"
#include "platform/services/ad_network_service.h"
#include "platform/services/sandbox/sandbox_ad_network_service.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "support/fake_device_services.h"
#include "support/ui_fixture.h"

namespace {

using Platform::FullScreenAdFormat;
using Platform::SandboxAdNetworkService;

class BotAdvertTest : public Testing::UITest,
                      public testing::WithParamInterface<FullScreenAdFormat> {
protected:
    void SetUp() override {
        UITest::SetUp();
        Platform::SandboxAdSettings settings;
        // With no load delay the advert arrives within the two steps the test allows. Both formats
        // then last the same 1 s, so a difference in closing time comes from the format and not
        // from the settings.
        settings.loadSeconds = 0.0f;
        settings.interstitialSeconds = 1.0f;
        settings.rewardedSeconds = 1.0f;
        network = std::make_unique<SandboxAdNetworkService>(settings);
        Platform::AdNetworkService::Install(network.get());
        LoadTestScene();
    }

    // Order matters: the advert goes before the network that made it, and the network is freed
    // only after it has been uninstalled and the UI torn down, so nothing is left pointing at it.
    void TearDown() override {
        ad.reset();
        Platform::AdNetworkService::Install(nullptr);
        UITest::TearDown();
        network.reset();
        Brolt::Locator::Reset();
        Brolt::StateManager::Reset();
    }

    // One frame as the presentation runs it: the bot's input, then the frame.
    void BotFrame() {
        std::vector<Platform::InputEvent> botEvents;
        bot.TakeEvents(botEvents);
        Step();
    }

    std::unique_ptr<SandboxAdNetworkService> network;
    std::unique_ptr<Platform::FullScreenAd> ad;
    App::BotInputSource bot;
};

TEST_P(BotAdvertTest, ClosesAFullScreenAdvertOnlyOnceItsCloseButtonIsThere) {
    // The callback takes ownership of the advert and ignores the error, so a failed load shows up
    // as the null check below failing.
    network->LoadAd(GetParam(), "unit",
                    [this](std::unique_ptr<Platform::FullScreenAd> got,
                           const std::optional<Platform::AdError>&) { ad = std::move(got); });
    Step(2);
    ASSERT_NE(ad, nullptr);
    ad->Show();
    const bool isRewarded = GetParam() == FullScreenAdFormat::Rewarded;
    int framesShown = 0;
    // The limit of 1000 frames turns a bot that never closes the advert into a failed expectation
    // instead of a hang.
    while (network->ShownFullScreenAd() != nullptr && framesShown < 1000) {
        BotFrame();
        ++framesShown;
    }
    EXPECT_EQ(network->ShownFullScreenAd(), nullptr) << "the bot never closed it";
    // An interstitial's button comes after its 1 s; a rewarded one's at once.
    if (isRewarded) {
        // The bounds take 100 frames as one second. Fewer than 40 frames means the bot closed the
        // rewarded advert well before its 1 s was over.
        EXPECT_LT(framesShown, 40);
    } else {
        // The lower bound proves the bot did not close it before the full second, and the upper
        // one leaves it under 40 frames to react once the button is there.
        EXPECT_GE(framesShown, 100);
        EXPECT_LT(framesShown, 140);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, BotAdvertTest,
                         testing::Values(FullScreenAdFormat::Interstitial,
                                         FullScreenAdFormat::Rewarded),
                         [](const testing::TestParamInfo<FullScreenAdFormat>& param) {
                             // This text becomes the last part of the test's name, which
                             // GoogleTest requires to be unique and made of letters, digits or
                             // underscores.
                             return param.param == FullScreenAdFormat::Rewarded
                                        ? std::string("Rewarded")
                                        : std::string("Interstitial");
                         });

// A prompt that opens on its own over the home screen (rate us after level 3) would hold the
// bot's Play taps for ever.
class BotPromptTest : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Closing the prompt records the answer in the preferences.
        store = Platform::PreferenceStore::OpenInMemory();
        Platform::PlayerPrefs::Install(store.get());
        LoadTestScene([](Platform::Scene& scene) { App::BuildUIFramework(scene); });
    }
    // The scene is torn down while the preferences are still installed, and the pointer is cleared
    // while the store, a member, is still alive.
    void TearDown() override {
        UITest::TearDown();
        Platform::PlayerPrefs::Install(nullptr);
    }
    // Counts the prompt as shown only if its content is active too, so a root that stays active
    // with hidden content reads as closed. A missing root or component also gives false.
    bool IsRateUsShown() {
        Platform::GameObject* root = TheEngine().Scenes().ActiveScene()->FindRoot("RateUsPopup");
        auto* popup = root != nullptr ? root->GetComponent<Ondel::RateUsPopup>() : nullptr;
        return popup != nullptr && root->ActiveInHierarchy() && popup->content &&
               popup->content->gameObject().ActiveInHierarchy();
    }

    std::unique_ptr<Platform::PreferenceStore> store;
    App::BotInputSource bot;
};

TEST_F(BotPromptTest, ClosesAPromptAfterReadingIt) {
    Ondel::UIController::Instance()->ShowRateUsPopup();
    Step(2);
    ASSERT_TRUE(IsRateUsShown());
    int framesShown = 0;
    while (IsRateUsShown() && framesShown < 500) {
        std::vector<Platform::InputEvent> botEvents;
        bot.TakeEvents(botEvents);
        Step();
        ++framesShown;
    }
    EXPECT_FALSE(IsRateUsShown()) << "the bot never closed it";
    EXPECT_GE(framesShown, 30) << "it reads the prompt first";
}

class BotDailyRewardsTest : public Testing::UITest {
protected:
    void SetUp() override {
        // Run state is process-wide, so it is cleared on both sides: here against leftovers from
        // earlier tests, and in teardown for those that follow.
        Platform::RunState::ResetAll();
        UITest::SetUp();
        prefs = Platform::PreferenceStore::OpenInMemory();
        Platform::PlayerPrefs::Install(prefs.get());
        Ondel::GameUserProfile::Reset();
        Ondel::Prefs::SetIsConsentAllowed(true);
        LoadTestScene([](Platform::Scene& scene) {
            scene.CreateGameObject("InputManager").AddComponent<Ondel::InputManager>();
            App::BuildUIFramework(scene);
        });
    }
    void TearDown() override {
        // The profile is reset while the preference store is still installed, and only after the
        // scene that may use it has gone.
        UITest::TearDown();
        Ondel::GameUserProfile::Reset();
        Platform::PlayerPrefs::Install(nullptr);
        Platform::RunState::ResetAll();
    }

    std::unique_ptr<Platform::PreferenceStore> prefs;
    Testing::FakeDeviceServices device;
    App::BotInputSource bot;
};

TEST_F(BotDailyRewardsTest, PressesContinueOnlyOnceItUnlocks) {
    // Confirms that a reward is due, since the coin count at the end would prove nothing without
    // one.
    ASSERT_TRUE(Ondel::DailyRewardManager::CheckForDailyReward());
    Ondel::UIController::Instance()->ShowDailyRewardPopup();
    Platform::GameObject* root = TheEngine().Scenes().ActiveScene()->FindRoot("DailyRewardsPopup");
    ASSERT_NE(root, nullptr);
    auto* popup = root->GetComponent<Ondel::DailyRewardsPopup>();
    ASSERT_NE(popup, nullptr);
    int lockedFrames = 0;
    int shownFrames = 0;
    // The popup is read again after it closes, so this relies on closing deactivating the object
    // rather than destroying it.
    while (popup->gameObject().ActiveSelf() && shownFrames < 1000) {
        std::vector<Platform::InputEvent> botEvents;
        bot.TakeEvents(botEvents);
        Step();
        if (!popup->btnContinue->IsInteractable()) ++lockedFrames;
        ++shownFrames;
    }
    EXPECT_FALSE(popup->gameObject().ActiveSelf()) << "the bot never pressed Continue";
    // That is one frame short of 200, or two seconds at 100 frames a second. With exactly 199
    // locked frames, the next check asks for at least 199 + 40 + 100 = 339 frames in all.
    EXPECT_GE(lockedFrames, 199);
    // Unlocked, read for a moment, pressed, and gone a second after the press.
    EXPECT_GE(shownFrames, lockedFrames + 40 + 100);
    // Shows that the bot's press really claimed the reward, and did not just make the popup go
    // away.
    EXPECT_EQ(Ondel::GameUserProfile::Coins(), 50);
}

}  // namespace
