#include "app/bot/bot_planner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace App {
namespace {

FieldSnapshot EmptyField() {
    FieldSnapshot field;
    field.playerX = 0.0f;
    field.playerY = -31.0f;
    return field;
}

FieldSnapshot::Ball Ball(float x, float y, float vx, float vy, float radius = 3.5f) {
    FieldSnapshot::Ball ball;
    ball.x = x;
    ball.y = y;
    ball.vx = vx;
    ball.vy = vy;
    ball.radius = radius;
    ball.bounceUp = 60.0f;
    ball.sideways = 6.0f;
    return ball;
}

TEST(BotPlannerTest, StandsUnderAHighBallLeadingItsDrift) {
    FieldSnapshot field = EmptyField();
    field.balls.push_back(Ball(10.0f, 30.0f, 6.0f, 0.0f));
    const float target = BotPlanner().ChooseTargetX(field);
    // The shot climbs 61 units at 120 u/s, so the aim leads the ball by about 3 units.
    EXPECT_NEAR(target, 13.0f, 1.0f);
}

TEST(BotPlannerTest, StepsAsideFromABallAboutToLandOnTheShooter) {
    FieldSnapshot field = EmptyField();
    // Falling fast straight at the shooter.
    field.balls.push_back(Ball(0.0f, -18.0f, 0.0f, -40.0f, 5.5f));
    const BotPlanner planner;
    const float target = planner.ChooseTargetX(field);
    EXPECT_GT(std::fabs(target), 3.0f + 5.5f) << "clear of the ball's reach";
    EXPECT_LT(BotPlanner::TimeUntilHit(field, field.balls[0], target), 0.0f);
}

TEST(BotPlannerTest, GlidingBallsAreNeitherTargetsNorThreats) {
    FieldSnapshot field = EmptyField();
    FieldSnapshot::Ball gliding = Ball(-20.0f, -28.0f, 0.0f, 0.0f);
    gliding.isGliding = true;
    field.balls.push_back(gliding);
    EXPECT_LT(BotPlanner::TimeUntilHit(field, gliding, -20.0f), 0.0f);
    EXPECT_NEAR(BotPlanner().ChooseTargetX(field), field.playerX, 0.5f);
}

TEST(BotPlannerTest, FetchesAPowerUpBeforeACoinWhenNothingPresses) {
    FieldSnapshot field = EmptyField();
    field.balls.push_back(Ball(0.0f, 35.0f, 0.0f, 0.0f));
    field.pickups.push_back({-6.0f, -34.0f, false});
    field.pickups.push_back({14.0f, -34.0f, true});
    EXPECT_NEAR(BotPlanner().ChooseTargetX(field), 14.0f, 0.5f);
}

TEST(BotPlannerTest, APressingBallComesBeforePickUps) {
    FieldSnapshot field = EmptyField();
    field.balls.push_back(Ball(-12.0f, -10.0f, 0.0f, 20.0f));
    field.pickups.push_back({14.0f, -34.0f, true});
    EXPECT_LT(BotPlanner().ChooseTargetX(field), 0.0f);
}

TEST(BotPlannerTest, KeepsTheShooterInsideTheWalls) {
    FieldSnapshot field = EmptyField();
    field.balls.push_back(Ball(28.0f, 30.0f, 0.0f, 0.0f));
    const float target = BotPlanner().ChooseTargetX(field);
    EXPECT_LE(target, field.rightEdge - field.playerHalfWidth + 1e-4f);
}

// The shooter stops with its picture in view, inside the walls: the bot must not plan with a
// place it cannot reach, or it dodges into a ball it thinks it has left behind.
TEST(BotPlannerTest, PlansOnlyWhereTheShooterCanGo) {
    for (float ballX : {28.0f, -28.0f}) {
        SCOPED_TRACE(ballX);
        FieldSnapshot field = EmptyField();
        field.playerMinX = -23.5f;
        field.playerMaxX = 23.5f;
        field.balls.push_back(Ball(ballX, 30.0f, 0.0f, 0.0f));
        const float target = BotPlanner().ChooseTargetX(field);
        EXPECT_GE(target, field.playerMinX - 1e-4f);
        EXPECT_LE(target, field.playerMaxX + 1e-4f);
    }
}

}  // namespace
}  // namespace App

namespace App {
namespace {

// From a traced loss: the bot ran from x = 20 under a large ball that was about to land.
TEST(BotPlannerTest, DoesNotRunUnderALargeBallAboutToLand) {
    FieldSnapshot field = EmptyField();
    field.playerX = 19.9f;
    field.playerHalfWidth = 2.25f;
    field.playerHalfHeight = 3.5f;
    FieldSnapshot::Ball large = Ball(8.7f, -19.7f, -10.0f, -65.8f, 7.5f);
    large.bounceUp = 70.0f;
    large.sideways = 8.0f;
    field.balls.push_back(large);
    field.balls.push_back(Ball(14.6f, -4.5f, 6.0f, 28.6f, 3.5f));
    const float target = BotPlanner().ChooseTargetX(field);
    EXPECT_GT(target, 8.7f + 7.5f + 2.25f);
    EXPECT_LT(BotPlanner::TimeUntilHit(field, field.balls[0], target), 0.0f);
}

}  // namespace
}  // namespace App

