#pragma once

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
/// same snapshot gives the same answer.
class BotPlanner {
public:
    /// The world x to move the shooter to.
    float ChooseTargetX(const FieldSnapshot& field) const;

    /// Seconds until `ball` first comes within reach of the shooter while it moves from where
    /// it stands towards `x`, within the look-ahead; a negative value when it does not.
    static float TimeUntilHit(const FieldSnapshot& field, const FieldSnapshot::Ball& ball, float x);

private:
    float AimX(const FieldSnapshot& field) const;
};

}  // namespace App
