#pragma once

#include <memory>

#include "game/entities/i_movable.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"

namespace Platform {
class Animator;
class Collider;
class SpriteRenderer;
struct Sprite;
}  // namespace Platform

namespace Brolt {

class Weapon;

/// The shooter's common parts. The Locator holds the scene's player as a Player.
class Player : public Platform::Behaviour {
public:
    /// True in every frame a touch moves the shooter, false when it is released.
    static Platform::Event<bool> OnScreenTouched;

    /// Follow rate: the share of the remaining distance covered per second (clamped per frame).
    float speed = 0.0f;
    Weapon* weapon = nullptr;
    Platform::Collider* playerCollider = nullptr;
    Platform::SpriteRenderer* playerSpriteRenderer = nullptr;
    Platform::Animator* animator = nullptr;
    Platform::Event<> CupCollected;
    std::unique_ptr<IMovable> movable;

    ~Player() override;

    virtual void InitPlayer() {}
    virtual void RevivePlayer() {}
    virtual void ResetPlayer() {}
    virtual void DisablePlayer() {}

    Platform::SpriteRenderer* GetSpriteRenderer() const { return playerSpriteRenderer; }
    void SetPlayerSprite(const Platform::Sprite& sprite);
    /// Sets the animation trigger "HAND_DEAD".
    void PlayDead();
    /// Clears "HAND_DEAD", then sets "HAND_IDLE".
    void PlayIdle();
};

}  // namespace Brolt
