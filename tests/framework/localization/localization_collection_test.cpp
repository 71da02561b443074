#include "framework/localization/localization_collection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/base/json_record.h"
#include "platform/core/run_state.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using namespace Norvik::Localization;
using Platform::FontWeight;
using Platform::LogLevel;

LanguageData Table(std::string language, std::vector<Translation> words) {
    LanguageData data;
    data.collection.language = std::move(language);
    data.collection.localizedFonts = DefaultLocalizedFonts();
    data.collection.words = std::move(words);
    return data;
}

class LocalizationCollectionTest : public testing::Test {
protected:
    void SetUp() override {
        collection.AddLanguage(LanguageType::English, Table("English", {{"play", "PLAY"},
                                                                        {"only_en", "English only"},
                                                                        {"Case", "upper"},
                                                                        {"case", "lower"}}));
        collection.AddLanguage(LanguageType::Russian, Table("Russian", {{"play", "ИГРАТЬ"}}));
    }
    void TearDown() override { Platform::RunState::ResetAll(); }

    LocalizationCollection collection;
};

TEST_F(LocalizationCollectionTest, LooksUpTheCurrentLanguageAndShowsAMissingKeyWithALine) {
    EXPECT_EQ(collection.TranslateThis("play"), "PLAY");
    collection.ChangeLanguage(LanguageType::Russian);
    EXPECT_EQ(collection.TranslateThis("play"), "ИГРАТЬ");

    Testing::LogCapture log;
    EXPECT_EQ(collection.TranslateThis("only_en"), "only_en");
    EXPECT_TRUE(log.Contains("only_en is not initialized in the localization"));
}

TEST_F(LocalizationCollectionTest, KeysCompareExactlyAndTheFirstEntryWins) {
    EXPECT_EQ(collection.TranslateThis("Case"), "upper");
    EXPECT_EQ(collection.TranslateThis("case"), "lower");
    EXPECT_EQ(collection.TranslateThis("CASE"), "CASE");
    collection.languageCollections[0].data->collection.words.push_back({"play", "second"});
    EXPECT_EQ(collection.TranslateThis("play"), "PLAY");
}

TEST_F(LocalizationCollectionTest, LookupInAGivenLanguageNeitherSwitchesNorLogs) {
    Testing::LogCapture log;
    EXPECT_EQ(collection.TranslateThis("play", LanguageType::Russian), "ИГРАТЬ");
    EXPECT_EQ(collection.TranslateThis("only_en", LanguageType::Russian), "only_en");
    EXPECT_EQ(collection.languageType, LanguageType::English);
    EXPECT_FALSE(log.Contains("not initialized"));
}

TEST_F(LocalizationCollectionTest, ALanguageWithoutAnEntryShowsKeys) {
    collection.ChangeLanguage(LanguageType::French);
    EXPECT_EQ(collection.TranslateThis("play"), "play");
    Testing::LogCapture log;
    EXPECT_EQ(collection.GetFontFile(FontType::Bold), FontWeight::Bold);
    EXPECT_TRUE(log.HasLineContaining(LogLevel::Error, "No localization entry for French"));
}

TEST_F(LocalizationCollectionTest, AStaleSelectionIsReplacedByTheCurrentLanguage) {
    collection.ChangeLanguage(LanguageType::Russian);
    collection.languageType = LanguageType::English;  // set without ChangeLanguage
    EXPECT_EQ(collection.TranslateThis("play"), "PLAY");
    ASSERT_NE(collection.selectedLanguage, nullptr);
    EXPECT_EQ(collection.selectedLanguage->_type, LanguageType::English);
}

TEST_F(LocalizationCollectionTest, ChangingToTheActiveLanguageStillNotifies) {
    int notified = 0;
    auto token = LocalizationCollection::OnLanguageChanged.Add([&] { ++notified; });
    Testing::LogCapture log;
    collection.ChangeLanguage(LanguageType::English);
    collection.ChangeLanguage(LanguageType::English);
    EXPECT_EQ(notified, 2);
    EXPECT_TRUE(log.Contains("Language changed to || English"));
    LocalizationCollection::OnLanguageChanged.Remove(token);
}

