#include "framework/localization/word_tables.h"

#include <string>

#include "framework/base/logs_manager.h"

namespace Norvik::Localization {

namespace {

std::optional<std::string_view> Find(const WordTableText* tables, LanguageType language) {
    for (const WordTableText* table = tables; !table->language.empty(); ++table) {
        if (table->language == LanguageName(language)) return table->csv;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string_view> WordTables::CsvOf(LanguageType language) {
    return Find(builtIn, language);
}

void WordTables::Load(LocalizationCollection& collection) {
    Load(collection, builtIn);
}

void WordTables::Load(LocalizationCollection& collection, const WordTableText* tables) {
    for (LanguageType language : kAllLanguages) {
        std::string name(LanguageName(language));
        std::optional<std::string_view> csv = Find(tables, language);
        if (!csv) {
            // A normal line: a build may leave tables out (tests, a showcase, a branch before
            // its tables), and the labels still read, as their keys.
            Ondel::LogsManager::LogInLine("No word table for " + name + "; its texts show keys");
            continue;
        }
        auto words = LanguageData::ParseCsv(*csv, name);
        if (!words) {
            Ondel::LogsManager::LogError("The word table of " + name +
                                         " was refused; its texts show keys");
            continue;
        }
        LanguageData data;
        data.collection.language = name;
        data.collection.localizedFonts = DefaultLocalizedFonts();
        data.collection.words = std::move(*words);
        collection.AddLanguage(language, std::move(data));
    }
}

}  // namespace Norvik::Localization
