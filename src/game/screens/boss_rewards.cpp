/*
 * Runs the boss chest overlay: a tap draws a reward, the chest shakes and opens, and the reward is
 * paid after it has been on show. The player may then leave or watch a rewarded advert for another
 * draw, which goes through the same animation. SetRewards fixes the type and amount that
 * CollectReward pays later, so a draw must come before each animation. bossRewardsClaimed counts
 * the advert draws and decides whether another is offered or the overlay closes itself.
 */
#include "game/screens/boss_rewards.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/app/loader_script.h"
#include "framework/base/common_utils.h"
#include "framework/base/saturating_math.h"
#include "framework/base/ui_controller.h"
#include "game/config/remote_config_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/game_coins.h"
#include "game/core/game_events.h"
#include "game/core/locator.h"
#include "game/core/player_pref_manager.h"
#include "game/monetization/ad_network_manager.h"
#include "game/screens/screen_texts.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Brolt {
namespace {

constexpr const char* kLoadingVideoKey = "loading_video";
// r of 0..3 where 1 also means a gem: gems come twice as often as coins or hearts.
constexpr int kTypeDrawEnd = 4;
constexpr int kIncomeLevelsPerStep = 10;
constexpr float kPunchDegrees = 10.0f;
// Equal to kShakeSeconds, so the shake finishes as the routine swaps the closed chest for the open
// one.
constexpr float kPunchSeconds = 1.0f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.0f;
// Real time: the game stands still behind the chest.
constexpr float kShakeSeconds = 1.0f;
constexpr float kShowRewardSeconds = 2.0f;

void SetShown(Platform::GameObject* object, bool isShown) {
    // Objects not set on the overlay are skipped, so the other steps still work without them.
    if (object != nullptr) object->SetActive(isShown);
}

// The another and okay buttons come and go with their containers.
void SetContainerShown(Platform::Button* button, bool isShown) {
    if (button == nullptr) return;
    // A button without a parent is switched on or off itself.
    Platform::GameObject* container = button->gameObject().Parent();
    (container != nullptr ? *container : button->gameObject()).SetActive(isShown);
}

int ClampToInt(int64_t value) {
    // The bound is worked out in 64 bits; clamping keeps the cast to int from changing a value
    // that is too large.
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// Both bounds included; an upper bound below the lower one gives the lower.
int DrawBetween(int min, int64_t max) {
    if (max <= min) return min;
    const int top = ClampToInt(max);
    // The platform's integer range leaves out its upper end, so 5 to 10 is drawn as Range(5, 11).
    // At the largest int, adding 1 would overflow, so there the top value itself is given up.
    if (top == std::numeric_limits<int>::max()) return Platform::Random::Range(min, top);
    return Platform::Random::Range(min, top + 1);
}

void AddToStored(const std::string& key, int amount) {
    // Adds through SaturatingMath so that a huge balance stops at the limit instead of wrapping
    // round.
    PlayerPrefManager::SetInt(key, Ondel::SaturatingMath::Add(PlayerPrefManager::GetInt(key), amount));
}

}  // namespace

std::string BossRewards::RewardTypeName(CurrencyType type) {
    switch (type) {
        case CurrencyType::coin: return "coin";
        case CurrencyType::gem: return "gem";
        case CurrencyType::heart: return "heart";
        // Other types read as coin, in line with CollectReward, which pays its default case in
        // coins.
        default: return "coin";
    }
}

void BossRewards::OnEnable() {
    // Ranges are read again at each enable and stay fixed until the next one, so all draws of one
    // showing use the same limits.
    const DangerLevelRewards ranges = RemoteConfigManager::DangerLevelRewards();
    coinMin = ranges.coinMin;
    coinMax = ranges.coinMax;
    coinIncrement = ranges.coinIncrement;
    gemMin = ranges.gemMin;
    gemMax = ranges.gemMax;
    gemIncrement = ranges.gemIncrement;
    heartMin = ranges.heartMin;
    heartMax = ranges.heartMax;
    heartIncrement = ranges.heartIncrement;

    // Enabling begins a fresh round: the advert draws start from zero and the next reward is
    // reported as the level's own.
    bossRewardsClaimed = 0;
    bossRewardsInProgress = true;
    anotherRewardClaimed = false;
    SetListeners(true);
    ShowChestClosedScreen();
}

void BossRewards::OnDisable() {
    SetListeners(false);
}

void BossRewards::SetListeners(bool isAdding) {
    const auto bind = [this, isAdding](Platform::Button* button, void (BossRewards::*handler)()) {
        if (button == nullptr) return;
        // Removing first keeps one binding per button even if listeners are added twice; otherwise
        // one press would run its handler twice.
        button->onClick.Remove(this, handler);
        if (isAdding) button->onClick.Add(this, handler);
    };
    bind(tapToContinueBtn.Get(), &BossRewards::OnClickTapToContinue);
    bind(anotherBtn.Get(), &BossRewards::OnClickAnotherBtn);
    bind(okayBtn.Get(), &BossRewards::OnClickOkayBtn);
}

void BossRewards::SetRewards() {
    const int draw = Platform::Random::Range(0, kTypeDrawEnd);
    // Draw 1 is turned into a gem, while 0, 2 and 3 are cast as they are. The odds therefore
    // depend on the numeric values of CurrencyType; renumbering it changes what is drawn.
    rewardCurrencyType = draw == 1 ? CurrencyType::gem : static_cast<CurrencyType>(draw);
    // Integer division, so the bonus grows in whole steps: an income level of 9 gives 0 steps, 10
    // gives 1 and 25 gives 2.
    const int64_t steps = PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_INCOME) /
                          kIncomeLevelsPerStep;
    switch (rewardCurrencyType) {
        case CurrencyType::coin:
            // Coins scale by a factor. With coinMax 20, coinIncrement 1 and 2 steps, the upper
            // bound is 20 * (1 + 1 * 2) = 60; the lower bound doesn't grow.
            rewardAmount =
                DrawBetween(coinMin, int64_t{coinMax} * (1 + int64_t{coinIncrement} * steps));
            break;
        case CurrencyType::gem:
            // Gems and hearts grow by adding: gemMax 3, gemIncrement 1 and 2 steps give an upper
            // bound of 5.
            rewardAmount = DrawBetween(gemMin, int64_t{gemMax} + int64_t{gemIncrement} * steps);
            break;
        default:
            rewardAmount =
                DrawBetween(heartMin, int64_t{heartMax} + int64_t{heartIncrement} * steps);
            break;
    }
    // The icon and amount are filled in at the draw; the animation reveals their group later.
    if (Platform::Image* icon = rewardIcon.Get()) {
        icon->sprite = rewardCurrencyType == CurrencyType::coin  ? coinSprite
                       : rewardCurrencyType == CurrencyType::gem ? gemSprite
                                                                 : heartSprite;
    }
    if (Platform::Text* text = rewardText.Get()) text->text = std::to_string(rewardAmount);
}

