/*
 * Drives the consent popup and the prompt shown before it as a player would, by invoking button
 * clicks and stepping frames. The fixture builds a scene with the event system, the input manager
 * and a popup whose buttons are wired by hand, over in-memory preferences and a fake device. The
 * tests then compare the popup's state, the stored preferences, the opened pages and the analytics
 * lines.
 */
#include "framework/screens/consent_settings_popup.h"

#include <gtest/gtest.h>

#include "framework/app/input_manager.h"
#include "framework/base/constants.h"
#include "framework/base/popup_test_kit.h"
#include "framework/services/prefs.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/core/run_state.h"
#include "support/analytics_events.h"
#include "support/engine_fixture.h"
#include "support/fake_device_services.h"

namespace {

using Ondel::ConsentSettingsPopup;
using Ondel::InputManager;
using Ondel::Prefs;

class ConsentSettingsPopupTest : public Testing::EngineTest {
protected:
    // The log collects events in the order they are sent, which lets a test compare the whole
    // sequence at once.
    Testing::AnalyticsEventLog analytics;

    void SetUp() override {
        // A boot starts with touch on, whatever an earlier case left.
        Platform::RunState::ResetAll();
        EngineTest::SetUp();
        LoadTestScene([this](Platform::Scene& scene) {
            scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
            scene.CreateGameObject("InputManager").AddComponent<InputManager>();
            Platform::GameObject& root = scene.CreateGameObject("ConsentSettingsPopup");
            Testing::BuildTestPopup<ConsentSettingsPopup>(root);
            // The scene's root object owns the popup, so this raw pointer is good only while the
            // test scene is loaded.
            popup = root.GetComponent<ConsentSettingsPopup>();
            auto button = [&root](const char* name) {
                return &root.CreateChild(name).AddComponent<Platform::Button>();
            };
            popup->btnPrivacyPolicy = button("btnPrivacyPolicy");
            popup->btnTermNSerives = button("btnTermNSerives");
            popup->btnIAgree = button("btnIAgree");
        });
        Step();
    }

    // A tap after the last one's debounce has closed.
    void Tap(const Platform::Handle<Platform::Button>& button) {
        // The wait comes before the click, so the effects of a tap can be checked at once, with no
        // frame run in between.
        Step(30);
        button->onClick.Invoke();
    }

    Testing::MemoryPrefs prefs;
    Testing::FakeDeviceServices device;
    ConsentSettingsPopup* popup = nullptr;
};

TEST_F(ConsentSettingsPopupTest, ReadingThePagesMarksTheStateAndAgreeingSettlesTheQuestion) {
    // The preference is already set before any tap, so creating the popup is enough to mark
    // consent as required.
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(Prefs::ConsentRequiredKey), 1) << "set when created";
    ASSERT_FALSE(Prefs::IsATTDetermined());

    Tap(popup->btnPrivacyPolicy);
    EXPECT_EQ(popup->consent_agree_state, "after_privacy");
    Tap(popup->btnTermNSerives);
    EXPECT_EQ(popup->consent_agree_state, "after_terms");
    // The order matters: the privacy page was tapped first, so its address must be the first one
    // opened.
    const std::vector<std::string> pages = {Ondel::Constants::WebUrl().PrivacyPolicy,
                                            Ondel::Constants::WebUrl().TermsOfServices};
    EXPECT_EQ(device.openedUrls, pages);
    EXPECT_FALSE(Prefs::IsATTDetermined()) << "reading does not agree";

    Tap(popup->btnIAgree);
    EXPECT_TRUE(Prefs::IsConsentAllowed());
    EXPECT_TRUE(Prefs::IsConsentVerified());
    EXPECT_TRUE(Prefs::IsATTDetermined());
    EXPECT_GT(Prefs::AdsLastDisplayedInterstitial(), 0) << "the interstitial clock starts now";
    EXPECT_FALSE(popup->content->gameObject().ActiveSelf());

    // The agree event carries the state left by the last page read. Terms came after privacy, so
    // it reports after_terms.
    const std::vector<std::string> sent = {"privacy_policy_clicked", "terms_of_service_clicked",
                                           "consent_agree_clicked consent_agree_state=after_terms"};
    EXPECT_EQ(analytics.Lines(), sent);
}

TEST_F(ConsentSettingsPopupTest, ADoubleTapOnAgreeIsHandledOnce) {
    Tap(popup->btnIAgree);
    // The click is invoked directly because Tap would first let 30 frames pass and so step out of
    // the debounce this case is about.
    popup->btnIAgree->onClick.Invoke();
    EXPECT_EQ(analytics.Named("consent_agree_clicked").size(), 1u);
}

TEST_F(ConsentSettingsPopupTest, ThePrePromptsNextSettlesTheQuestionAndHoldsTouchOffForFiveSeconds) {
    auto& prompt = Platform::Instantiate<Ondel::PreATTPopup>(
        Platform::Template(Testing::BuildTestPopup<Ondel::PreATTPopup>), nullptr, "PreATTPopup");
    // The template leaves the Next button out, so it is attached here, before the first frame runs
    // for the prompt.
    prompt.btnNext = prompt.gameObject().CreateChild("btnNext").AddComponent<Platform::Button>();
    Step(30);
    prompt.btnNext->onClick.Invoke();
    EXPECT_TRUE(Prefs::IsATTDetermined());
    // The prompt is hidden by shrinking its content to zero, so the check reads the scale and not
    // the active flag.
    EXPECT_EQ(prompt.content->transform().LocalScale().x, 0.0f);
    Step(400);
    EXPECT_FALSE(InputManager::isTouchAvailable) << "4 s after Next";
    // A frame is 10 ms: 400 frames make 4 s, and these 150 bring the total to 5.5 s, just past the
    // five-second hold.
    Step(150);
    EXPECT_TRUE(InputManager::isTouchAvailable);
}

}  // namespace
