/*
 * Drives the language selection popup as a player would: opened over a paused game, a row picked,
 * the choice confirmed. The fixture builds a small scene with the localization handler, the UI
 * framework, a loader panel and one label outside the popup, then opens the popup and waits until
 * its rows exist. That outside label, the stored language and the analytics log separate a
 * preview, which changes the popup alone, from a confirmed switch, which changes all three. Row
 * clicks go through Click, which waits after each, while the confirm button is invoked directly so
 * that its immediate effects can be checked.
 */
#include "app/scenes/language_popup_template.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/popup_templates.h"
#include "framework/app/loader_script.h"
#include "framework/base/ui_controller.h"
#include "framework/localization/language_select_popup.h"
#include "framework/localization/localization_handler.h"
#include "framework/localization/localized_text_script.h"
#include "framework/services/prefs.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/analytics_events.h"
#include "support/english_prefs.h"
#include "support/fake_device_services.h"
#include "support/ui_fixture.h"

namespace App {
namespace {

using Norvik::Localization::LanguageType;
using Norvik::Localization::LocalizationHandler;
using Ondel::LanguageButtonUI;
using Ondel::LanguageSelectPopup;

constexpr int kShowFrames = 60;    // the show animation and the row build after it
constexpr int kTapGapFrames = 30;  // past the tap debounce

class LanguagePopupTest : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Installed before the scene is built, so that the labels start in English, the language
        // the tests compare against. The fixture owns the returned store.
        store = Testing::InstallPrefsInEnglish();
        LoadTestScene([this](Platform::Scene& scene) {
            scene.CreateGameObject("Localization")
                .AddComponent<Norvik::Localization::LocalizationHandler>();
            BuildUIFramework(scene);
            Platform::GameObject& loaderObject = scene.CreateGameObject("Loader");
            auto& loader = loaderObject.AddComponent<Ondel::LoaderScript>();
            Platform::GameObject& panel = loaderObject.CreateChild("content");
            loader.content = panel;
            loader._text = panel.CreateChild("Text").AddComponent<Platform::Text>();
            // Starts hidden, so a visible panel later on can only mean that the confirm brought it
            // up.
            panel.SetActive(false);
            // A localized label outside the popup: its text must follow a real switch and must
            // stay as it is during a preview.
            elsewhere = &scene.CreateGameObject("SettingsLabel").AddComponent<Platform::Text>();
            Norvik::Localization::LocalizeLabel(*elsewhere, "settings_language");
        });
        // With scaled time at zero, an animation or delay that ran on it would never end, so the
        // popup has to open on unscaled time.
        Platform::Time::SetTimeScale(0.0f);  // opened from the paused game
        Ondel::UIController::Instance()->ShowLanguageSelectionPopup();
        Platform::GameObject* root =
            TheEngine().Scenes().ActiveScene()->FindRoot("LanguageSelectPopup");
        ASSERT_NE(root, nullptr);
        popup = root->GetComponent<LanguageSelectPopup>();
        ASSERT_NE(popup, nullptr);
        Step(kShowFrames);
    }
    void TearDown() override {
        UITest::TearDown();
        // The fixture destroys its store after TearDown, so the global PlayerPrefs must let go of
        // it here.
        Platform::PlayerPrefs::Install(nullptr);
    }

