#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/app/input_manager.h"
#include "framework/base/constants.h"
#include "framework/base/popup_test_kit.h"
#include "framework/localization/localization_handler.h"
#include "framework/localization/localized_text_script.h"
#include "framework/monetization/video_not_found_popup.h"
#include "framework/screens/new_update.h"
#include "framework/screens/no_internet_popup.h"
#include "framework/screens/quit_game_popup.h"
#include "framework/screens/rate_us_popup.h"
#include "framework/screens/support_popup.h"
#include "framework/services/prefs.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/run_state.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/services/remote_config_service.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"
#include "support/fake_device_services.h"
#include "support/fake_remote_config.h"

namespace {

using Norvik::Localization::LocalizationHandler;
using Ondel::Prefs;

Platform::Handle<Platform::Button> AddButton(Ondel::PopupBaseClass& popup, const char* name) {
    return Platform::AddUIChild(popup.content->gameObject(), name)
        .gameObject()
        .AddComponent<Platform::Button>();
}

// A test popup of type T with its close button, and what `wire` adds, opened from a template as
// the UI controller opens popups: wired before it wakes.
template <class T>
T& OpenPopup(const char* name, std::function<void(T&)> wire = {}) {
    return Platform::Instantiate<T>(
        [wire](Platform::GameObject& root) {
            Testing::BuildTestPopup<T>(root);
            T& popup = *root.GetComponent<T>();
            popup.buttonClose = AddButton(popup, "buttonClose");
            if (wire) wire(popup);
        },
        nullptr, name);
}

// What the test taps on a freshly opened popup.
struct Opened {
    Ondel::PopupBaseClass* popup = nullptr;
    Platform::Handle<Platform::Button> button;
};

class MessagePopupsTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        // A boot starts with touch on, whatever an earlier case left.
        Platform::RunState::ResetAll();
        EngineTest::SetUp();
        Platform::RemoteConfigService::Install(&remote);
        LoadTestScene([](Platform::Scene& made) {
            made.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
            made.CreateGameObject("InputManager").AddComponent<Ondel::InputManager>();
        });
    }
    void TearDown() override {
        EngineTest::TearDown();
        Platform::RemoteConfigService::Install(nullptr);
    }

    // A tap once the last one's debounce has closed.
    void Tap(const Platform::Handle<Platform::Button>& button) {
        Step(30);
        ASSERT_TRUE(button);
        button->onClick.Invoke();
    }

    Testing::MemoryPrefs prefs;
    Testing::FakeDeviceServices device;
    Testing::FakeRemoteConfig remote;
};

struct AnswerCase {
    const char* name;
    std::function<Opened()> open;
    const char* history;
    bool isRated;
    /// The page opened 0.2 s after the tap; none when empty.
    std::function<std::string()> page;
};

