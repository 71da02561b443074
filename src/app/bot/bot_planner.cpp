#include "app/bot/bot_planner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace App {

namespace {

constexpr float kLookAheadSeconds = 1.0f;
// The game's frame: the shooter closes its share of the distance once per frame.
constexpr float kPredictStep = 0.01f;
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

constexpr int kSteps = static_cast<int>(kLookAheadSeconds / kPredictStep);

// A ball's predicted path over the look-ahead, computed once per plan and then checked
// against every place the shooter might go.
struct Flight {
    std::array<float, kSteps> x{};
    /// Steps before this one never come down to the shooter's row.
    int firstLowStep = kSteps;
    float reachX = 0.0f;
};

Flight Predict(const FieldSnapshot& field, const FieldSnapshot::Ball& start) {
    Flight flight;
    if (start.isGliding) return flight;
    FieldSnapshot::Ball ball = start;
    flight.reachX = field.playerHalfWidth + ball.radius + kSafetyMargin;
    const float reachY = field.playerHalfHeight + ball.radius + kSafetyMargin;
    int lastLowStep = -1;
    for (int step = 0; step < kSteps; ++step) {
        Advance(field, ball, kPredictStep);
        flight.x[step] = ball.x;
        if (std::fabs(ball.y - field.playerY) < reachY) {
            if (flight.firstLowStep == kSteps) flight.firstLowStep = step;
            lastLowStep = step;
        } else if (lastLowStep >= 0) {
            // Marks the high steps between low ones so the check can skip them.
            flight.x[step] = std::numeric_limits<float>::infinity();
        }
    }
    return flight;
}

// The shooter closes a share of the remaining distance every frame, so it passes through
// everything between where it stands and `x`; decay[k] is what is left after k steps.
std::array<float, kSteps + 1> Decay(const FieldSnapshot& field) {
    std::array<float, kSteps + 1> decay{};
    const float keep = 1.0f - std::clamp(field.followRate * kPredictStep, 0.0f, 1.0f);
    decay[0] = 1.0f;
    for (int step = 1; step <= kSteps; ++step) decay[step] = decay[step - 1] * keep;
    return decay;
}

float HitTime(const FieldSnapshot& field, const Flight& flight,
              const std::array<float, kSteps + 1>& decay, float x) {
    for (int step = flight.firstLowStep; step < kSteps; ++step) {
        const float shooterX = x + (field.playerX - x) * decay[step + 1];
        if (std::fabs(flight.x[step] - shooterX) < flight.reachX) {
            return static_cast<float>(step + 1) * kPredictStep;
        }
    }
    return -1.0f;
}

}  // namespace

float BotPlanner::TimeUntilHit(const FieldSnapshot& field, const FieldSnapshot::Ball& ball,
                               float x) {
    return HitTime(field, Predict(field, ball), Decay(field), x);
}

float BotPlanner::AimX(const FieldSnapshot& field) const {
    // The lowest falling ball is the one to wear down first; lead it by the shot's flight time.
    const FieldSnapshot::Ball* target = nullptr;
    for (const FieldSnapshot::Ball& ball : field.balls) {
        if (ball.isGliding) continue;
        if (target == nullptr || ball.y < target->y) target = &ball;
    }
    const bool isPressed = target != nullptr && target->y < kPressingHeight;
    // The boss is what wins a boss level; its drops only get in the way.
    if (!isPressed && field.hasBoss) return field.bossX;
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
    const float low = std::max(field.leftEdge + field.playerHalfWidth, field.playerMinX);
    // A window narrower than the shooter leaves one place to stand.
    const float high =
        std::max(low, std::min(field.rightEdge - field.playerHalfWidth, field.playerMaxX));
    std::vector<Flight> flights;
    flights.reserve(field.balls.size());
    for (const FieldSnapshot::Ball& ball : field.balls) {
        Flight flight = Predict(field, ball);
        if (flight.firstLowStep < kSteps) flights.push_back(flight);
    }
    const auto decay = Decay(field);
    float bestX = std::clamp(aim, low, high);
    float bestCost = std::numeric_limits<float>::max();
    for (float x = low; x <= high; x += kCandidateStep) {
        float cost = std::fabs(x - aim) * kAimCostPerUnit +
                     std::fabs(x - field.playerX) * kMoveCostPerUnit;
        for (const Flight& flight : flights) {
            const float hitIn = HitTime(field, flight, decay, x);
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
