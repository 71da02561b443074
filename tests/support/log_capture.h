#pragma once

#include <string>
#include <vector>

#include "platform/core/log.h"

namespace Testing {

/// Records every log line written while it exists.
class LogCapture {
public:
    /// With a category, only lines of that category are kept.
    explicit LogCapture(std::string onlyCategory = "");
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Platform::LogRecord>& Records() const { return records; }
    /// Messages only, in order.
    std::vector<std::string> Messages() const;
    /// Messages that start with `prefix`, in order.
    std::vector<std::string> MessagesStartingWith(const std::string& prefix) const;
    bool Contains(const std::string& fragment) const;
    bool HasLineContaining(Platform::LogLevel level, const std::string& fragment) const;
    int CountAtLeast(Platform::LogLevel level) const;
    void Clear() { records.clear(); }

private:
    std::string category;
    std::vector<Platform::LogRecord> records;
    int sinkId = 0;
};

}  // namespace Testing
