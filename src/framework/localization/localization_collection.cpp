/*
 * Keeps the word and font tables of the loaded languages and answers lookups of texts, fonts and
 * materials. Text in the current language goes through a cached entry pointer that is re-selected
 * whenever it stops matching the language type, while lookups that name a language scan the
 * entries without touching that cache. A switch sets the language and entry first and then raises
 * the change event, so subscribers already read the new language. Missing content never stops a
 * lookup: a text falls back to its key, a font to its type's standard face.
 */
#include "framework/localization/localization_collection.h"

#include <utility>

#include "framework/base/logs_manager.h"
#include "platform/core/run_state.h"

namespace Norvik::Localization {

Platform::Event<> LocalizationCollection::OnLanguageChanged;
const Platform::RunState::Entry onLanguageChangedRunState(
    "LocalizationCollection::OnLanguageChanged",
    [] { LocalizationCollection::OnLanguageChanged.Clear(); });

namespace {

void LogMissingLanguage(LanguageType language) {
    Ondel::LogsManager::LogError("No localization entry for " +
                                 std::string(LanguageName(language)));
}

}  // namespace

LanguageData& LocalizationCollection::AddLanguage(LanguageType language, LanguageData data) {
    // Each table has its own heap allocation, so the pointers kept in the entries and in the
    // default table stay valid when this vector grows.
    ownedData.push_back(std::make_unique<LanguageData>(std::move(data)));
    LanguageData& stored = *ownedData.back();
    // The entry pointer may move with the vector; the lookup re-selects by type.
    selectedLanguage = nullptr;
    languageCollections.push_back({language, &stored});
    if (language == LanguageType::English) defaultWordsData = &stored;
    return stored;
}

void LocalizationCollection::ChangeLanguage(LanguageType language) {
    languageType = language;
    // Without an entry for the language the pointer stays null, yet the type still changes and the
    // event is still raised; texts then read as their keys.
    selectedLanguage = nullptr;
    SelectEntry();
    OnLanguageChanged.Invoke();
    Ondel::LogsManager::LogInLine("Language changed to", LanguageName(language));
}

LanguageClassCollection* LocalizationCollection::SelectEntry() {
    // The type check also catches a language type written directly to the public field, without
    // ChangeLanguage.
    if (selectedLanguage == nullptr || selectedLanguage->data == nullptr ||
        selectedLanguage->_type != languageType) {
        selectedLanguage = nullptr;
        for (LanguageClassCollection& entry : languageCollections) {
            if (entry._type == languageType && entry.data != nullptr) {
                selectedLanguage = &entry;
                break;
            }
        }
    }
    return selectedLanguage;
}

const LanguageClassCollection* LocalizationCollection::FindEntry(LanguageType language) const {
    for (const LanguageClassCollection& entry : languageCollections) {
        if (entry._type == language && entry.data != nullptr) return &entry;
    }
    return nullptr;
}

std::string LocalizationCollection::TranslateThis(std::string_view key) {
    const LanguageClassCollection* entry = SelectEntry();
    if (entry != nullptr) {
        // An entry with an empty text counts as found and returns "", so the fallback to the key
        // covers only absent keys.
        if (const std::string* text = entry->data->collection.FindWord(key)) return *text;
    }
    Ondel::LogsManager::LogInLine(std::string(key) + " is not initialized in the localization");
    return std::string(key);
}

std::string LocalizationCollection::TranslateThis(std::string_view key,
                                                  LanguageType language) const {
    const LanguageClassCollection* entry = FindEntry(language);
    if (entry != nullptr) {
        if (const std::string* text = entry->data->collection.FindWord(key)) return *text;
    }
    return std::string(key);
}

Platform::FontWeight LocalizationCollection::GetFontFile(FontType fontType) {
    return GetFontFile(fontType, languageType);
}

Platform::FontWeight LocalizationCollection::GetFontFile(FontType fontType,
                                                         LanguageType language) const {
    const LanguageClassCollection* entry = FindEntry(language);
    if (entry == nullptr) {
        LogMissingLanguage(language);
        return FontWeightOf(fontType);
    }
    return entry->data->GetFontAsset(fontType).fontAsset;
}

FontMaterial LocalizationCollection::GetFontMaterial(FontType fontType, FontMaterialType matType) {
    return GetFontMaterial(fontType, matType, languageType);
}

FontMaterial LocalizationCollection::GetFontMaterial(FontType fontType, FontMaterialType matType,
                                                     LanguageType language) const {
    const LanguageClassCollection* entry = FindEntry(language);
    if (entry == nullptr) {
        LogMissingLanguage(language);
        // Pairs the kind with its shadow flag just as the default fonts do: DropShadow gives true,
        // Normal gives false.
        return {matType == FontMaterialType::DropShadow};
    }
    return entry->data->GetFontMaterial(fontType, matType);
}

void LocalizationCollection::EditorLanguageChange() {
    ChangeLanguage(LanguageType::English);
}

void LocalizationCollection::UpdateNewWord(std::string_view key) {
    if (defaultWordsData == nullptr || defaultWordsData->collection.HasWord(key)) return;
    // The new key then reads as "" in the default language. Appending may reallocate the list, so
    // pointers obtained earlier from FindWord must not be used afterwards.
    defaultWordsData->collection.words.push_back({std::string(key), ""});
    UpdateWordsInLanguages();
}

void LocalizationCollection::UpdateWordsInLanguages() {
    if (defaultWordsData == nullptr) return;
    for (LanguageClassCollection& entry : languageCollections) {
        // The default table is the source of the merge, so it is not merged into itself.
        if (entry.data == nullptr || entry.data == defaultWordsData) continue;
        entry.data->UpdateWordsList(defaultWordsData->collection.words);
    }
}

}  // namespace Norvik::Localization