TEST_F(LocalizationCollectionTest, FontsAndMaterialsFollowTheLanguageAndFallBackToTheFirst) {
    LanguageData& russian = *collection.languageCollections[1].data;
    russian.collection.localizedFonts = {
        {FontType::Regular, FontWeight::Medium, {{FontMaterialType::DropShadow, {true}}}},
        {FontType::Bold, FontWeight::Black, {}}};
    collection.ChangeLanguage(LanguageType::Russian);

    EXPECT_EQ(collection.GetFontFile(FontType::Bold), FontWeight::Black);
    EXPECT_EQ(collection.GetFontFile(FontType::Thin, LanguageType::English), FontWeight::Light);
    EXPECT_TRUE(
        collection.GetFontMaterial(FontType::Regular, FontMaterialType::DropShadow).hasDropShadow);
    EXPECT_FALSE(
        collection.GetFontMaterial(FontType::Black, FontMaterialType::Normal, LanguageType::English)
            .hasDropShadow);

    Testing::LogCapture log;
    EXPECT_EQ(collection.GetFontFile(FontType::Thin), FontWeight::Medium);
    EXPECT_TRUE(log.HasLineContaining(LogLevel::Error, "No font of type 4"));
    log.Clear();
    // The Regular entry has no normal material: its first (drop shadow) stands in.
    EXPECT_TRUE(
        collection.GetFontMaterial(FontType::Regular, FontMaterialType::Normal).hasDropShadow);
    EXPECT_TRUE(log.HasLineContaining(LogLevel::Error, "No material of kind 0"));
    log.Clear();
    EXPECT_FALSE(
        collection.GetFontMaterial(FontType::Bold, FontMaterialType::Normal).hasDropShadow);
    EXPECT_TRUE(log.HasLineContaining(LogLevel::Error, "No material of kind 0"));
}

TEST_F(LocalizationCollectionTest, ANewWordReachesEveryLanguage) {
    collection.UpdateNewWord("settings_title");
    collection.UpdateNewWord("play");  // known: no second entry anywhere
    const auto& english = collection.defaultWordsData->collection.words;
    const auto& russian = collection.languageCollections[1].data->collection.words;
    ASSERT_EQ(english.size(), 5u);
    EXPECT_EQ(english.back().id, "settings_title");
    EXPECT_EQ(english.back().translatedWord, "");
    // Russian lacked "only_en", "Case", "case" and the new key; it keeps its own "play".
    ASSERT_EQ(russian.size(), 5u);
    EXPECT_EQ(russian[0].translatedWord, "ИГРАТЬ");
    EXPECT_EQ(russian[1].id, "only_en");
    EXPECT_EQ(russian[1].translatedWord, "English only");
    EXPECT_EQ(russian[4].id, "settings_title");
}

TEST(LanguageNames, RoundTripAndRejectOtherTexts) {
    for (LanguageType language : kAllLanguages) {
        LanguageType read = LanguageType::French;
        ASSERT_TRUE(LanguageFromName(LanguageName(language), read));
        EXPECT_EQ(read, language);
    }
    LanguageType untouched = LanguageType::German;
    for (const char* text : {"", "english", "English ", "Japanese", "../English"}) {
        EXPECT_FALSE(LanguageFromName(text, untouched)) << text;
        EXPECT_EQ(untouched, LanguageType::German);
    }
}

// ---- LanguageData: word list authoring, JSON, CSV ----