// The starting state: the tap button is the one way forward until a reward has been drawn and
// paid.
void BossRewards::ShowChestClosedScreen() {
    SetShown(groupRewardObj.Get(), false);
    SetShown(chestCloseIcon.Get(), true);
    SetShown(chestOpenIcon.Get(), false);
    if (Platform::Button* tap = tapToContinueBtn.Get()) tap->gameObject().SetActive(true);
    SetContainerShown(anotherBtn.Get(), false);
    SetContainerShown(okayBtn.Get(), false);
}

void BossRewards::ShowChestOpenedScreen() {
    SetShown(groupRewardObj.Get(), true);
    SetShown(chestCloseIcon.Get(), false);
    SetShown(chestOpenIcon.Get(), true);
    if (Platform::Button* tap = tapToContinueBtn.Get()) tap->gameObject().SetActive(false);
    SetContainerShown(okayBtn.Get(), true);
    // The advert offer goes away once the advert draws reach the limit; okay stays.
    SetContainerShown(anotherBtn.Get(), bossRewardsClaimed < bossRewardsLimit);
}

// Clears the whole overlay, both chest icons included, so no button can be pressed while the chest
// opens. OpenAnimationRoutine then brings back the closed chest by itself.
void BossRewards::ShowChestReopenedScreen() {
    SetShown(groupRewardObj.Get(), false);
    SetShown(chestCloseIcon.Get(), false);
    SetShown(chestOpenIcon.Get(), false);
    if (Platform::Button* tap = tapToContinueBtn.Get()) tap->gameObject().SetActive(false);
    SetContainerShown(anotherBtn.Get(), false);
    SetContainerShown(okayBtn.Get(), false);
}

void BossRewards::OnClickTapToContinue() {
    // A second tap while the chest opens would draw a reward the first one then grants.
    if (!openCor.IsNull() && IsRoutineRunning(openCor)) return;
    // Drawn before the animation starts, because the routine shows and pays whatever SetRewards
    // left in the members.
    SetRewards();
    ShowChestReopenedScreen();
    ShowChestOpenAnimation();
}

