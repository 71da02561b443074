/*
 * Runs the home panel: it shows the level, the kill total and three upgrade buttons, and handles
 * presses on them, on play and on the cheat button. Display and presses share no cached state; the
 * shown values are read again from the stored preferences and CoreUpgrades on each update, so a
 * change made elsewhere appears without a notification. An upgrade press pays with coins when
 * there are enough, and otherwise asks for a rewarded advert whose callback performs the upgrade
 * later. Listeners are attached on enable and detached on disable.
 */
#include "game/screens/home_panel.h"

#include <string>

#include "framework/app/loader_script.h"
#include "framework/base/common_utils.h"
#include "framework/base/ui_controller.h"
#include "game/config/remote_config_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/game_events.h"
#include "game/core/locator.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/player_pref_manager.h"
#include "game/entities/core_upgrades.h"
#include "game/entities/upgrade_button.h"
#include "game/monetization/ad_network_manager.h"
#include "game/screens/cheat_console.h"
#include "game/screens/popups.h"
#include "game/screens/screen_texts.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Brolt {
namespace {

constexpr int kBasePercent = 100;
constexpr int kPercentPerLevel = 10;
// The damage button appears above this fire-rate level, the income button above this damage.
constexpr int kNextUpgradeAfterLevel = 4;
constexpr const char* kLoadingVideoKey = "loading_video";

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->Play(AudioManager::SoundType::ButtonClickSounds, audio->btnClick);
    }
}

int Stored(const std::string& key) {
    return PlayerPrefManager::GetInt(key);
}

std::string PercentText(int64_t percent) {
    return std::to_string(percent) + "%";
}

void ShowNoInternetPopup() {
    if (Ondel::UIController* controller = Ondel::UIController::Instance()) {
        controller->ShowNoInternetPopup();
    }
}

// The upgrade a rewarded advert pays for once it closes. The free flag is set as it pays, not
// before the advert: an advert that never shows (none loaded, failed to open) would leave it
// set, and the next upgrade bought with coins would be free.
void ShowRewardedAdForUpgrade(void (CoreUpgrades::*upgrade)()) {
    AdNetworkManager* ads = Locator::adNetworkManager.Get();
    // The caller has already put the loader up, so it is taken down here when there is no manager
    // to show an advert.
    if (ads == nullptr) {
        Ondel::LoaderScript::HideIfPresent();
        return;
    }
    // The callback captures only the upgrade to run, not the panel, and looks CoreUpgrades up
    // again, since it runs later and the object found at the press may be gone by then.
    ads->ShowRewardedAd([upgrade] {
        CoreUpgrades* upgrades = Locator::coreUpgrades.Get();
        if (upgrades == nullptr) return;
        upgrades->rewardAdUpgrade = true;
        (upgrades->*upgrade)();
    });
}

}  // namespace

HomePanel::HomePanel() {
    ReceiveUpdates(Platform::kUpdate);
}

void HomePanel::OnEnable() {
    if (Platform::Button* cheat = cheatBtn.Get()) {
        // The button's parent is switched along with it where there is one, so the whole container
        // disappears when the console isn't available.
        Platform::GameObject* container = cheat->gameObject().Parent();
        (container != nullptr ? *container : cheat->gameObject())
            .SetActive(CheatConsole::isAvailable);
    }
    SetListeners(true);
    if (UpgradeButton* fireRate = fireRateUpgradeBtn.Get()) {
        // The intro is on only while the fire rate is still at level 0.
        fireRate->EnableUpgradeButtonIntro(CoreUpgrades::CurrentFireRate() == 0);
    }
    // Right from the first frame the panel shows, not one frame later.
    Refresh();
}

void HomePanel::OnDisable() {
    SetListeners(false);
}

