#include "framework/services/social/social_handler.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/app/input_manager.h"
#include "framework/base/common_game_bus.h"
#include "framework/base/common_message_popup.h"
#include "framework/base/popup_test_kit.h"
#include "framework/base/ui_controller.h"
#include "framework/base/ui_feedback.h"
#include "framework/localization/localization_handler.h"
#include "framework/localization/word_tables.h"
#include "framework/screens/no_internet_popup.h"
#include "framework/services/cloud/cloud_auth_helper.h"
#include "framework/services/prefs.h"
#include "framework/services/profile/game_user_profile.h"
#include "framework/services/social/achivements_handler.h"
#include "framework/services/social/social_sign_in_toggle_button.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/run_state.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"
#include "support/fake_device_services.h"
#include "support/fake_sign_in_services.h"

namespace {

using Ondel::AchivementsHandler;
using Ondel::CloudAuthHelper;
using Ondel::SocialHandler;
using Platform::CloudAuthStatus;

void BuildInfoPopup(Platform::GameObject& root) {
    Testing::BuildTestPopup<Ondel::CommonMessagePopup>(root);
    auto& popup = *root.GetComponent<Ondel::CommonMessagePopup>();
    Platform::GameObject& content = popup.content->gameObject();
    popup.txtTitle =
        Platform::AddUIChild(content, "txtTitle").gameObject().AddComponent<Platform::Text>();
    popup.txtMessage =
        Platform::AddUIChild(content, "txtMessage").gameObject().AddComponent<Platform::Text>();
}

// The two sign-in layers with their fakes, the popups and the touch switch.
class SocialHandlerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::RunState::ResetAll();
        LoadTestScene([](Platform::Scene& scene) {
            auto& controller =
                scene.CreateGameObject("UIController").AddComponent<Ondel::UIController>();
            controller.templatesContainer.commonMessage = {BuildInfoPopup};
            controller.templatesContainer.noInternetPopup = {
                Testing::BuildTestPopup<Ondel::NoInternetPopup>};
            scene.CreateGameObject("UIFeedback").AddComponent<Ondel::UIFeedback>();
            scene.CreateGameObject("InputManager").AddComponent<Ondel::InputManager>();
            scene.CreateGameObject("CloudAuthHelper").AddComponent<CloudAuthHelper>();
            scene.CreateGameObject("SocialHandler").AddComponent<SocialHandler>();
        });
        social = SocialHandler::Instance();
        ASSERT_NE(social, nullptr);
        socialEvents = SocialHandler::OnSocialLoginOutEvent.Add(
            [this](bool isLoggedIn, const std::string& code) {
                this->socialLog.push_back((isLoggedIn ? "in " : "out ") + code);
            });
        cloudEvents = CloudAuthHelper::OnCloudLoginOutEvent.Add(
            [this](bool isLoggedIn) { cloudLog.push_back(isLoggedIn); });
    }
    void TearDown() override {
        SocialHandler::OnSocialLoginOutEvent.Remove(socialEvents);
        CloudAuthHelper::OnCloudLoginOutEvent.Remove(cloudEvents);
        EngineTest::TearDown();
        Ondel::GameUserProfile::Reset();
    }

    /// Past the automatic sign-in, answered as given; both layers signed in on success.
    void StartSignedIn(bool isSignedIn = true) {
        Step(31);
        ASSERT_EQ(games.WaitingSignIns(), 1);
        games.AnswerSignIn(isSignedIn);
        if (isSignedIn) cloud.AnswerSignIn(CloudAuthStatus::Completed, "user1");
        socialLog.clear();
        cloudLog.clear();
    }
    template <class T>
    std::vector<T*> Shown() {
        std::vector<T*> found;
        Platform::Scene& scene = *TheEngine().Scenes().ActiveScene();
        for (size_t index = 0; index < scene.RootCount(); ++index) {
            for (T* component : scene.Root(index).template GetComponentsInChildren<T>()) {
                if (component->gameObject().ActiveInHierarchy()) found.push_back(component);
            }
        }
        return found;
    }

    Testing::MemoryPrefs prefs;
    Testing::FakeDeviceServices device;
    Testing::FakeGameServices games;
    Testing::FakeCloudAuth cloud;
    SocialHandler* social = nullptr;
    std::vector<std::string> socialLog;
    std::vector<bool> cloudLog;
    Platform::Event<bool, const std::string&>::Token socialEvents = 0;
    Platform::Event<bool>::Token cloudEvents = 0;
};

