#include "framework/localization/localization_handler.h"

#include <gtest/gtest.h>

#include "framework/base/game_bus.h"
#include "framework/localization/localized_font_asset.h"
#include "framework/localization/localized_image_script.h"
#include "framework/localization/localized_text_script.h"
#include "framework/localization/word_tables.h"
#include "framework/services/prefs.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/analytics_events.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"
#include "support/fake_device_services.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using namespace Norvik::Localization;
using Ondel::Prefs;

const WordTableText kTables[] = {
    {"English", "play,PLAY\nlevel_x,Level {0}\nscore,{0} of {1}\nonly_en,English only\n"},
    {"Portuguese", "play,JOGAR\nlevel_x,Nível {0}\nscore,{0} de {1}\n"},
    {"German", "play,SPIELEN\nlevel_x,Stufe {0}\nscore,{0} von {1}\n"},
    {"Russian", "play,ИГРАТЬ\nlevel_x,Уровень {0}\nscore,{0} из {1}\n"},
    {"Italian", "play,GIOCA\n"},
    {"Spanish", "play,JUGAR\n"},
    {"French", "play,JOUER\n"},
    {{}, {}}};

class LocalizationHandlerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        store = Platform::PreferenceStore::Open(dir.Path());
        Platform::PlayerPrefs::Install(store.get());
        scene = &LoadTestScene();
    }
    void TearDown() override {
        LocalizationHandler::SetRunLanguage("");
        EngineTest::TearDown();
        Platform::PlayerPrefs::Install(nullptr);
    }

    /// A handler on the fixture tables, created as the app creates it.
    LocalizationHandler& MakeHandler() {
        Platform::GameObject& object = scene->CreateGameObject("Localization");
        object.SetActive(false);
        auto& handler = object.AddComponent<LocalizationHandler>();
        WordTables::Load(*handler.collection, kTables);
        object.SetActive(true);
        return handler;
    }

    Platform::Text& MakeLabel(const std::string& name, Platform::GameObject* parent = nullptr) {
        Platform::GameObject& object =
            parent != nullptr ? parent->CreateChild(name) : scene->CreateGameObject(name);
        return object.AddComponent<Platform::Text>();
    }

    Testing::TempDir dir;
    std::unique_ptr<Platform::PreferenceStore> store;
    Testing::FakeDeviceServices device;
    Platform::Scene* scene = nullptr;
};

struct StartCase {
    const char* name;
    bool hasSelected;
    const char* stored;
    const char* systemLanguage;
    const char* runLanguage;
    LanguageType expected;
    const char* storedAfter;  // "kk_GameLanguage" afterwards
    int autoEvents;
};

class StartUpChoice : public LocalizationHandlerTest,
                      public testing::WithParamInterface<StartCase> {};

