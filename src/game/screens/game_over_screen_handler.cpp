/*
 * Runs the screen that ends a level: a revive offer or the failed panel after a loss, the coin
 * payout after a win. Awake loads the products and configuration; each OnEnable picks the branch
 * from the level's completed flag and starts its routine, while Update keeps the texts and the
 * hearts offer current. A revive returns to the gameplay state; retry, skip and next level go to
 * the main menu and clear the count of revive offers. Advert callbacks hold a handle to the
 * screen, which may be gone when the advert closes.
 */
#include "game/screens/game_over_screen_handler.h"

#include <string>

#include "framework/app/input_manager.h"
#include "framework/app/loader_script.h"
#include "framework/base/common_utils.h"
#include "framework/base/mono_parent.h"
#include "framework/base/saturating_math.h"
#include "framework/monetization/iap_button.h"
#include "framework/services/remote_config/iap_catalogue.h"
#include "framework/services/remote_config/rc_real_values.h"
#include "game/config/remote_config_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/game_coins.h"
#include "game/core/game_events.h"
#include "game/core/game_states.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/gameplay_state.h"
#include "game/core/locator.h"
#include "game/core/main_menu_state.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "game/core/time_handler.h"
#include "game/entities/normal_player.h"
#include "game/entities/player.h"
#include "game/monetization/ad_network_manager.h"
#include "game/monetization/interstitial_pacing.h"
#include "game/screens/general_popup.h"
#include "game/screens/popups.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace Brolt {
namespace {

using Ondel::SaturatingMath;

constexpr float kCanvasPlaneDistance = 80.0f;
constexpr float kRVButtonShrinkSeconds = 0.2f;
// Longer than the 0.2 second shrink, so the button is switched off only once the tween has
// finished.
constexpr float kRVButtonHideDelaySeconds = 0.5f;
constexpr int kMinCoinsForBonus = 5;
constexpr int kFlatCoinsWithoutPickups = 10;
constexpr int kMultiplierCount = 3;
// 40 displays of 0.05 seconds make a spin of about two seconds.
constexpr int kSpinDisplays = 40;
constexpr float kSpinStepSeconds = 0.05f;
constexpr float kMultiplierPulseScale = 1.5f;
constexpr float kMultiplierPulseSeconds = 0.3f;
constexpr float kPayoutHoldSeconds = 3.0f;
constexpr const char* kLoadingVideoKey = "loading_video";

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->Play(AudioManager::SoundType::ButtonClickSounds, audio->btnClick);
    }
}

void PlayRewardSound() {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->Play(AudioManager::SoundType::ButtonClickSounds, audio->rewardCollect);
    }
}

// Accepts null, so callers can pass the result of a handle's Get without checking it.
void SetShown(Platform::GameObject* object, bool isShown) {
    if (object != nullptr) object->SetActive(isShown);
}

// Takes the handle of a component and switches the whole game object that carries it.
template <class T>
void SetShown(const Platform::Handle<T>& component, bool isShown) {
    if (T* live = component.Get()) live->gameObject().SetActive(isShown);
}

void SetText(const Platform::Handle<Platform::Text>& text, const std::string& value) {
    if (Platform::Text* live = text.Get()) live->text = value;
}

std::string Formatted(int value) {
    return Ondel::CommonUtils::FormatLargeValue(std::to_string(value));
}

int StoredLevel() {
    return PlayerPrefManager::GetInt(PlayerPrefManager::CURRENT_LEVEL);
}

int StoredHearts() {
    return PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_HEARTS);
}

// A null state, as when the locator has no game states, leaves the current state running.
void ChangeToState(IState* state) {
    if (state != nullptr) StateManager::ChangeState(state);
}

IState* TheGameplayState() {
    GameStates* states = Locator::gameStates.Get();
    return states != nullptr ? states->gameplayState.Get() : nullptr;
}

IState* TheMainMenuState() {
    GameStates* states = Locator::gameStates.Get();
    return states != nullptr ? states->mainMenuState.Get() : nullptr;
}

void ShowLoader() {
    if (Ondel::LoaderScript* loader = Ondel::LoaderScript::Instance()) {
        loader->ShowLoaderWithKey(kLoadingVideoKey);
    }
}