std::vector<AnswerCase> AnswerCases() {
    const auto none = [] { return std::string(); };
    return {
        {"RateUsClose",
         [] {
             auto& popup =
                 OpenPopup<Ondel::RateUsPopup>("RateUsPopup", [](Ondel::RateUsPopup& made) {
                     made.btnSubmitReview = AddButton(made, "btnSubmitReview");
                 });
             return Opened{&popup, popup.buttonClose};
         },
         "0", false, none},
        {"RateUsSubmit",
         [] {
             auto& popup =
                 OpenPopup<Ondel::RateUsPopup>("RateUsPopup", [](Ondel::RateUsPopup& made) {
                     made.btnSubmitReview = AddButton(made, "btnSubmitReview");
                 });
             return Opened{&popup, popup.btnSubmitReview};
         },
         "1", true, [] { return Ondel::Constants::WebUrl().RateUs; }},
        {"UpdateClose",
         [] {
             auto& popup = OpenPopup<Ondel::NewUpdate>("NewUpdate", [](Ondel::NewUpdate& made) {
                 made.btnUpdate = AddButton(made, "btnUpdate");
             });
             return Opened{&popup, popup.buttonClose};
         },
         "0", false, none},
        {"UpdateUpdate",
         [] {
             auto& popup = OpenPopup<Ondel::NewUpdate>("NewUpdate", [](Ondel::NewUpdate& made) {
                 made.btnUpdate = AddButton(made, "btnUpdate");
             });
             return Opened{&popup, popup.btnUpdate};
         },
         "1", true, [] { return Ondel::Constants::WebUrl().CurrentAppURLOnCurrentStore; }},
        {"QuitClose",
         [] {
             auto& popup = OpenPopup<Ondel::QuitGamePopup>(
                 "QuitGamePopup",
                 [](Ondel::QuitGamePopup& made) { made.btnQuit = AddButton(made, "btnQuit"); });
             return Opened{&popup, popup.buttonClose};
         },
         "0", false, none},
        {"SupportClose",
         [] {
             auto& popup = OpenPopup<Ondel::SupportPopup>("SupportPopup");
             return Opened{&popup, popup.buttonClose};
         },
         "0", false, none},
        {"NoInternetClose",
         [] {
             auto& popup = OpenPopup<Ondel::NoInternetPopup>("NoInternetPopup");
             return Opened{&popup, popup.buttonClose};
         },
         "0", false, none},
        {"NoVideoClose",
         [] {
             auto& popup = OpenPopup<Ondel::VideoNotFoundPopup>("VideoNotFoundPopup");
             return Opened{&popup, popup.buttonClose};
         },
         "0", false, none},
    };
}

TEST_F(MessagePopupsTest, EachAnswerAppendsItsDigitClosesThePopupAndAnAcceptOpensTheStoreLater) {
    Prefs::SetRateUsValidation("10");  // earlier answers stay in front
    std::string history = "10";
    for (const AnswerCase& c : AnswerCases()) {
        SCOPED_TRACE(c.name);
        Prefs::SetIsRateUsRated(false);
        device.openedUrls.clear();
        const Opened opened = c.open();
        Step();

        Tap(opened.button);
        history += c.history;
        EXPECT_EQ(Prefs::RateUsValidation(), history);
        EXPECT_EQ(Prefs::IsRateUsRated(), c.isRated);
        EXPECT_TRUE(device.openedUrls.empty()) << "not at once";

        Step(15);
        EXPECT_TRUE(device.openedUrls.empty()) << "0.15 s after the tap";
        Step(10);
        const std::string page = c.page();
        EXPECT_EQ(device.openedUrls,
                  page.empty() ? std::vector<std::string>{} : std::vector<std::string>{page});
        Step(80);
        EXPECT_FALSE(opened.popup->gameObject().ActiveSelf()) << "closed";
        EXPECT_EQ(device.openedUrls.size(), page.empty() ? 0u : 1u) << "opened once";
        Platform::Destroy(opened.popup->gameObject());
    }
}

TEST_F(MessagePopupsTest, ASecondTapWithinTheDebounceAddsNoSecondAnswer) {
    auto& popup = OpenPopup<Ondel::RateUsPopup>("RateUsPopup", [](Ondel::RateUsPopup& made) {
        made.btnSubmitReview = AddButton(made, "btnSubmitReview");
    });
    Tap(popup.btnSubmitReview);
    popup.buttonClose->onClick.Invoke();
    Step(10);
    popup.btnSubmitReview->onClick.Invoke();
    EXPECT_EQ(Prefs::RateUsValidation(), "1");
    Step(30);
    EXPECT_EQ(device.openedUrls.size(), 1u);
}

TEST_F(MessagePopupsTest, QuitEndsTheAppEvenInsideAnotherTapsDebounceWhereCloseIsSwallowed) {
    auto& popup = OpenPopup<Ondel::QuitGamePopup>("QuitGamePopup", [](Ondel::QuitGamePopup& made) {
        made.btnQuit = AddButton(made, "btnQuit");
    });
    Step(30);
    ASSERT_TRUE(Ondel::InputManager::Instance()->canInput(0.25f, true)) << "another tap";

    popup.buttonClose->onClick.Invoke();
    EXPECT_EQ(Prefs::RateUsValidation(), "") << "the close waits for the debounce";
    EXPECT_FALSE(Platform::Application::IsQuitRequested());

    popup.btnQuit->onClick.Invoke();
    EXPECT_TRUE(Platform::Application::IsQuitRequested());
    EXPECT_EQ(Prefs::RateUsValidation(), "") << "quitting is no answer";
}

