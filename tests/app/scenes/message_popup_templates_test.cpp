/*
 * Opens each message popup through the UI controller and checks its words, its buttons and what
 * they set off. The fixture builds the framework's UI with fake device services and a fake remote
 * config, and scripts the pointer as a queue of frames that Step plays back. Popups are looked up
 * as roots of the active scene by name. Their effects are read from stored preferences, the URLs
 * the fake device recorded and the application's quit flag. Tests that tap first step past the
 * show animation.
 */
#include "app/scenes/message_popup_templates.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/popup_templates.h"
#include "framework/app/input_manager.h"
#include "framework/base/constants.h"
#include "framework/base/ui_controller.h"
#include "framework/localization/language_data.h"
#include "framework/localization/localization_handler.h"
#include "framework/screens/new_update.h"
#include "framework/screens/no_internet_popup.h"
#include "framework/screens/quit_game_popup.h"
#include "framework/screens/rate_us_popup.h"
#include "framework/screens/select_rating_stars.h"
#include "framework/screens/support_popup.h"
#include "framework/services/prefs.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/run_state.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/services/remote_config_service.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/english_prefs.h"
#include "support/fake_device_services.h"
#include "support/fake_remote_config.h"
#include "support/ui_fixture.h"

namespace App {
namespace {

using Norvik::Localization::LanguageType;
using Norvik::Localization::LocalizationHandler;
using Ondel::UIController;
using Platform::GameObject;
using Platform::Vector2;

constexpr int kShownFrames = 50;   // the show animation is over
constexpr int kTapGapFrames = 30;  // past the tap debounce

// Visits an object before its children and returns the first match, or null. Inactive objects are
// found as well, so a test that cares about visibility has to check it separately.
Platform::GameObject* FindInTree(Platform::GameObject& object, const std::string& name) {
    if (object.Name() == name) return &object;
    for (size_t index = 0; index < object.transform().ChildCount(); ++index) {
        if (auto* found = FindInTree(object.transform().GetChild(index).gameObject(), name)) {
            return found;
        }
    }
    return nullptr;
}

// Failures come back as bracketed text instead of a null, so a missing object makes the comparison
// fail with its name in the message rather than crash the test. The search for the text covers
// children too, which lets a button's name stand for its label.
std::string TextOf(Platform::GameObject& root, const std::string& name) {
    Platform::GameObject* found = FindInTree(root, name);
    if (found == nullptr) return "<no " + name + ">";
    auto* text = found->GetComponentInChildren<Platform::Text>();
    return text != nullptr ? text->text : "<no text in " + name + ">";
}

// The framework's UI as the scenes build it, with the word tables and the pointer driven frame
// by frame.
class MessagePopupTemplatesTest : public Testing::UITest {
protected:
    // The preferences and the remote config are installed before the scene is loaded, so
    // components that consult them while being built find them. The event system must exist before
    // the pointer is hooked to it, and the controller is fetched only once the framework has been
    // built.
    void SetUp() override {
        Platform::RunState::ResetAll();
        UITest::SetUp();
        store = Testing::InstallPrefsInEnglish();
        Platform::RemoteConfigService::Install(&remote);
        LoadTestScene([this](Platform::Scene& scene) {
            events = &scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
            scene.CreateGameObject("InputManager").AddComponent<Ondel::InputManager>();
            scene.CreateGameObject("Localization").AddComponent<LocalizationHandler>();
            BuildUIFramework(scene);
        });
        DrivePointerByFrames(*events);
        controller = UIController::Instance();
        ASSERT_NE(controller, nullptr);
    }
    // The base teardown runs first, while the services are still installed. Only then are the raw
    // pointers to the store and the fake config cleared, ahead of those members being destroyed
    // with the fixture. Run state is reset here as well as in SetUp, so nothing carries over to
    // the next test.
    void TearDown() override {
        UITest::TearDown();
        Platform::RemoteConfigService::Install(nullptr);
        Platform::PlayerPrefs::Install(nullptr);
        Platform::RunState::ResetAll();
    }

    // Null covers three cases: no root of that name, a root that is switched off, or one without a
    // T. Tests rely on this both ways, asserting non-null for an open popup and null for a closed
    // one.
    template <class T>
    T* Shown(const char* name) {
        GameObject* root = TheEngine().Scenes().ActiveScene()->FindRoot(name);
        if (root == nullptr || !root->ActiveSelf()) return nullptr;
        return root->GetComponent<T>();
    }