// The level's closing steps that retry and skip share.
void CloseLevel() {
    if (Player* player = Locator::player.Get()) player->PlayIdle();
    if (GameplayScreenHandler* level = Locator::gameplayScreenHandler.Get()) {
        level->EndLevel();
        level->ResetLevel();
        level->cumulativeLevelKills = 0;
    }
}

// Also false when there is no gameplay screen handler.
bool IsBossLevelRunning() {
    const GameplayScreenHandler* level = Locator::gameplayScreenHandler.Get();
    return level != nullptr && level->IsBossLevel();
}

}  // namespace

std::vector<Ondel::ProductInfo> GameOverScreenHandler::GetProductIdsWhenNotInit() {
    return Ondel::IapCatalogue::BuiltInProducts();
}

// Falls back to the built-in products both for an empty catalogue and for one that does not parse,
// so a bad remote value does not empty the offer.
std::vector<Ondel::ProductInfo> GameOverScreenHandler::ProductsFrom(
    const std::string& remoteCatalogue) {
    if (remoteCatalogue.empty()) return GetProductIdsWhenNotInit();
    std::optional<std::vector<Ondel::ProductInfo>> parsed =
        Ondel::IapCatalogue::ParseProducts(remoteCatalogue);
    return parsed ? *parsed : GetProductIdsWhenNotInit();
}

// Gives the bonus for a failed level, or none unless progress, coins and level all reach their
// minimum. The product is cut down to a whole number: 7 coins at a multiplier of 1.5 make 10.5 and
// pay 10.
std::optional<int> GameOverScreenHandler::ClaimBonusFor(const BonusClaimCoins& config,
                                                        float progress, int coins, int level) {
    // The minimums are inclusive: exactly 5 coins, or progress exactly at the low mark, still earn
    // an offer.
    if (progress < config.claimBonusProgressLow || coins < kMinCoinsForBonus ||
        level < config.claimBonusUnlockLevel) {
        return std::nullopt;
    }
    float multiplier = config.claimBonusMultiplierLow;
    // The high mark is tested first, because progress above it is normally above the middle mark
    // as well. Both tests are strict, so progress exactly at the high mark does not get the high
    // multiplier.
    if (progress > config.claimBonusProgressHigh) {
        multiplier = config.claimBonusMultiplierHigh;
    } else if (progress > config.claimBonusProgressMid) {
        multiplier = config.claimBonusMultiplierMid;
    }
    return SaturatingMath::TruncateToInt(static_cast<float>(coins) * multiplier);
}

void GameOverScreenHandler::Awake() {
    ReceiveUpdates(Platform::kUpdate);
    productInfo = ProductsFrom(Ondel::RCRealValues::IapProducts());
    if (Ondel::IAPButton* hearts = heartsPurchaseButton.Get()) {
        for (const Ondel::ProductInfo& product : productInfo) {
            // The first product with the hearts pack's id is used. If there is none, SetData is
            // not called.
            if (product.productId != kHeartsPackProductId) continue;
            hearts->SetData(product);
            break;
        }
    }
    if (gameOverCanvas != nullptr) {
        // In this render mode a camera draws the canvas at the plane distance, so the main camera
        // is looked up and assigned here.
        gameOverCanvas->worldCamera = Platform::Camera::Main();
        gameOverCanvas->renderMode = Platform::RenderMode::ScreenSpaceCamera;
        gameOverCanvas->planeDistance = kCanvasPlaneDistance;
    }
    // Copied once, so a configuration that changes later does not reach this instance.
    reviveConfig = RemoteConfigManager::Revive();
    bonusConfig = RemoteConfigManager::BonusClaimCoins();
}