TEST_F(SocialHandlerTest, SignsInOnItsOwnAfterAStartAndTheCloudFollowsWithTheCode) {
    Step(29);
    EXPECT_EQ(games.signIns, 0) << "not before 0.3 s";
    Step(2);
    ASSERT_EQ(games.signIns, 1);

    games.AnswerSignIn(true, "one-time");
    EXPECT_EQ(socialLog, std::vector<std::string>{"in one-time"});
    EXPECT_EQ(cloud.codes, std::vector<std::string>{"one-time"});
    EXPECT_TRUE(cloudLog.empty()) << "the cloud has not answered yet";

    cloud.AnswerSignIn(CloudAuthStatus::Completed, "user1");
    EXPECT_EQ(cloudLog, std::vector<bool>{true});
    EXPECT_EQ(CloudAuthHelper::UserId(), "user1");
    EXPECT_TRUE(Ondel::GameUserProfile::IsLoggedIn()) << "the profile knows the cloud user";
    EXPECT_TRUE(social->previousStateOfLogin);
}

TEST_F(SocialHandlerTest, AFailedGameServicesSignInRaisesNothing) {
    StartSignedIn(false);
    EXPECT_TRUE(socialLog.empty());
    EXPECT_TRUE(cloud.codes.empty());
    EXPECT_FALSE(social->previousStateOfLogin);
}

TEST_F(SocialHandlerTest, OfflineTheAutomaticSignInIsSilent) {
    device.isReachable = false;
    Step(40);
    EXPECT_EQ(games.signIns, 0);
    EXPECT_TRUE(Shown<Ondel::NoInternetPopup>().empty());
}

struct CloudFailureCase {
    const char* name;
    CloudAuthStatus status;
    const char* logged;
};

class CloudSignInFailureTest : public SocialHandlerTest,
                               public testing::WithParamInterface<CloudFailureCase> {};

TEST_P(CloudSignInFailureTest, IsLoggedAndLeavesAGuest) {
    Step(31);
    games.AnswerSignIn(true);
    cloud.AnswerSignIn(GetParam().status);

    EXPECT_TRUE(cloudLog.empty());
    EXPECT_FALSE(CloudAuthHelper::IsLoggedIn());
    EXPECT_FALSE(Ondel::GameUserProfile::IsLoggedIn());
    const std::vector<std::string> problems = TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(GetParam().logged), std::string::npos) << problems[0];
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, CloudSignInFailureTest,
    testing::Values(CloudFailureCase{"Faulted", CloudAuthStatus::Faulted, "playing as a guest"},
                    CloudFailureCase{"Cancelled", CloudAuthStatus::Cancelled,
                                     "SignInWithCredentialAsync was canceled."}),
    Testing::CaseName());

TEST_F(SocialHandlerTest, SigningOutSignsTheCloudOutToo) {
    StartSignedIn();
    social->SignOut();
    EXPECT_EQ(socialLog, std::vector<std::string>{"out "});
    EXPECT_EQ(cloudLog, std::vector<bool>{false});
    EXPECT_FALSE(CloudAuthHelper::IsLoggedIn());
    EXPECT_FALSE(games.isAuthenticated);
    EXPECT_FALSE(social->previousStateOfLogin);
}

TEST_F(SocialHandlerTest, SignInInSecondsWaitsTheGameTimeSoFarAndTheDelay) {
    StartSignedIn(false);
    // 0.31 s of game time have passed, so 0.5 s become 0.81 s.
    social->SignInInSeconds(0.5f);
    Step(75);
    EXPECT_EQ(games.WaitingSignIns(), 0);
    Step(10);
    EXPECT_EQ(games.WaitingSignIns(), 1);
}

TEST_F(SocialHandlerTest, ReturningSignedOutByThePlatformShowsTheNoticeAndSignsOut) {
    using namespace Norvik::Localization;
    Platform::GameObject& words = TheEngine().Scenes().ActiveScene()->CreateGameObject("Words");
    words.SetActive(false);
    auto& localization = words.AddComponent<LocalizationHandler>();
    std::vector<WordTableText> tables;
    for (LanguageType language : kAllLanguages) {
        tables.push_back({LanguageName(language),
                          "gc_message_in_to_out,You were signed out of the game services.\n"
                          "oh_ho,Oh ho!\n"});
    }
    tables.push_back({{}, {}});
    WordTables::Load(*localization.collection, tables.data());
    words.SetActive(true);
    StartSignedIn();
    games.isAuthenticated = false;

    Ondel::CommonGameBus::OnForeground.Invoke();
    // The popup fills its labels a moment after it opens.
    Step(30);

    EXPECT_EQ(games.signOuts, 1);
    EXPECT_EQ(socialLog, std::vector<std::string>{"out "});
    EXPECT_EQ(cloudLog, std::vector<bool>{false});
    EXPECT_FALSE(SocialHandler::isPreviousStatusChangedToSHowRestorePopup);
    const auto popups = Shown<Ondel::CommonMessagePopup>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->txtTitle->text, "Oh ho!");
    EXPECT_NE(popups[0]->txtMessage->text.find("signed out"), std::string::npos);
}

