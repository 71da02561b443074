#pragma once

#include <string>

#include "platform/core/behaviour.h"

namespace Brolt {

/// The three permanent upgrades (fire rate, damage, income): their levels, prices and
/// purchase. The levels mirror the preference store from creation on.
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
};

}  // namespace Brolt