void GameOverScreenHandler::OnEnable() {
    BindButtons();
    const GameplayScreenHandler* level = Locator::gameplayScreenHandler.Get();
    // Without a gameplay screen handler the level counts as lost.
    const bool isCompleted = level != nullptr && level->levelCompleted;
    SetShown(reviewPopup.Get(), !isCompleted);
    SetShown(levelCompletedPopup.Get(), isCompleted);
    SetShown(levelFailedPopup.Get(), false);
    if (!isCompleted) {
        // With a maximum of 2, the counts 0 and 1 bring the revive offer and the third loss goes
        // straight to the failed panel.
        if (reviveScreenShownCount < reviveConfig.reviveScreenMaxCount) {
            StartCoroutine(ReviveButtonRoutine());
            GameEvents::Gameplay::TriggerEvent_ReviveScreenShown();
        } else {
            ShowFailedPanel();
        }
        // Counted on both branches and kept between showings; retry, skip and next level set it
        // back to 0.
        reviveScreenShownCount = SaturatingMath::Add(reviveScreenShownCount, 1);
    }

    // Hidden first because the button may still be showing from an earlier loss that earned a
    // bonus, while this one may not.
    SetShown(claimBonusBtn_LevelFailed, false);
    const float progress = level != nullptr ? level->levelProgress : 0.0f;
    if (const std::optional<int> bonus =
            ClaimBonusFor(bonusConfig, progress, NormalPlayer::coinCollected, StoredLevel())) {
        SetShown(claimBonusBtn_LevelFailed, true);
        // Fixed here for the whole showing, so the text and the later payout use the same amount.
        claimBonusValue = *bonus;
    }
    UpdateScoreText();
    ShowHeartsChoice();
    if (isCompleted) StartCoroutine(CoinMultiplierRoutine());
}

void GameOverScreenHandler::OnDisable() {
    UnbindButtons();
    // The routines end here; an endless pulse or a shrink under way must not outlive them
    // into the next game over.
    if (Platform::Text* text = coinMultiplierText.Get()) {
        Platform::DOKill(text->transform());
        // The next pulse multiplies the scale it finds. If a text were left at 1.2, it would pulse
        // up to 1.8 and not to 1.5.
        text->transform().SetLocalScale(Platform::Vector3::One());
    }
    if (Platform::Button* advert = reviveRVButtonObj.Get()) {
        Platform::DOKill(advert->transform());
        advert->transform().SetLocalScale(Platform::Vector3::One());
    }
}

void GameOverScreenHandler::Update() {
    UpdateScoreText();
    ShowHeartsChoice();
}

// Shows exactly one of the two offers in the same place: the revive when the hearts cover its
// cost, even if only just, else the purchase.
void GameOverScreenHandler::ShowHeartsChoice() {
    // Bought hearts switch the offer back to the revive on the next frame.
    const bool hasHearts = StoredHearts() >= reviveConfig.reviveHeartCount;
    SetShown(reviveHeartsButtonObj, hasHearts);
    SetShown(reviveHeartsIAPButtonObj.Get(), !hasHearts);
}

// Runs on opening and on every frame. A missing gameplay screen handler shows as zero kills and
// zero progress.
void GameOverScreenHandler::UpdateScoreText() {
    const GameplayScreenHandler* level = Locator::gameplayScreenHandler.Get();
    const int kills = level != nullptr ? level->levelKills : 0;
    const float progress = level != nullptr ? level->levelProgress : 0.0f;
    const int storedLevel = StoredLevel();
    SetText(levelScoreText_LevelFailed, Formatted(kills));
    SetText(levelScoreText_LevelCompleted, Formatted(kills));
    SetText(levelNumberText_LevelFailed, std::to_string(storedLevel));
    // After a win the stored level has already moved on, so one is taken off: with 8 stored, the
    // panel names level 7.
    SetText(levelNumberText_LevelCompleted, std::to_string(SaturatingMath::Add(storedLevel, -1)));
    SetText(claimBonusText_LevelFailed, std::to_string(claimBonusValue));
    // Cut off and not rounded, so a progress of 0.999 reads 99.
    SetText(levelProgressText, std::to_string(SaturatingMath::TruncateToInt(progress * 100.0f)));
    // Set without notifying, so this refresh does not set off the slider's change listeners on
    // every frame.
    if (Platform::Slider* slider = levelProgressSlider.Get())
        slider->SetValueWithoutNotify(progress);
    SetText(highScoreText, Formatted(PlayerPrefManager::GetInt(PlayerPrefManager::TOTAL_KILLS)));
    // Shows the cost as a deduction: 3 hearts read "-3".
    std::string heartCost = "-";
    heartCost += std::to_string(reviveConfig.reviveHeartCount);
    SetText(reviveHeartCountText, heartCost);
}

