#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/localization/localize_data.h"

namespace Norvik::Localization {

/// One language: its word table and the two text resources it is authored from.
class LanguageData {
public:
    LocalizeData collection;
    /// The JSON form of `collection`.
    std::string jsonFile;
    /// The key/value import: "key,text" lines, "##" for a comma and a backslash-n for a line
    /// break inside the text.
    std::string csvFile;

    LocalizeFontsData GetFontAsset(FontType fontType) const;
    FontMaterial GetFontMaterial(FontType fontType, FontMaterialType matType) const;

    /// Appends the entries whose keys the table lacks, with their texts.
    void UpdateWordsList(const std::vector<Translation>& list);
    /// Replaces the text of an existing key; an unknown key changes nothing.
    void UpdateWord(const Translation& word);
    /// Swap an entry with its neighbour; an index without that neighbour changes nothing.
    void MoveUp(int index);
    void MoveDown(int index);

    /// Writes the table as "<language>.json" into "Localize" under `dataDir`, creating the
    /// folder. The language name becomes a file name only when it is one of the seven names, so
    /// a table cannot write outside the folder. Returns whether the file was written.
    bool GenerateJSON(const std::filesystem::path& dataDir) const;
    /// Replaces the table with the parsed `jsonFile`; on failure logs "Invalid JSON File" and
    /// keeps the table.
    bool ReadFromJson();
    /// Imports `csvFile` into the table (UpdateWord per key, in key order) and logs "Updated
    /// all words". A duplicate key is an error that imports nothing. Blank lines are skipped; a
    /// line without a comma is skipped with an error line.
    bool ReadCSV();

    /// The pairs of a CSV text sorted by key, or nothing (after an error line) when a key is
    /// there twice. The run-time tables are built from this without ReadCSV's per-key lines.
    static std::optional<std::vector<Translation>> ParseCsv(std::string_view csv,
                                                            std::string_view language);
};

/// A language and its data, one entry of the collection.
struct LanguageClassCollection {
    LanguageType _type = LanguageType::English;
    LanguageData* data = nullptr;
};

/// The text a CSV field stands for: "##" becomes ",", a backslash followed by 'n' a line break.
std::string UnescapeCsvText(std::string_view field);

}  // namespace Norvik::Localization
