#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/base/record.h"
#include "platform/render/text_rasterizer.h"

namespace Norvik::Localization {

enum class LanguageType {
    English = 0,
    Russian = 1,
    Portuguese = 2,
    German = 3,
    Italian = 4,
    Spanish = 5,
    French = 6
};
enum class FontType { Black = 0, Bold = 1, Regular = 2, Medium = 3, Thin = 4 };
enum class FontMaterialType { Normal = 0, DropShadow = 1 };

inline constexpr LanguageType kAllLanguages[] = {
    LanguageType::English, LanguageType::Russian, LanguageType::Portuguese, LanguageType::German,
    LanguageType::Italian, LanguageType::Spanish, LanguageType::French};

/// The enumerator's name ("English"), which is also the stored form and the table's file name.
std::string_view LanguageName(LanguageType language);
/// The language of that exact name; false (and `language` untouched) for any other text.
bool LanguageFromName(std::string_view name, LanguageType& language);
/// The platform face drawn for a font type; Thin has no face of its own and draws Light.
Platform::FontWeight FontWeightOf(FontType fontType);

/// One word entry: the key and its text, which may hold "{0}", "{1}" ... placeholders.
struct Translation {
    std::string id;
    std::string translatedWord;
};
BROLT_RECORD(Translation, id, translatedWord)

/// How a label's glyphs are dressed: plain, or with the text's drop shadow.
struct FontMaterial {
    bool hasDropShadow = false;
};
BROLT_RECORD(FontMaterial, hasDropShadow)

struct LocalizeFontMatData {
    FontMaterialType matType = FontMaterialType::Normal;
    FontMaterial material;
};
BROLT_RECORD(LocalizeFontMatData, matType, material)

struct LocalizeFontsData {
    FontType fontType = FontType::Regular;
    Platform::FontWeight fontAsset = Platform::FontWeight::Regular;
    std::vector<LocalizeFontMatData> fontMats;
};
BROLT_RECORD(LocalizeFontsData, fontType, fontAsset, fontMats)

/// The word table of one language.
struct LocalizeData {
    std::string language;
    std::vector<LocalizeFontsData> localizedFonts;
    std::vector<Translation> words;
    /// Carried in the JSON form; nothing reads it.
    std::vector<Translation> htpWords;

    bool HasWord(std::string_view key) const;
    /// The first entry of that type; with none, an error line and the first entry (a default
    /// one when the table has no fonts at all).
    LocalizeFontsData GetLocalizedFont(FontType fontType) const;
    /// Of that font entry, the first material of that kind; with none, an error line and the
    /// entry's first material.
    FontMaterial GetLocalizedFontMaterial(FontType fontType, FontMaterialType matType) const;
    /// Sets the key's text; a missing key is appended with an error line "<key> not found!".
    void UpdateWord(std::string_view key, std::string_view value);
    /// The text of the first entry of exactly that key, or null.
    const std::string* FindWord(std::string_view key) const;
};
BROLT_RECORD(LocalizeData, language, localizedFonts, words, htpWords)

/// An alternative word record, declared for content tools; the lookup does not use it.
struct TranslatedMeaning {
    std::string meaning;
    LanguageType _type = LanguageType::English;
};
BROLT_RECORD(TranslatedMeaning, meaning, _type)

struct WordData {
    std::string word;
    std::vector<TranslatedMeaning> translations;
};
BROLT_RECORD(WordData, word, translations)

/// The fonts every table uses unless it names its own: each FontType on its own face, each
/// with a normal and a drop-shadow material.
std::vector<LocalizeFontsData> DefaultLocalizedFonts();

}  // namespace Norvik::Localization