// Reached by declining the revive, or directly from OnEnable once the offers are used up.
void GameOverScreenHandler::ShowFailedPanel() {
    TimeHandler::ResetTime();
    SetShown(reviewPopup.Get(), false);
    SetShown(levelFailedPopup.Get(), true);
    // Sent from here and not on opening, so a loss that ends in a revive is not reported as a
    // failed level.
    GameEvents::Gameplay::TriggerEvent_LevelFailed(IsBossLevelRunning(), LastReviveType(),
                                                   NormalPlayer::coinCollected,
                                                   NormalPlayer::gemCollected);
}

// Keeps the advert revive on offer for the configured time, then shrinks and hides it. The waits
// use real time, so a stopped or slowed game clock does not stretch the offer.
Platform::Routine GameOverScreenHandler::ReviveButtonRoutine() {
    Platform::Button* button = reviveRVButtonObj.Get();
    if (button == nullptr) co_return;
    Platform::Transform& scaled = button->transform();
    // Below the unlock level the button stays hidden; the waits and the shrink then run on without
    // being seen.
    button->gameObject().SetActive(StoredLevel() >= reviveConfig.reviveRVUnlockLevel);
    scaled.SetLocalScale(Platform::Vector3::One());
    co_await Platform::WaitForSecondsRealtime(reviveConfig.reviveRVDisappearTime);
    // SetUpdate(true) keeps the tween on unscaled time too, in step with the waits around it.
    Platform::DOScale(scaled, Platform::Vector3(), kRVButtonShrinkSeconds)
        .SetEase(Platform::Ease::InBack)
        .SetUpdate(true);
    co_await Platform::WaitForSecondsRealtime(kRVButtonHideDelaySeconds);
    // The button lives under this screen, so it outlives the routine.
    button->gameObject().SetActive(false);
    // Restored only after the button is hidden, so it does not jump back to full size in view.
    scaled.SetLocalScale(Platform::Vector3::One());
}

// Pays out a won level and moves on by itself. Without pickups it gives a flat 10 coins; otherwise
// it spins through the multipliers, settles on the drawn one and pays coins times multiplier.
Platform::Routine GameOverScreenHandler::CoinMultiplierRoutine() {
    // Copied before the waits, so the amount spun on the screen and the amount paid stay the same.
    const int coins = NormalPlayer::coinCollected;
    if (coins <= 0) {
        PlayRewardSound();
        SetText(coinMultiplierText, std::to_string(kFlatCoinsWithoutPickups));
        GameCoins::Add(kFlatCoinsWithoutPickups);
        co_await Platform::WaitForSecondsRealtime(kPayoutHoldSeconds);
        OnClickNextLevel();
        co_return;
    }
    // The upper bound is exclusive, hence the + 1 to draw 1, 2 or 3. The draw comes before the
    // spin, which is only for show and cannot change it.
    const int multiplier = Platform::Random::Range(1, kMultiplierCount + 1);
    coinMultiplier = multiplier;
    if (Platform::Text* text = coinMultiplierText.Get()) {
        Platform::Transform& scaled = text->transform();
        // Loops without end, so it has to be killed explicitly, after the spin or in OnDisable.
        Platform::DOScale(scaled, scaled.LocalScale() * kMultiplierPulseScale,
                          kMultiplierPulseSeconds)
            .SetLoops(-1, Platform::LoopType::Yoyo)
            .SetUpdate(true);
    }
    int shown = 1;
    for (int display = 0; display < kSpinDisplays; ++display) {
        SetText(coinMultiplierText, std::to_string(coins) + " x " + std::to_string(shown));
        // Cycles 1, 2, 3 and back to 1, since 3 % 3 + 1 is 1. The fortieth display shows 1
        // whatever was drawn, so the real result has to be written after the loop.
        shown = shown % kMultiplierCount + 1;
        co_await Platform::WaitForSecondsRealtime(kSpinStepSeconds);
    }
    // Looked up again because the text may have gone during the waits.
    if (Platform::Text* text = coinMultiplierText.Get()) {
        // The endless pulse must be stopped before the new tween, or both would write the scale.
        Platform::DOKill(text->transform());
        Platform::DOScale(text->transform(), Platform::Vector3::One(), kMultiplierPulseSeconds)
            .SetUpdate(true);
    }
    SetText(coinMultiplierText, std::to_string(coins) + " x " + std::to_string(multiplier));
    PlayRewardSound();
    // Twelve coins at a multiplier of 3 add 36; a product beyond int's range is held at the limit.
    GameCoins::Add(SaturatingMath::Multiply(coins, multiplier));
    // Reports the stored level, which has already moved on to the next one.
    GameEvents::Gameplay::TriggerEvent_LevelCompleted(IsBossLevelRunning(), LastReviveType(),
                                                      multiplier, NormalPlayer::coinCollected,
                                                      NormalPlayer::gemCollected);
    // Leaves the result on the screen for three seconds before the menu replaces it.
    co_await Platform::WaitForSecondsRealtime(kPayoutHoldSeconds);
    OnClickNextLevel();
}

