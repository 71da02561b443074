#pragma once

#include "game/entities/player.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/vector.h"

namespace Platform {
class Camera;
class Collider;
class Image;
}  // namespace Platform

namespace Brolt {

class CollisionDetector;
class Currency;

/// The one concrete shooter: follows the finger, fires while it is down, slows time while it is
/// up, dies on the first ball contact and collects pick-ups.
class NormalPlayer : public Player {
public:
    /// Ball contacts are ignored while set (revive, ghost power-up).
    static bool isPlayerInvincible;
    /// Touches are ignored while set (lost level, pause popup).
    static bool isPlayerPaused;
    /// Coins collected in this run; kept across a revive.
    static int coinCollected;
    /// The whole gem balance after the last gem pick-up.
    static int gemCollected;
    /// Clears the statics; the app calls it at boot so nothing of one boot reaches the next.
    static void ResetStatics();

    CollisionDetector* collisionDetector = nullptr;
    Platform::Image* healthSlider = nullptr;
    int health = 1;
    int currentHealth = 0;
    /// Fetched when the shooter is created.
    Platform::Handle<Platform::Camera> mainCamera;
    /// Screen x, screen y and depth of the shooter at its reset position (set by InitPlayer).
    Platform::Vector3 cameraDistance;
    Platform::Vector3 playerInitialPosition{0.0f, -31.0f, -5.0f};
    bool timeSlowed = false;
    Platform::RoutineId cor;

    void InitPlayer() override;
    void RevivePlayer() override;
    void ResetPlayer() override;
    void DisablePlayer() override;

    void UpdateHealth();
    void UpdatePlayerCurrency(Currency& currency);
    void DeactivateActivePowerUps();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleTriggerEnterEvent(Platform::Collider& other);
    void ShowFloatingText(const std::string& text);
    Platform::Routine InputRoutine();
    Platform::Routine PlayerInvincible();
    Platform::Routine BlinkPlayer();
    void StopInvincibility();

    Platform::RoutineId invincibleCor;
    Platform::RoutineId blinkCor;
    bool isFirstInputRun = true;
    /// The input routine has seen the finger down and not yet its release.
    bool isTouching = false;
};

}  // namespace Brolt