TEST_F(SocialHandlerTest, ReturningSignedInByThePlatformStartsACloudSignInWithNoCode) {
    StartSignedIn(false);
    Ondel::Prefs::SetIsStorageRestorePopupShown(true);
    SocialHandler::isPreviousStatusChangedToSHowRestorePopup = false;
    Step(20);
    games.isAuthenticated = true;

    Ondel::CommonGameBus::OnForeground.Invoke();
    Step();

    EXPECT_EQ(socialLog, std::vector<std::string>{"in "});
    EXPECT_EQ(cloud.codes, std::vector<std::string>{""});
    EXPECT_FALSE(Ondel::Prefs::IsStorageRestorePopupShown());
    EXPECT_TRUE(SocialHandler::isPreviousStatusChangedToSHowRestorePopup);
    EXPECT_TRUE(Shown<Ondel::CommonMessagePopup>().empty());
}

TEST_F(SocialHandlerTest, TheForegroundCheckLooksEighteenTimesOverAboutOneAndAHalfSeconds) {
    StartSignedIn();
    Ondel::CommonGameBus::OnForeground.Invoke();
    // The 13th check comes at 0.9 s.
    Step(91);
    games.isAuthenticated = false;
    Step(10);
    EXPECT_EQ(games.signOuts, 1) << "a later check still sees the change";

    games.isAuthenticated = true;
    social->previousStateOfLogin = true;
    Ondel::CommonGameBus::OnForeground.Invoke();
    Step(200);
    games.isAuthenticated = false;
    Step(20);
    EXPECT_EQ(games.signOuts, 1) << "after the 18th check nothing looks any more";
}

TEST_F(SocialHandlerTest, TheAchievementsScreenWaitsAcrossAFailedSignIn) {
    StartSignedIn(false);
    AchivementsHandler& achievements = social->AchivementHandler();
    EXPECT_EQ(&social->AchivementHandler(), &achievements) << "one handler";
    EXPECT_EQ(achievements.gameObject().Name(), "achivementHandler");

    achievements.ShowAchivementsUI();
    EXPECT_TRUE(achievements.shouldShowAchUI);
    ASSERT_EQ(games.WaitingSignIns(), 1);
    games.AnswerSignIn(false);
    EXPECT_EQ(games.achievementsScreens, 0);
    EXPECT_TRUE(achievements.shouldShowAchUI) << "still pending";

    social->SignIn();
    games.AnswerSignIn(true);
    EXPECT_EQ(games.achievementsScreens, 1);
    EXPECT_FALSE(achievements.shouldShowAchUI);

    achievements.ShowAchivementsUI();
    EXPECT_EQ(games.achievementsScreens, 2) << "signed in: at once";
    EXPECT_EQ(games.WaitingSignIns(), 0);
}

TEST_F(SocialHandlerTest, APendingAchievementsScreenOpensOnASignOutToo) {
    StartSignedIn(false);
    AchivementsHandler& achievements = social->AchivementHandler();
    achievements.ShowAchivementsUI();
    social->SignOut();
    EXPECT_EQ(games.achievementsScreens, 1);
    EXPECT_FALSE(achievements.shouldShowAchUI);
}

TEST_F(SocialHandlerTest, UnlocksOnlyWhileSignedIn) {
    StartSignedIn(false);
    AchivementsHandler& achievements = social->AchivementHandler();
    std::vector<std::string> unlocked;
    const auto token = AchivementsHandler::OnAchivementUnlockedEvent.Add(
        [&](const std::string& id) { unlocked.push_back(id); });

    achievements.UnlockAchivement("CgkIplaceholder001");
    achievements.LoadAchievements();
    EXPECT_TRUE(games.unlockRequests.empty());
    EXPECT_TRUE(unlocked.empty());

    games.isAuthenticated = true;
    achievements.UnlockAchivement("CgkIplaceholder001");
    EXPECT_EQ(unlocked, std::vector<std::string>{"CgkIplaceholder001"});
    AchivementsHandler::OnAchivementUnlockedEvent.Remove(token);
}

struct DeletionCase {
    const char* name;
    CloudAuthStatus status;
    bool result;
    size_t problems;
};

