#include "game/entities/core_upgrades.h"

#include <algorithm>
#include <limits>

#include "game/core/player_pref_manager.h"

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

void CoreUpgrades::Awake() {
    firerateUpgrade = PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_FIRE_RATE);
    damageUpgrade = PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_DAMAGE);
    incomeUpgrade = PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_INCOME);
}

// The home panel checks the balance before it calls; the profile's coin copy and hiding the
// loading panel join when those exist.
void CoreUpgrades::Upgrade(int& level, const std::string& key) {
    if (!rewardAdUpgrade) {
        const int coins = PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_COINS);
        PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_COINS, coins - GetUpgradeCost(level));
    }
    ++level;
    PlayerPrefManager::SetInt(key, level);
    rewardAdUpgrade = false;
}

}  // namespace Brolt