void HomePanel::SetListeners(bool isAdding) {
    // Removes the handler in both modes: when adding, this prevents a second registration, which
    // would make one click buy twice; when not adding, it is the whole job.
    const auto bind = [this, isAdding](Platform::Button* button, void (HomePanel::*handler)()) {
        if (button == nullptr) return;
        button->onClick.Remove(this, handler);
        if (isAdding) button->onClick.Add(this, handler);
    };
    bind(fireRateUpgradeBtn ? fireRateUpgradeBtn->UpgradeBtn() : nullptr,
         &HomePanel::OnClickFireRateUpgrade);
    bind(damageUpgradeBtn ? damageUpgradeBtn->UpgradeBtn() : nullptr,
         &HomePanel::OnClickDamageUpgrade);
    bind(incomeUpgradeBtn ? incomeUpgradeBtn->UpgradeBtn() : nullptr,
         &HomePanel::OnClickIncomeUpgrade);
    bind(playBtn.Get(), &HomePanel::PlayButtonClickHandler);
    bind(cheatBtn.Get(), &HomePanel::OnClickCheatButton);
}

void HomePanel::Update() {
    Refresh();
}

void HomePanel::Refresh() {
    const int level = Stored(PlayerPrefManager::CURRENT_LEVEL);
    if (Platform::Text* text = levelNumberText.Get()) {
        text->text = LocalizedFormat(LEVEL_TEXT_KEY, std::to_string(level));
    }
    if (Platform::Text* text = highScoreText.Get()) {
        text->text = std::to_string(Stored(PlayerPrefManager::TOTAL_KILLS));
    }
    // Without CoreUpgrades the buttons keep their last texts, but their enabled state is still set
    // below, as that comes from the stored preferences alone.
    const CoreUpgrades* upgrades = Locator::coreUpgrades.Get();
    if (upgrades != nullptr) {
        UpdateUpgradeButton(fireRateUpgradeBtn.Get(), upgrades->GetFireRate(),
                            upgrades->GetFireRateUpgradeCost());
        UpdateUpgradeButton(damageUpgradeBtn.Get(), upgrades->GetDamage(),
                            upgrades->GetDamageUpgradeCost());
        UpdateUpgradeButton(incomeUpgradeBtn.Get(), upgrades->GetIncome(),
                            upgrades->GetIncomeUpgradeCost());
    }
    SetButtonEnabledState();
}

void HomePanel::UpdateUpgradeButton(UpgradeButton* button, int level, int cost) const {
    if (button == nullptr) return;
    // At level 0 the layout's own texts stay.
    if (level > 0) {
        // Level 3 gives 100 + 10 * 3 = 130%, and the upgrade text then shows 140%. The 64-bit type
        // keeps the multiplication from overflowing at very high levels.
        const int64_t percent = kBasePercent + int64_t{kPercentPerLevel} * level;
        if (Platform::Text* text = button->CurrentText()) text->text = PercentText(percent);
        if (Platform::Text* text = button->UpgradeText()) {
            text->text = PercentText(percent + kPercentPerLevel);
        }
    }
    if (Platform::Text* text = button->UpgradePriceText()) {
        text->text = Ondel::CommonUtils::FormatLargeValue(std::to_string(cost));
    }
    // The same comparison as in PressUpgrade, so the advert icon marks a press that can't be paid
    // with coins. Coins equal to the cost are enough: at a cost of 50, 49 coins show the icon and
    // 50 don't.
    button->EnableAdIcon(Stored(PlayerPrefManager::PLAYER_COINS) < cost);
}

void HomePanel::SetButtonEnabledState() {
    if (UpgradeButton* button = fireRateUpgradeBtn.Get()) button->EnableButton(true);
    // The upgrades open in a chain: a stored fire rate of 4 leaves the damage button disabled and
    // 5 enables it, and the damage level then does the same for income. The fire-rate button is
    // the start of the chain and is always enabled.
    if (UpgradeButton* button = damageUpgradeBtn.Get()) {
        button->EnableButton(Stored(PlayerPrefManager::PLAYER_FIRE_RATE) > kNextUpgradeAfterLevel);
    }
    if (UpgradeButton* button = incomeUpgradeBtn.Get()) {
        button->EnableButton(Stored(PlayerPrefManager::PLAYER_DAMAGE) > kNextUpgradeAfterLevel);
    }
}

