#include "app/scenes/game_scene_builder.h"

#include "app/sounds/sound_bank.h"
#include "game/core/audio_manager.h"
#include "game/core/enemy_spawner.h"
#include "game/core/game_manager.h"
#include "game/core/game_over_state.h"
#include "game/core/game_states.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/gameplay_state.h"
#include "game/core/main.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/main_menu_state.h"
#include "game/core/splash_screen_handler.h"
#include "game/core/splash_state.h"
#include "game/entities/enemy.h"
#include "game/screens/game_over_screen_handler.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace App {
namespace {

constexpr int kEnemyPoolCapacity = 10;

void BuildEnemy(Platform::GameObject& root) {
    root.SetName("Enemy");
    root.AddComponent<Brolt::Enemy>();
}

Brolt::Sound SoundNamed(const char* name, bool isLooping = false) {
    Brolt::Sound sound;
    sound.name = name;
    sound.clip = SoundBank::Shared().Find(name);
    sound.loop = isLooping;
    return sound;
}

void BuildAudioManager(Platform::Scene& scene) {
    auto& audio = scene.CreateGameObject("AudioManager").AddComponent<Brolt::AudioManager>();
    audio.bgMusics = {SoundNamed("main_bg", true), SoundNamed("boss_bg", true)};
    audio.buttonClickSounds = {SoundNamed("btn_click"), SoundNamed("reward_collect")};
    audio.playerSounds = {SoundNamed("hand_shooting"), SoundNamed("coin_collect"),
                          SoundNamed("powerup_collect")};
    audio.enemySounds = {SoundNamed("emoji_bounce"), SoundNamed("split_burst")};
    audio.otherSounds = {SoundNamed("leaderboard"), SoundNamed("level_fail"),
                         SoundNamed("level_win"), SoundNamed("popup_open"),
                         SoundNamed("popup_close")};
}

Brolt::GameStates& BuildStates(Platform::Scene& scene) {
    Platform::GameObject& holder = scene.CreateGameObject("GameStates");
    auto& states = holder.AddComponent<Brolt::GameStates>();
    states.splashState = holder.CreateChild("SplashState").AddComponent<Brolt::SplashState>();
    states.mainMenuState = holder.CreateChild("MainMenuState").AddComponent<Brolt::MainMenuState>();
    states.gameplayState = holder.CreateChild("GameplayState").AddComponent<Brolt::GameplayState>();
    states.gameOverState = holder.CreateChild("GameOverState").AddComponent<Brolt::GameOverState>();
    return states;
}

// Screens start switched off; the states switch them on.
template <class Screen>
Screen& BuildScreen(Platform::Scene& scene, const char* name) {
    Platform::GameObject& object = scene.CreateGameObject(name);
    auto& screen = object.AddComponent<Screen>();
    object.SetActive(false);
    return screen;
}

}  // namespace

void BuildGameScene(Platform::Scene& scene) {
    Platform::GameObject& bootstrap = scene.CreateGameObject("Main");
    auto& main = bootstrap.AddComponent<Brolt::Main>();
    scene.CreateGameObject("GameManager").AddComponent<Brolt::GameManager>();
    BuildAudioManager(scene);

    main.gameStates = BuildStates(scene);
    main.splashScreenHandler = BuildScreen<Brolt::SplashScreenHandler>(scene, "SplashScreen");
    main.mainMenuScreenHandler = BuildScreen<Brolt::MainMenuScreenHandler>(scene, "MainMenuScreen");
    main.gameplayScreenHandler = BuildScreen<Brolt::GameplayScreenHandler>(scene, "GameplayScreen");
    main.gameOverScreenHandler = BuildScreen<Brolt::GameOverScreenHandler>(scene, "GameOverScreen");

    auto& enemySpawner = scene.CreateGameObject("EnemySpawner").AddComponent<Brolt::EnemySpawner>();
    enemySpawner.initialPoolCapacity = kEnemyPoolCapacity;
    main.enemySpawner = enemySpawner;
    main.enemyTemplate = BuildEnemy;
}

}  // namespace App
