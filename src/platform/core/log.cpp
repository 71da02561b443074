#include "platform/core/log.h"

#include <cstdio>
#include <map>
#include <vector>

namespace Platform {
namespace {

struct LogState {
    LogLevel minimumLevel = LogLevel::Info;
    bool isStderrEnabled = true;
    std::FILE* file = nullptr;
    std::map<int, LogSink> sinks;
    int nextSinkId = 1;
};

LogState& State() {
    // Not run state: sinks and the log file are set up around boots.
    static LogState state;
    return state;
}

std::string_view BaseName(const char* path) {
    std::string_view view(path);
    auto slash = view.find_last_of('/');
    return slash == std::string_view::npos ? view : view.substr(slash + 1);
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

std::string Log::FormatLine(const LogRecord& record) {
    std::string line;
    line.reserve(record.message.size() + 32);
    line += '[';
    line += LogLevelName(record.level);
    line += "] [";
    line += record.category;
    line += "] ";
    if (record.file != nullptr) {
        line += BaseName(record.file);
        line += ':';
        line += std::to_string(record.line);
        line += ' ';
    }
    line += record.message;
    return line;
}

void Log::Write(LogLevel level, std::string_view category, std::string_view message,
                const char* file, int line) {
    LogState& state = State();
    if (level < state.minimumLevel) return;
    LogRecord record{level, std::string(category), std::string(message), file, line};
    if (state.isStderrEnabled || state.file != nullptr) {
        std::string text = FormatLine(record);
        if (state.isStderrEnabled) std::fprintf(stderr, "%s\n", text.c_str());
        if (state.file != nullptr) {
            std::fprintf(state.file, "%s\n", text.c_str());
            std::fflush(state.file);
        }
    }
    // Snapshot: a sink may remove itself while it runs.
    std::vector<LogSink> sinks;
    sinks.reserve(state.sinks.size());
    for (auto& [id, sink] : state.sinks) sinks.push_back(sink);
    for (auto& sink : sinks) sink(record);
}

void Log::SetMinimumLevel(LogLevel level) { State().minimumLevel = level; }

LogLevel Log::MinimumLevel() { return State().minimumLevel; }

void Log::SetStderrEnabled(bool isEnabled) { State().isStderrEnabled = isEnabled; }

bool Log::OpenFile(const std::string& path) {
    CloseFile();
    State().file = std::fopen(path.c_str(), "a");
    if (State().file == nullptr) {
        LOG_WARNING("log", "cannot open log file " + path);
        return false;
    }
    return true;
}

void Log::CloseFile() {
    if (State().file != nullptr) {
        std::fclose(State().file);
        State().file = nullptr;
    }
}

int Log::AddSink(LogSink sink) {
    int id = State().nextSinkId++;
    State().sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int sinkId) { State().sinks.erase(sinkId); }

}  // namespace Platform
