#include "game/entities/coin_generator.h"

#include <algorithm>
#include <array>

#include "framework/base/saturating_math.h"
#include "game/config/remote_config_manager.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/player_pref_manager.h"
#include "game/entities/core_upgrades.h"
#include "game/entities/currency.h"
#include "platform/core/random.h"

namespace Brolt {
namespace {

using Ondel::SaturatingMath;

constexpr int kMaxCoinsPerKill = 3;
/// Draws 0..100 inclusive; at or above the cut-off the kill pays nothing now.
constexpr int kPayoutDrawEnd = 101;
constexpr int kPayoutCutOff = 100;
constexpr int kHighIncomePayoutCutOff = 80;
constexpr int kHighIncomeLevel = 3;
/// Progress percentages a level must pass for its first, second and third cup: [min, end).
constexpr int kFirstCupPercentMin = 80;
constexpr int kFirstCupPercentEnd = 90;
constexpr int kSecondCupPercentMin = 70;
constexpr int kSecondCupPercentEnd = 80;
constexpr int kThirdCupPercentMin = 50;
constexpr int kThirdCupPercentEnd = 70;

}  // namespace

void CoinGenerator::SetData() {
    const CoinDrop coinDrop = RemoteConfigManager::CoinDropValues();
    coinValueArr = coinDrop.coinValueArr;
    initialCoinSpeed = coinDrop.initialCoinSpeed;
    _adnCoinMultiplier = coinDrop.adnCoinMultiplier;
    const GemDrop gemDrop = RemoteConfigManager::GemDropValues();
    gemDropBaseKills = gemDrop.gemDropBaseKills;
    firerateMultiplier = gemDrop.firerateMultiplier;
    damageMultiplier = gemDrop.damageMultiplier;
    cupDropLimit = RemoteConfigManager::StarDropValues().starDropLimit;
}

void CoinGenerator::SetGemDropInterval() {
    const int fireRate = CoreUpgrades::CurrentFireRate();
    const int damage = CoreUpgrades::CurrentDamage();
    const float upgradeKills = firerateMultiplier * static_cast<float>(fireRate) +
                               damageMultiplier * static_cast<float>(damage);
    gemDropInterval =
        SaturatingMath::Add(gemDropBaseKills, SaturatingMath::TruncateToInt(upgradeKills));
}

std::vector<int> CoinGenerator::GetCoinValues() {
    const int income = CoreUpgrades::CurrentIncome();
    coinUpgradesBought = income;
    coinSpeed = initialCoinSpeed + additionalCoinSpeedPerUpgrade * static_cast<float>(income);
    const int level = PlayerPrefManager::GetInt(PlayerPrefManager::CURRENT_LEVEL);
    _updatedCoinMultiplier = _coinMultiplier + _adnCoinMultiplier * static_cast<float>(level);
    const float owedThisKill = _updatedCoinMultiplier * coinSpeed;
    _totalCoinsNeeded += static_cast<double>(owedThisKill);
    // Huge remote rates can make the debt infinite; the pay-out then stays at three top coins.
    int owed = SaturatingMath::TruncateToInt(_totalCoinsNeeded - _totalCoinsCreated);

    const int draw = Platform::Random::Range(0, kPayoutDrawEnd);
    const int cutOff = income < kHighIncomeLevel ? kPayoutCutOff : kHighIncomePayoutCutOff;
    std::vector<int> values;
    if (draw >= cutOff || coinValueArr.empty()) return values;

    const int lastDenomination = static_cast<int>(coinValueArr.size()) - 1;
    for (int paid = 0; owed > 0 && paid < kMaxCoinsPerKill; ++paid) {
        const int coinValue = coinValueArr[std::min(Currency::TierOf(owed), lastDenomination)];
        values.push_back(coinValue);
        _totalCoinsCreated += coinValue;
        owed -= coinValue;
    }
    return values;
}

bool CoinGenerator::CanCupDrop() {
    const std::array<int, 3> thresholds = {
        Platform::Random::Range(kFirstCupPercentMin, kFirstCupPercentEnd),
        Platform::Random::Range(kSecondCupPercentMin, kSecondCupPercentEnd),
        Platform::Random::Range(kThirdCupPercentMin, kThirdCupPercentEnd)};
    if (cupsDropped >= cupDropLimit) return false;
    GameplayScreenHandler* level = Locator::gameplayScreenHandler.Get();
    const float progress = level != nullptr ? level->levelProgress : 0.0f;
    const int percent = SaturatingMath::TruncateToInt(progress * 100.0f);
    // A remote limit above three is honoured: the extra cups use the third threshold, already
    // passed, so they fall on the next kills.
    // Pinned by CoinGeneratorCupTest.LimitAboveThreeReusesLowest.
    const int index = std::clamp(cupsDropped, 0, static_cast<int>(thresholds.size()) - 1);
    if (percent <= thresholds[index]) return false;
    ++cupsDropped;
    return true;
}

}  // namespace Brolt