// Declines the revive. As in the other tap handlers, a tap that the input manager refuses ends
// before the sound or any effect.
void GameOverScreenHandler::OnClickContinue() {
    if (!Ondel::InputManager::AcceptTap()) return;
    PlayButtonSound();
    ShowFailedPanel();
}

void GameOverScreenHandler::OnClickReviveWithAd() {
    if (!Ondel::InputManager::AcceptTap()) return;
    PlayButtonSound();
    ShowLoader();
    if (AdNetworkManager* ads = Locator::adNetworkManager.Get()) {
        // The advert may close after this screen is destroyed. The handle then gives null and the
        // callback does nothing, where a captured this would dangle.
        Platform::Handle<GameOverScreenHandler> self(this);
        ads->ShowRewardedAd([self] {
            if (GameOverScreenHandler* screen = self.Get()) screen->RewardAdClosedCallback_Revive();
        });
    } else {
        // Without an advert manager no callback will come to hide the loader, so it is taken down
        // at once.
        Ondel::LoaderScript::HideIfPresent();
    }
    reviveType = "rv";
    GameEvents::Gameplay::TriggerEvent_ReviveOptionSelected("rv");
}

void GameOverScreenHandler::RewardAdClosedCallback_Revive() {
    revived = true;
    Ondel::LoaderScript::HideIfPresent();
    // The player is revived first, so the gameplay state starts with a living player.
    if (Player* player = Locator::player.Get()) player->RevivePlayer();
    ChangeToState(TheGameplayState());
}

void GameOverScreenHandler::OnClickReviveWithHearts() {
    if (!Ondel::InputManager::AcceptTap()) return;
    PlayButtonSound();
    // Too few hearts: the choice is recorded, but nothing is spent and the screen stays.
    if (StoredHearts() < reviveConfig.reviveHeartCount) {
        // The hearts purchase button stands in this place and sells the pack.
        reviveType = "iap_heart";
        GameEvents::Gameplay::TriggerEvent_ReviveOptionSelected("iap_heart");
        return;
    }
    revived = true;
    // The check above ensures the balance covers the cost: 5 hearts at a cost of 3 leave 2.
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_HEARTS,
                              SaturatingMath::Add(StoredHearts(), -reviveConfig.reviveHeartCount));
    if (Player* player = Locator::player.Get()) player->RevivePlayer();
    ChangeToState(TheGameplayState());
    reviveType = "hearts";
    GameEvents::Gameplay::TriggerEvent_ReviveOptionSelected("heart");
}

void GameOverScreenHandler::OnClickClaim() {
    if (!Ondel::InputManager::AcceptTap()) return;
    PlayButtonSound();
    // Checked before the loader goes up, so being offline does not leave it covering the screen.
    if (!Ondel::MonoParent::IsInternetOn(true)) return;
    ShowLoader();
    if (AdNetworkManager* ads = Locator::adNetworkManager.Get()) {
        Platform::Handle<GameOverScreenHandler> self(this);
        ads->ShowRewardedAd([self] {
            if (GameOverScreenHandler* screen = self.Get()) {
                screen->RewardAdClosedCallback_ClaimBonus();
            }
        });
    } else {
        Ondel::LoaderScript::HideIfPresent();
    }
}