    void Tap(Vector2 at) {
        QueueFrame(Down(at));
        QueueFrame(Up(at));
        // Two frames play the queued press and release; the third leaves room for the reaction.
        Step(3);
    }

    std::unique_ptr<Platform::PreferenceStore> store;
    Testing::FakeDeviceServices device;
    Testing::FakeRemoteConfig remote;
    Platform::EventSystem* events = nullptr;
    UIController* controller = nullptr;
};

// One popup and the translation keys of its words. The root name must match the scene object
// exactly, because it is what Shown searches for.
struct TextCase {
    const char* root;
    std::function<void(UIController&)> show;
    const char* titleKey;
    const char* messageKey;
    /// The call to action at the bottom and its key; none when empty.
    const char* button;
    const char* buttonKey;
};

// Built on the first call and shared afterwards. The lambdas capture nothing and get the
// controller as an argument, so no row holds on to a fixture, which GoogleTest creates anew for
// each test.
const std::vector<TextCase>& TextCases() {
    static const std::vector<TextCase> cases = {
        {"RateUsPopup", [](UIController& c) { c.ShowRateUsPopup(); }, "rate_us_title",
         "rate_us_message", "btnSubmitReview", "button_submit"},
        {"NewUpdate", [](UIController& c) { c.ShowUpdatePopup(); }, "update_title",
         "update_message", "btnUpdate", "button_update"},
        {"QuitGamePopup", [](UIController& c) { c.QuitGamePopup(); }, "quit_title", "quit_message",
         "btnQuit", "button_quit"},
        {"SupportPopup", [](UIController& c) { c.ShowSupportPopup(); }, "support_1",
         "txt_support_msg", "", ""},
        {"NoInternetPopup", [](UIController& c) { c.ShowNoInternetPopup(); }, "no_internet_1",
         "no_internet_2", "", ""},
    };
    return cases;
}

// Five popups in two languages make ten rounds. The language is switched before the popup opens,
// so each one has to pick up the current language when shown. The trace names the popup and the
// language in any failure.
TEST_F(MessagePopupTemplatesTest, EveryPopupShowsItsWordsInTheCurrentLanguage) {
    for (LanguageType language : {LanguageType::English, LanguageType::German}) {
        LocalizationHandler::ChangeLanguage(language);
        for (const TextCase& c : TextCases()) {
            SCOPED_TRACE(
                std::string(c.root) + " " +
                LocalizationHandler::GetTranslationForLanguage("settings_language", language));
            c.show(*controller);
            Step(kShownFrames);
            auto* popup = Shown<Ondel::PopupBaseClass>(c.root);
            ASSERT_NE(popup, nullptr);
            GameObject& panel = popup->content->gameObject();
            auto words = [language](const char* key) {
                return LocalizationHandler::GetTranslationForLanguage(key, language);
            };
            EXPECT_EQ(TextOf(panel, "txtTitle"), words(c.titleKey));
            EXPECT_EQ(TextOf(panel, "txtMessage"), words(c.messageKey));
            if (*c.button != '\0') {
                EXPECT_EQ(TextOf(panel, c.button), words(c.buttonKey));
            }
            GameObject* close = FindInTree(panel, "buttonClose");
            ASSERT_NE(close, nullptr);
            EXPECT_TRUE(close->ActiveInHierarchy());
            // The next language opens a popup under the same root name. Removing this one and
            // running a frame keeps the later lookup from finding the old popup with the old
            // words.
            Platform::Destroy(popup->gameObject());
            Step();
        }
    }
}

TEST_F(MessagePopupTemplatesTest, TheSupportPopupGivesTheConfiguredAddress) {
    // No frame is stepped before the check: the popup must be active and its address filled in by
    // the time the call returns.
    controller->ShowSupportPopup();
    auto* popup = Shown<Ondel::SupportPopup>("SupportPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->content->gameObject(), "txtAddress"),
              Ondel::Constants::MailIds().Support);
}

TEST_F(MessagePopupTemplatesTest, AForcedUpdateHasNoCloseAndSaysTheVersionIsNoLongerSupported) {
    // The running version, 1.4, lies below the forced version of 1.5, which is what makes the
    // update compulsory. Both values have to be in place before the popup is asked for.
    device.versionName = "1.4";
    remote.values["update_popup"] = R"({"updateVersion":1.5,"forceUpdateVersion":1.5})";
    controller->ShowUpdatePopup();
    Step(kShownFrames);
    auto* popup = Shown<Ondel::NewUpdate>("NewUpdate");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->buttonClose->gameObject().ActiveInHierarchy());
    EXPECT_EQ(TextOf(popup->content->gameObject(), "txtMessage"),
              LocalizationHandler::GetLocalizedString("update_forced_message"));

