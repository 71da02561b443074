#include "game/core/gameplay_screen_handler.h"

#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/common_game_bus.h"
#include "framework/base/saturating_math.h"
#include "framework/base/ui_feedback.h"
#include "game/config/remote_config_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/background_animation.h"
#include "game/core/enemy_spawner.h"
#include "game/core/game_events.h"
#include "game/core/game_over_state.h"
#include "game/core/game_states.h"
#include "game/core/gameplay_state.h"
#include "game/core/level_data_tes.h"
#include "game/core/locator.h"
#include "game/core/main_menu_state.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "game/core/time_handler.h"
#include "game/entities/coin_generator.h"
#include "game/entities/core_upgrades.h"
#include "game/entities/currency.h"
#include "game/entities/currency_spawner.h"
#include "game/entities/enemy.h"
#include "game/entities/enemy_boss.h"
#include "game/entities/normal_player.h"
#include "game/entities/player.h"
#include "game/monetization/ad_network_manager.h"
#include "game/screens/boss_rewards.h"
#include "game/screens/game_over_screen_handler.h"
#include "game/screens/leaderboard_canvas.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/canvas.h"

namespace Brolt {

namespace {

using Ondel::SaturatingMath;

constexpr float kBackgroundPlaneDistance = 80.0f;
constexpr float kFinalBallTextSeconds = 3.0f;
constexpr float kTutorialShrinkSeconds = 0.2f;
constexpr float kScreenUpHeight = 30.0f;
constexpr float kScreenDownHeight = 1.0f;
constexpr float kLostLevelPauseDelaySeconds = 1.0f;
constexpr float kPickupPullSeconds = 1.0f;
constexpr float kBossEntryDelaySeconds = 1.0f;
constexpr float kLeaderboardScrollDelaySeconds = 1.0f;
constexpr float kLeaderboardHoldSeconds = 3.0f;
constexpr float kBossFirstDropDelaySeconds = 3.0f;
constexpr float kBossDropPauseMinSeconds = 1.0f;
constexpr float kBossDropPauseMaxSeconds = 2.0f;

AudioManager* Audio() { return AudioManager::instance.Get(); }

}  // namespace

void GameplayScreenHandler::OnEnable() {
    Ondel::CommonGameBus::OnForeground.Remove(this, &GameplayScreenHandler::OnApplicationResumed);
    Ondel::CommonGameBus::OnForeground.Add(this, &GameplayScreenHandler::OnApplicationResumed);
}

void GameplayScreenHandler::OnDisable() {
    Ondel::CommonGameBus::OnForeground.Remove(this, &GameplayScreenHandler::OnApplicationResumed);
}

void GameplayScreenHandler::OnApplicationResumed() {
    if (!StateManager::IsInGameplay()) return;
    if (AdNetworkManager* ads = Locator::adNetworkManager.Get()) ads->ShowBannerAd();
}

void GameplayScreenHandler::Awake() {
    Platform::Camera* camera = Platform::Camera::Main();
    for (Platform::Canvas* canvas : {backgroundCanvas, HUDCanvas}) {
        if (canvas == nullptr) continue;
        canvas->worldCamera = camera;
    }
    if (backgroundCanvas != nullptr) {
        backgroundCanvas->renderMode = Platform::RenderMode::ScreenSpaceCamera;
        backgroundCanvas->planeDistance = kBackgroundPlaneDistance;
    }
    if (HUDCanvas != nullptr) HUDCanvas->gameObject().SetActive(false);

    const PowerupDrop powerup = RemoteConfigManager::PowerupDropValues();
    powerSmileyBaseTag = powerup.powerSmileyBaseTag;
    powerSmileyTagMultiplier = powerup.powerSmileyTagMultiplier;
    const DangerLevel danger = RemoteConfigManager::DangerLevel();
    bossLevelFirstOccurence = danger.bossLevelFirstOccurence;
    bossLevelInterval = danger.bossLevelInterval;
    bossBaseTag = danger.bossBaseTag;
    bossTagUpgradesMultiplier = danger.bossTagUpgradesMultiplier;

    if (LevelDataTes* generator = Locator::levelDataTes.Get()) {
        Platform::Handle<GameplayScreenHandler> self(this);
        generator->SetScoreLevelSource([self]() -> int64_t {
            return self ? self->currentLevelScore : 0;
        });
    }
}


void GameplayScreenHandler::StartLevel(int levelNum) {
    GameOverScreenHandler* gameOver = Locator::gameOverScreenHandler.Get();
    if (gameOver != nullptr && gameOver->revived) {
        // The interrupted level's spawn routine was never stopped; it goes on once in play.
        PlayMusic();
        if (levelCompletionCor.IsNull() || !IsRoutineRunning(levelCompletionCor)) {
            levelCompletionCor = StartCoroutine(LevelCompletionCheck());
        }
    } else {
        StartNewLevel(levelNum);
    }
    // A revive can take the win at once (the watcher's first test); the won level's heads-up
    // canvas stays off (LevelEndTest.ReviveAfterProgressReachedOneWinsAtOnce).
    if (HUDCanvas != nullptr && !levelCompleted) HUDCanvas->gameObject().SetActive(true);
}

void GameplayScreenHandler::StartNewLevel(int levelNum) {
    currentEnemyIndex = 0;
    levelKills = 0;
    currentLevel = levelNum;
    levelProgress = 0.0f;
    smallEnemiesDestroyed = 0;
    if (Locator::coinGenerator) Locator::coinGenerator->cupsDropped = 0;
    currentLevelScore = 0;
    totalLevelScore = 0;
    levelCompleted = false;

    isBossLevel = IsBossLevelNumber(levelNum);
    firstTouchDown = false;
    finalBallTextShown = false;

    if (EnemySpawner* enemies = Locator::enemySpawner.Get()) enemies->ResetPool();
    if (CurrencySpawner* pickups = Locator::currencySpawner.Get()) pickups->ResetPool();

    if (Player* player = Locator::player.Get()) player->InitPlayer();
    if (LevelDataTes* generator = Locator::levelDataTes.Get()) generator->SetData();
    if (Locator::coinGenerator) {
        Locator::coinGenerator->SetData();
        Locator::coinGenerator->SetGemDropInterval();
    }

    if (PlayerPrefManager::GetInt(PlayerPrefManager::TUTORIAL_SHOWN) == 0 &&
        tutorialPanel != nullptr) {
        tutorialPanel->transform().SetLocalScale(Platform::Vector3::One());
    }
    StopSpawning();
    PlayMusic();
    StartSpawning();
    GameEvents::Gameplay::TriggerEvent_LevelStart(isBossLevel);
}

void GameplayScreenHandler::PlayMusic() {
    AudioManager* audio = Audio();
    if (audio == nullptr) return;
    audio->PlayMusic(AudioManager::SoundType::BgMusics, isBossLevel ? audio->bossBg : audio->mainBg);
}

void GameplayScreenHandler::StartSpawning() {
    enemySpawningCor =
        StartCoroutine(isBossLevel ? StartSpawningBoss() : SpawnEnemiesRoutine());
}

void GameplayScreenHandler::StopSpawning() {
    if (!enemySpawningCor.IsNull()) StopCoroutine(enemySpawningCor);
    enemySpawningCor = {};
}

Platform::Routine GameplayScreenHandler::SpawnEnemiesRoutine() {
    LevelDataTes* generator = Locator::levelDataTes.Get();
    if (generator == nullptr) {
        LOG_ERROR("level", "no level generator in the scene: no ball will enter");
        co_return;
    }
    totalLevelScore = generator->ballsNeededInCurrentLevel;
    if (PlayerPrefManager::GetInt(PlayerPrefManager::TUTORIAL_SHOWN) == 0) {
        co_await Platform::WaitUntil([this] { return firstTouchDown; });
        if (tutorialPanel != nullptr) {
            Platform::DOScale(tutorialPanel->transform(), Platform::Vector3(), kTutorialShrinkSeconds)
                .SetEase(Platform::Ease::Linear)
                .SetUpdate(true);
        }
        PlayerPrefManager::SetInt(PlayerPrefManager::TUTORIAL_SHOWN, 1);
    }
    StartBackgroundAnimation();

    while (true) {
        if (!generator->IsNewEnemyAvailable()) {
            RestartCompletionCheck();
            co_return;
        }
        co_await Platform::WaitUntil([] { return StateManager::IsInGameplay(); });
        if (!generator->CanSpawnNewEnemy()) {
            co_await Platform::NextFrame{};
            continue;
        }
        if (generator->IsFinalBall() && !finalBallTextShown) {
            finalBallTextShown = true;
            StartCoroutine(ShowFinalBallText());
        }
        generator->SpawnBall();
        LaunchBall(generator->Ball_Size(), currentEnemyIndex, generator->Ball_Tag());
        if (generator->CanSpawnPowerUp()) {
            const int upgrades = CoreUpgrades::CurrentFireRateAndDamage();
            const int tag = SaturatingMath::Add(
                powerSmileyBaseTag, SaturatingMath::TruncateToInt(powerSmileyTagMultiplier *
                                                                  static_cast<float>(upgrades)));
            LaunchBall(EnemyType::PowerUp, currentEnemyIndex, tag);
        }
        ++currentEnemyIndex;
        co_await Platform::WaitForEndOfFrame{};
        co_await Platform::NextFrame{};
    }
}

Platform::Routine GameplayScreenHandler::StartSpawningBoss() {
    LevelDataTes* generator = Locator::levelDataTes.Get();
    if (generator == nullptr) {
        LOG_ERROR("level", "no level generator in the scene: the boss drops nothing");
        co_return;
    }
    totalLevelScore = BossTotal(currentLevel);
    if (Locator::bossEntryTemplate && HUDCanvas != nullptr) {
        Platform::Instantiate(Locator::bossEntryTemplate, &HUDCanvas->gameObject(), "BossEntry");
    }
    co_await Platform::WaitForSecondsRealtime(kBossEntryDelaySeconds);
    if (Locator::enemyBossTemplate) {
        EnemyBoss& boss =
            Platform::Instantiate<EnemyBoss>(Locator::enemyBossTemplate, &gameObject(), "EnemyBoss");
        enemyBoss = boss;
        boss.gameObject().SetActive(true);
        boss.InitMovment(EnemyType::XL, 0, totalLevelScore);
    }
    co_await Platform::WaitForSeconds(kBossFirstDropDelaySeconds);
    while (true) {
        if (currentLevelScore >= totalLevelScore) {
            RestartCompletionCheck();
            co_return;
        }
        co_await Platform::WaitUntil([] { return StateManager::IsInGameplay(); });
        EnemySpawner* enemies = Locator::enemySpawner.Get();
        // The boss may have died while the routine waited; then nothing more drops.
        EnemyBoss* boss = enemyBoss.Get();
        if (boss == nullptr || enemies == nullptr || !generator->CanSpawnNewEnemy()) {
            co_await Platform::NextFrame{};
            continue;
        }
        generator->SpawnBallBoss();
        Enemy* drop = enemies->GetObjectFromPool();
        drop->gameObject().SetActive(true);
        drop->InitSpawn(EnemyType::S, currentEnemyIndex, generator->Ball_Tag(),
                        boss->transform().Position());
        co_await Platform::WaitForSeconds(
            Platform::Random::Range(kBossDropPauseMinSeconds, kBossDropPauseMaxSeconds));
        co_await Platform::NextFrame{};
    }
}

int GameplayScreenHandler::BossTotal(int levelNum) const {
    if (bossLevelInterval == 0) return 0;
    const int upgrades = CoreUpgrades::CurrentFireRateAndDamage();
    const int growth = SaturatingMath::TruncateToInt(
        bossTagUpgradesMultiplier * static_cast<float>(upgrades) + 1.0f);
    // Saturated, not wrapped: a wrapped total can come out negative, and a boss level whose
    // progress can never reach 1 could not be won (BossTotalTest.SaturatesOnOverflow).
    const int steps = SaturatingMath::ClampToInt(int64_t{levelNum} / bossLevelInterval);
    return SaturatingMath::Multiply(SaturatingMath::Multiply(steps, bossBaseTag), growth);
}

void GameplayScreenHandler::LaunchBall(EnemyType type, int enemyId, int tag) {
    EnemySpawner* enemies = Locator::enemySpawner.Get();
    if (enemies == nullptr) return;
    Enemy* ball = enemies->GetObjectFromPool();
    ball->gameObject().SetActive(true);
    ball->InitBouncing(type, enemyId, tag);
}

void GameplayScreenHandler::StartBackgroundAnimation() {
    if (backgroundAnimation != nullptr) backgroundAnimation->StartBackgroundAnimation();
}

Platform::Routine GameplayScreenHandler::ShowFinalBallText() {
    if (finalBallText == nullptr) co_return;
    finalBallText->SetActive(true);
    co_await Platform::WaitForSeconds(kFinalBallTextSeconds);
    finalBallText->SetActive(false);
}

void GameplayScreenHandler::RestartCompletionCheck() {
    if (!levelCompletionCor.IsNull()) StopCoroutine(levelCompletionCor);
    levelCompletionCor = StartCoroutine(LevelCompletionCheck());
}

Platform::Routine GameplayScreenHandler::LevelCompletionCheck() {
    // LevelCompleted ignores a win while the player is paused, so a win reached under the pause
    // popup is taken here once the pause is over
    // (LevelEndTest.ProgressReachedUnderThePausePopupWinsWhenThePauseEnds); one
    // reached after a death waits for the revive. A closed level stops its watcher in EndLevel.
    while (levelProgress < 1.0f || NormalPlayer::isPlayerPaused) {
        co_await Platform::WaitForEndOfFrame{};
    }
    levelCompletionCor = {};
    LevelCompleted();
}

void GameplayScreenHandler::UpdateLevelProgress() {
    const LevelDataTes* generator = Locator::levelDataTes.Get();
    const int done = isBossLevel ? currentLevelScore : smallEnemiesDestroyed;
    const int needed = isBossLevel ? totalLevelScore
                                   : (generator != nullptr ? generator->ballsNeededInCurrentLevel : 0);
    // A target of 0 (a configuration below any sensible level) has nothing left to beat.
    levelProgress = needed > 0 ? static_cast<float>(done) / static_cast<float>(needed) : 1.0f;
}

void GameplayScreenHandler::IncrementKills() {
    ++levelKills;
    PlayerPrefManager::SetInt(
        PlayerPrefManager::TOTAL_KILLS,
        SaturatingMath::Add(PlayerPrefManager::GetInt(PlayerPrefManager::TOTAL_KILLS), 1));
}

void GameplayScreenHandler::EnemyDestroyed(int enemyId) {
    (void)enemyId;
    ++cumulativeLevelKills;
    ++smallEnemiesDestroyed;
    UpdateLevelProgress();
}

void GameplayScreenHandler::SplitEnemy(Enemy& lastEnemy, int lastEnemyId,
                                       Platform::Vector3 spawnPosition) {
    EnemySpawner* enemies = Locator::enemySpawner.Get();
    if (enemies == nullptr) return;
    const int half = lastEnemy.GetTagNumber() / 2;
    const int tag = half == 0 ? 1 : half;
    const auto type = static_cast<EnemyType>(static_cast<int>(lastEnemy.GetEnemyType()) + 1);
    // The dying ball is still on, so the pool cannot hand it out as one of its own halves.
    for (const Platform::Vector3 direction : {Platform::Vector3(-1, 0, 0), Platform::Vector3(1, 0, 0)}) {
        Enemy* piece = enemies->GetObjectFromPool();
        piece->gameObject().SetActive(true);
        piece->InitSplit(type, lastEnemyId, spawnPosition, direction, tag);
    }
}

void GameplayScreenHandler::LevelCompleted() {
    if (NormalPlayer::isPlayerPaused) return;
    levelCompleted = true;
    ++rateUsGameplayCompletionsCount;
    EndLevel();
    TimeHandler::ResetTime();
    // A stored level at int's limit stays there rather than wrapping to the lowest level.
    PlayerPrefManager::SetInt(PlayerPrefManager::CURRENT_LEVEL,
                              SaturatingMath::Add(currentLevel, 1));
    StartCoroutine(PostGameplayEffects());
}

void GameplayScreenHandler::LevelFailed() {
    if (levelCompleted) return;
    NormalPlayer::isPlayerPaused = true;
    if (HUDCanvas != nullptr) HUDCanvas->gameObject().SetActive(false);
    if (Player* player = Locator::player.Get()) player->DisablePlayer();
    TimeHandler::ResetTime();
    if (!levelCompletionCor.IsNull()) StopCoroutine(levelCompletionCor);
    levelCompletionCor = {};
    StartCoroutine(PostGameplayEffects());
}

Platform::Routine GameplayScreenHandler::PostGameplayEffects() {
    const bool isWon = levelCompleted;
    const bool wasBossLevel = isBossLevel;
    if (Ondel::UIFeedback* feedback = Ondel::UIFeedback::Instance()) feedback->PlayHapticHeavy();
    if (AudioManager* audio = Audio()) {
        audio->StopMusic(0.0f);
        audio->Play(AudioManager::SoundType::OtherSounds, isWon ? audio->levelWin : audio->levelFail);
    }
    if (!isWon) {
        co_await Platform::WaitForSeconds(kLostLevelPauseDelaySeconds);
        TimeHandler::PauseTime();
    } else {
        if (wasBossLevel) co_await Platform::WaitForSeconds(kLostLevelPauseDelaySeconds);
        co_await Platform::WaitForRoutine(StartCoroutine(PullInPickups()));
        if (wasBossLevel) co_await Platform::WaitForRoutine(StartCoroutine(ShowBossRewards()));
    }
    co_await Platform::WaitForRoutine(StartCoroutine(ShowLeaderboardClimb()));
    if (LeaderboardCanvas* board = leaderboardCanvas.Get()) board->gameObject().SetActive(false);
    if (isWon) {
        ResetLevel();
        // Counted before the change: the main menu may start the next level inside it (before
        // the tutorial has been shown), and that start sets the level itself
        // (BossLevelFlowTest.FirstLevelAsABossLevelGoesStraightOnToTheNextLevelNumber).
        currentLevel = SaturatingMath::Add(currentLevel, 1);
        GameStates* states = Locator::gameStates.Get();
        if (states != nullptr) {
            StateManager::ChangeState(wasBossLevel ? static_cast<IState*>(states->mainMenuState.Get())
                                                   : static_cast<IState*>(states->gameOverState.Get()));
        }
    } else if (GameStates* states = Locator::gameStates.Get()) {
        StateManager::ChangeState(states->gameOverState.Get());
    }
}

Platform::Routine GameplayScreenHandler::PullInPickups() {
    CurrencySpawner* pickups = Locator::currencySpawner.Get();
    std::vector<Currency*> lying;
    if (pickups != nullptr) lying = pickups->GetActiveObjectsList();
    Player* player = Locator::player.Get();
    if (lying.empty()) {
        if (player != nullptr) player->DisablePlayer();
        co_return;
    }
    for (Currency* pickup : lying) pickup->PullCurrency();
    co_await Platform::WaitForSeconds(kPickupPullSeconds);
    if (Player* stillThere = Locator::player.Get()) stillThere->DisablePlayer();
}

Platform::Routine GameplayScreenHandler::ShowBossRewards() {
    if (!Locator::bossRewardsTemplate || HUDCanvas == nullptr) co_return;
    HUDCanvas->gameObject().SetActive(true);
    Platform::Handle<BossRewards> rewards = Platform::Instantiate<BossRewards>(
        Locator::bossRewardsTemplate, &HUDCanvas->gameObject(), "BossRewards");
    // The overlay destroys itself when done; a vanished one counts as done too.
    co_await Platform::WaitUntil(
        [rewards] { return !rewards || !rewards->bossRewardsInProgress; });
    HUDCanvas->gameObject().SetActive(false);
}

Platform::Routine GameplayScreenHandler::ShowLeaderboardClimb() {
    LeaderboardCanvas* board = leaderboardCanvas.Get();
    if (board == nullptr || !board->IsPlayerMovingUpInLeaderBoard()) co_return;
    if (AudioManager* audio = Audio()) {
        audio->Play(AudioManager::SoundType::OtherSounds, audio->leaderboard);
    }
    board->UpdateLeaderboard();
    board->gameObject().SetActive(true);
    board->FadeIn();
    co_await Platform::WaitForSecondsRealtime(kLeaderboardScrollDelaySeconds);
    if (LeaderboardCanvas* shown = leaderboardCanvas.Get()) shown->ScrollDownToPlayerEntry();
    co_await Platform::WaitForSecondsRealtime(kLeaderboardHoldSeconds);
}

void GameplayScreenHandler::EndLevel() {
    StopSpawning();
    // The watcher of a closed level must not win it later, for instance when the pause popup's
    // home button clears the pause of a level whose progress had reached 1 under it
    // (LevelEndTest.HomeFromThePausePopupAbandonsALevelWhoseProgressReachedOne).
    if (!levelCompletionCor.IsNull()) StopCoroutine(levelCompletionCor);
    levelCompletionCor = {};
    if (EnemySpawner* enemies = Locator::enemySpawner.Get()) enemies->ResetPool();
    if (HUDCanvas != nullptr) HUDCanvas->gameObject().SetActive(false);
}

void GameplayScreenHandler::ResetLevel() {
    smallEnemiesDestroyed = 0;
    currentEnemyIndex = 0;
    if (EnemyBoss* boss = enemyBoss.Get()) Platform::Destroy(boss->gameObject());
    enemyBoss.Reset();
    if (CurrencySpawner* pickups = Locator::currencySpawner.Get()) pickups->ResetPool();
}

void GameplayScreenHandler::MoveScreenUp() {
    Platform::Transform& own = transform();
    const Platform::Vector3 position = own.Position();
    own.SetPosition({position.x, kScreenUpHeight, position.z});
}

void GameplayScreenHandler::MoveScreenDown(float duration) {
    Platform::Transform& own = transform();
    const Platform::Vector3 position = own.Position();
    const Platform::Vector3 target{position.x, kScreenDownHeight, position.z};
    if (duration <= 0.0f) {
        own.SetPosition(target);
        return;
    }
    Platform::DOMove(own, target, duration).SetEase(Platform::Ease::OutBounce);
}

bool GameplayScreenHandler::IsBossLevelNumber(int levelNum) const {
    if (bossLevelInterval == 0) return levelNum == bossLevelFirstOccurence;
    // C++'s % takes the dividend's sign, which levels below the first occurrence need. In 64
    // bits the difference of two ints cannot overflow, nor can its remainder by -1 trap.
    return levelNum == bossLevelFirstOccurence ||
           (int64_t{levelNum} - bossLevelFirstOccurence) % bossLevelInterval == 0;
}

}  // namespace Brolt
