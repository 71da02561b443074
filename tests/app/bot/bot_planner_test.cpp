#include "app/bot/bot_planner.h"

#include <gtest/gtest.h>

#include <cmath>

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
