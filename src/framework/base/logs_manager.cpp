#include "framework/base/logs_manager.h"

#include <optional>

#include "framework/base/source_names.h"
#include "platform/core/log.h"
#include "platform/core/run_state.h"
#include "platform/core/time.h"

namespace Ondel {
namespace {

constexpr std::string_view kDefaultProductName = "Brolt";
constexpr std::string_view kCategory = "ondel";
constexpr std::string_view kSeparator = " || ";

struct LogsState {
    std::string productName{kDefaultProductName};
    // Built lazily, like the tag of the original switchboard; cleared when the name changes.
    std::optional<std::string> tag;
};

LogsState& State() {
    static LogsState state;
    return state;
}
const Platform::RunState::Entry logsManagerRunState("LogsManager", &LogsManager::Reset);

std::string TimePart() {
    return "  " + LogValue::FloatText(static_cast<float>(Platform::Time::GameTime())) + "  ";
}

std::string LinesOf(std::span<const LogValue> messages) {
    std::string text;
    for (const LogValue& message : messages) {
        text += message.Text();
        text += '\n';
    }
    return text;
}

std::string ExceptionText(std::string_view prependMessgae, const std::exception& exception,
                          const std::source_location& caller) {
    // No portable stack trace exists for a C++ exception; the part stays, empty.
    return "crrashed: " + std::string(prependMessgae) + "\nMessage: " + exception.what() +
           "\nStackTrace: \nIn side Try Block: " + SourceNames::MethodNameOf(caller);
}

}  // namespace

const std::string& LogsManager::ThisTag() {
    LogsState& state = State();
    if (!state.tag.has_value()) {
        std::string tag = "[Ondel_";
        for (char c : state.productName) {
            if (c >= 'A' && c <= 'Z') tag += c;
        }
        tag += ']';
        state.tag = std::move(tag);
    }
    return *state.tag;
}

void LogsManager::SetProductName(std::string_view productName) {
    State().productName = std::string(productName);
    State().tag.reset();
}

const std::string& LogsManager::ProductName() {
    return State().productName;
}

void LogsManager::Reset() {
    State() = LogsState{};
}

std::string LogsManager::LinePrefix() {
    return TimePart() + ThisTag() + " ";
}

void LogsManager::LogInLine(std::span<const LogValue> messages) {
    std::string line = LinePrefix();
    for (const LogValue& message : messages) {
        line += message.Text();
        line += kSeparator;
    }
    if (!messages.empty()) line.resize(line.size() - kSeparator.size());
    WriteInfo(line);
}

void LogsManager::LogInLine(std::initializer_list<LogValue> messages) {
    LogInLine(std::span<const LogValue>(messages.begin(), messages.size()));
}

void LogsManager::Log(std::span<const LogValue> messages) {
    WriteInfo(LinePrefix() + LinesOf(messages));
}

void LogsManager::Log(std::initializer_list<LogValue> messages) {
    Log(std::span<const LogValue>(messages.begin(), messages.size()));
}

void LogsManager::LogError(std::span<const LogValue> messages) {
    WriteError(LinePrefix() + LinesOf(messages));
}

void LogsManager::LogError(std::initializer_list<LogValue> messages) {
    LogError(std::span<const LogValue>(messages.begin(), messages.size()));
}

void LogsManager::LogException(std::string_view className, std::string_view prependMessgae,
                               const std::exception& exception, std::source_location caller) {
    WriteError(LinePrefix() + std::string(className) + " " +
               ExceptionText(prependMessgae, exception, caller));
}

void LogsManager::LogException(std::string_view prependMessgae, const std::exception& exception,
                               std::source_location caller) {
    WriteError(TimePart() + std::string(kSeparator) + " " +
               ExceptionText(prependMessgae, exception, caller));
}

void LogsManager::LogMethodName(std::string_view message, std::source_location caller) {
    LogInLine({LogValue(message), LogValue(caller.function_name()),
               LogValue(std::string(caller.file_name()) + ":" + std::to_string(caller.line()))});
}

void LogsManager::LogDictionaryIsNull(std::string_view prefix) {
    WriteInfo(LinePrefix() + std::string(prefix) + " LogDictionary dictionary is null");
}

void LogsManager::LogDictionaryEntry(std::string_view prefix, const LogValue& key,
                                     const LogValue& value) {
    WriteInfo(LinePrefix() + std::string(prefix) + "Key: " + key.Text() +
              " || Value:" + value.Text());
}

void LogsManager::WriteInfo(const std::string& line) {
    Platform::Log::Write(Platform::LogLevel::Info, kCategory, line);
}

void LogsManager::WriteError(const std::string& line) {
    Platform::Log::Write(Platform::LogLevel::Error, kCategory, line);
}

}  // namespace Ondel
