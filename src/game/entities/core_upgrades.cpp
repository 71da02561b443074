#include "game/entities/core_upgrades.h"

#include <algorithm>
#include <limits>
#include <string>

#include "framework/app/loader_script.h"
#include "framework/base/saturating_math.h"
#include "game/core/locator.h"
#include "game/core/game_coins.h"
#include "game/core/player_pref_manager.h"
#include "platform/core/log.h"

namespace Brolt {
namespace {

constexpr int kFirstUpgradePrice = 1;
constexpr int kSecondUpgradePrice = 3;
constexpr double kPriceBase = 5.0;
constexpr float kInitialGrowth = 1.2f;
constexpr float kGrowthStep = 0.01f;
constexpr float kMinimumGrowth = 1.08f;
constexpr double kLargestPrice = std::numeric_limits<int>::max();

}  // namespace

int CoreUpgrades::GetUpgradeCost(int upgradesBought) {
    if (upgradesBought <= 0) return kFirstUpgradePrice;
    if (upgradesBought == 1) return kSecondUpgradePrice;
    double price = kPriceBase;
    float growth = kInitialGrowth;
    for (int step = 0; step < upgradesBought; ++step) {
        price *= static_cast<double>(growth);
        growth = std::max(growth - kGrowthStep, kMinimumGrowth);
        // Converting a double beyond int's range is undefined; such prices only grow.
        if (price >= kLargestPrice) return std::numeric_limits<int>::max();
    }
    return static_cast<int>(price);
}

void CoreUpgrades::UpgradeFireRate() {
    Upgrade(firerateUpgrade, PlayerPrefManager::PLAYER_FIRE_RATE);
}

void CoreUpgrades::UpgradeDamage() {
    Upgrade(damageUpgrade, PlayerPrefManager::PLAYER_DAMAGE);
}

void CoreUpgrades::UpgradeIncome() {
    Upgrade(incomeUpgrade, PlayerPrefManager::PLAYER_INCOME);
}

void CoreUpgrades::SetFireRate(int level) {
    SetLevel(firerateUpgrade, PlayerPrefManager::PLAYER_FIRE_RATE, level);
}

void CoreUpgrades::SetDamage(int level) {
    SetLevel(damageUpgrade, PlayerPrefManager::PLAYER_DAMAGE, level);
}

void CoreUpgrades::SetIncome(int level) {
    SetLevel(incomeUpgrade, PlayerPrefManager::PLAYER_INCOME, level);
}

int CoreUpgrades::CurrentFireRate() {
    const CoreUpgrades* upgrades = Locator::coreUpgrades.Get();
    return upgrades != nullptr ? upgrades->firerateUpgrade : 0;
}

int CoreUpgrades::CurrentDamage() {
    const CoreUpgrades* upgrades = Locator::coreUpgrades.Get();
    return upgrades != nullptr ? upgrades->damageUpgrade : 0;
}

int CoreUpgrades::CurrentIncome() {
    const CoreUpgrades* upgrades = Locator::coreUpgrades.Get();
    return upgrades != nullptr ? upgrades->incomeUpgrade : 0;
}

int CoreUpgrades::CurrentFireRateAndDamage() {
    return Ondel::SaturatingMath::Add(CurrentFireRate(), CurrentDamage());
}

void CoreUpgrades::Awake() {
    firerateUpgrade = LoadLevel(PlayerPrefManager::PLAYER_FIRE_RATE);
    damageUpgrade = LoadLevel(PlayerPrefManager::PLAYER_DAMAGE);
    incomeUpgrade = LoadLevel(PlayerPrefManager::PLAYER_INCOME);
}

// The home panel checks the balance before it calls; the profile's coin copy joins when that
// exists.
void CoreUpgrades::Upgrade(int& level, const std::string& key) {
    if (!rewardAdUpgrade) {
        // A balance edited to near INT_MIN must not wrap round to a fortune.
        GameCoins::Add(Ondel::SaturatingMath::Subtract(0, GetUpgradeCost(level)));
    }
    level = Ondel::SaturatingMath::Add(level, 1);
    PlayerPrefManager::SetInt(key, level);
    rewardAdUpgrade = false;
    // The home panel shows it while a rewarded advert for the upgrade loads.
    Ondel::LoaderScript::HideIfPresent();
}

void CoreUpgrades::SetLevel(int& level, const std::string& key, int value) {
    level = std::max(value, 0);
    PlayerPrefManager::SetInt(key, level);
}

int CoreUpgrades::LoadLevel(const std::string& key) {
    const int stored = PlayerPrefManager::GetInt(key);
    if (stored >= 0) return stored;
    LOG_WARNING("upgrades", "stored " + key + " is " + std::to_string(stored) + "; level 0 used");
    return 0;
}

}  // namespace Brolt