struct VersionCase {
    const char* name;
    const char* versionName;
    /// The remote "update_popup" value; empty: none.
    const char* remoteRecord;
    bool canBeClosed;
};

void PrintTo(const VersionCase& c, std::ostream* out) {
    *out << c.name;
}

class NewUpdateVersionTest : public MessagePopupsTest,
                             public testing::WithParamInterface<VersionCase> {};

TEST_P(NewUpdateVersionTest, TheCloseButtonAndMessageFollowTheForcedVersion) {
    const VersionCase& c = GetParam();
    device.versionName = c.versionName;
    if (*c.remoteRecord != '\0') remote.values["update_popup"] = c.remoteRecord;

    Platform::Text* message = nullptr;
    auto& popup = OpenPopup<Ondel::NewUpdate>("NewUpdate", [&message](Ondel::NewUpdate& made) {
        made.btnUpdate = AddButton(made, "btnUpdate");
        message = &Platform::AddUIChild(made.content->gameObject(), "txtMessage")
                       .gameObject()
                       .AddComponent<Platform::Text>();
        Norvik::Localization::LocalizeLabel(*message, Ondel::NewUpdate::kMessageKey);
        made.txtMessage = message;
    });
    Step();
    EXPECT_EQ(Ondel::NewUpdate::CanBeClosed(), c.canBeClosed);
    EXPECT_EQ(popup.buttonClose->gameObject().ActiveSelf(), c.canBeClosed);
    EXPECT_EQ(message->text, LocalizationHandler::GetLocalizedString(
                                 c.canBeClosed ? Ondel::NewUpdate::kMessageKey
                                               : Ondel::NewUpdate::kForcedMessageKey));
    EXPECT_TRUE(popup.btnUpdate->gameObject().ActiveSelf()) << "update is always offered";
    if (std::string(c.name) == "WrongTypeGivesDefaults") {
        EXPECT_FALSE(TakeProblems().empty()) << "the unreadable record is reported";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Versions, NewUpdateVersionTest,
    testing::Values(
        VersionCase{"BelowTheForcedVersion", "1.4", R"({"forceUpdateVersion":1.5})", false},
        VersionCase{"AtTheForcedVersion", "1.5", R"({"forceUpdateVersion":1.5})", true},
        VersionCase{"AboveTheForcedVersion", "1.6", R"({"forceUpdateVersion":1.5})", true},
        VersionCase{"BlanksAroundTheVersion", " 1.4 ", R"({"forceUpdateVersion":1.5})", false},
        VersionCase{"NoRemoteRecordForcesFromOne", "0.9", "", false},
        VersionCase{"NoRemoteRecordVersionOne", "1.0", "", true},
        VersionCase{"DottedVersionCannotBeCompared", "0.1.0", R"({"forceUpdateVersion":1.5})",
                    true},
        VersionCase{"WrongTypeGivesDefaults", "1.4",
                    R"({"updateVersion":"soon","forceUpdateVersion":1.5})", true}),
    [](const testing::TestParamInfo<VersionCase>& param) { return std::string(param.param.name); });

TEST_F(MessagePopupsTest, AForcedUpdateThatTheRemoteLiftsCanBeClosedWhenShownAgain) {
    device.versionName = "1.4";
    remote.values["update_popup"] = R"({"updateVersion":1.6,"forceUpdateVersion":1.5})";
    auto& popup = OpenPopup<Ondel::NewUpdate>("NewUpdate");
    EXPECT_FALSE(popup.buttonClose->gameObject().ActiveSelf());

    popup.gameObject().SetActive(false);
    remote.values["update_popup"] = R"({"updateVersion":1.6,"forceUpdateVersion":1.2})";
    popup.ShowPopup();
    EXPECT_TRUE(popup.buttonClose->gameObject().ActiveSelf()) << "decided at every show";
}

}  // namespace
