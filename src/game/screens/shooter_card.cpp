/*
 * Drives one shooter card as a small state machine. Init loads the stored state, LevelCheck may
 * lift it from locked to purchasable, and the two buttons move it on to equipped. These changes go
 * through SetState, which rebuilds the visuals and writes the state back under the card's key.
 * Cards are tied together by the shared EmojiShooterShop::equippedShooterCard, through which a
 * newly equipped card finds the one it replaces.
 */
#include "game/screens/shooter_card.h"

#include "framework/base/saturating_math.h"
#include "game/core/game_events.h"
#include "game/core/locator.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/player_pref_manager.h"
#include "game/entities/player.h"
#include "game/screens/bottom_panel.h"
#include "game/screens/emoji_shooter_shop.h"
#include "game/screens/screen_texts.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Brolt {
namespace {

void Show(const Platform::Handle<Platform::GameObject>& object, bool isShown) {
    if (Platform::GameObject* target = object.Get()) target->SetActive(isShown);
}

void ShowButton(const Platform::Handle<Platform::Button>& button, bool isShown) {
    if (Platform::Button* target = button.Get()) target->gameObject().SetActive(isShown);
}

// Checks the range before the cast, since a stored number need not be a valid state. Values 0 to 3
// pass; a 7 or a -1 is logged and read as Locked, which LevelCheck can still lift when Init goes
// on.
ShooterCardStates StoredState(const std::string& key) {
    const int stored = PlayerPrefManager::GetInt(key);
    if (stored < static_cast<int>(ShooterCardStates::Locked) ||
        stored > static_cast<int>(ShooterCardStates::Eqiupped)) {
        LOG_WARNING("shooters", "stored " + key + " is " + std::to_string(stored) + "; locked");
        return ShooterCardStates::Locked;
    }
    return static_cast<ShooterCardStates>(stored);
}

}  // namespace

void ShooterCard::OnEnable() {
    SetListeners(true);
}

void ShooterCard::OnDisable() {
    SetListeners(false);
}

// Both directions begin with Remove, so adding twice in a row still leaves one registration, and
// false simply stops after the removal.
void ShooterCard::SetListeners(bool isAdding) {
    if (Platform::Button* button = equipBtn.Get()) {
        button->onClick.Remove(this, &ShooterCard::OnClickEquipButton);
        if (isAdding) button->onClick.Add(this, &ShooterCard::OnClickEquipButton);
    }
    if (Platform::Button* button = purchaseBtn.Get()) {
        button->onClick.Remove(this, &ShooterCard::OnClickPurchaseButton);
        if (isAdding) button->onClick.Add(this, &ShooterCard::OnClickPurchaseButton);
    }
}

void ShooterCard::Init(int unlockLevel, int price) {
    shooterData.unlockLevel = unlockLevel;
    shooterData.price = price;
    UpdateUI();
    // The key has to be known before the next line, which reads the stored state with it and
    // writes it back through SetState.
    SetCardPlayerPrefKey();
    SetState(StoredState(cardStatePlayerprefKey));
    // Comes last because it compares the state just loaded. A card stored as 0 with unlock level 5
    // becomes Purchasable, stored as 1, when the player is on level 7.
    LevelCheck();
}

void ShooterCard::UpdateUI() {
    if (Platform::Text* text = unlockLevelText.Get()) {
        text->text = "LV. " + std::to_string(shooterData.unlockLevel);
    }
    if (Platform::Text* text = priceText.Get()) text->text = std::to_string(shooterData.price);
}

void ShooterCard::SetCardPlayerPrefKey() {
    const std::string& key = PlayerPrefManager::ShooterStateKey(static_cast<int>(type));
    cardStatePlayerprefKey = key.empty() ? PlayerPrefManager::SHOOTER_STATE_SINGLE : key;
}

void ShooterCard::LevelCheck() {
    // Reaching the level exactly is enough. The test for Locked keeps cards that are already
    // bought or equipped from falling back to Purchasable.
    if (PlayerPrefManager::GetInt(PlayerPrefManager::CURRENT_LEVEL) >= shooterData.unlockLevel &&
        currentCardState == ShooterCardStates::Locked) {
        SetState(ShooterCardStates::Purchasable);
    }
}

void ShooterCard::Reset() {
    Show(lockIndicator, false);
    ShowButton(purchaseBtn, false);
    ShowButton(equipBtn, false);
    Show(equippedImg, false);
    Show(glowingEffect, false);
}

void ShooterCard::SetState(ShooterCardStates state) {
    currentCardState = state;
    // Starting from a blank card lets each case switch on only what it needs, with nothing left
    // over from the previous state.
    Reset();
    switch (state) {
        case ShooterCardStates::Locked:
            Show(lockIndicator, true);
            break;
        case ShooterCardStates::Purchasable:
            ShowButton(purchaseBtn, true);
            Show(glowingEffect, true);
            break;
        case ShooterCardStates::ReadyToEquip:
            ShowButton(equipBtn, true);
            Show(glowingEffect, true);
            break;
        case ShooterCardStates::Eqiupped:
            // Runs for a state loaded by Init as well as for a press, so the shared handle and the
            // player's sprite are restored with the stored state.
            EmojiShooterShop::equippedShooterCard = this;
            Show(equippedImg, true);
            Show(glowingEffect, true);
            if (Player* player = Locator::player.Get()) player->SetPlayerSprite(shooterSprite);
            break;
    }
    SaveCardState();
}

void ShooterCard::SaveCardState() {
    // Covers a SetState that comes before Init, when no key has been built yet.
    if (cardStatePlayerprefKey.empty()) SetCardPlayerPrefKey();
    PlayerPrefManager::SetInt(cardStatePlayerprefKey, static_cast<int>(currentCardState));
}

void ShooterCard::OnClickEquipButton() {
    ShooterCard* previous = EmojiShooterShop::equippedShooterCard.Get();
    // The previous card must be read and demoted before SetState below overwrites the shared
    // handle, or two cards would stay stored as equipped. Pressing the equipped card itself skips
    // the demotion.
    if (previous != nullptr && previous != this)
        previous->SetState(ShooterCardStates::ReadyToEquip);
    SetState(ShooterCardStates::Eqiupped);
    // The weapon reads it at the next level start.
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_SHOOTER, static_cast<int>(type));
    GameEvents::EmojiShop::TriggerEvent_ShooterEquipped();
}

void ShooterCard::OnClickPurchaseButton() {
    const int gems = PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_GEMS);
    // A balance equal to the price is enough: 100 gems for a price of 100 pays and leaves 0.
    if (gems < shooterData.price) {
        MainMenuScreenHandler* menu = Locator::mainMenuScreenHandler.Get();
        if (BottomPanel* bar = menu != nullptr ? menu->bottomPanel.Get() : nullptr) {
            bar->OnClick_ShopBtn();
        }
    } else {
        PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_GEMS,
                                  Ondel::SaturatingMath::Subtract(gems, shooterData.price));
        // A bought card is equipped straight away, so it reaches ReadyToEquip only when another
        // card later takes its place.
        OnClickEquipButton();
    }
    GameEvents::EmojiShop::TriggerEvent_ShooterBought();
}

}  // namespace Brolt