// Pays the amount worked out in OnEnable once the advert has closed.
void GameOverScreenHandler::RewardAdClosedCallback_ClaimBonus() {
    Ondel::LoaderScript::HideIfPresent();
    PlayRewardSound();
    GameCoins::Add(claimBonusValue);
    // Hiding the button keeps the bonus to one claim per showing.
    SetShown(claimBonusBtn_LevelFailed, false);
    if (GameplayScreenHandler* level = Locator::gameplayScreenHandler.Get()) {
        level->cumulativeLevelKills = 0;
    }
    InterstitialPacing::OnRewardedBonusClaimed();
    GameEvents::Gameplay::TriggerEvent_LevelFailedBonusCoinsClaimed(IsBossLevelRunning(),
                                                                    claimBonusValue);
}

// Leaves the stored level as it is, so the same level comes up again.
void GameOverScreenHandler::OnClickRetry() {
    if (!Ondel::InputManager::AcceptTap()) return;
    PlayButtonSound();
    CloseLevel();
    // The next attempt gets its full number of revive offers.
    reviveScreenShownCount = 0;
    GameCoins::Store(GameCoins::Balance());
    ChangeToState(TheMainMenuState());
    InterstitialPacing::OnRetryPressed();
}

void GameOverScreenHandler::OnClickSkip() {
    if (!Ondel::InputManager::AcceptTap()) return;
    PlayButtonSound();
    CloseLevel();
    // Skipping moves the stored level up by one, from 6 to 7 for example, before the main menu
    // state takes over and can read it.
    PlayerPrefManager::SetInt(PlayerPrefManager::CURRENT_LEVEL,
                              SaturatingMath::Add(StoredLevel(), 1));
    reviveScreenShownCount = 0;
    ChangeToState(TheMainMenuState());
}

// Called by the payout routine and not bound to a button here, so it has no tap check. The stored
// level is not raised, because after a win it has already moved on.
void GameOverScreenHandler::OnClickNextLevel() {
    reviveScreenShownCount = 0;
    ChangeToState(TheMainMenuState());
}

// Does nothing if the popups registry or its general popup is missing. The popup is activated
// before it is told what to show.
void GameOverScreenHandler::PurchaseFailCallback() {
    Popups* popups = Locator::popups.Get();
    GeneralPopup* popup = popups != nullptr ? popups->generalPopup.Get() : nullptr;
    if (popup == nullptr) return;
    popup->gameObject().SetActive(true);
    popup->ShowPopup(PopupType::PurchaseFalied);
}

// Pairs each button with its handler. Unset buttons are skipped, and removing before adding keeps
// one registration per button however often the screen opens.
void GameOverScreenHandler::BindButtons() {
    struct Binding {
        Platform::Button* button;
        void (GameOverScreenHandler::*handler)();
    };
    const Binding bindings[] = {
        {continueButton.Get(), &GameOverScreenHandler::OnClickContinue},
        {reviveRVButtonObj.Get(), &GameOverScreenHandler::OnClickReviveWithAd},
        {reviveHeartsButtonObj.Get(), &GameOverScreenHandler::OnClickReviveWithHearts},
        {claimBonusBtn_LevelFailed.Get(), &GameOverScreenHandler::OnClickClaim},
        {retryButton.Get(), &GameOverScreenHandler::OnClickRetry},
        {skipButton.Get(), &GameOverScreenHandler::OnClickSkip},
    };
    for (const Binding& binding : bindings) {
        if (binding.button == nullptr) continue;
        binding.button->onClick.Remove(this, binding.handler);
        binding.button->onClick.Add(this, binding.handler);
    }
}

// Must list the same buttons as BindButtons. One that is missing here would keep calling the
// screen after it is disabled.
void GameOverScreenHandler::UnbindButtons() {
    for (Platform::Button* button :
         {continueButton.Get(), reviveRVButtonObj.Get(), reviveHeartsButtonObj.Get(),
          claimBonusBtn_LevelFailed.Get(), retryButton.Get(), skipButton.Get()}) {
        if (button != nullptr) button->onClick.RemoveAll(this);
    }
}

}  // namespace Brolt
