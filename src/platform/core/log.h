#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Platform {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

/// One line handed to the sinks. `file` is null in release builds.
struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::string category;
    std::string message;
    const char* file = nullptr;
    int line = 0;
};

using LogSink = std::function<void(const LogRecord&)>;

/// The one log of the program. Lines go to stderr, to the log file once one is opened, and to
/// every added sink (tests add one to assert on lines). Main thread only.
class Log {
public:
    static void Write(LogLevel level, std::string_view category, std::string_view message,
                      const char* file = nullptr, int line = 0);

    /// Lines below this level are dropped everywhere. Default: Info.
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();

    /// stderr output can be silenced (tests, benchmarks); sinks and the file still receive lines.
    static void SetStderrEnabled(bool isEnabled);

    /// Appends to `path`, creating it; returns false (and logs) when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();

    /// Returns an id for RemoveSink.
    static int AddSink(LogSink sink);
    static void RemoveSink(int sinkId);

    /// The text written to stderr and the file for a record.
    static std::string FormatLine(const LogRecord& record);
};

std::string_view LogLevelName(LogLevel level);

}  // namespace Platform

#ifdef NDEBUG
#define BROLT_LOG_AT(level, category, message) \
    ::Platform::Log::Write((level), (category), (message))
#else
#define BROLT_LOG_AT(level, category, message) \
    ::Platform::Log::Write((level), (category), (message), __FILE__, __LINE__)
#endif

#define LOG_DEBUG(category, message) BROLT_LOG_AT(::Platform::LogLevel::Debug, category, message)
#define LOG_INFO(category, message) BROLT_LOG_AT(::Platform::LogLevel::Info, category, message)
#define LOG_WARNING(category, message) BROLT_LOG_AT(::Platform::LogLevel::Warning, category, message)
#define LOG_ERROR(category, message) BROLT_LOG_AT(::Platform::LogLevel::Error, category, message)