class DeleteUserAccountTest : public SocialHandlerTest,
                              public testing::WithParamInterface<DeletionCase> {};

TEST_P(DeleteUserAccountTest, ReportsOnTheMainThreadOnce) {
    StartSignedIn();
    CloudAuthHelper* helper = CloudAuthHelper::Instance();
    std::vector<bool> answers;

    helper->DeleteUserAccount([&](bool isDeleted) { answers.push_back(isDeleted); });
    Step(5);
    ASSERT_EQ(cloud.deletions, 1);
    EXPECT_TRUE(answers.empty());

    cloud.AnswerDeletionFromWorker(GetParam().status);
    EXPECT_TRUE(answers.empty()) << "the worker only hands the status over";
    Step();
    EXPECT_EQ(answers, std::vector<bool>{GetParam().result});
    Step(10);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(TakeProblems().size(), GetParam().problems);
}

INSTANTIATE_TEST_SUITE_P(
    Results, DeleteUserAccountTest,
    testing::Values(DeletionCase{"Completed", CloudAuthStatus::Completed, true, 0},
                    DeletionCase{"FaultedReportsFalseAndLogs", CloudAuthStatus::Faulted, false, 1},
                    DeletionCase{"CancelledReportsFalse", CloudAuthStatus::Cancelled, false, 0}),
    Testing::CaseName());

TEST_F(SocialHandlerTest, DeletingWhileSignedOutAsksNothingAndNeverCallsBack) {
    StartSignedIn(false);
    bool isCalled = false;
    CloudAuthHelper::Instance()->DeleteUserAccount([&](bool) { isCalled = true; });
    Step(20);
    EXPECT_EQ(cloud.deletions, 0);
    EXPECT_FALSE(isCalled);
}

class SignInToggleButtonTest : public SocialHandlerTest {
protected:
    void SetUp() override {
        SocialHandlerTest::SetUp();
        Platform::Scene& scene = *TheEngine().Scenes().ActiveScene();
        Platform::GameObject& holder = scene.CreateGameObject("SignInToggle");
        holder.SetActive(false);
        toggle = &holder.AddComponent<Ondel::SocialSignInToggleButton>();
        toggle->signButton = holder.AddComponent<Platform::Button>();
        toggle->signImage = holder.CreateChild("Icon").AddComponent<Platform::Image>();
        toggle->signOutImg = holder.CreateChild("SignOut").AddComponent<Platform::Image>();
        toggle->spGameServices = Platform::Sprite::Circle();
        holder.SetActive(true);
    }
    bool ShowsSignOut() const { return toggle->signOutImg->gameObject().ActiveSelf(); }

    Ondel::SocialSignInToggleButton* toggle = nullptr;
};

TEST_F(SignInToggleButtonTest, SignsInAndOutAndShowsWhichItIs) {
    StartSignedIn(false);
    EXPECT_FALSE(ShowsSignOut());
    EXPECT_EQ(toggle->signImage->sprite, Platform::Sprite::Circle());

    toggle->signButton->onClick.Invoke();
    EXPECT_FALSE(Ondel::InputManager::isTouchAvailable) << "touch off while signing in";
    ASSERT_EQ(games.WaitingSignIns(), 1);
    games.AnswerSignIn(true);
    cloud.AnswerSignIn(CloudAuthStatus::Completed, "user1");
    EXPECT_TRUE(ShowsSignOut());

    toggle->signButton->onClick.Invoke();
    EXPECT_EQ(games.signOuts, 0) << "swallowed by the debounce";
    Step(110);
    EXPECT_TRUE(Ondel::InputManager::isTouchAvailable) << "back after 1 s";
    toggle->signButton->onClick.Invoke();
    EXPECT_EQ(games.signOuts, 1);
    EXPECT_FALSE(ShowsSignOut());
}

TEST_F(SignInToggleButtonTest, OfflineItShowsTheNoInternetPopupAndDoesNothingElse) {
    StartSignedIn(false);
    device.isReachable = false;
    toggle->signButton->onClick.Invoke();
    Step();
    EXPECT_EQ(Shown<Ondel::NoInternetPopup>().size(), 1u);
    EXPECT_EQ(games.WaitingSignIns(), 0);
}

TEST_F(SignInToggleButtonTest, AHiddenToggleCatchesUpWhenShownAgain) {
    StartSignedIn(false);
    toggle->gameObject().SetActive(false);
    social->SignIn();
    games.AnswerSignIn(true);
    cloud.AnswerSignIn(CloudAuthStatus::Completed, "user1");
    toggle->gameObject().SetActive(true);
    EXPECT_TRUE(ShowsSignOut());
}

}  // namespace
