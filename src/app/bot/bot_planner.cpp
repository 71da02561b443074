#include "app/bot/bot_planner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace App {

namespace {

constexpr float kLookAheadSeconds = 1.0f;
constexpr float kPredictStep = 0.02f;
constexpr float kCandidateStep = 0.5f;
constexpr float kSafetyMargin = 1.0f;
// How far below this height a ball counts as pressing, so that pick-ups wait.
constexpr float kPressingHeight = -5.0f;
constexpr float kPickupReach = 25.0f;
constexpr float kMoveCostPerUnit = 0.05f;
constexpr float kAimCostPerUnit = 1.0f;
constexpr float kDangerCost = 1000.0f;

// One step of the ball's flight with the game's bounce rules (fixed speeds off the borders).
void Advance(const FieldSnapshot& field, FieldSnapshot::Ball& ball, float dt) {
    ball.vy += field.gravity * dt;
    ball.x += ball.vx * dt;
    ball.y += ball.vy * dt;
    if (ball.y - ball.radius <= field.floorTop && ball.vy < 0.0f) {
        ball.y = field.floorTop + ball.radius;
        ball.vy = ball.bounceUp;
        ball.vx = ball.vx > 0.0f ? ball.sideways : -ball.sideways;
    }
    if (ball.x - ball.radius <= field.leftEdge && ball.vx < 0.0f) ball.vx = ball.sideways;
    if (ball.x + ball.radius >= field.rightEdge && ball.vx > 0.0f) ball.vx = -ball.sideways;
}

}  // namespace

float BotPlanner::TimeUntilHit(const FieldSnapshot& field, const FieldSnapshot::Ball& start,
                               float x) {
    if (start.isGliding) return -1.0f;
    FieldSnapshot::Ball ball = start;
    // The shooter closes a share of the remaining distance every frame, so it passes through
    // everything between here and `x`.
    const float share = std::clamp(field.followRate * kPredictStep, 0.0f, 1.0f);
    float shooterX = field.playerX;
    const float reachX = field.playerHalfWidth + ball.radius + kSafetyMargin;
    const float reachY = field.playerHalfHeight + ball.radius + kSafetyMargin;
    // From the first step on: now is the same for every choice, only what follows differs.
    for (float t = kPredictStep; t <= kLookAheadSeconds; t += kPredictStep) {
        Advance(field, ball, kPredictStep);
        shooterX += (x - shooterX) * share;
        if (std::fabs(ball.x - shooterX) < reachX && std::fabs(ball.y - field.playerY) < reachY) {
            return t;
        }
    }
    return -1.0f;
}

float BotPlanner::AimX(const FieldSnapshot& field) const {
    // The lowest falling ball is the one to wear down first; lead it by the shot's flight time.
    const FieldSnapshot::Ball* target = nullptr;
    for (const FieldSnapshot::Ball& ball : field.balls) {
        if (ball.isGliding) continue;
        if (target == nullptr || ball.y < target->y) target = &ball;
    }
    const bool isPressed = target != nullptr && target->y < kPressingHeight;
    if (!isPressed) {
        const FieldSnapshot::Pickup* best = nullptr;
        float bestScore = std::numeric_limits<float>::max();
        for (const FieldSnapshot::Pickup& pickup : field.pickups) {
            const float distance = std::fabs(pickup.x - field.playerX);
            if (distance > kPickupReach) continue;
            const float score = distance - (pickup.isPowerUp ? kPickupReach : 0.0f);
            if (score < bestScore) {
                bestScore = score;
                best = &pickup;
            }
        }
        if (best != nullptr) return best->x;
    }
    if (target == nullptr) return field.playerX;
    const float flight = std::max(0.0f, target->y - field.playerY) / field.shotSpeed;
    return target->x + target->vx * flight;
}

float BotPlanner::ChooseTargetX(const FieldSnapshot& field) const {
    const float aim = AimX(field);
    const float low = field.leftEdge + field.playerHalfWidth;
    const float high = field.rightEdge - field.playerHalfWidth;
    float bestX = std::clamp(aim, low, high);
    float bestCost = std::numeric_limits<float>::max();
    for (float x = low; x <= high; x += kCandidateStep) {
        float cost = std::fabs(x - aim) * kAimCostPerUnit +
                     std::fabs(x - field.playerX) * kMoveCostPerUnit;
        for (const FieldSnapshot::Ball& ball : field.balls) {
            const float hitIn = TimeUntilHit(field, ball, x);
            // Sooner hits are worse; a hit at the end of the look-ahead still counts.
            if (hitIn >= 0.0f) cost += kDangerCost * (1.0f + kLookAheadSeconds - hitIn);
        }
        if (cost < bestCost) {
            bestCost = cost;
            bestX = x;
        }
    }
    return bestX;
}

}  // namespace App