namespace App {
namespace {

TEST(BotPlannerTest, StandsUnderTheBossWhenNoBallPresses) {
    FieldSnapshot field = EmptyField();
    field.hasBoss = true;
    field.bossX = -12.0f;
    field.balls.push_back(Ball(10.0f, 20.0f, 0.0f, 0.0f));
    field.pickups.push_back({5.0f, -34.0f, true});
    EXPECT_NEAR(BotPlanner().ChooseTargetX(field), -12.0f, 0.5f);
}

}  // namespace
}  // namespace App

namespace App {
namespace {

// From a traced loss: a target far to the right made the shooter cross a landing ball
// between two samples of its path; the path is now followed frame by frame, as it moves.
TEST(BotPlannerTest, AFastMoveThatCrossesALandingBallCountsAsAHit) {
    FieldSnapshot field = EmptyField();
    field.playerX = -25.4f;
    field.playerHalfWidth = 2.25f;
    field.playerHalfHeight = 3.5f;
    const FieldSnapshot::Ball landing = Ball(-18.6f, -25.4f, 6.0f, -52.8f);
    EXPECT_GE(BotPlanner::TimeUntilHit(field, landing, 11.6f), 0.0f);
    EXPECT_LT(BotPlanner::TimeUntilHit(field, landing, -26.0f), 0.0f);
}

}  // namespace
}  // namespace App

namespace App {
namespace {

// A ball already at the shooter's row, dropping straight down and bouncing straight up, stays
// at x = 10 there, so the shooter is touched exactly when its path comes within the reach
// (3 + 3.5 + 1 units) of 10 before the ball rises out of the row.
TEST(BotPlannerTest, AHitNeedsThePathWithinReachOfTheBall) {
    struct Case {
        const char* name;
        float from;
        float to;
        bool isHit;
    };
    const Case cases[] = {
        {"standing just inside the reach", 17.4f, 17.4f, true},
        {"standing just outside the reach", 17.6f, 17.6f, false},
        {"standing just outside on the left", 2.4f, 2.4f, false},
        {"moving in from outside", 25.0f, 16.0f, true},
        {"moving away from inside", 15.0f, 25.0f, true},
        {"crossing under it", -20.0f, 25.0f, true},
        {"moving along outside it", 20.0f, 27.0f, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        FieldSnapshot field = EmptyField();
        field.playerX = each.from;
        FieldSnapshot::Ball ball = Ball(10.0f, -24.0f, 0.0f, -30.0f);
        ball.sideways = 0.0f;
        EXPECT_EQ(BotPlanner::TimeUntilHit(field, ball, each.to) >= 0.0f, each.isHit);
    }
}

// The planner skips work it can prove useless; it must still pick what a plain left-to-right
// sweep over every place, 0.5 units apart, picks, ties going to the leftmost.
float SweepTargetX(const FieldSnapshot& field, float aim) {
    const float low = std::max(field.leftEdge + field.playerHalfWidth, field.playerMinX);
    const float high =
        std::max(low, std::min(field.rightEdge - field.playerHalfWidth, field.playerMaxX));
    float bestX = low;
    float bestCost = std::numeric_limits<float>::max();
    for (float x = low; x <= high; x += 0.5f) {
        float cost = std::fabs(x - aim) * 1.0f + std::fabs(x - field.playerX) * 0.05f;
        for (const FieldSnapshot::Ball& ball : field.balls) {
            const float hitIn = BotPlanner::TimeUntilHit(field, ball, x);
            if (hitIn >= 0.0f) cost += 1000.0f * (2.0f - hitIn);
        }
        if (cost < bestCost) {
            bestCost = cost;
            bestX = x;
        }
    }
    return bestX;
}

TEST(BotPlannerTest, ChoosesWhatAFullSweepChooses) {
    {
        SCOPED_TRACE("a tie between two places");
        // Aiming and standing halfway between the places 0 and 0.5: both cost the same.
        FieldSnapshot field = EmptyField();
        field.playerX = 0.25f;
        field.balls.push_back(Ball(0.25f, 30.0f, 0.0f, 0.0f));
        EXPECT_EQ(BotPlanner().ChooseTargetX(field), 0.0f);
        EXPECT_EQ(SweepTargetX(field, 0.25f), 0.0f);
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-26.0f, 26.0f);
    std::uniform_real_distribution<float> height(-30.0f, 30.0f);
    std::uniform_real_distribution<float> speed(-40.0f, 40.0f);
    const BotPlanner planner;
    int dodges = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        FieldSnapshot field = EmptyField();
        field.playerX = across(random);
        const int balls = 1 + round % 6;
        for (int index = 0; index < balls; ++index) {
            field.balls.push_back(Ball(across(random), height(random), speed(random) * 0.25f,
                                       speed(random), 1.5f + static_cast<float>(index % 3) * 2.0f));
        }
        // With no pick-up and no boss the aim leads the lowest ball by the shot's flight.
        const FieldSnapshot::Ball& lowest =
            *std::min_element(field.balls.begin(), field.balls.end(),
                              [](const auto& one, const auto& other) { return one.y < other.y; });
        const float aim =
            lowest.x + lowest.vx * (std::max(0.0f, lowest.y - field.playerY) / field.shotSpeed);
        const float chosen = planner.ChooseTargetX(field);
        EXPECT_EQ(chosen, SweepTargetX(field, aim));
        if (std::fabs(chosen - aim) > 0.5f) ++dodges;
    }
    EXPECT_GT(dodges, 30) << "the fields should often force a dodge";
}

}  // namespace
}  // namespace App
