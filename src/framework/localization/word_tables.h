#pragma once

#include <optional>
#include <string_view>

#include "framework/localization/localization_collection.h"

namespace Norvik::Localization {

/// One built-in table: the language's name and its CSV text.
struct WordTableText {
    std::string_view language;
    std::string_view csv;
};

/// The word tables of assets/localization/, built into the binary (CMakeLists.txt), so no path
/// is needed to find them.
class WordTables {
public:
    /// The CSV text of that language's file; nothing when the build found no file for it.
    static std::optional<std::string_view> CsvOf(LanguageType language);
    /// Fills `collection` with one entry per language whose table reads, each with the default
    /// fonts. A language without a table (a normal line), or whose table has a key twice (an
    /// error line), gets no entry, so its labels show their keys.
    static void Load(LocalizationCollection& collection);
    /// As Load, from the given texts instead of the built-in ones (tests, tools).
    static void Load(LocalizationCollection& collection, const WordTableText* tables);

private:
    /// Ends with an entry of empty language.
    static const WordTableText builtIn[];
};

}  // namespace Norvik::Localization
