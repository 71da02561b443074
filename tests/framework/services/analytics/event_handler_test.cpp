/*
 * Checks what the event handler puts on the analytics queue and in the log. Tests log events
 * through the static EventHandler into an in-memory queue, and Sent() parses the queued JSON back
 * into names and ordered parameters. Two tests install an SDK whose dependency check stays open
 * until they answer it, so events can be logged before and after the answer. The queue pointer and
 * isInit are static and outlive a test, so the fixture resets both in TearDown.
 */
#include "framework/services/analytics/event_handler.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/run_state.h"
#include "platform/services/analytics/analytics_queue.h"
#include "platform/services/cloud_sdk_service.h"
#include "support/log_capture.h"

namespace {

using Ondel::EventHandler;
using Ondel::EventParameter;
using Ondel::EventValue;

// The handler gets only a raw pointer to this fixture's queue, so TearDown must clear it before
// the member is destroyed.
class EventHandlerTest : public testing::Test {
protected:
    void SetUp() override { EventHandler::Install(queue.get()); }
    void TearDown() override {
        EventHandler::Install(nullptr);
        // Tests here set the flag to false; left that way, it would make later tests lose their
        // events.
        EventHandler::isInit = true;
    }
    // Each queued event as (name, parameters).
    std::vector<std::pair<std::string, std::vector<EventParameter>>> Sent() const {
        std::vector<std::pair<std::string, std::vector<EventParameter>>> sent;
        // Reading does not remove events, so within a test each call returns the earlier events
        // too.
        for (const auto& event : queue->Oldest(1000)) {
            auto json = nlohmann::json::parse(event.json);
            std::vector<EventParameter> parameters;
            // Parameters are an array of pairs, not an object: that keeps their order, which a
            // default nlohmann object would sort by key.
            for (const auto& pair : json.at("params")) {
                parameters.emplace_back(pair.at(0).get<std::string>(), pair.at(1).get<std::string>());
            }
            sent.emplace_back(json.at("name").get<std::string>(), parameters);
        }
        return sent;
    }
    std::unique_ptr<Platform::AnalyticsQueue> queue = Platform::AnalyticsQueue::OpenInMemory(1000);
};

TEST_F(EventHandlerTest, SendsParametersInTheirOrderWithTheLogLine) {
    Testing::LogCapture log("analytics");
    // Not alphabetical, and with the nameless parameter a failure carries.
    EventHandler::LogEvent("purchase_failed", {{"sign_in_state", "guest"},
                                               {"user_type", ""},
                                               {"level_num", "3"},
                                               {"", "cancelled"}});
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "purchase_failed");
    EXPECT_EQ(sent[0].second, (std::vector<EventParameter>{{"sign_in_state", "guest"},
                                                            {"user_type", ""},
                                                            {"level_num", "3"},
                                                            {"", "cancelled"}}));
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{
                  "ondel_uEvent: purchase_failed "
                  "{\"sign_in_state\":\"guest\",\"user_type\":\"\",\"level_num\":\"3\",\"\":\"cancelled\"}"}));
}

TEST_F(EventHandlerTest, TheSingleParameterFormSendsOnlyNumbersAndText) {
    struct Case {
        const char* name;
        EventValue value;
        const char* expected;  // null: nothing is sent
    };
    // 9000000000 does not fit in 32 bits, so it would expose a narrowing conversion. Empty text is
    // sent as a value, while null text sends nothing.
    const Case cases[] = {
        {"int", EventValue(42), "42"},
        {"int64", EventValue(std::int64_t{9000000000}), "9000000000"},
        {"double", EventValue(0.5), "0.5"},
        {"string", EventValue(std::string("gems_hud")), "gems_hud"},
        {"literal", EventValue("bud"), "bud"},
        {"empty string", EventValue(std::string()), ""},
        {"bool", EventValue(true), nullptr},
        {"null", EventValue(), nullptr},
        {"null text", EventValue(static_cast<const char*>(nullptr)), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The queue keeps growing through the loop, so each case is measured against the count
        // just before it.
        auto before = Sent().size();
        EventHandler::LogEvent("e", "p", c.value);
        auto sent = Sent();
        if (c.expected == nullptr) {
            EXPECT_EQ(sent.size(), before);
        } else {
            ASSERT_EQ(sent.size(), before + 1);
            EXPECT_EQ(sent.back().second, (std::vector<EventParameter>{{"p", c.expected}}));
        }
    }
    EventHandler::LogEvent("e", "", EventValue(1));
    // The six are the cases above with a non-null expected value: int, int64, double, string,
    // literal and empty string.
    EXPECT_EQ(Sent().size(), 6u);  // an empty parameter name sends nothing
}

TEST_F(EventHandlerTest, NothingIsSentWhileNotInitialised) {
    EventHandler::LogEvent("privacy_policy_clicked");  // before any SDK check: sent
    // The flag stops both forms, the name alone and the single parameter.
    EventHandler::isInit = false;
    EventHandler::LogEvent("terms_of_service_clicked");
    EventHandler::LogEvent("e", "p", EventValue(1));
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "privacy_policy_clicked");
    EXPECT_TRUE(sent[0].second.empty());
}

// Holds the dependency check until the test answers it, as the SDK does.
class DeferredCloudSdk final : public Platform::CloudSdkService {
public:
    void CheckAndFixDependencies(Done done) override { pending = std::move(done); }
    Done pending;
};

TEST_F(EventHandlerTest, EventsBeforeTheSdkAnswersAreQueuedWhateverItAnswers) {
    for (const std::string status : {"available", "missing play services"}) {
        SCOPED_TRACE(status);
        Platform::RunState::ResetAll();  // a new run: the check has not been asked yet
        DeferredCloudSdk sdk;
        Platform::CloudSdkService::Install(&sdk);
        EventHandler::Start();
        ASSERT_TRUE(sdk.pending) << "the start asks the shared check";
        EventHandler::LogEvent("before_" + status);
        sdk.pending(status);
        EventHandler::LogEvent("after_" + status);
        // The SDK object lives for one pass of the loop, so it is uninstalled before it goes out
        // of scope.
        Platform::CloudSdkService::Install(nullptr);
        auto sent = Sent();
        ASSERT_GE(sent.size(), 2u);
        // Both passes share one queue, so only the last two events belong to the current status.
        EXPECT_EQ(sent[sent.size() - 2].first, "before_" + status);
        EXPECT_EQ(sent.back().first, "after_" + status);
    }
    Platform::RunState::ResetAll();
}

TEST_F(EventHandlerTest, ASuccessfulSdkCheckSetsIsInitAgain) {
    Platform::RunState::ResetAll();
    DeferredCloudSdk sdk;
    Platform::CloudSdkService::Install(&sdk);
    EventHandler::Start();
    // Cleared after Start and before the answer, so only the answer can turn it back to true.
    EventHandler::isInit = false;
    ASSERT_TRUE(sdk.pending);
    sdk.pending("available");
    EXPECT_TRUE(EventHandler::isInit);
    Platform::CloudSdkService::Install(nullptr);
    Platform::RunState::ResetAll();
}

TEST_F(EventHandlerTest, TextThatIsNotUtf8StillMakesValidJson) {
    // The byte 0xff never occurs in UTF-8, and nlohmann's dump throws on it by default. The parse
    // inside Sent() throws on malformed JSON, so reaching the count already proves the text valid.
    EventHandler::LogEvent("Profile_name_changed", {{"name", std::string("ab\xff")}});
    ASSERT_EQ(Sent().size(), 1u);
}

}  // namespace
