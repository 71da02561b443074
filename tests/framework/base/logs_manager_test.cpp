#include "framework/base/logs_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/time.h"
#include "support/case_name.h"
#include "support/log_capture.h"

namespace {

using Ondel::LogsManager;

class LogsManagerTest : public testing::Test {
protected:
    void SetUp() override {
        LogsManager::Reset();
        SetGameTime(1.5f);
    }
    void TearDown() override {
        LogsManager::Reset();
        Platform::Time::Reset();
    }

    // One frame of exactly `seconds`; the frame cap must not shorten it.
    static void SetGameTime(float seconds) {
        Platform::Time::Reset();
        Platform::Time::SetMaximumDeltaTime(seconds);
        Platform::Time::BeginFrame(seconds);
    }

    const Platform::LogRecord& OnlyRecord() {
        EXPECT_EQ(log.Records().size(), 1u);
        static const Platform::LogRecord none;
        return log.Records().empty() ? none : log.Records().back();
    }

    Testing::LogCapture log;
};

TEST_F(LogsManagerTest, TagIsOndelWithTheCapitalsOfTheProductName) {
    EXPECT_EQ(LogsManager::ThisTag(), "[Ondel_B]");
    LogsManager::SetProductName("Super Rocket");
    EXPECT_EQ(LogsManager::ThisTag(), "[Ondel_SR]");
    LogsManager::SetProductName("Ёжик Über 2 go");  // only A to Z count
    EXPECT_EQ(LogsManager::ThisTag(), "[Ondel_]");
    LogsManager::Reset();
    EXPECT_EQ(LogsManager::ProductName(), "Brolt");
    EXPECT_EQ(LogsManager::ThisTag(), "[Ondel_B]");
}

TEST_F(LogsManagerTest, LineIsTimeTagAndMessagesJoinedBySeparators) {
    LogsManager::LogInLine("Level", 3, "started", 2.5f, 0.1, int64_t{9000000000});
    const Platform::LogRecord& record = OnlyRecord();
    EXPECT_EQ(record.message, "  1.5  [Ondel_B] Level || 3 || started || 2.5 || 0.1 || 9000000000");
    EXPECT_EQ(record.level, Platform::LogLevel::Info);
    EXPECT_EQ(record.category, "ondel");
}

TEST_F(LogsManagerTest, NullEntriesAddOnlyTheirSeparator) {
    LogsManager::LogInLine({"a", nullptr, "b", nullptr});
    LogsManager::LogInLine({nullptr});
    LogsManager::LogInLine({});
    ASSERT_EQ(log.Records().size(), 3u);
    EXPECT_EQ(log.Records()[0].message, "  1.5  [Ondel_B] a ||  || b || ");
    EXPECT_EQ(log.Records()[1].message, "  1.5  [Ondel_B] ");
    EXPECT_EQ(log.Records()[2].message, "  1.5  [Ondel_B] ");
}

struct GameTimeCase {
    float seconds;
    std::string text;
};

class LogGameTimeTest : public LogsManagerTest, public testing::WithParamInterface<GameTimeCase> {};

TEST_P(LogGameTimeTest, GameTimeIsTheShortestTextOfTheFloat) {
    SetGameTime(GetParam().seconds);
    LogsManager::LogInLine("x");
    EXPECT_EQ(OnlyRecord().message, "  " + GetParam().text + "  [Ondel_B] x");
}

INSTANTIATE_TEST_SUITE_P(Times, LogGameTimeTest,
                         testing::Values(GameTimeCase{0.0f, "0"}, GameTimeCase{1.5f, "1.5"},
                                         GameTimeCase{12.34567f, "12.34567"},
                                         GameTimeCase{0.02f, "0.02"}, GameTimeCase{3600.0f, "3600"},
                                         GameTimeCase{123456.8f, "123456.8"}),
                         Testing::CaseNameFrom([](const GameTimeCase& c) { return c.text; }));

TEST_F(LogsManagerTest, LogWritesEachMessageOnItsOwnLine) {
    LogsManager::Log("first", 2);
    LogsManager::LogError("bad", nullptr, "worse");
    ASSERT_EQ(log.Records().size(), 2u);
    EXPECT_EQ(log.Records()[0].message, "  1.5  [Ondel_B] first\n2\n");
    EXPECT_EQ(log.Records()[0].level, Platform::LogLevel::Info);
    EXPECT_EQ(log.Records()[1].message, "  1.5  [Ondel_B] bad\n\nworse\n");
    EXPECT_EQ(log.Records()[1].level, Platform::LogLevel::Error);
}

TEST_F(LogsManagerTest, MessageListsCanBeBuiltAtRunTime) {
    std::vector<Ondel::LogValue> parts{"score", 10};
    parts.emplace_back(true);
    LogsManager::LogInLine(parts);
    EXPECT_EQ(OnlyRecord().message, "  1.5  [Ondel_B] score || 10 || True");
}

void FailingStep() {
    try {
        throw std::runtime_error("disk full");
    } catch (const std::exception& exception) {
        LogsManager::LogException("ProfileStore", "while saving", exception);
        LogsManager::LogException("while saving", exception);
    }
}

TEST_F(LogsManagerTest, ExceptionEntryNamesClassMessageAndCatchingMethod) {
    FailingStep();
    ASSERT_EQ(log.Records().size(), 2u);
    EXPECT_EQ(log.Records()[0].level, Platform::LogLevel::Error);
    EXPECT_EQ(log.Records()[0].message,
              "  1.5  [Ondel_B] ProfileStore crrashed: while saving\nMessage: disk full\n"
              "StackTrace: \nIn side Try Block: FailingStep");
    EXPECT_EQ(log.Records()[1].message,
              "  1.5   ||  crrashed: while saving\nMessage: disk full\n"
              "StackTrace: \nIn side Try Block: FailingStep");
}

TEST_F(LogsManagerTest, DictionaryWritesOneLinePerEntry) {
    std::map<std::string, int> coins{{"gold", 5}, {"silver", 12}};
    LogsManager::LogDictionary("Coins ", coins);
    const std::map<std::string, int>* none = nullptr;
    LogsManager::LogDictionary("Coins", none);
    ASSERT_EQ(log.Records().size(), 3u);
    EXPECT_EQ(log.Records()[0].message, "  1.5  [Ondel_B] Coins Key: gold || Value:5");
    EXPECT_EQ(log.Records()[1].message, "  1.5  [Ondel_B] Coins Key: silver || Value:12");
    EXPECT_EQ(log.Records()[2].message, "  1.5  [Ondel_B] Coins LogDictionary dictionary is null");
}

TEST_F(LogsManagerTest, ListWritesEachItemThenASummary) {
    LogsManager::LogList("ids", std::vector<std::string>{"a", "b"});
    ASSERT_EQ(log.Records().size(), 3u);
    EXPECT_EQ(log.Records()[0].message, "  1.5  [Ondel_B] ids || a");
    EXPECT_EQ(log.Records()[1].message, "  1.5  [Ondel_B] ids || b");
    EXPECT_EQ(log.Records()[2].message, "  1.5  [Ondel_B] ids || a || b");
}

TEST_F(LogsManagerTest, MethodNameLineNamesTheCallSite) {
    LogsManager::LogMethodName("checkpoint");
    const std::string& message = OnlyRecord().message;
    EXPECT_TRUE(message.starts_with("  1.5  [Ondel_B] checkpoint || ")) << message;
    EXPECT_NE(message.find("TestBody"), std::string::npos) << message;
    EXPECT_NE(message.find("logs_manager_test.cpp:"), std::string::npos) << message;
}

}  // namespace
