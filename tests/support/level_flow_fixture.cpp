#include "support/level_flow_fixture.h"

#include "game/core/audio_manager.h"
#include "game/core/enemy_spawner.h"
#include "game/core/game_over_state.h"
#include "game/core/game_states.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/gameplay_state.h"
#include "game/core/level_data_tes.h"
#include "game/core/locator.h"
#include "game/core/main_menu_state.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "game/entities/enemy.h"
#include "game/entities/normal_player.h"
#include "game/screens/game_over_screen_handler.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "support/files.h"

namespace Testing {

using Brolt::Enemy;
using Brolt::EnemyType;
using Brolt::Locator;
using Brolt::PlayerPrefManager;
using Brolt::StateManager;

void LevelFlowTest::TearDown() {
    for (const Platform::LogRecord& record : log.Records()) {
        if (record.level >= Platform::LogLevel::Error) {
            ADD_FAILURE() << "unexpected error line: " << record.message;
        }
    }
    GameAppTest::TearDown();
}

void LevelFlowTest::RebootWithRemoteConfig(const std::string& json) {
    ShutdownApp();
    const std::string file = dataDir.File("remote_config.json");
    WriteFile(file, json);
    App::GameAppOptions options;
    options.dataDir = dataDir.Path();
    options.seed = 1;
    options.remoteConfigFile = file;
    app = std::make_unique<App::GameApp>(options);
    ASSERT_TRUE(app->Boot());
}

void LevelFlowTest::EnterMainMenu() {
    PlayerPrefManager::SetInt(PlayerPrefManager::TUTORIAL_SHOWN, 1);
    if (StateManager::CurrentState() == nullptr) StepFrames(1);
    AddHooks();
    StateManager::ChangeState(States().mainMenuState.Get());
}

void LevelFlowTest::EnterLevel(int level) {
    PlayerPrefManager::SetInt(PlayerPrefManager::CURRENT_LEVEL, level);
    EnterMainMenu();
    Level().MoveScreenDown(0.0f);
    StateManager::ChangeState(States().gameplayState.Get());
    // Balls touch the shooter by chance as they bounce; tests die on purpose with DieNow.
    Brolt::NormalPlayer::isPlayerInvincible = true;
}

Brolt::GameplayScreenHandler& LevelFlowTest::Level() const {
    return *Locator::gameplayScreenHandler;
}

Brolt::LevelDataTes& LevelFlowTest::Generator() const {
    return *Locator::levelDataTes;
}

Brolt::NormalPlayer& LevelFlowTest::Shooter() const {
    return static_cast<Brolt::NormalPlayer&>(*Locator::player);
}

Brolt::GameStates& LevelFlowTest::States() const {
    return *Locator::gameStates;
}

bool LevelFlowTest::IsCurrent(const Brolt::IState* state) const {
    return state != nullptr && StateManager::CurrentState() == state;
}

bool LevelFlowTest::IsInGameplay() const {
    return IsCurrent(States().gameplayState.Get());
}
bool LevelFlowTest::IsOnGameOver() const {
    return IsCurrent(States().gameOverState.Get());
}
bool LevelFlowTest::IsOnMainMenu() const {
    return IsCurrent(States().mainMenuState.Get());
}

std::vector<Enemy*> LevelFlowTest::ActiveBalls() {
    return Locator::enemySpawner->GetActiveEnemyList();
}

Enemy& LevelFlowTest::LaunchBallAt(EnemyType type, int enemyId, int tag,
                                   Platform::Vector3 position) {
    Enemy* ball = Locator::enemySpawner->GetObjectFromPool();
    ball->gameObject().SetActive(true);
    ball->InitSpawn(type, enemyId, tag, position);
    return *ball;
}

void LevelFlowTest::Kill(Enemy& ball) {
    ball.HandleDamageTaken(ball.currentTagNumber);
}

int LevelFlowTest::KillBalls(const std::function<bool(const Enemy&)>& which) {
    int killed = 0;
    for (Enemy* ball : ActiveBalls()) {
        // An earlier death in this pass cannot switch a ball off, but stay safe anyway.
        if (!ball->gameObject().ActiveInHierarchy() || !which(*ball)) continue;
        Kill(*ball);
        ++killed;
    }
    return killed;
}

void LevelFlowTest::KillEveryBall() {
    // An XL ball leaves three generations of halves; a few more passes cannot hurt.
    for (int pass = 0; pass < 8 && !ActiveBalls().empty(); ++pass) {
        KillBalls([](const Enemy&) { return true; });
    }
}

bool LevelFlowTest::PlayUntilOneSmallBallIsLeft(int maxFrames) {
    const int keepBack = Generator().ballsNeededInCurrentLevel - 1;
    for (int frame = 0; frame < maxFrames; ++frame) {
        KillBalls([this, keepBack](const Enemy& ball) {
            return ball.GetEnemyType() != EnemyType::S || Level().smallEnemiesDestroyed < keepBack;
        });
        if (!Generator().IsNewEnemyAvailable() && IsCompletionWatcherRunning() &&
            LastSmallBall() != nullptr && ActiveBalls().size() == 1) {
            return true;
        }
        StepFrames(1);
    }
    return false;
}

Enemy* LevelFlowTest::LastSmallBall() {
    for (Enemy* ball : ActiveBalls()) {
        if (ball->GetEnemyType() == EnemyType::S) return ball;
    }
    return nullptr;
}

bool LevelFlowTest::IsCompletionWatcherRunning() const {
    const Brolt::GameplayScreenHandler& level = Level();
    return !level.levelCompletionCor.IsNull() && level.IsRoutineRunning(level.levelCompletionCor);
}

bool LevelFlowTest::IsHudOn() const {
    return Level().HUDCanvas->gameObject().ActiveSelf();
}

bool LevelFlowTest::IsSoundPlaying(const std::string& name) {
    const Brolt::AudioManager* audio = Brolt::AudioManager::instance.Get();
    if (audio == nullptr) return false;
    for (const std::vector<Brolt::Sound>* group :
         {&audio->bgMusics, &audio->buttonClickSounds, &audio->playerSounds, &audio->enemySounds,
          &audio->otherSounds}) {
        for (const Brolt::Sound& sound : *group) {
            if (sound.name == name) return sound.source && sound.source->IsPlaying();
        }
    }
    return false;
}

void LevelFlowTest::DieNow() {
    Shooter().UpdateHealth();
}

void LevelFlowTest::Revive() {
    Locator::gameOverScreenHandler->revived = true;
    Shooter().RevivePlayer();
    StateManager::ChangeState(States().gameplayState.Get());
}

bool LevelFlowTest::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return true;
        StepFrames(1);
    }
    return done();
}

