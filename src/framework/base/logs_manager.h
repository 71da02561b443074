#pragma once

#include <concepts>
#include <exception>
#include <initializer_list>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/log_value.h"

namespace Ondel {

/// The framework's diagnostic lines. Every line starts with two blanks, the game time in
/// seconds, two blanks, the tag and a blank, and goes to the engine log under "ondel"
/// (normal lines as Info, error lines as Error). Main thread only.
class LogsManager {
public:
    /// "[Ondel_" + the capitals A to Z of the product name + "]"; built on first use.
    static const std::string& ThisTag();
    /// "Brolt" unless set. Setting it builds the tag anew on its next use.
    static void SetProductName(std::string_view productName);
    static const std::string& ProductName();
    /// Back to a fresh process: product name "Brolt", tag not built. Called at boot.
    static void Reset();

    /// The start of every line: two blanks, game time, two blanks, tag, a blank.
    static std::string LinePrefix();

    /// One line: the messages joined with " || "; a null entry adds only its separator.
    static void LogInLine(std::span<const LogValue> messages);
    static void LogInLine(std::initializer_list<LogValue> messages);
    template <class... Pieces>
    requires(std::constructible_from<LogValue, const Pieces&>&&...) static void LogInLine(
        const Pieces&... pieces);

    /// One entry, each message followed by a line break.
    static void Log(std::span<const LogValue> messages);
    static void Log(std::initializer_list<LogValue> messages);
    template <class... Pieces>
    requires(std::constructible_from<LogValue, const Pieces&>&&...) static void Log(
        const Pieces&... pieces);

    /// As Log, as an error entry.
    static void LogError(std::span<const LogValue> messages);
    static void LogError(std::initializer_list<LogValue> messages);
    template <class... Pieces>
    requires(std::constructible_from<LogValue, const Pieces&>&&...) static void LogError(
        const Pieces&... pieces);

    /// One error entry for a caught exception. C++ exceptions carry no stack trace, so that part
    /// is empty; the catching method (from the call site) follows "In side Try Block: ".
    static void LogException(std::string_view className, std::string_view prependMessgae,
                             const std::exception& exception,
                             std::source_location caller = std::source_location::current());
    /// The same without a class: " || " stands in the tag's place.
    static void LogException(std::string_view prependMessgae, const std::exception& exception,
                             std::source_location caller = std::source_location::current());

    /// One line per entry: "Key: {0} || Value:{1}" after the line start and `prefix`.
    template <class Map>
    static void LogDictionary(std::string_view prefix, const Map* map);
    template <class Map>
    static void LogDictionary(std::string_view prefix, const Map& map);

    /// One LogInLine of `prefix` and each item, then one with `prefix` and all items.
    template <class List>
    static void LogList(std::string_view prefix, const List& list);

    /// `message` and the calling method with its file and line. C++ gives no call stack, so the
    /// call site stands for the frames.
    static void LogMethodName(std::string_view message,
                              std::source_location caller = std::source_location::current());

private:
    static void WriteInfo(const std::string& line);
    static void WriteError(const std::string& line);
    static void LogDictionaryIsNull(std::string_view prefix);
    static void LogDictionaryEntry(std::string_view prefix, const LogValue& key,
                                   const LogValue& value);
};

template <class... Pieces>
requires(std::constructible_from<LogValue, const Pieces&>&&...) void LogsManager::LogInLine(
    const Pieces&... pieces) {
    LogInLine({LogValue(pieces)...});
}

template <class... Pieces>
requires(std::constructible_from<LogValue, const Pieces&>&&...) void LogsManager::Log(
    const Pieces&... pieces) {
    Log({LogValue(pieces)...});
}

template <class... Pieces>
requires(std::constructible_from<LogValue, const Pieces&>&&...) void LogsManager::LogError(
    const Pieces&... pieces) {
    LogError({LogValue(pieces)...});
}

template <class Map>
void LogsManager::LogDictionary(std::string_view prefix, const Map* map) {
    if (map == nullptr) {
        LogDictionaryIsNull(prefix);
        return;
    }
    for (const auto& [key, value] : *map)
        LogDictionaryEntry(prefix, LogValue(key), LogValue(value));
}

template <class Map>
void LogsManager::LogDictionary(std::string_view prefix, const Map& map) {
    LogDictionary(prefix, &map);
}

template <class List>
void LogsManager::LogList(std::string_view prefix, const List& list) {
    std::vector<LogValue> all{LogValue(prefix)};
    for (const auto& item : list) {
        LogInLine({LogValue(prefix), LogValue(item)});
        all.emplace_back(item);
    }
    LogInLine(std::span<const LogValue>(all));
}

}  // namespace Ondel
