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

using Flight = BotPlanner::Flight;
constexpr int kSteps = BotPlanner::kSteps;
static_assert(kSteps == static_cast<int>(kLookAheadSeconds / kPredictStep));
// Rounding slack for the shooter's path span: far below a unit, far above a float's error.
constexpr float kSpanSlack = 1e-3f;

Flight Predict(const FieldSnapshot& field, const FieldSnapshot::Ball& start) {
    Flight flight;
    if (start.isGliding) return flight;
    FieldSnapshot::Ball ball = start;
    flight.reachX = field.playerHalfWidth + ball.radius + kSafetyMargin;
    const float reachY = field.playerHalfHeight + ball.radius + kSafetyMargin;
    int lastLowStep = -1;
    flight.lowMinX = std::numeric_limits<float>::infinity();
    flight.lowMaxX = -std::numeric_limits<float>::infinity();
    for (int step = 0; step < kSteps; ++step) {
        Advance(field, ball, kPredictStep);
        flight.x[step] = ball.x;
        if (std::fabs(ball.y - field.playerY) < reachY) {
            if (flight.firstLowStep == kSteps) flight.firstLowStep = step;
            lastLowStep = step;
            flight.lowMinX = std::min(flight.lowMinX, ball.x);
            flight.lowMaxX = std::max(flight.lowMaxX, ball.x);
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
    if (flight.firstLowStep >= kSteps) return -1.0f;
    // The shooter moves steadily from here to x, so a ball that keeps a reach away from that
    // stretch while at its row cannot touch it; most balls are far from most candidates.
    const float from = x + (field.playerX - x) * decay[flight.firstLowStep + 1];
    const float pathLow = std::min(from, x) - kSpanSlack;
    const float pathHigh = std::max(from, x) + kSpanSlack;
    if (pathHigh <= flight.lowMinX - flight.reachX || pathLow >= flight.lowMaxX + flight.reachX) {
        return -1.0f;
    }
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

namespace {

// What a place costs before any danger; danger only adds to it.
float BaseCost(const FieldSnapshot& field, float aim, float x) {
    return std::fabs(x - aim) * kAimCostPerUnit + std::fabs(x - field.playerX) * kMoveCostPerUnit;
}

// The cheapest place wins; of equal costs the leftmost, as a left-to-right sweep would pick.
bool Beats(float cost, int index, float bestCost, int bestIndex) {
    return cost < bestCost || (cost == bestCost && index < bestIndex);
}

}  // namespace

float BotPlanner::ChooseTargetX(const FieldSnapshot& field) const {
    const float aim = AimX(field);
    const float low = std::max(field.leftEdge + field.playerHalfWidth, field.playerMinX);
    // A window narrower than the shooter leaves one place to stand.
    const float high =
        std::max(low, std::min(field.rightEdge - field.playerHalfWidth, field.playerMaxX));
    flights.clear();
    for (const FieldSnapshot::Ball& ball : field.balls) {
        flights.push_back(Predict(field, ball));
        if (flights.back().firstLowStep >= kSteps) flights.pop_back();
    }
    const auto decay = Decay(field);
    candidates.clear();
    for (float x = low; x <= high; x += kCandidateStep) candidates.push_back(x);
    const float fallback = std::clamp(aim, low, high);
    if (candidates.empty()) return fallback;

    // Places are tried from the aim outwards, so that a safe place near it is found early and
    // every place whose cost before danger is already higher is passed over unchecked.
    const int count = static_cast<int>(candidates.size());
    int nearest = 0;
    for (int index = 1; index < count; ++index) {
        if (std::fabs(candidates[index] - aim) < std::fabs(candidates[nearest] - aim)) {
            nearest = index;
        }
    }
    order.clear();
    order.push_back(nearest);
    for (int left = nearest - 1, right = nearest + 1; left >= 0 || right < count;) {
        const bool takeLeft =
            right >= count || (left >= 0 && BaseCost(field, aim, candidates[left]) <=
                                                BaseCost(field, aim, candidates[right]));
        order.push_back(takeLeft ? left-- : right++);
    }

    float bestCost = std::numeric_limits<float>::max();
    int bestIndex = count;
    for (const int index : order) {
        const float x = candidates[index];
        float cost = BaseCost(field, aim, x);
        for (const Flight& flight : flights) {
            if (!Beats(cost, index, bestCost, bestIndex)) break;
            const float hitIn = HitTime(field, flight, decay, x);
            // Sooner hits are worse; a hit at the end of the look-ahead still counts.
            if (hitIn >= 0.0f) cost += kDangerCost * (1.0f + kLookAheadSeconds - hitIn);
        }
        if (Beats(cost, index, bestCost, bestIndex)) {
            bestCost = cost;
            bestIndex = index;
        }
    }
    return bestIndex < count ? candidates[bestIndex] : fallback;
}

}  // namespace App