    // Reads the list's children in sibling order. A child without a LanguageButtonUI yields a null
    // entry, which the first test checks for and Row does not.
    std::vector<LanguageButtonUI*> Rows() const {
        std::vector<LanguageButtonUI*> rows;
        Platform::Transform& list = popup->languageListParent->transform();
        for (size_t index = 0; index < list.ChildCount(); ++index) {
            rows.push_back(list.GetChild(index).gameObject().GetComponent<LanguageButtonUI>());
        }
        return rows;
    }
    // If no row matches, the failure is recorded and the first row returned, because a reference
    // needs some object. The list must therefore not be empty.
    LanguageButtonUI& Row(LanguageType language) const {
        for (LanguageButtonUI* row : Rows()) {
            if (row->languageData.languageType == language) return *row;
        }
        ADD_FAILURE() << "no row of " << Norvik::Localization::LanguageName(language);
        return *Rows().front();
    }
    // Needs both the icon and the colour, so a row with only one of them counts as unmarked.
    static bool Marked(const LanguageButtonUI& row) {
        return row.selectedIcon->ActiveSelf() && row.btnImage->color == row.selectedBtnColor;
    }
    // Raises the button's event without a pointer, then waits out the debounce so that the next
    // click is not swallowed.
    void Click(Platform::Button& button) {
        button.onClick.Invoke();
        Step(kTapGapFrames);
    }
    std::string Title() const {
        Platform::GameObject* title = popup->content->gameObject().FindChild("txtTitle");
        return title->GetComponent<Platform::Text>()->text;
    }
    // Relies on the confirm button's text being the last entry of txtElements.
    std::string ConfirmLabel() const { return popup->txtElements.back()->_text->text; }
    bool LoaderShows() const { return Ondel::LoaderScript::Instance()->content->ActiveSelf(); }

    std::unique_ptr<Platform::PreferenceStore> store;
    Testing::FakeDeviceServices device;
    Testing::AnalyticsEventLog analytics;
    Platform::Text* elsewhere = nullptr;
    LanguageSelectPopup* popup = nullptr;
};

TEST_F(LanguagePopupTest, BuildsOneRowPerLanguageNamedInItselfWithTheCurrentOneMarked) {
    // Listed in the order the rows must have, with English first, which is why index 0 is the
    // marked row below. Each language is named in itself, so this list does not depend on the
    // active one.
    const std::vector<std::string> expected = {"English",  "Русский", "Português", "Deutsch",
                                               "Italiano", "Español", "Français"};
    std::vector<LanguageButtonUI*> rows = Rows();
    ASSERT_EQ(rows.size(), expected.size());
    ASSERT_EQ(popup->languageButtons.size(), expected.size());
    for (size_t index = 0; index < rows.size(); ++index) {
        SCOPED_TRACE(expected[index]);
        ASSERT_NE(rows[index], nullptr);
        EXPECT_EQ(popup->languageButtons[index].Get(), rows[index]);
        EXPECT_EQ(rows[index]->txtLabel->text, expected[index]);
        EXPECT_EQ(Marked(*rows[index]), index == 0) << "English is the current language";
        if (index != 0) {
            // Marked is already false when just one sign is gone, so the plain colour is checked
            // separately.
            EXPECT_EQ(rows[index]->btnImage->color, rows[index]->nonSelectedBtnColor);
        }
    }
    EXPECT_EQ(Title(), "Language");
    EXPECT_EQ(ConfirmLabel(), "CONFIRM");

    // Shown again, the rows are reused, not added to.
    popup->gameObject().SetActive(false);
    Step();
    popup->ShowPopup();
    Step(kShowFrames);
    // Counts the child objects and the popup's own list, as either could grow without the other.
    EXPECT_EQ(Rows().size(), expected.size());
    EXPECT_EQ(popup->languageButtons.size(), expected.size());
}

TEST_F(LanguagePopupTest, ARowClickMovesTheMarkAndPreviewsTheLanguageWithoutSwitching) {
    Click(*Row(LanguageType::German).button);
    EXPECT_EQ(popup->selectedLanguage, LanguageType::German);
    EXPECT_TRUE(Marked(Row(LanguageType::German)));
    EXPECT_FALSE(Marked(Row(LanguageType::English)));
    EXPECT_EQ(Title(), LocalizationHandler::GetTranslationForLanguage("language_title",
                                                                      LanguageType::German));
    // Rules out a German title equal to the English one, with which the comparison above would
    // prove nothing.
    EXPECT_NE(Title(), "Language");
    EXPECT_EQ(ConfirmLabel(), LocalizationHandler::GetTranslationForLanguage("button_confirm",
                                                                             LanguageType::German));

    // From here on, the state outside the popup must be untouched: active language, outside label,
    // stored choice and both spellings of the analytics event.
    EXPECT_EQ(LocalizationHandler::GetLanguageType(), LanguageType::English);
    EXPECT_EQ(elsewhere->text, "Language");
    EXPECT_EQ(Ondel::Prefs::GameLanguage(), "English");
    EXPECT_TRUE(analytics.Lines("LANGUAGE").empty());
    EXPECT_TRUE(analytics.Lines("language").empty());
    EXPECT_TRUE(popup->gameObject().ActiveSelf());
}

