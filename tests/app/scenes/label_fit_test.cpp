/*
 * Checks the texts of the running game: that localized labels fit their rectangles in every
 * language, that a language switch reaches shown and hidden labels, and that a typed name is not
 * read as markup. The fixture starts the app with stored progress and waits for the main menu, so
 * each test begins on built screens. Popups are not open then, so the fit test first builds one
 * object from each template, then gathers the label scripts of the active and the persistent scene
 * and measures them language by language. The popup container is walked by counting its fields at
 * compile time, which brings a newly added template into the test without a list to maintain.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "app/presentation.h"
#include "app/scenes/home_screen_builder.h"
#include "app/scenes/menu_builder.h"
#include "app/scenes/popup_templates.h"
#include "framework/base/template_container.h"
#include "framework/base/ui_controller.h"
#include "framework/localization/localization_handler.h"
#include "framework/localization/localized_text_script.h"
#include "game/core/locator.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "game/screens/bottom_panel.h"
#include "game/screens/bud_tab_button.h"
#include "game/screens/leaderboard_display.h"
#include "game/screens/profile_popup.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/input/scripted/scripted_input_source.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/game_app_fixture.h"

namespace {

using Brolt::PlayerPrefManager;
using Norvik::Localization::LanguageName;
using Norvik::Localization::LanguageType;
using Norvik::Localization::LocalizationHandler;
using Norvik::Localization::LocalizedTextScript;

// An upper bound, not a fixed wait: SetUp goes on once the menu is up and fails if 400 frames pass
// without it.
constexpr int64_t kMenuFrameLimit = 400;
// Pixels per UI unit: the game's default 540 x 960 window, and a 1080 x 1920 phone. Texts are
// rasterized at the pixel size they cover, so a fit at one scale is not a fit at every scale.
constexpr float kScales[] = {0.5f, 1.0f};

// ----- Every template of the popup container, however many it holds ----------------------------

// Stands in for any field while counting the container's fields.
struct AnyPopupTemplate {
    // T is deduced from the field being initialized, so one object can fill any PopupTemplate
    // field. A field of another type finds no conversion, and the count would end before it.
    template <class T>
    operator Ondel::PopupTemplate<T>() const;  // only named in unevaluated requires-expressions
};

// Counts by trial: each step asks whether the aggregate accepts one more initializer and recurses
// if so. Too many initializers make the expression invalid, which the requires turns into false
// instead of a compile error. With 16 fields, the attempts with 1 to 16 initializers pass, the
// 17th fails and the pack holds 16.
template <class Aggregate, class... Fields>
constexpr size_t FieldCount() {
    if constexpr (requires { Aggregate{Fields{}..., AnyPopupTemplate{}}; }) {
        return FieldCount<Aggregate, Fields..., AnyPopupTemplate>();
    } else {
        return sizeof...(Fields);
    }
}

// Calls `visit(build)` with each template's build function, in field order.
// A template on the container, so that only the binding of its own size is compiled.
template <class Container, class Visit>
void ForEachTemplate(const Container& c, Visit&& visit) {
    constexpr size_t kCount = FieldCount<Container>();
    // The bounds mirror the branches below. The last branch has no condition of its own and relies
    // on the upper bound to mean exactly 20, so a container of 21 needs a new branch as well as a
    // wider bound.
    static_assert(kCount >= 15 && kCount <= 20,
                  "the popup container changed size: give the test's binding its fields");
    // The fold over the comma operator runs left to right, which is what keeps the visits in field
    // order.
    const auto each = [&](const auto&... field) { (visit(field.build), ...); };
    if constexpr (kCount == 15) {
        // A structured binding must name exactly as many elements as the aggregate has, hence one
        // branch per size. The letter c is skipped because it already names the container on the
        // right.
        const auto& [a, b, d, e, f, g, h, i, j, k, l, m, n, o, p] = c;
        each(a, b, d, e, f, g, h, i, j, k, l, m, n, o, p);
    } else if constexpr (kCount == 16) {
        const auto& [a, b, d, e, f, g, h, i, j, k, l, m, n, o, p, q] = c;
        each(a, b, d, e, f, g, h, i, j, k, l, m, n, o, p, q);
    } else if constexpr (kCount == 17) {
        const auto& [a, b, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r] = c;
        each(a, b, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r);
    } else if constexpr (kCount == 18) {
        const auto& [a, b, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s] = c;
        each(a, b, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s);
    } else if constexpr (kCount == 19) {
        const auto& [a, b, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t] = c;
        each(a, b, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t);
    } else {
        const auto& [a, b, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u] = c;
        each(a, b, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u);
    }
}

// ----- Walking the built objects ---------------------------------------------------------------

std::string PathOf(const Platform::GameObject& object) {
    // Puts each parent's name in front until the root is reached, so a Label under Play under
    // Canvas gives "Canvas/Play/Label". The tests use it in failure messages, where the object's
    // name alone would not tell similar labels apart.
    std::string path = object.Name();
    for (const Platform::GameObject* up = object.Parent(); up != nullptr; up = up->Parent()) {
        path = up->Name() + "/" + path;
    }
    return path;
}

// Passing true includes inactive objects; without it, labels on closed panels would be missed.
// Results are appended to what the vector already holds, so that several scenes can be gathered
// into one list.
void CollectLabels(const Platform::Scene& scene, std::vector<LocalizedTextScript*>& labels) {
    for (size_t index = 0; index < scene.RootCount(); ++index) {
        for (LocalizedTextScript* label :
             scene.Root(index).GetComponentsInChildren<LocalizedTextScript>(true)) {
            labels.push_back(label);
        }
    }
}

// Searches depth first, starting with the object itself, and returns the first match or null. If
// two objects share a name, the one in the earlier branch wins. Inactive objects are found too, as
// nothing here looks at their state.
Platform::GameObject* FindNamed(Platform::GameObject& object, const std::string& name) {
    if (object.Name() == name) return &object;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (Platform::GameObject* found = FindNamed(object.Child(i), name)) return found;
    }
    return nullptr;
}

// Looks in the active scene only, not in the persistent one. Null stands for no active scene as
// well as for no match, so callers assert the result before they use it.
Platform::GameObject* FindInScene(const std::string& name) {
    const Platform::Scene* scene = Platform::Engine::Current().Scenes().ActiveScene();
    if (scene == nullptr) return nullptr;
    for (size_t index = 0; index < scene->RootCount(); ++index) {
        if (Platform::GameObject* found = FindNamed(scene->Root(index), name)) return found;
    }
    return nullptr;
}

class LabelLanguageTest : public Testing::GameAppTest {
protected:
    // Filled in the constructor so that the values are in place before GameAppTest::SetUp runs.
    LabelLanguageTest() {
        setup.storedInts = {{PlayerPrefManager::STORY_SHOWN, 1},
                            {PlayerPrefManager::TUTORIAL_SHOWN, 1},
                            {PlayerPrefManager::CURRENT_LEVEL, 3}};
    }

    void SetUp() override {
        GameAppTest::SetUp();
        ASSERT_TRUE(RunUntil([] { return Brolt::StateManager::IsOnMainMenu(); }, kMenuFrameLimit));
        StepFrames(5);
    }

    // Builds every framework popup the container holds, and the consent popup, as the UI
    // controller opens them, so their labels are walked with the screens'.
    void BuildEveryPopup() {
        Ondel::UIController* controller = Ondel::UIController::Instance();
        ASSERT_NE(controller, nullptr);
        // The number goes into the object's name, so a failing label's path tells its template:
        // "PopupTemplate3" is the fourth field of the container.
        int index = 0;
        ForEachTemplate(controller->templatesContainer, [&](const Platform::Template& build) {
            ASSERT_TRUE(static_cast<bool>(build)) << "popup template " << index << " is empty";
            Platform::Instantiate(build, nullptr, "PopupTemplate" + std::to_string(index++));
        });
        // This template is not a field of the container, so the walk above does not reach it.
        Platform::Instantiate(App::ConsentPopupTemplate().build, nullptr, "ConsentPopupTemplate");
        StepFrames(2);
    }

    // The pointers stay valid only as long as the built objects live, so the list has to be
    // gathered after the popups are built and again after any rebuild.
    static std::vector<LocalizedTextScript*> AllLabels() {
        std::vector<LocalizedTextScript*> labels;
        Platform::SceneManager& scenes = Platform::Engine::Current().Scenes();
        if (const Platform::Scene* active = scenes.ActiveScene()) CollectLabels(*active, labels);
        CollectLabels(scenes.PersistentScene(), labels);
        return labels;
    }
};

// ----- Every label fits in every language --------------------------------------------------

TEST_F(LabelLanguageTest, EveryLocalizedLabelShowsItsTextAndFitsInEveryLanguage) {
    BuildEveryPopup();
    // Gathered once and reused for every language, since a switch changes the labels' texts and
    // not the labels themselves.
    const std::vector<LocalizedTextScript*> labels = AllLabels();
    // The home screen alone holds dozens; a walk that finds none walked nothing.
    ASSERT_GT(labels.size(), 50u);
    // Measures with the running app's own rasterizer, so the widths come from the same source as
    // the drawn text.
    Platform::TextRasterizer& rasterizer = app->GetPresentation()->Render().Text();

    for (LanguageType language : Norvik::Localization::kAllLanguages) {
        LocalizationHandler::ChangeLanguage(language);
        // Confirms that the switch took effect, since every failure message below names this
        // language.
        ASSERT_EQ(LocalizationHandler::GetLanguageType(), language);
        for (LocalizedTextScript* script : labels) {
            // A hidden label is refreshed when shown; show it what it would then say.
            script->RefreshText();
            Platform::Text* label = script->_text.Get();
            const std::string& key = script->wordData.id;
            const std::string path = PathOf(script->gameObject());
            ASSERT_NE(label, nullptr) << path << " has a label script without a label";
            if (key.empty()) continue;  // keeps its builder's text, which the code sets
            // A lookup that returns the key itself counts as a missing translation.
            EXPECT_NE(LocalizationHandler::GetTranslationForLanguage(key, language), key)
                << LanguageName(language) << ": " << path << " shows the bare key \"" << key
                << "\"";
            const Platform::RectTransform* rect = Platform::RectTransform::Of(label->gameObject());
            ASSERT_NE(rect, nullptr) << path;
            // The area is in UI units and the scale turns it into pixels: a rect 200 units wide
            // covers 100 pixels at 0.5 and 200 at 1.0.
            const Platform::Rect area = rect->GetRect();
            for (float scale : kScales) {
                const Platform::Text::Fit fit =
                    label->MeasureFit(rasterizer, {area.width, area.height}, scale);
                if (fit.fits) continue;
                // What one line would take, for whoever shortens the text or widens the rect.
                const bool wraps = label->wrapping;
                // Wrapping is turned off just for this extra measurement and put back right after
                // it. The same label is measured again at the next scale and in the next language,
                // where a changed flag would alter the result.
                label->wrapping = false;
                const float oneLine =
                    label->MeasureFit(rasterizer, {area.width, area.height}, scale).widestLine;
                label->wrapping = wraps;
                // Does not stop the test, so a single run lists each misfit with its language and
                // scale.
                ADD_FAILURE() << LanguageName(language) << ": \"" << key << "\" at " << path
                              << " shows \"" << label->text << "\" (" << label->fontSize
                              << " units) in " << area.width << " x " << area.height << " at "
                              << scale << " px/unit: " << fit.lineCount << " line(s), "
                              << fit.widestLine << " wide, " << fit.height << " high"
                              << (fit.isWordCut ? ", a word cut between letters" : "")
                              << "; one line is " << oneLine << " wide";
            }
        }
    }
}

// ----- Switching at run time ---------------------------------------------------------------

TEST_F(LabelLanguageTest, SwitchingTheLanguageRetitlesTheBuiltScreens) {
    // The play label is visible during the switches and the mystery title is not. Together they
    // cover both ways a label gets its new text: at the switch itself, and when its panel is
    // activated.
    Platform::GameObject* play = FindInScene(App::MenuScreens::kPlayButton);
    ASSERT_NE(play, nullptr);
    Platform::GameObject* playLabel = play->FindChild("Label");
    ASSERT_NE(playLabel, nullptr);
    Platform::Text* playText = playLabel->GetComponent<Platform::Text>();
    ASSERT_NE(playText, nullptr);
    ASSERT_TRUE(playLabel->ActiveInHierarchy());

    // A panel hidden during the switch catches up when it is shown.
    Platform::GameObject* mystery = FindInScene(App::HomeScreenNames::kMysteryPanel);
    ASSERT_NE(mystery, nullptr);
    ASSERT_FALSE(mystery->ActiveInHierarchy());
    Platform::Text* mysteryTitle = mystery->FindChild("Title")->GetComponent<Platform::Text>();
    ASSERT_NE(mysteryTitle, nullptr);

    EXPECT_EQ(playText->text,
              LocalizationHandler::GetTranslationForLanguage("button_play", LanguageType::English));
    // The test starts in English and comes back to it last, so each entry is a real change from
    // the language before it.
    for (LanguageType language : {LanguageType::German, LanguageType::Russian, LanguageType::French,
                                  LanguageType::English}) {
        SCOPED_TRACE(std::string(LanguageName(language)));
        LocalizationHandler::ChangeLanguage(language);
        const std::string expected =
            LocalizationHandler::GetTranslationForLanguage("button_play", language);
        // Refreshed before the switch returns, without a frame in between.
        EXPECT_EQ(playText->text, expected);
        StepFrames(2);
        EXPECT_EQ(playText->text, expected) << "something put the old text back";

        // The title is read right after activation with no frame in between, so the refresh must
        // happen inside SetActive. The panel is then hidden again, so that the next switch finds
        // it inactive too.
        mystery->SetActive(true);
        EXPECT_EQ(mysteryTitle->text,
                  LocalizationHandler::GetTranslationForLanguage("tab_mystery", language));
        mystery->SetActive(false);
    }
    // The tables really differ, or the checks above prove nothing.
    EXPECT_NE(LocalizationHandler::GetTranslationForLanguage("button_play", LanguageType::German),
              LocalizationHandler::GetTranslationForLanguage("button_play", LanguageType::English));
}

// ----- Typed names show as typed ----------------------------------------------------------

TEST_F(LabelLanguageTest, APlayersNameWithATagShowsTheTagAsLetters) {
    const std::string tagged = "<color=#FF0000>Red</color>";
    // Stored before the Ranking tab opens, so that the league shows this name.
    PlayerPrefManager::SetString(PlayerPrefManager::PLAYER_NAME, tagged);
    Brolt::BottomPanel& bar = *Brolt::Locator::mainMenuScreenHandler->GetBottomPanel();
    // Taps the middle of the button through the pointer, so the tab opens by the same route as a
    // player's touch.
    Pointer()->Tap(ScreenCentreOf(*Platform::RectTransform::Of(
        bar.TabButton(Brolt::BottomPanel::Tab::Ranking)->gameObject())));
    StepFrames(30);

    // The name labels of every league row, the pinned one included, and the profile's field.
    std::vector<Platform::Text*> nameLabels;
    const Platform::Scene& scene = *Platform::Engine::Current().Scenes().ActiveScene();
    bool isNameShown = false;
    for (size_t index = 0; index < scene.RootCount(); ++index) {
        for (Brolt::LeaderboardRow* row :
             scene.Root(index).GetComponentsInChildren<Brolt::LeaderboardRow>(true)) {
            // A row without a name label is passed over, while a profile without its input field
            // fails the test below.
            if (Platform::Text* name = row->nameText.Get()) {
                nameLabels.push_back(name);
                isNameShown = isNameShown || name->text == tagged;
            }
        }
        for (Brolt::ProfilePopup* profile :
             scene.Root(index).GetComponentsInChildren<Brolt::ProfilePopup>(true)) {
            Platform::InputField* field = profile->playerNameINputField.Get();
            ASSERT_NE(field, nullptr);
            nameLabels.push_back(field->textComponent.Get());
        }
    }
    EXPECT_TRUE(isNameShown) << "no league row shows the player's name";
    // Asks for at least three labels, so the loop below can't pass on a nearly empty list.
    ASSERT_GT(nameLabels.size(), 2u);
    for (Platform::Text* name : nameLabels) {
        ASSERT_NE(name, nullptr);
        // Comparing the text would not be enough, as the string keeps its tags either way. With
        // richText on, the tag would vanish from view and the word Red would be coloured.
        EXPECT_FALSE(name->richText) << PathOf(name->gameObject()) << " would colour a typed tag";
    }
}

}  // namespace