TEST_P(StartUpChoice, PicksTheLanguageAndStoresAnAutomaticChoice) {
    const StartCase& c = GetParam();
    if (c.hasSelected) {
        Prefs::SetHasLanguageSelected(true);
        Prefs::SetGameLanguage(c.stored);
    }
    device.language = c.systemLanguage;
    if (*c.runLanguage != '\0') {
        ASSERT_TRUE(LocalizationHandler::SetRunLanguage(c.runLanguage));
    }
    Testing::AnalyticsEventLog analytics;
    std::vector<std::string> announced;
    auto token = Ondel::GameBus::OnLanguageChanged.Add(
        [&](const std::string& language) { announced.push_back(language); });

    MakeHandler();

    std::vector<std::string> problems = TakeProblems();
    EXPECT_EQ(problems.size(), c.hasSelected && c.expected == LanguageType::English ? 1u : 0u);
    EXPECT_EQ(LocalizationHandler::GetLanguageType(), c.expected);
    EXPECT_EQ(Prefs::GameLanguage(), c.storedAfter);
    EXPECT_EQ(Prefs::HasLanguageSelected(), c.hasSelected || *c.runLanguage == '\0');
    EXPECT_EQ(announced, std::vector<std::string>{std::string(LanguageName(c.expected))});
    auto sent = analytics.Named("auto_selected_language");
    ASSERT_EQ(static_cast<int>(sent.size()), c.autoEvents);
    for (const auto& event : sent) {
        EXPECT_EQ(event.Line(),
                  "auto_selected_language language_name=" + std::string(LanguageName(c.expected)));
    }
    Ondel::GameBus::OnLanguageChanged.Remove(token);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartUpChoice,
                         testing::Values(StartCase{"StoredChoiceWinsOverTheDevice", true, "Russian",
                                                   "de", "", LanguageType::Russian, "Russian", 0},
                                         StartCase{"UnknownStoredNameIsEnglish", true, "Klingon",
                                                   "de", "", LanguageType::English, "English", 0},
                                         StartCase{"GermanDevice", false, "", "de", "",
                                                   LanguageType::German, "German", 2},
                                         StartCase{"PortugueseDevice", false, "", "pt", "",
                                                   LanguageType::Portuguese, "Portuguese", 2},
                                         StartCase{"JapaneseDeviceIsEnglish", false, "", "ja", "",
                                                   LanguageType::English, "English", 2},
                                         StartCase{"NoDeviceLanguageIsEnglish", false, "", "", "",
                                                   LanguageType::English, "English", 2},
                                         StartCase{"RunLanguageIsNotStored", false, "", "de", "pt",
                                                   LanguageType::Portuguese, "English", 0},
                                         StartCase{"RunLanguageOverridesTheStoredOne", true,
                                                   "Russian", "", "German", LanguageType::German,
                                                   "Russian", 0}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(LanguageCodes, SystemAndCommandLineCodes) {
    struct Case {
        const char* code;
        std::optional<LanguageType> language;
    };
    for (const Case& c : {Case{"de", LanguageType::German}, Case{"pt_BR", LanguageType::Portuguese},
                          Case{"FR", LanguageType::French}, Case{"es-419", LanguageType::Spanish},
                          Case{"Italian", LanguageType::Italian}, Case{"ru", LanguageType::Russian},
                          Case{"en", LanguageType::English}, Case{"ja", std::nullopt},
                          Case{"", std::nullopt}, Case{"deu", std::nullopt}}) {
        EXPECT_EQ(LocalizationHandler::LanguageOfCode(c.code), c.language) << c.code;
    }
    EXPECT_EQ(LocalizationHandler::LanguageOfSystem("zh"), LanguageType::English);
    Testing::LogCapture log;
    EXPECT_FALSE(LocalizationHandler::SetRunLanguage("xx"));
    EXPECT_TRUE(log.Contains("--lang xx"));
}

TEST_F(LocalizationHandlerTest, ChangingStoresTheChoiceAndLabelsFollowAtOnce) {
    MakeHandler();
    Platform::Text& play = MakeLabel("play");
    LocalizeLabel(play, "play", FontType::Bold, FontMaterialType::DropShadow);
    Platform::Text& level = MakeLabel("level");
    LocalizeLabel(level, "level_x").UpdateText("level_x", {"7"});
    EXPECT_EQ(play.text, "PLAY");
    EXPECT_EQ(level.text, "Level 7");
    EXPECT_EQ(play.fontWeight, Platform::FontWeight::Bold);
    EXPECT_TRUE(play.shadow);

    LocalizationHandler::ChangeLanguage(LanguageType::German);
    EXPECT_EQ(play.text, "SPIELEN");
    EXPECT_EQ(level.text, "Stufe 7");
    EXPECT_EQ(Prefs::GameLanguage(), "German");
    EXPECT_TRUE(Prefs::HasLanguageSelected());
    EXPECT_EQ(LocalizationHandler::GetLocalizedString("only_en"), "only_en");
}

TEST_F(LocalizationHandlerTest, AHiddenLabelCatchesUpWhenShown) {
    MakeHandler();
    Platform::Text& label = MakeLabel("play");
    LocalizeLabel(label, "play");
    label.gameObject().SetActive(false);
    LocalizationHandler::ChangeLanguage(LanguageType::Russian);
    EXPECT_EQ(label.text, "PLAY");
    label.gameObject().SetActive(true);
    EXPECT_EQ(label.text, "ИГРАТЬ");
}

TEST_F(LocalizationHandlerTest, ADelayedChangeStoresAtOnceAndSwitchesLater) {
    LocalizationHandler& handler = MakeHandler();
    Platform::Text& label = MakeLabel("play");
    LocalizeLabel(label, "play");
    handler.ChangeLanguageWithDelay(LanguageType::Portuguese, 0.5f);
    EXPECT_EQ(Prefs::GameLanguage(), "Portuguese");
    EXPECT_EQ(label.text, "PLAY");
    Step(60);
    EXPECT_EQ(label.text, "JOGAR");
}

TEST_F(LocalizationHandlerTest, PlaceholdersWithoutValuesAndValueCounts) {
    MakeHandler();
    Platform::Text& label = MakeLabel("level");
    LocalizedTextScript& script = LocalizeLabel(label, "level_x");
    EXPECT_EQ(label.text, "Level ");

    std::vector<std::string> twelve(12, "x");
    script.UpdateText("score", twelve);
    EXPECT_EQ(label.text, "");
    script.UpdateText("score", {"3", "5"});
    EXPECT_EQ(label.text, "3 of 5");
    script.UpdatePreviewText(LanguageType::Russian);
    EXPECT_EQ(label.text, "3 из 5");
    EXPECT_EQ(LocalizationHandler::GetLanguageType(), LanguageType::English);
}

TEST_F(LocalizationHandlerTest, FontAndPictureFollowTheLanguage) {
    LocalizationHandler& handler = MakeHandler();
    handler.collection->languageCollections[3].data->collection.localizedFonts = {
        {FontType::Bold, Platform::FontWeight::Light, {{FontMaterialType::Normal, {true}}}}};
    ASSERT_EQ(handler.collection->languageCollections[3]._type, LanguageType::German);

    Platform::Text& label = MakeLabel("title");
    label.text = "own text";
    auto& font = label.gameObject().AddComponent<LocalizedFontAsset>();
    font.fontType = FontType::Bold;
    font.ApplyFont();
    EXPECT_EQ(label.fontWeight, Platform::FontWeight::Bold);
    EXPECT_FALSE(label.shadow);

    Platform::GameObject& flagObject = scene->CreateGameObject("flag");
    flagObject.SetActive(false);
    auto& image = flagObject.AddComponent<Platform::Image>();
    auto& picture = flagObject.AddComponent<LocalizedImageScript>();
    picture.data = {{LanguageType::English, Platform::Sprite::Circle("en")},
                    {LanguageType::German, Platform::Sprite::Circle("de")}};
    flagObject.SetActive(true);
    EXPECT_EQ(image.sprite.name, "en");

    LocalizationHandler::ChangeLanguage(LanguageType::German);
    EXPECT_EQ(label.fontWeight, Platform::FontWeight::Light);
    EXPECT_TRUE(label.shadow);
    EXPECT_EQ(label.text, "own text");
    EXPECT_EQ(image.sprite.name, "de");
    // No German-only picture for Russian: the last one stays.
    LocalizationHandler::ChangeLanguage(LanguageType::Russian);
    EXPECT_EQ(image.sprite.name, "de");
}

TEST(FormattedString, FillsOneToElevenValues) {
    using Script = LocalizedTextScript;
    std::vector<std::string> eleven;
    for (int index = 0; index < 11; ++index) eleven.push_back(std::to_string(index));
    EXPECT_EQ(Script::GetFormattedString("{10}-{0}", eleven), "10-0");
    EXPECT_EQ(Script::GetFormattedString("{0} and {0}", {"a"}), "a and a");
    EXPECT_EQ(Script::GetFormattedString("{1}", {"a"}), "{1}");
    EXPECT_EQ(Script::GetFormattedString("{x} {", {"a"}), "{x} {");
    EXPECT_EQ(Script::GetFormattedString("{0}", {}), "");
    EXPECT_EQ(WithoutFirstPlaceholder("{0}{0}a{1}"), "a{1}");
}

TEST(WordTablesLoad, ALanguageWithoutATableOrWithATwiceKeyShowsKeys) {
    const WordTableText tables[] = {{"English", "play,PLAY\n"}, {"French", "a,1\na,2\n"}, {{}, {}}};
    LocalizationCollection collection;
    Testing::LogCapture log;
    WordTables::Load(collection, tables);
    EXPECT_EQ(collection.languageCollections.size(), 1u);
    EXPECT_TRUE(log.Contains("No word table for German"));
    EXPECT_TRUE(log.Contains("The word table of French was refused"));
    collection.ChangeLanguage(LanguageType::French);
    EXPECT_EQ(collection.TranslateThis("play"), "play");
}

}  // namespace