    // The stored flag is checked right after the tap's three frames, the opened URL only 30 frames
    // later. Comparing the whole list also rules out a second URL or a repeated one.
    Tap(CenterOf(popup->btnUpdate->gameObject()));
    EXPECT_EQ(Ondel::Prefs::RateUsValidation(), "1");
    Step(30);
    EXPECT_EQ(device.openedUrls,
              std::vector<std::string>{Ondel::Constants::WebUrl().CurrentAppURLOnCurrentStore});
}

TEST_F(MessagePopupTemplatesTest, StarsPickedByTapAndDragRateTheShownPopup) {
    controller->ShowRateUsPopup();
    Step(kShownFrames);
    auto* popup = Shown<Ondel::RateUsPopup>("RateUsPopup");
    ASSERT_NE(popup, nullptr);
    Ondel::SelectRatingStars* stars = popup->ratingStars.Get();
    ASSERT_NE(stars, nullptr);
    ASSERT_EQ(stars->allStars.size(), 10u) << "five stars in halves";
    // If both sprites were the same, the comparisons below could not tell a filled star from an
    // empty one.
    EXPECT_NE(stars->rateStar, stars->emptyStar);
    for (const auto& star : stars->allStars) EXPECT_EQ(star->sprite, stars->emptyStar);

    // Gives the centre of one half-star image. The images are numbered from 0, so the rating at an
    // index is (index + 1) / 2: image 3 gives 2.0 and image 8 gives 4.5.
    auto area = [&](int index) {
        GameObject* found =
            FindInTree(popup->content->gameObject(), "img-star-" + std::to_string(index));
        EXPECT_NE(found, nullptr) << index;
        return found != nullptr ? CenterOf(*found) : Vector2{};
    };
    Tap(area(3));
    EXPECT_FLOAT_EQ(popup->currentRating, 2.0f) << "the fourth image is the second whole star";
    EXPECT_EQ(stars->allStars[3]->sprite, stars->rateStar);
    EXPECT_EQ(stars->allStars[4]->sprite, stars->emptyStar);

    // A drag from the first image across the fifth to the ninth, released there. It must replace
    // the 2.0 set by the tap, and the tenth image has to stay empty.
    QueueFrame(Down(area(0)));
    QueueFrame(Held(area(4)));
    QueueFrame(Held(area(8)));
    QueueFrame(Up(area(8)));
    Step(5);
    EXPECT_FLOAT_EQ(popup->currentRating, 4.5f);
    EXPECT_EQ(stars->allStars[8]->sprite, stars->rateStar);
    EXPECT_EQ(stars->allStars[9]->sprite, stars->emptyStar);
}

// Submitting stores the rated flag within the tap's frames; closing is given 120 more. After that,
// a further request must leave no active popup, which is checked once some frames have passed so
// that a late opening would be noticed.
TEST_F(MessagePopupTemplatesTest, OnceSubmittedTheRatingPromptNeverOpensAgain) {
    controller->ShowRateUsPopup();
    Step(kShownFrames);
    auto* popup = Shown<Ondel::RateUsPopup>("RateUsPopup");
    ASSERT_NE(popup, nullptr);
    Tap(CenterOf(popup->btnSubmitReview->gameObject()));
    EXPECT_TRUE(Ondel::Prefs::IsRateUsRated());
    Step(120);
    EXPECT_EQ(Shown<Ondel::RateUsPopup>("RateUsPopup"), nullptr) << "closed";
    EXPECT_EQ(device.openedUrls, std::vector<std::string>{Ondel::Constants::WebUrl().RateUs});

    controller->ShowRateUsPopup();
    Step(kTapGapFrames);
    EXPECT_EQ(Shown<Ondel::RateUsPopup>("RateUsPopup"), nullptr);
}

TEST_F(MessagePopupTemplatesTest, ThePlayerQuitsFromTheQuitPopup) {
    controller->QuitGamePopup();
    Step(kShownFrames);
    auto* popup = Shown<Ondel::QuitGamePopup>("QuitGamePopup");
    ASSERT_NE(popup, nullptr);
    // Shows that the quit request does not already stand, so the check after the tap can only be
    // met by something the tap set off.
    ASSERT_FALSE(Platform::Application::IsQuitRequested());
    Tap(CenterOf(popup->btnQuit->gameObject()));
    EXPECT_TRUE(Platform::Application::IsQuitRequested());
}

}  // namespace
}  // namespace App