void LevelFlowTest::StepGameSeconds(double seconds) {
    const double from = GameNow();
    ASSERT_TRUE(StepUntil([&] { return GameNow() - from >= seconds - 1e-6; }, 1000000))
        << "game time stands still";
}

std::vector<std::string> LevelFlowTest::StateChangeLines() const {
    return log.MessagesStartingWith("State change from ");
}

namespace {

// Clears the slot before running it, so an action may set the next one.
void RunOnce(std::function<void()>& slot) {
    std::function<void()> action = std::move(slot);
    slot = nullptr;
    if (action) action();
}

}  // namespace

void LevelFlowTest::AddHooks() {
    if (hasHooks) return;
    hasHooks = true;
    Platform::Scene* scene = Platform::Engine::Current().Scenes().ActiveScene();
    auto& hooks = scene->CreateGameObject("TestHooks").AddComponent<Probe>(events, "TestHooks");
    hooks.onUpdate = [this](Probe&) { RunOnce(inNextUpdate); };
    hooks.onLateUpdate = [this](Probe&) {
        RunOnce(inNextLateUpdate);
        if (inEveryLateUpdate) inEveryLateUpdate();
        events.clear();
    };
}

double LevelFlowTest::GameNow() {
    return Platform::Time::GameTime();
}
double LevelFlowTest::RealNow() {
    return Platform::Time::UnscaledTime();
}

}  // namespace Testing