TEST_F(LanguagePopupTest, ConfirmingTheActiveLanguageOnlyCloses) {
    // Moves away and back, so what decides is the final choice against the active language, not
    // whether a row was clicked.
    Click(*Row(LanguageType::French).button);
    Click(*Row(LanguageType::English).button);
    popup->buttonConfirm->onClick.Invoke();
    // Hiding has two stages: after 45 steps the content has shrunk to zero while the popup object
    // is still active, and after 105 the object is inactive too.
    Step(45);
    EXPECT_FLOAT_EQ(popup->content->transform().LocalScale().x, 0.0f) << "the hide animation";
    EXPECT_TRUE(popup->gameObject().ActiveSelf());
    EXPECT_FALSE(LoaderShows());
    Step(60);
    EXPECT_FALSE(popup->gameObject().ActiveSelf());
    EXPECT_EQ(LocalizationHandler::GetLanguageType(), LanguageType::English);
    EXPECT_TRUE(analytics.Lines("LANGUAGE").empty());
    EXPECT_TRUE(analytics.Lines("language").empty());
}

TEST_F(LanguagePopupTest, ConfirmingAnotherLanguageSwitchesStoresReportsAndHidesAtOnce) {
    // Cleared first, so the true value checked further down can come only from the confirm.
    Ondel::Prefs::SetHasLanguageSelected(false);
    Click(*Row(LanguageType::Portuguese).button);
    // No step follows until the loader's text has been checked, so the switch, the stored choice,
    // the events and the loader must all be done within this call.
    popup->buttonConfirm->onClick.Invoke();

    EXPECT_FALSE(popup->gameObject().ActiveSelf()) << "no hide animation";
    EXPECT_EQ(LocalizationHandler::GetLanguageType(), LanguageType::Portuguese);
    EXPECT_EQ(elsewhere->text, LocalizationHandler::GetTranslationForLanguage(
                                   "settings_language", LanguageType::Portuguese));
    EXPECT_NE(elsewhere->text, "Language");
    EXPECT_TRUE(Ondel::Prefs::HasLanguageSelected());
    EXPECT_EQ(Ondel::Prefs::GameLanguage(), "Portuguese");

    std::vector<Testing::AnalyticsEvent> sent = analytics.Events();
    std::vector<std::string> names;
    for (const auto& event : sent) {
        // Other events are ignored, but these two must come in order, upper case first.
        if (event.name == "LANGUAGE_SELECT" || event.name == "language_select") {
            names.push_back(event.Line());
        }
    }
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "LANGUAGE_SELECT LANGUAGE_NAME=Portuguese");
    // Finding the text at position 0 makes this a prefix test, which leaves the level number open.
    EXPECT_EQ(names[1].rfind("language_select language_name=Portuguese level_num=", 0), 0u)
        << names[1];

    ASSERT_TRUE(LoaderShows());
    EXPECT_EQ(
        Ondel::LoaderScript::Instance()->_text->text,
        LocalizationHandler::GetTranslationForLanguage("loading_splash", LanguageType::Portuguese));
    // The loader must still show after 90 steps and be gone after 110, which brackets the delay
    // without tying the test to one exact step.
    Step(90);
    EXPECT_TRUE(LoaderShows());
    Step(20);
    EXPECT_FALSE(LoaderShows()) << "hidden 1 s after the confirm";
}

}  // namespace
}  // namespace App
