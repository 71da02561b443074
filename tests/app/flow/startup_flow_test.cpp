/*
 * Starts the game at its splash scene and follows it on: logo, consent, advert set-up, game scene
 * and, on a first launch, the first level. The tests set the stored values and config before
 * BootApp, then step frames until an expected state appears and check order and timing on the game
 * clock. They cover a first launch, a launch with consent already settled, and a declined advert
 * form that halts the start-up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/input_manager.h"
#include "framework/app/loader_script.h"
#include "framework/base/common_message_popup.h"
#include "framework/base/ui_controller.h"
#include "framework/monetization/mediated_ads_manager.h"
#include "framework/screens/consent_settings_popup.h"
#include "framework/services/prefs.h"
#include "game/core/locator.h"
#include "game/core/splash_screen_handler.h"
#include "game/core/state_manager.h"
#include "game/monetization/ad_network_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/input/scripted/scripted_input_source.h"
#include "platform/services/ad_network_service.h"
#include "platform/services/sandbox/sandbox_ad_consent_service.h"
#include "platform/services/sandbox/sandbox_ad_network_service.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "support/game_app_fixture.h"

namespace {

using Brolt::Locator;
using Brolt::StateManager;

// Logo fade and hold, then the minimum time on the logo.
constexpr double kLogoSeconds = 1.25;
// Counted from the end of the logo animation, so the game scene can come no earlier than 1.25 +
// 2.0 = 3.25 s of game time.
constexpr double kMinimumSeconds = 2.0;
// Far larger than the other waits here, as it spans the game's splash, the story and the way into
// the level.
constexpr int64_t kFrameLimit = 30000;

Platform::Scene* ActiveScene() {
    return Platform::Engine::Current().Scenes().ActiveScene();
}

std::string ActiveSceneName() {
    Platform::Scene* scene = ActiveScene();
    return scene == nullptr ? std::string() : scene->Name();
}

// Gives the popup only while it is really visible; without a scene, without the root or with an
// inactive one the result is null. Waiting for a non-null result therefore means waiting for the
// popup to show.
Ondel::ConsentSettingsPopup* ShownConsent() {
    Platform::Scene* scene = ActiveScene();
    Platform::GameObject* root = scene ? scene->FindRoot("ConsentSettingsPopup") : nullptr;
    if (root == nullptr || !root->ActiveInHierarchy()) return nullptr;
    return root->GetComponent<Ondel::ConsentSettingsPopup>();
}

// Booting is left to the tests so that they can still change the setup, and the first scene is set
// to the splash.
class StartupFlowTest : public Testing::GameAppTest {
protected:
    StartupFlowTest() {
        isBootedInSetUp = false;
        setup.firstScene = "SplashScreen";
    }
};

// Starts with nothing stored, so consent is asked for. Analytics are never cleared on the way,
// which lets the test compare the whole event sequence from boot to level start at the end.
TEST_F(StartupFlowTest, AFirstLaunchAsksForConsentThenLoadsTheGameSceneThenPlaysLevelOne) {
    BootApp();
    StepFrames(2);
    EXPECT_EQ(ActiveSceneName(), "SplashScreen");
    EXPECT_EQ(ShownConsent(), nullptr) << "the logo animates first";

    ASSERT_TRUE(RunUntil([] { return ShownConsent() != nullptr; }, 1000));
    EXPECT_NEAR(Platform::Time::GameTime(), kLogoSeconds, 0.05);
    EXPECT_EQ(analytics.Lines("consent_"),
              std::vector<std::string>{"consent_shown sign_in_state=guest"});
    ASSERT_NE(Ondel::UIController::Instance(), nullptr) << "the splash scene holds the framework";

    // Wait out the popup's show animation, then the person taps I AGREE.
    StepFrames(60);
    EXPECT_EQ(ActiveSceneName(), "SplashScreen") << "nothing moves on while consent is open";
    auto* agree = ShownConsent()->btnIAgree->gameObject().GetComponent<Platform::RectTransform>();
    ASSERT_NE(agree, nullptr);
    Pointer()->Tap(ScreenCentreOf(*agree));
    // No frame has been stepped since the tap, so the agreement has not been handled yet; this
    // pins down that the networks do not start ahead of it.
    EXPECT_FALSE(Ondel::MediatedAdsManager::IsInitialised());
    ASSERT_TRUE(RunUntil([] { return Ondel::Prefs::IsATTDetermined(); }, 100));
    EXPECT_TRUE(Ondel::MediatedAdsManager::IsInitialised()) << "agreeing starts the ad networks";
    const double agreedAt = Platform::Time::GameTime();
    EXPECT_TRUE(Ondel::Prefs::IsConsentAllowed());
    EXPECT_EQ(analytics.Named("consent_agree_clicked").size(), 1u);

    ASSERT_TRUE(RunUntil([] { return ActiveSceneName() == "GameScene"; }, 1000));
    // The subtraction is a rounding allowance on the 3.25 s lower bound; there is no upper bound,
    // as the time spent in the popup varies.
    EXPECT_GE(Platform::Time::GameTime(), kLogoSeconds + kMinimumSeconds - 0.01)
        << "the logo stays at least 2 s after its animation";
    EXPECT_GT(Platform::Time::GameTime(), agreedAt);
    EXPECT_NE(Ondel::UIController::Instance(), nullptr) << "the singletons survive the change";
    Ondel::LoaderScript* loader = Ondel::LoaderScript::Instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_FALSE(loader->content->ActiveInHierarchy());
    EXPECT_EQ(Platform::Time::TargetFrameRate(), 100) << "Main's rate holds over the controller's";
    StepFrames(1);
    Ondel::InputManager* input = Ondel::InputManager::Instance();
    ASSERT_NE(input, nullptr);
    ASSERT_NE(Platform::EventSystem::Current(), nullptr);
    // The input manager comes from the splash scene and outlives it, so it has to pick up the new
    // scene's event system instead of the one it began with.
    EXPECT_EQ(input->eventSystem.Get(), Platform::EventSystem::Current())
        << "the touch switch follows the game scene's event system";

    // The game's own splash and story follow, then level 1 without the menu.
    HandOverToBot();
    ASSERT_TRUE(RunUntil([] { return StateManager::IsInGameplay(); }, kFrameLimit));
    // The first line has two spaces after \"from\" because there is no earlier state to name.
    const std::vector<std::string> expected = {
        "State change from  to SplashState (Brolt.SplashState)",
        "State change from SplashState (Brolt.SplashState) to MainMenuState (Brolt.MainMenuState)",
        "State change from MainMenuState (Brolt.MainMenuState) to GameplayState "
        "(Brolt.GameplayState)"};
    std::vector<std::string> seen;
    for (const Testing::StateChange& change : StateChanges()) seen.push_back(change.line);
    EXPECT_EQ(seen, expected);
    std::vector<std::string> names;
    for (const Testing::AnalyticsEvent& event : analytics.Events()) names.push_back(event.name);
    // The full list is compared in order, so an additional, missing or moved event fails the test.
    EXPECT_EQ(names, (std::vector<std::string>{"auto_selected_language", "auto_selected_language",
                                               "consent_shown", "consent_agree_clicked",
                                               "game_start", "tutorial_home_screen_shown",
                                               "level_start"}));

    // The advert stack has loaded; the banner asked for on the way into the first level was
    // destroyed again by the menu's entry, so the first level shows none.
    StepFrames(100);
    Brolt::AdNetworkManager* ads = Brolt::Locator::adNetworkManager.Get();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->rewardedSlot.IsReady());
    EXPECT_TRUE(ads->interstitialSlot.IsReady());
    // The pointer form of the cast gives null for another service, which the assertion then
    // reports.
    auto* network =
        dynamic_cast<Platform::SandboxAdNetworkService*>(&Platform::AdNetworkService::Current());
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->ShownBanner(), nullptr);
}

TEST_F(StartupFlowTest, ASecondLaunchSkipsConsent) {
    // This stored value marks the consent question as answered by an earlier run.
    setup.storedInts = {{"k_IsATTDetermined", 1}};
    BootApp();
    bool wasConsentShown = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The flag is latched with |=, so a popup seen at any check counts even if it has
            // closed again before the game scene loads.
            wasConsentShown |= ShownConsent() != nullptr;
            return ActiveSceneName() == "GameScene";
        },
        1000));
    EXPECT_FALSE(wasConsentShown);
    EXPECT_TRUE(Ondel::MediatedAdsManager::IsInitialised())
        << "settled consent starts them at once";
    EXPECT_TRUE(analytics.Named("consent_shown").empty());
    EXPECT_EQ(analytics.Named("game_start").size(), 1u) << "the events still flow";
    // With no popup to wait for, only the logo and the minimum time remain, so here the 3.25 s are
    // checked from both sides.
    EXPECT_NEAR(Platform::Time::GameTime(), kLogoSeconds + kMinimumSeconds, 0.15);
}

// Depth first, the object itself before its children; the first match wins, and null means no such
// name in the whole tree.
Platform::GameObject* FindInTree(Platform::GameObject& object, const std::string& name) {
    if (object.Name() == name) return &object;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (Platform::GameObject* found = FindInTree(object.Child(i), name)) return found;
    }
    return nullptr;
}

TEST_F(StartupFlowTest, ADeclinedRequiredAdvertFormStopsOnTheSplashWithTheError) {
    // Consent is already settled here, so the only thing left to hold up the start is the required
    // advert form.
    setup.storedInts = {{"k_IsATTDetermined", 1}};
    setup.configJson = R"({"AdConsentRequired": true})";
    BootApp();
    // The form is a root of the persistent scene, not of the splash scene. The lambda searches
    // anew on each call, so it can serve as the wait condition and later give the object itself.
    auto form = [] {
        return Platform::Engine::Current().Scenes().PersistentScene().FindRoot(
            Platform::SandboxAdConsentService::kFormName);
    };
    ASSERT_TRUE(RunUntil([&] { return form() != nullptr; }, 1000));
    Ondel::LoaderScript* loader = Ondel::LoaderScript::Instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->content->ActiveInHierarchy()) << "the loader shows while the form waits";
    EXPECT_EQ(loader->_text->text, "Loading...");

    Platform::GameObject* decline = FindInTree(*form(), "DoNotConsentButton");
    ASSERT_NE(decline, nullptr);
    const Platform::Vector2 at = ScreenCentreOf(*decline->GetComponent<Platform::RectTransform>());
    // Press and release are kept two frames apart, so the button sees them in different frames.
    Pointer()->Press(at);
    StepFrames(2);
    Pointer()->Release(at);
    // Leaves ample time for a scene change, so that still being on the splash afterwards means the
    // start-up has stopped and is not merely slow.
    StepFrames(600);

    EXPECT_EQ(ActiveSceneName(), "SplashScreen") << "the start-up does not go on";
    EXPECT_FALSE(loader->content->ActiveInHierarchy());
    Platform::GameObject* popup = ActiveScene()->FindRoot("CommonMessagePopup");
    ASSERT_NE(popup, nullptr);
    auto* message = popup->GetComponent<Ondel::CommonMessagePopup>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->txtTitle->text, "Something Went Wrong");
}

}  // namespace
