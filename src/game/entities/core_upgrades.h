#pragma once

#include <string>

#include "platform/core/behaviour.h"

namespace Brolt {

/// The three permanent upgrades (fire rate, damage, income): their levels, prices and
/// purchase. The only reader and writer of the three stored levels: it loads them when
/// created and stores every change at once; everything else asks it.
class CoreUpgrades : public Platform::Behaviour {
public:
    int firerateUpgrade = 0;
    int damageUpgrade = 0;
    int incomeUpgrade = 0;
    /// The next upgrade is free (granted by a rewarded advert).
    bool rewardAdUpgrade = false;

    int GetFireRate() const { return firerateUpgrade; }
    int GetDamage() const { return damageUpgrade; }
    int GetIncome() const { return incomeUpgrade; }
    /// Set a level and store it at once (the simulator, the cheat console); below 0 reads 0.
    void SetFireRate(int level);
    void SetDamage(int level);
    void SetIncome(int level);

    /// The levels of the scene's CoreUpgrades (Locator::coreUpgrades); 0 without one.
    static int CurrentFireRate();
    static int CurrentDamage();
    static int CurrentIncome();
    /// Fire-rate level + damage level, which several rules scale by; saturated at int's limit.
    static int CurrentFireRateAndDamage();
    /// The price of the upgrade after `upgradesBought` ones.
    static int GetUpgradeCost(int upgradesBought);
    int GetFireRateUpgradeCost() const { return GetUpgradeCost(firerateUpgrade); }
    int GetDamageUpgradeCost() const { return GetUpgradeCost(damageUpgrade); }
    int GetIncomeUpgradeCost() const { return GetUpgradeCost(incomeUpgrade); }
    /// One purchase each: pay (unless free), raise and store the level. No balance check: the
    /// caller checks it.
    void UpgradeFireRate();
    void UpgradeDamage();
    void UpgradeIncome();

protected:
    void Awake() override;

private:
    void Upgrade(int& level, const std::string& key);
    void SetLevel(int& level, const std::string& key, int value);
    /// The stored level; a negative one (edited outside the game) reads 0, with a warning.
    static int LoadLevel(const std::string& key);
};

}  // namespace Brolt
