#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace Platform {
namespace {

class LogTest : public testing::Test {
protected:
    void TearDown() override {
        Log::SetMinimumLevel(previousLevel);
        Log::CloseFile();
    }

    LogLevel previousLevel = Log::MinimumLevel();
};

TEST_F(LogTest, SinksReceiveLevelCategoryAndMessageUntilRemoved) {
    std::vector<LogRecord> records;
    int sinkId = Log::AddSink([&records](const LogRecord& record) { records.push_back(record); });
    LOG_WARNING("net", "timeout");
    Log::RemoveSink(sinkId);
    LOG_WARNING("net", "not seen");

    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, LogLevel::Warning);
    EXPECT_EQ(records[0].category, "net");
    EXPECT_EQ(records[0].message, "timeout");
}

TEST_F(LogTest, LinesBelowTheMinimumLevelAreDropped) {
    Testing::LogCapture capture;
    Log::SetMinimumLevel(LogLevel::Warning);
    LOG_DEBUG("engine", "debug");
    LOG_INFO("engine", "info");
    LOG_WARNING("engine", "warning");
    LOG_ERROR("engine", "error");

    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"warning", "error"}));
}

TEST_F(LogTest, SinkMayRemoveItselfWhileALineIsWritten) {
    Testing::LogCapture capture;
    int selfRemoving = 0;
    int calls = 0;
    selfRemoving = Log::AddSink([&](const LogRecord&) {
        calls += 1;
        Log::RemoveSink(selfRemoving);
    });
    LOG_INFO("engine", "one");
    LOG_INFO("engine", "two");

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"one", "two"}));
}

TEST_F(LogTest, FormattedLineNamesLevelCategoryAndTheFileWithoutItsFolders) {
    LogRecord withFile{LogLevel::Error, "store", "disk full", "/src/platform/store/db.cpp", 42};
    LogRecord withoutFile{LogLevel::Info, "app", "started", nullptr, 0};

    EXPECT_EQ(Log::FormatLine(withFile), "[error] [store] db.cpp:42 disk full");
    EXPECT_EQ(Log::FormatLine(withoutFile), "[info] [app] started");
}

TEST_F(LogTest, OpenFileAppendsFormattedLines) {
    Testing::TempDir dir;
    std::string path = dir.File("brolt.log");
    ASSERT_TRUE(Log::OpenFile(path));
    Log::Write(LogLevel::Info, "app", "first");
    Log::CloseFile();
    ASSERT_TRUE(Log::OpenFile(path));
    Log::Write(LogLevel::Info, "app", "second");
    Log::CloseFile();

    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "[info] [app] first\n[info] [app] second\n");
}

TEST_F(LogTest, FileThatCannotBeOpenedIsReportedNotFatal) {
    Testing::LogCapture capture;
    Testing::TempDir dir;

    EXPECT_FALSE(Log::OpenFile(dir.File("missing/folder/brolt.log")));
    EXPECT_TRUE(capture.Contains("cannot open log file"));
}

}  // namespace
}  // namespace Platform
