#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/localization/language_data.h"
#include "platform/core/event.h"

namespace Norvik::Localization {

/// Every language's table, the current language, and the lookup of texts, fonts and materials
/// in it. Main thread only.
class LocalizationCollection {
public:
    std::vector<LanguageClassCollection> languageCollections;
    /// The entry in use; re-selected by the lookup when it does not match `languageType`.
    LanguageClassCollection* selectedLanguage = nullptr;
    LanguageType languageType = LanguageType::English;
    /// The table whose keys are the master key list.
    LanguageData* defaultWordsData = nullptr;

    /// Raised on every ChangeLanguage, also to the language already in use. Subscribers are
    /// refreshed before ChangeLanguage returns.
    static Platform::Event<> OnLanguageChanged;

    /// Takes ownership of `data` and adds it as the entry of `language`; the English one also
    /// becomes the default table. Returns the stored data.
    LanguageData& AddLanguage(LanguageType language, LanguageData data);

    /// Sets the language, selects its entry, raises OnLanguageChanged and logs the change.
    void ChangeLanguage(LanguageType language);
    /// The current language's text; a missing key logs "<key> is not initialized in the
    /// localization" and comes back as itself.
    std::string TranslateThis(std::string_view key);
    /// That language's text; a missing key comes back as itself, without a line.
    std::string TranslateThis(std::string_view key, LanguageType language) const;

    Platform::FontWeight GetFontFile(FontType fontType);
    Platform::FontWeight GetFontFile(FontType fontType, LanguageType language) const;
    FontMaterial GetFontMaterial(FontType fontType, FontMaterialType matType);
    FontMaterial GetFontMaterial(FontType fontType, FontMaterialType matType,
                                 LanguageType language) const;

    /// ChangeLanguage(English).
    void EditorLanguageChange();
    /// Authoring: a key the default table lacks is appended to it with an empty text, then
    /// UpdateWordsInLanguages.
    void UpdateNewWord(std::string_view key);
    /// Authoring: every language gets the default entries it lacks, with the default texts.
    void UpdateWordsInLanguages();

    /// The entry of that language, or null (a content error the callers log).
    const LanguageClassCollection* FindEntry(LanguageType language) const;

private:
    LanguageClassCollection* SelectEntry();
    std::vector<std::unique_ptr<LanguageData>> ownedData;
};

}  // namespace Norvik::Localization
