#include "framework/services/currency/currency_manager.h"

#include <exception>
#include <utility>

#include "framework/app/audio_controller.h"
#include "framework/base/logs_manager.h"
#include "framework/base/saturating_math.h"
#include "framework/services/profile/game_user_profile.h"
#include "platform/core/run_state.h"

namespace Ondel {
namespace {

CurrencyManager::GameBalanceChange gameBalanceChange;
const Platform::RunState::Entry gameBalanceChangeRunState("CurrencyManager gameBalanceChange",
                                                          [] { gameBalanceChange = {}; });

}  // namespace

Platform::Event<int> CurrencyManager::OnCurrencyUpdated;
const Platform::RunState::Entry onCurrencyUpdatedRunState(
    "CurrencyManager::OnCurrencyUpdated", [] { CurrencyManager::OnCurrencyUpdated.Clear(); });

int CurrencyManager::GetCurrentGemsBalance() {
    return GameUserProfile::Coins();
}

void CurrencyManager::ApplyChange(int change) {
    if (gameBalanceChange) {
        gameBalanceChange(change);
        return;
    }
    GameUserProfile::SetCoins(SaturatingMath::Add(GameUserProfile::Coins(), change));
}

void CurrencyManager::AddCoins(int amount) {
    if (amount > 0) ApplyChange(amount);
    try {
        OnCurrencyUpdated.Invoke(amount);
        if (AudioController* audio = AudioController::Instance()) {
            audio->PlayClip(audio->addCoinsSound);
        }
    } catch (const std::exception& error) {
        LogsManager::LogInLine({"CurrencyManager AddCoins()", "listener failed", error.what()});
    } catch (...) {
        LogsManager::LogInLine({"CurrencyManager AddCoins()", "listener failed"});
    }
}

bool CurrencyManager::DeductGems(int amount) {
    if (GameUserProfile::Coins() < amount) return false;
    GameUserProfile::SetInvestedCoin(SaturatingMath::Add(GameUserProfile::InvestedCoin(), amount));
    ApplyChange(SaturatingMath::Subtract(0, amount));
    OnCurrencyUpdated.Invoke(SaturatingMath::Subtract(0, amount));
    return true;
}

void CurrencyManager::InstallGameBalance(GameBalanceChange change) {
    gameBalanceChange = std::move(change);
}

}  // namespace Ondel
