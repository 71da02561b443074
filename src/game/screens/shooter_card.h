#pragma once

#include <string>

#include "game/entities/shooter_type.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/render/sprite.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Brolt {

/// A card's state; stored under the card's key, so the values must not be renumbered.
enum class ShooterCardStates : int { Locked = 0, Purchasable = 1, ReadyToEquip = 2, Eqiupped = 3 };

/// What a shooter costs and when it can be bought.
struct ShooterData {
    int unlockLevel = 0;
    /// Gems.
    int price = 0;
};

/// One shooter of the collection: locked until its level, then bought with gems, then
/// equipped or ready to equip. Every state change is stored at once.
class ShooterCard : public Platform::Behaviour {
public:
    ShooterType type = ShooterType::SingleShot;
    Platform::Handle<Platform::GameObject> lockIndicator;
    Platform::Handle<Platform::Button> purchaseBtn;
    Platform::Handle<Platform::Button> equipBtn;
    Platform::Handle<Platform::GameObject> equippedImg;
    Platform::Handle<Platform::GameObject> glowingEffect;
    Platform::Handle<Platform::Text> unlockLevelText;
    Platform::Handle<Platform::Text> priceText;
    /// What the player shows while this shooter is equipped.
    Platform::Sprite shooterSprite;
    /// Shown in the events the card fires.
    std::string shooterName;
    ShooterCardStates currentCardState = ShooterCardStates::Locked;
    ShooterData shooterData;
    std::string cardStatePlayerprefKey;

    Platform::Button* EquipButton() const { return equipBtn.Get(); }

    /// Takes the level and price, shows them, and takes the stored state (purchasable once
    /// the level is reached).
    void Init(int unlockLevel, int price);
    void UpdateUI();
    /// The stored key by type; a type outside 1..6 uses the single shot's.
    void SetCardPlayerPrefKey();
    /// Shows the state and stores it; an equipped card dresses the player.
    void SetState(ShooterCardStates state);
    void LevelCheck();
    /// Hides the lock, both buttons, the equipped mark and the glow.
    void Reset();
    void SaveCardState();
    void OnClickEquipButton();
    /// Too few gems opens the shop; otherwise pays and equips.
    void OnClickPurchaseButton();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetListeners(bool isAdding);
};

}  // namespace Brolt
