/*
 * Hands the collection's cards their unlock levels and gem prices and equips the single shot for a
 * new player. Init copies the configuration into the fields first, since the card table is built
 * from them, and stores the single shot's state before any card is set up. It can run repeatedly:
 * the values are simply written again, and the single shot is equipped only while its stored state
 * is 0.
 */
#include "game/screens/emoji_shooter_shop.h"

#include "game/config/remote_config_manager.h"
#include "game/core/player_pref_manager.h"
#include "game/screens/shooter_card.h"
#include "platform/core/run_state.h"

namespace Brolt {
namespace {

// The spread and multi-spread shooters are not in the configuration.
constexpr int kSpreadUnlockLevel = 30;
constexpr int kSpreadGemPrice = 300;
constexpr int kMultiSpreadUnlockLevel = 50;
constexpr int kMultiSpreadGemPrice = 500;

}  // namespace

Platform::Handle<ShooterCard> EmojiShooterShop::equippedShooterCard;
const Platform::RunState::Entry emojiShooterShopRunState("EmojiShooterShop",
                                                         &EmojiShooterShop::ResetStatics);

// The handle is static and would otherwise carry a card of one run into the next.
void EmojiShooterShop::ResetStatics() {
    equippedShooterCard.Reset();
}

void EmojiShooterShop::OnEnable() {
    Init();
}

void EmojiShooterShop::Init() {
    const EmojiShop config = RemoteConfigManager::EmojiShop();
    shooter2_unlockValue = config.shooter2_unlockValue;
    shooter3_unlockValue = config.shooter3_unlockValue;
    shooter4_unlockValue = config.shooter4_unlockValue;
    shooter5_unlockValue = config.shooter5_unlockValue;
    shooter2_gemPrice = config.shooter2_gemPrice;
    shooter3_gemPrice = config.shooter3_gemPrice;
    shooter4_gemPrice = config.shooter4_gemPrice;
    shooter5_gemPrice = config.shooter5_gemPrice;

    // A stored 0 is taken to mean that no state was saved yet; any other value leaves both the
    // state and the equipped card alone.
    if (PlayerPrefManager::GetInt(PlayerPrefManager::SHOOTER_STATE_SINGLE) == 0) {
        equippedShooterCard = singleShotCard;
        PlayerPrefManager::SetInt(PlayerPrefManager::SHOOTER_STATE_SINGLE,
                                  static_cast<int>(ShooterCardStates::Eqiupped));
    }
    // Pairs each card with its values. The configuration's numbers skip the two spread cards, so
    // shooter4 belongs to the multi shot and shooter5 to the five shot, while the spread cards
    // take the constants above. The single shot needs level 0 and costs 0. The references are used
    // only within this call.
    const struct {
        const Platform::Handle<ShooterCard>& card;
        int unlockLevel;
        int price;
    } cards[] = {{singleShotCard, 0, 0},
                 {dualShotCard, shooter2_unlockValue, shooter2_gemPrice},
                 {tripleShotCard, shooter3_unlockValue, shooter3_gemPrice},
                 {spreadShotCard, kSpreadUnlockLevel, kSpreadGemPrice},
                 {multiShotCard, shooter4_unlockValue, shooter4_gemPrice},
                 {multiSpreadShotCard, kMultiSpreadUnlockLevel, kMultiSpreadGemPrice},
                 {fiveShotCard, shooter5_unlockValue, shooter5_gemPrice}};
    for (const auto& entry : cards) {
        if (ShooterCard* card = entry.card.Get()) card->Init(entry.unlockLevel, entry.price);
    }
}

}  // namespace Brolt
