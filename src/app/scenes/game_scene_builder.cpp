/*
 * Assembles the whole game scene in one pass and wires the parts together. BuildGameScene creates
 * the Main component early, because the later builders take it by reference and write their
 * results into its fields. The field comes before the screens, since its camera is handed to them,
 * and the gameplay screen comes before the popups, which need its league table. Where two screens
 * need each other, the missing reference is filled in afterwards. Enemies, bosses and effects are
 * not created here: Main only receives the functions that build them.
 */
#include "app/scenes/game_scene_builder.h"

#include "app/scenes/app_framework_builder.h"
#include "app/scenes/boss_template.h"
#include "app/scenes/currency_template.h"
#include "app/scenes/effect_templates.h"
#include "app/scenes/enemy_template.h"
#include "app/scenes/field_builder.h"
#include "app/scenes/game_over_screen_builder.h"
#include "app/scenes/gameplay_screen_builder.h"
#include "app/scenes/menu_builder.h"
#include "app/scenes/player_builder.h"
#include "app/scenes/popup_templates.h"
#include "app/scenes/popups_builder.h"
#include "app/scenes/top_panel_builder.h"
#include "app/sounds/sound_bank.h"
#include "game/core/audio_manager.h"
#include "game/core/enemy_spawner.h"
#include "game/core/fx_main.h"
#include "game/core/game_manager.h"
#include "game/core/game_over_state.h"
#include "game/core/game_states.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/gameplay_state.h"
#include "game/core/level_data_tes.h"
#include "game/core/main.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/main_menu_state.h"
#include "game/core/splash_state.h"
#include "game/core/vfx_spawner.h"
#include "game/entities/enemy.h"
#include "game/entities/game_layers.h"
#include "game/monetization/ad_network_manager.h"
#include "game/monetization/interstitial_ad_timer.h"
#include "game/screens/bottom_panel.h"
#include "game/screens/emoji_shooter_shop.h"
#include "game/screens/game_over_screen_handler.h"
#include "game/screens/leaderboard_canvas.h"
#include "game/screens/popups.h"
#include "game/screens/shop_gem_reward_ad_timer.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/event_system.h"

