#include <gtest/gtest.h>

#include <string>

#include "platform/services/cloud_database_service.h"

namespace {

using Platform::CloudDatabaseService;

TEST(CloudDatabasePathTest, OnlyPlainSegmentsPass) {
    struct Case {
        const char* path;
        bool isValid;
    };
    const Case cases[] = {
        {"u/abc123", true}, {"u/abc123/e/c", true}, {"u/ab_c-D", true}, {"", false},
        {"u//e", false},    {"u/abc/", false},      {"/u/abc", false},  {"u/..", false},
        {"u/a.b", false},   {"u/a#b", false},       {"u/a$b", false},   {"u/a[0]", false},
        {"u/a\nb", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CloudDatabaseService::IsValidPath(c.path), c.isValid) << c.path;
    }
    EXPECT_FALSE(CloudDatabaseService::IsValidPathSegment("a/b"));
    EXPECT_TRUE(CloudDatabaseService::IsValidPathSegment("player-7"));
}

TEST(CloudDatabasePathTest, TheClosedDatabaseFaultsEveryRequest) {
    CloudDatabaseService& database = CloudDatabaseService::Current();
    EXPECT_FALSE(database.IsOpen());
    int faults = 0;
    database.Read("u/a", [&](const Platform::CloudDatabaseResult& result) {
        faults += result.status == Platform::CloudDatabaseResult::Status::Faulted;
    });
    database.Update("u/a", "{}", [&](const Platform::CloudDatabaseResult& result) {
        faults += result.status == Platform::CloudDatabaseResult::Status::Faulted;
    });
    EXPECT_EQ(faults, 2);
    EXPECT_EQ(database.AddValueListener("u/a/e/c", [](const auto&) {}), 0);
}

}  // namespace