void BossRewards::ShowChestOpenAnimation() {
    // The id is kept so that OnClickTapToContinue can tell whether an opening is still running.
    openCor = StartCoroutine(OpenAnimationRoutine());
}

Platform::Routine BossRewards::OpenAnimationRoutine() {
    if (Platform::GameObject* closed = chestCloseIcon.Get()) {
        closed->SetActive(true);
        Platform::DOPunchRotation(closed->transform(), {0.0f, 0.0f, kPunchDegrees}, kPunchSeconds,
                                  kPunchVibrato, kPunchElasticity)
            .SetUpdate(true);
    }
    co_await Platform::WaitForSecondsRealtime(kShakeSeconds);
    SetShown(groupRewardObj.Get(), true);
    SetShown(chestOpenIcon.Get(), true);
    SetShown(chestCloseIcon.Get(), false);
    co_await Platform::WaitForSecondsRealtime(kShowRewardSeconds);
    // Paid 3 seconds after the routine starts, 1 for the shake and 2 on show, and before any
    // button returns, so leaving with okay can't skip it.
    CollectReward();
    // The tap's own draw isn't counted. With a limit of 2, the count is 0 after the tap and 1
    // after the first advert, so the choice returns; after the second it is 2 and the overlay
    // closes without a press.
    if (bossRewardsClaimed < bossRewardsLimit) {
        ShowChestOpenedScreen();
    } else {
        ExitBossRewards();
    }
}

void BossRewards::CollectReward() {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->Play(AudioManager::SoundType::ButtonClickSounds, audio->rewardCollect);
    }
    switch (rewardCurrencyType) {
        case CurrencyType::heart: AddToStored(PlayerPrefManager::PLAYER_HEARTS, rewardAmount); break;
        case CurrencyType::gem: AddToStored(PlayerPrefManager::PLAYER_GEMS, rewardAmount); break;
        // Coins go through GameCoins, while hearts and gems are added straight to the stored
        // preferences.
        default: GameCoins::Add(rewardAmount); break;
    }
    // The flag stays set until the next enable, so rewards after the first press of the another
    // button are reported under the other event.
    if (anotherRewardClaimed) {
        GameEvents::BossLevel::TriggerEvent_AnotherRewardClicked(RewardTypeName(rewardCurrencyType),
                                                                 rewardAmount);
    } else {
        GameEvents::BossLevel::TriggerEvent_BossLevelRewards(RewardTypeName(rewardCurrencyType),
                                                             rewardAmount);
    }
}

void BossRewards::OnClickAnotherBtn() {
    // Checked before the loader goes up, so an offline press leaves the screen as it was behind
    // the popup.
    if (!Ondel::CommonUtils::IsInternetIsOn()) {
        if (Ondel::UIController* controller = Ondel::UIController::Instance()) {
            controller->ShowNoInternetPopup();
        }
        return;
    }
    anotherRewardClaimed = true;
    if (Ondel::LoaderScript* loader = Ondel::LoaderScript::Instance()) {
        loader->ShowLoaderWithKey(kLoadingVideoKey);
    }
    AdNetworkManager* ads = Locator::adNetworkManager.Get();
    if (ads == nullptr) {
        // With no manager there is no close to wait for, so the loader is taken down here;
        // otherwise it would stay over the buttons.
        Ondel::LoaderScript::HideIfPresent();
        return;
    }
    // The overlay may be gone by the time the advert closes (okay pressed under it).
    Platform::Handle<BossRewards> self = *this;
    ads->ShowRewardedAd([self] {
        if (BossRewards* rewards = self.Get()) rewards->RewardAdClosed_Another();
    });
}

void BossRewards::RewardAdClosed_Another() {
    // Raised when the advert closes, not at the press, so a press that finds no advert uses up no
    // draw. It must come before the animation, whose end compares it with the limit.
    bossRewardsClaimed += 1;
    Ondel::LoaderScript::HideIfPresent();
    SetRewards();
    ShowChestReopenedScreen();
    ShowChestOpenAnimation();
}

void BossRewards::OnClickOkayBtn() {
    ExitBossRewards();
}

// Reached from the okay button and from the end of the routine at the limit. It destroys the whole
// game object, so callers do nothing with the overlay afterwards.
void BossRewards::ExitBossRewards() {
    bossRewardsInProgress = false;
    Platform::Destroy(gameObject());
}

}  // namespace Brolt
