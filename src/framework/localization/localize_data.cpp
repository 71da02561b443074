/*
 * Converts between languages, their names and font types, and searches one language's table of
 * words and fonts. The searches are linear and take the first match, so order matters when entries
 * repeat. A missing font or material is logged and replaced by the first available one, or by a
 * default when the list is empty, so callers always get a usable value.
 */
#include "framework/localization/localize_data.h"

#include <array>
#include <string>

#include "framework/base/logs_manager.h"

namespace Norvik::Localization {

namespace {

// Indexed by the LanguageType value, so the order must follow the enum: German is 3 and sits at
// index 3. The names are also the stored form, so renaming one makes saved choices unreadable.
constexpr std::array<std::string_view, 7> kLanguageNames = {
    "English", "Russian", "Portuguese", "German", "Italian", "Spanish", "French"};

// The order decides the fallback: Black comes first, so a type missing from a default font list is
// drawn with the Black face.
constexpr FontType kAllFontTypes[] = {FontType::Black, FontType::Bold, FontType::Regular,
                                      FontType::Medium, FontType::Thin};

}  // namespace

std::string_view LanguageName(LanguageType language) {
    auto index = static_cast<size_t>(language);
    // The cast turns a negative value into a huge index, so this one comparison covers both ends
    // of the range.
    return index < kLanguageNames.size() ? kLanguageNames[index] : std::string_view("English");
}

bool LanguageFromName(std::string_view name, LanguageType& language) {
    for (size_t index = 0; index < kLanguageNames.size(); ++index) {
        if (kLanguageNames[index] == name) {
            language = static_cast<LanguageType>(index);
            return true;
        }
    }
    return false;
}

Platform::FontWeight FontWeightOf(FontType fontType) {
    switch (fontType) {
        case FontType::Black:
            return Platform::FontWeight::Black;
        case FontType::Bold:
            return Platform::FontWeight::Bold;
        case FontType::Medium:
            return Platform::FontWeight::Medium;
        case FontType::Thin:
            return Platform::FontWeight::Light;
        case FontType::Regular:
            // Regular shares the final return with values outside the enum.
            break;
    }
    return Platform::FontWeight::Regular;
}

std::vector<LocalizeFontsData> DefaultLocalizedFonts() {
    std::vector<LocalizeFontsData> fonts;
    for (FontType fontType : kAllFontTypes) {
        fonts.push_back(
            {fontType,
             FontWeightOf(fontType),
             {{FontMaterialType::Normal, {false}}, {FontMaterialType::DropShadow, {true}}}});
    }
    return fonts;
}

bool LocalizeData::HasWord(std::string_view key) const {
    return FindWord(key) != nullptr;
}

const std::string* LocalizeData::FindWord(std::string_view key) const {
    for (const Translation& word : words) {
        // The pointer refers into the word list and is valid only until that list changes.
        if (word.id == key) return &word.translatedWord;
    }
    return nullptr;
}

LocalizeFontsData LocalizeData::GetLocalizedFont(FontType fontType) const {
    for (const LocalizeFontsData& font : localizedFonts) {
        if (font.fontType == fontType) return font;
    }
    Ondel::LogsManager::LogError("No font of type " + std::to_string(static_cast<int>(fontType)) +
                                 " for " + language + "; the first one is used");
    return localizedFonts.empty() ? LocalizeFontsData{} : localizedFonts.front();
}

FontMaterial LocalizeData::GetLocalizedFontMaterial(FontType fontType,
                                                    FontMaterialType matType) const {
    // A table without fonts yields a default entry with no materials, so the lookup logs two
    // errors and returns a plain material without shadow.
    LocalizeFontsData font = GetLocalizedFont(fontType);
    for (const LocalizeFontMatData& material : font.fontMats) {
        if (material.matType == matType) return material.material;
    }
    Ondel::LogsManager::LogError(
        "No material of kind " + std::to_string(static_cast<int>(matType)) + " for font " +
        std::to_string(static_cast<int>(fontType)) + " of " + language + "; the first one is used");
    return font.fontMats.empty() ? FontMaterial{} : font.fontMats.front().material;
}

void LocalizeData::UpdateWord(std::string_view key, std::string_view value) {
    for (Translation& word : words) {
        // Changes the first match only, which is also the one FindWord returns.
        if (word.id == key) {
            word.translatedWord = value;
            return;
        }
    }
    Ondel::LogsManager::LogError(std::string(key) + " not found!");
    words.push_back({std::string(key), std::string(value)});
}

}  // namespace Norvik::Localization