TEST(LanguageDataWords, UpdateAppendMoveAndMissingKeys) {
    LanguageData data = Table("English", {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    data.UpdateWord({"b", "two"});
    data.UpdateWord({"zzz", "ignored"});
    data.UpdateWordsList({{"a", "not used"}, {"d", "4"}});
    data.MoveUp(0);    // no neighbour above
    data.MoveDown(3);  // none below
    data.MoveUp(2);
    std::vector<std::string> order;
    for (const auto& word : data.collection.words)
        order.push_back(word.id + "=" + word.translatedWord);
    EXPECT_EQ(order, (std::vector<std::string>{"a=1", "c=3", "b=two", "d=4"}));

    Testing::LogCapture log;
    data.collection.UpdateWord("e", "5");
    EXPECT_TRUE(log.HasLineContaining(LogLevel::Error, "e not found!"));
    EXPECT_EQ(data.collection.words.back().translatedWord, "5");
}

TEST(LanguageDataJson, WritesTheFourFieldsAndReadsThemBack) {
    Testing::TempDir dir;
    LanguageData data = Table("German", {{"play", "SPIELEN"}, {"quote", "say \"hi\",\nbye"}});
    data.collection.htpWords = {{"htp", "x"}};
    ASSERT_TRUE(data.GenerateJSON(dir.Path()));

    std::ifstream file(std::filesystem::path(dir.Path()) / "Localize" / "German.json");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    auto json = nlohmann::json::parse(text.str());
    for (const char* field : {"language", "localizedFonts", "words", "htpWords"}) {
        EXPECT_TRUE(json.contains(field)) << field;
    }

    LanguageData read;
    read.jsonFile = text.str();
    ASSERT_TRUE(read.ReadFromJson());
    EXPECT_EQ(read.collection.language, "German");
    ASSERT_EQ(read.collection.words.size(), 2u);
    EXPECT_EQ(read.collection.words[1].translatedWord, "say \"hi\",\nbye");
    ASSERT_EQ(read.collection.localizedFonts.size(), 5u);
    EXPECT_EQ(read.collection.localizedFonts[4].fontAsset, FontWeight::Light);
    EXPECT_TRUE(read.collection.localizedFonts[0].fontMats[1].material.hasDropShadow);
    EXPECT_EQ(read.collection.htpWords.size(), 1u);
}

TEST(LanguageDataJson, ANameThatIsNoLanguageWritesNoFile) {
    Testing::TempDir dir;
    LanguageData data = Table("../../escape", {});
    Testing::LogCapture log;
    EXPECT_FALSE(data.GenerateJSON(dir.Path()));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.Path()) / "Localize"));
}

TEST(LanguageDataJson, AnUnreadableFileKeepsTheTable) {
    for (const char* text : {"", "{not json", "{\"words\": 3}"}) {
        LanguageData data = Table("English", {{"play", "PLAY"}});
        data.jsonFile = text;
        Testing::LogCapture log;
        EXPECT_FALSE(data.ReadFromJson()) << text;
        EXPECT_TRUE(log.Contains("Invalid JSON File")) << text;
        EXPECT_EQ(data.collection.words.size(), 1u);
    }
}

TEST(LanguageDataCsv, ImportsSortedWithCommaAndLineBreakEscapes) {
    LanguageData data = Table("English", {{"zeta", "old"}});
    data.csvFile =
        "zeta,new\n"
        "  alpha  ,Hello## world\r\n"
        "\n"
        "multi,first\\nsecond\n"
        "placeholder,Level {0}";  // no line feed at the end
    Testing::LogCapture log;
    ASSERT_TRUE(data.ReadCSV());
    EXPECT_TRUE(log.Contains("Updated all words"));
    std::vector<std::string> order;
    for (const auto& word : data.collection.words)
        order.push_back(word.id + "=" + word.translatedWord);
    // The existing key keeps its place; the new ones follow in key order.
    EXPECT_EQ(order, (std::vector<std::string>{"zeta=new", "alpha=Hello, world",
                                               "multi=first\nsecond", "placeholder=Level {0}"}));
}

TEST(LanguageDataCsv, ADuplicateKeyAbortsTheWholeImport) {
    LanguageData data = Table("English", {{"play", "PLAY"}});
    data.csvFile = "a,1\nplay,again\nb,2\n play ,twice\n";
    Testing::LogCapture log;
    EXPECT_FALSE(data.ReadCSV());
    EXPECT_TRUE(log.HasLineContaining(LogLevel::Error, "\"play\" is there twice"));
    EXPECT_FALSE(log.Contains("Updated all words"));
    ASSERT_EQ(data.collection.words.size(), 1u);
    EXPECT_EQ(data.collection.words[0].translatedWord, "PLAY");
}

TEST(LanguageDataCsv, ALineWithoutTextIsSkippedWithALine) {
    Testing::LogCapture log;
    auto words = LanguageData::ParseCsv("lonely\nok,yes\n", "Spanish");
    ASSERT_TRUE(words.has_value());
    ASSERT_EQ(words->size(), 1u);
    EXPECT_EQ((*words)[0].id, "ok");
    EXPECT_TRUE(log.HasLineContaining(LogLevel::Error, "Spanish CSV line 1 has no text"));
}

}  // namespace