// Carries out one press for all three upgrades. Returns false when there is no CoreUpgrades, or
// when coins are short and there is no internet; callers then skip their event. True means the
// upgrade was called directly or the advert path was taken, so it doesn't promise that the level
// has already risen.
bool HomePanel::PressUpgrade(int cost, UpgradeAction upgrade) {
    PlayButtonSound();
    CoreUpgrades* upgrades = Locator::coreUpgrades.Get();
    if (upgrades == nullptr) return false;
    if (Stored(PlayerPrefManager::PLAYER_COINS) < cost) {
        // Checked before the loader goes up, so an offline player gets the popup and no loader is
        // left waiting.
        if (!Ondel::CommonUtils::IsInternetIsOn()) {
            ShowNoInternetPopup();
            return false;
        }
        if (Ondel::LoaderScript* loader = Ondel::LoaderScript::Instance()) {
            loader->ShowLoaderWithKey(kLoadingVideoKey);
        }
        ShowRewardedAdForUpgrade(upgrade);
        return true;
    }
    (upgrades->*upgrade)();
    return true;
}

void HomePanel::OnClickFireRateUpgrade() {
    // The cost is worked out from the level before the upgrade, as the argument is evaluated
    // before PressUpgrade runs.
    if (!PressUpgrade(CoreUpgrades::GetUpgradeCost(CoreUpgrades::CurrentFireRate()),
                      &CoreUpgrades::UpgradeFireRate)) {
        return;
    }
    // Applies the rule from OnEnable again, so the intro ends as soon as a purchase has lifted the
    // fire rate from 0, without reopening the panel.
    if (UpgradeButton* fireRate = fireRateUpgradeBtn.Get()) {
        fireRate->EnableUpgradeButtonIntro(CoreUpgrades::CurrentFireRate() == 0);
    }
    GameEvents::Gameplay::TriggerEvent_DamageUpgrade();
}

void HomePanel::OnClickDamageUpgrade() {
    if (!PressUpgrade(CoreUpgrades::GetUpgradeCost(CoreUpgrades::CurrentDamage()),
                      &CoreUpgrades::UpgradeDamage)) {
        return;
    }
    GameEvents::Gameplay::TriggerEvent_PowerUpgrade();
}

void HomePanel::OnClickIncomeUpgrade() {
    if (!PressUpgrade(CoreUpgrades::GetUpgradeCost(CoreUpgrades::CurrentIncome()),
                      &CoreUpgrades::UpgradeIncome)) {
        return;
    }
    GameEvents::Gameplay::TriggerEvent_IncomeUpgrade();
}

void HomePanel::PlayButtonClickHandler() {
    PlayButtonSound();
    const NoInternetData rule = RemoteConfigManager::NoInternetData();
    // All three conditions must hold to block play. The unlock level itself is included: with a
    // limit of 10, an offline player at level 9 still starts and one at level 10 gets the popup.
    // With the configuration flag off, play is never blocked here.
    if (!Ondel::CommonUtils::IsInternetIsOn() &&
        Stored(PlayerPrefManager::CURRENT_LEVEL) >= rule.noInternetUnlockLevel &&
        rule.gameplayNotAllowedWithoutInternet) {
        ShowNoInternetPopup();
        return;
    }
    if (MainMenuScreenHandler* menu = mainMenuScreenHandler.Get()) menu->OnClickPlayButton();
}

void HomePanel::OnClickCheatButton() {
    // Tested again on the click, so the console stays closed even if the button was left visible
    // after availability changed.
    if (!CheatConsole::isAvailable) return;
    PlayButtonSound();
    Popups* popups = Locator::popups.Get();
    if (popups == nullptr) return;
    if (CheatConsole* console = popups->cheatConsole.Get()) console->gameObject().SetActive(true);
}

}  // namespace Brolt
