#pragma once

#include <array>
#include <vector>

namespace App {

/// What the bot sees of the field in one frame, in world units.
struct FieldSnapshot {
    struct Ball {
        float x = 0.0f;
        float y = 0.0f;
        float vx = 0.0f;
        float vy = 0.0f;
        float radius = 0.0f;
        /// The speeds a floor bounce gives this size.
        float bounceUp = 0.0f;
        float sideways = 0.0f;
        /// Still gliding in from the edge: not yet falling, not yet a target.
        bool isGliding = false;
    };
    struct Pickup {
        float x = 0.0f;
        float y = 0.0f;
        /// Power-ups matter more than coins.
        bool isPowerUp = false;
    };

    std::vector<Ball> balls;
    std::vector<Pickup> pickups;
    /// The boss of a boss level, while it is on the field.
    bool hasBoss = false;
    float bossX = 0.0f;
    float playerX = 0.0f;
    float playerY = 0.0f;
    /// Half the shooter's width and height (its contact box).
    float playerHalfWidth = 3.0f;
    float playerHalfHeight = 3.0f;
    /// Where the shooter's centre can go (its picture stays in view); the field's edges bound
    /// it too.
    float playerMinX = -1e9f;
    float playerMaxX = 1e9f;
    float floorTop = -36.0f;
    float leftEdge = -29.0f;
    float rightEdge = 29.0f;
    float gravity = -49.05f;
    /// Projectile speed, units per second; used to lead moving targets.
    float shotSpeed = 120.0f;
    /// The shooter's follow rate: the share of the remaining distance it covers per second.
    float followRate = 20.0f;
};

/// Chooses where a careful player would hold the finger: under the most dangerous ball,
/// leading it, but never where a ball is about to come down on the shooter; when no ball
/// presses, under the boss, else to a lying pick-up, else under the lowest ball. Pure: the
/// same snapshot gives the same answer (the scratch it keeps only saves allocations).
class BotPlanner {
public:
    /// Steps of the look-ahead, one game frame each.
    static constexpr int kSteps = 100;

    /// A ball's predicted path over the look-ahead.
    struct Flight {
        std::array<float, kSteps> x{};
        /// Steps before this one never come down to the shooter's row.
        int firstLowStep = kSteps;
        float reachX = 0.0f;
        /// The span of x over the steps at the shooter's row: a shooter path that keeps a
        /// reach away from it cannot be hit.
        float lowMinX = 0.0f;
        float lowMaxX = 0.0f;
    };

    /// The world x to move the shooter to.
    float ChooseTargetX(const FieldSnapshot& field) const;

    /// Seconds until `ball` first comes within reach of the shooter while it moves from where
    /// it stands towards `x`, within the look-ahead; a negative value when it does not.
    static float TimeUntilHit(const FieldSnapshot& field, const FieldSnapshot::Ball& ball, float x);

private:
    float AimX(const FieldSnapshot& field) const;

    // Reused between plans so that planning allocates nothing per frame.
    mutable std::vector<Flight> flights;
    mutable std::vector<float> candidates;
    mutable std::vector<int> order;
};

}  // namespace App
