#include "framework/services/social/game_service_ids.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "support/log_capture.h"

namespace {

using Ondel::GameServiceIds;

class GameServiceIdsTest : public testing::Test {
protected:
    void SetUp() override { GameServiceIds::ResetConfiguration(); }
    void TearDown() override { GameServiceIds::ResetConfiguration(); }

    Testing::LogCapture log;
};

TEST_F(GameServiceIdsTest, PlaceholdersAreTenDistinctIdsOfTheRightLength) {
    const std::string* ids[] = {
        &GameServiceIds::achievement_unstoppable,   &GameServiceIds::achievement_the_line_breaker,
        &GameServiceIds::achievement_theme_addict,  &GameServiceIds::achievement_geared_up,
        &GameServiceIds::achievement_boombastic,    &GameServiceIds::achievement_big_spender,
        &GameServiceIds::achievement_master_stroke, &GameServiceIds::achievement_rising_star,
        &GameServiceIds::achievement_times_ticking, &GameServiceIds::achievement_well_timed};
    std::set<std::string> distinct;
    for (const std::string* id : ids) {
        EXPECT_EQ(id->size(), GameServiceIds::kIdLength) << *id;
        distinct.insert(*id);
    }
    EXPECT_EQ(distinct.size(), 10u);
    EXPECT_EQ(Ondel::AchivementIds::achievement_unstoppable(),
              GameServiceIds::achievement_unstoppable);
}

TEST_F(GameServiceIdsTest, TheConfigurationNamesIdsAndBadEntriesAreSkippedWithALine) {
    const std::string placeholder = GameServiceIds::achievement_big_spender;
    GameServiceIds::LoadConfiguration(nlohmann::json::parse(R"({"AchievementIds": {
        "achievement_boombastic": "CgkIreal0000000005",
        "achievement_big_spender": "too-short",
        "achievement_well_timed": 7,
        "achievement_not_ours": "CgkIreal0000000099"}})"));

    EXPECT_EQ(GameServiceIds::achievement_boombastic, "CgkIreal0000000005");
    EXPECT_EQ(Ondel::AchivementIds::achievement_unstoppable(), "CgkIplaceholder001");
    EXPECT_EQ(GameServiceIds::achievement_big_spender, placeholder);
    EXPECT_EQ(log.CountAtLeast(Platform::LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains("achievement_not_ours"));
}

TEST_F(GameServiceIdsTest, ASectionThatIsNotAnObjectChangesNothing) {
    GameServiceIds::LoadConfiguration(nlohmann::json::parse(R"({"AchievementIds": ["x"]})"));
    EXPECT_EQ(GameServiceIds::achievement_geared_up, "CgkIplaceholder004");
    EXPECT_EQ(log.CountAtLeast(Platform::LogLevel::Warning), 1);
}

}  // namespace