namespace App {
namespace {

constexpr int kEnemyPoolCapacity = 10;
constexpr int kEffectPoolCapacity = 10;

// The clip is looked up under the same string that is stored as the name, so the two cannot drift
// apart. Looping is off unless asked for.
Brolt::Sound SoundNamed(const char* name, bool isLooping = false) {
    Brolt::Sound sound;
    sound.name = name;
    sound.clip = SoundBank::Shared().Find(name);
    sound.loop = isLooping;
    return sound;
}

void BuildAudioManager(Platform::Scene& scene) {
    auto& audio = scene.CreateGameObject("AudioManager").AddComponent<Brolt::AudioManager>();
    // Only the two background tracks pass true; the sounds in the lists below play once per
    // request.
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
    // Each state gets a child object of its own under this one holder, so a single state can be
    // switched without touching its siblings.
    Platform::GameObject& holder = scene.CreateGameObject("GameStates");
    auto& states = holder.AddComponent<Brolt::GameStates>();
    states.splashState = holder.CreateChild("SplashState").AddComponent<Brolt::SplashState>();
    states.mainMenuState = holder.CreateChild("MainMenuState").AddComponent<Brolt::MainMenuState>();
    states.gameplayState = holder.CreateChild("GameplayState").AddComponent<Brolt::GameplayState>();
    states.gameOverState = holder.CreateChild("GameOverState").AddComponent<Brolt::GameOverState>();
    return states;
}

void BuildPools(Platform::Scene& scene, Brolt::Main& main) {
    auto& enemies = scene.CreateGameObject("EnemySpawner").AddComponent<Brolt::EnemySpawner>();
    enemies.initialPoolCapacity = kEnemyPoolCapacity;
    main.enemySpawner = enemies;
    // The function itself is stored, not called, so no enemy exists after this line. The effect,
    // boss and boss entry templates below work the same way.
    main.enemyTemplate = BuildEnemy;

    auto& effects = scene.CreateGameObject("VFXSpawner").AddComponent<Brolt::VFXSpawner>();
    effects.initialPoolCapacity = kEffectPoolCapacity;
    main.vfxSpawner = effects;
    main.fxMainTemplate = BuildFxMain;
    // Takes the spawner made just above, so it has to stay after that AddComponent call.
    SetUpEffectTextPlacement(effects);

    BuildAmmoSpawner(scene, main);
    BuildCurrencySpawner(scene, main);
    main.enemyBossTemplate = BuildEnemyBoss;
    main.bossEntryTemplate = BuildBossEntry;
}

}  // namespace

void BuildGameScene(Platform::Scene& scene) {
    // Without a current physics world the layer setup is skipped and the rest of the scene is
    // still built. It runs before the field, pools and player are created.
    if (Platform::PhysicsWorld* world = Platform::PhysicsWorld::Current()) {
        Brolt::GameLayers::Configure(world->Layers());
    }
    // Routes touches to the buttons (skip, Play); the shooter reads the pointer directly.
    scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
    BuildAppFramework(scene);
    // Before Main: the UI controller asks for 60 frames a second when it is created, and
    // Main's 100 must come after it to hold during play.
    BuildUIFramework(scene);
    Platform::GameObject& bootstrap = scene.CreateGameObject("Main");
    auto& main = bootstrap.AddComponent<Brolt::Main>();
    scene.CreateGameObject("GameManager").AddComponent<Brolt::GameManager>();
    BuildAudioManager(scene);

    // The screens below dereference field.camera, so the field must be built first and must supply
    // a camera.
    FieldObjects field = BuildField(scene, main);
    main.levelDataTes = scene.CreateGameObject("LevelDataTes").AddComponent<Brolt::LevelDataTes>();
    main.gameStates = BuildStates(scene);
    BuildSplashScreen(scene, main, *field.camera);
    Brolt::MainMenuScreenHandler& menu = BuildMainMenuScreen(scene, main, *field.camera);
    Brolt::GameplayScreenHandler& gameplay = BuildGameplayScreen(scene, main, *field.camera);
    // BuildGameplayScreen creates the league table, and the menu is built before it, so the menu's
    // bar can only get the table here.
    if (Brolt::BottomPanel* bar = menu.GetBottomPanel()) {
        bar->leaderboardCanvas = gameplay.leaderboardCanvas;
        Platform::GameObject* ranking = bar->rankingPanel.Get();
        // The ranking panel keeps a reference of its own besides the bar's, so both need setting.
        // A missing panel object or component just skips this step.
        auto* panel = ranking != nullptr ? ranking->GetComponent<Brolt::RankingPanel>() : nullptr;
        if (panel != nullptr) panel->leaderboardCanvas = gameplay.leaderboardCanvas;
    }
    BuildTopPanel(scene, *field.camera);
    gameplay.backgroundAnimation = &BuildBackgroundAnimation(gameplay.gameObject(), *field.camera);
    main.gameOverScreenHandler = BuildGameOverScreen(scene, *field.camera);
    Brolt::Popups& popups =
        BuildPopups(scene, main, *field.camera, gameplay.leaderboardCanvas.Get());
    // The popups share the shooter shop that already sits in the menu bar's upgrade tab instead of
    // getting a second one.
    if (Brolt::BottomPanel* bar = menu.GetBottomPanel())
        popups.emojiShooterShop = bar->upgradePanel;

    BuildPools(scene, main);
    BuildPowerUps(scene, main);
    BuildCoreUpgrades(scene, main);
    BuildPlayer(scene, main);
    // The ad manager and the two ad timers each live on their own object, and Main keeps a
    // reference to each.
    main.adNetworkManager =
        scene.CreateGameObject("AdNetworkManager").AddComponent<Brolt::AdNetworkManager>();
    main.interstitialAdTimer =
        scene.CreateGameObject("InterstitialAdTimer").AddComponent<Brolt::InterstitialAdTimer>();
    main.shopGemRewardAdTimer =
        scene.CreateGameObject("ShopGemRewardAdTimer").AddComponent<Brolt::ShopGemRewardAdTimer>();
}

}  // namespace App
