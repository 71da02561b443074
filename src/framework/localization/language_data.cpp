#include "framework/localization/language_data.h"

#include <fstream>
#include <map>
#include <system_error>
#include <utility>

#include "framework/base/game_extension.h"
#include "framework/base/json_record.h"
#include "framework/base/logs_manager.h"

namespace Norvik::Localization {

namespace {

constexpr std::string_view kJsonFolder = "Localize";

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string UnescapeCsvText(std::string_view field) {
    std::string text;
    text.reserve(field.size());
    for (size_t index = 0; index < field.size(); ++index) {
        if (field.compare(index, 2, "##") == 0) {
            text += ',';
            ++index;
        } else if (field.compare(index, 2, "\\n") == 0) {
            text += '\n';
            ++index;
        } else {
            text += field[index];
        }
    }
    return text;
}

LocalizeFontsData LanguageData::GetFontAsset(FontType fontType) const {
    return collection.GetLocalizedFont(fontType);
}

FontMaterial LanguageData::GetFontMaterial(FontType fontType, FontMaterialType matType) const {
    return collection.GetLocalizedFontMaterial(fontType, matType);
}

void LanguageData::UpdateWordsList(const std::vector<Translation>& list) {
    for (const Translation& word : list) {
        if (!collection.HasWord(word.id)) collection.words.push_back(word);
    }
}

void LanguageData::UpdateWord(const Translation& word) {
    for (Translation& existing : collection.words) {
        if (existing.id == word.id) {
            existing.translatedWord = word.translatedWord;
            return;
        }
    }
}

void LanguageData::MoveUp(int index) {
    auto& words = collection.words;
    if (index <= 0 || index >= static_cast<int>(words.size())) return;
    std::swap(words[static_cast<size_t>(index)], words[static_cast<size_t>(index - 1)]);
}

void LanguageData::MoveDown(int index) {
    auto& words = collection.words;
    if (index < 0 || index + 1 >= static_cast<int>(words.size())) return;
    std::swap(words[static_cast<size_t>(index)], words[static_cast<size_t>(index + 1)]);
}

bool LanguageData::GenerateJSON(const std::filesystem::path& dataDir) const {
    LanguageType known{};
    if (!LanguageFromName(collection.language, known)) {
        Ondel::LogsManager::LogError("No JSON written for the unknown language \"" +
                                     collection.language + "\"");
        return false;
    }
    std::filesystem::path folder = dataDir / kJsonFolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::ofstream file(folder / (collection.language + ".json"),
                       std::ios::binary | std::ios::trunc);
    file << Ondel::GameExtension::ToJson(collection, true);
    file.close();
    if (!file) {
        Ondel::LogsManager::LogError("Could not write " + (folder / collection.language).string() +
                                     ".json");
        return false;
    }
    return true;
}

bool LanguageData::ReadFromJson() {
    std::optional<LocalizeData> parsed = Ondel::JsonRecord::TryReadText<LocalizeData>(jsonFile);
    if (!parsed) {
        Ondel::LogsManager::LogError("Invalid JSON File");
        return false;
    }
    collection = std::move(*parsed);
    return true;
}

std::optional<std::vector<Translation>> LanguageData::ParseCsv(std::string_view csv,
                                                               std::string_view language) {
    std::map<std::string, std::string, std::less<>> pairs;
    std::string_view rest = csv;
    int lineNumber = 0;
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        ++lineNumber;
        if (Trimmed(line).empty()) continue;
        size_t comma = line.find(',');
        if (comma == std::string_view::npos) {
            Ondel::LogsManager::LogError(std::string(language) + " CSV line " +
                                         std::to_string(lineNumber) + " has no text; skipped");
            continue;
        }
        std::string_view value = line.substr(comma + 1);
        value = value.substr(0, value.find(','));
        if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
        std::string key(Trimmed(line.substr(0, comma)));
        if (!pairs.emplace(key, UnescapeCsvText(value)).second) {
            Ondel::LogsManager::LogError(std::string(language) + " CSV: the key \"" + key +
                                         "\" is there twice; nothing imported");
            return std::nullopt;
        }
    }
    std::vector<Translation> words;
    words.reserve(pairs.size());
    for (auto& [key, value] : pairs) words.push_back({key, std::move(value)});
    return words;
}

bool LanguageData::ReadCSV() {
    std::optional<std::vector<Translation>> words = ParseCsv(csvFile, collection.language);
    if (!words) return false;
    for (const Translation& word : *words) collection.UpdateWord(word.id, word.translatedWord);
    Ondel::LogsManager::LogInLine("Updated all words");
    return true;
}

}  // namespace Norvik::Localization
