/*
 * Extends the physics fixture with what the shooter needs to run: preferences, audio, scripted
 * input and a camera. The builders wire small object trees by hand, and the player, ammo spawner
 * and level controller are also registered in the Locator, where game code finds them. A test then
 * moves the scripted pointer and steps frames or game seconds. TearDown clears the statics first
 * and releases the systems in an order that matters.
 */
#include "support/player_fixture.h"

#include "game/core/audio_manager.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/time_handler.h"
#include "game/entities/ammo.h"
#include "game/entities/ammo_spawner.h"
#include "game/entities/ceiling.h"
#include "game/entities/collision_detector.h"
#include "game/entities/enemy.h"
#include "game/entities/enemy_object.h"
#include "game/entities/game_layers.h"
#include "game/entities/normal_player.h"
#include "game/entities/player_weapon_normal.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "platform/ui/image.h"
#include "support/audio_fixture.h"

namespace Testing {
namespace {

using Platform::GameObject;
using Platform::Vector3;

constexpr Vector3 kPlayerPosition{0.0f, -31.0f, -5.0f};
constexpr Vector3 kCameraPosition{0.0f, 0.0f, -90.0f};
// Upper limit for StepGameSeconds, so that a stopped clock ends in a test failure and not in an
// endless loop.
constexpr int kMaxFrames = 100000;

// A template for Platform::Instantiate: it fills the root it is given and points the player's
// fields at components of the same tree, so they live and die together.
void BuildPlayer(GameObject& root) {
    root.transform().SetLocalPosition(kPlayerPosition);
    auto& player = root.AddComponent<Brolt::NormalPlayer>();
    player.speed = 20.0f;
    // Kinematic, so gravity and contacts do not push the player; code has to move it.
    root.AddComponent<Platform::Rigidbody>().SetIsKinematic(true);
    auto& box = root.AddComponent<Platform::BoxCollider>();
    box.SetSize({4.0f, 6.0f, 1.0f});
    box.SetIsTrigger(true);
    box.SetLayer(Brolt::GameLayers::Player);
    player.playerCollider = &box;
    player.collisionDetector = &root.AddComponent<Brolt::CollisionDetector>();

    GameObject& hand = root.CreateChild("Hand");
    player.playerSpriteRenderer = &hand.AddComponent<Platform::SpriteRenderer>();
    player.animator = &hand.AddComponent<Platform::Animator>();

    GameObject& weaponObject = root.CreateChild("Weapon");
    // A local offset: with the root at (0, -31, -5), the weapon starts at (0, -27, -5) in the
    // world and then follows the player.
    weaponObject.transform().SetLocalPosition({0.0f, 4.0f, 0.0f});
    auto& weapon = weaponObject.AddComponent<Brolt::PlayerWeaponNormal>();
    weapon.speed = 120.0f;
    // Player and weapon share the hand's Animator, so the hand has to be built before the weapon.
    weapon.animator = player.animator;
    player.weapon = &weapon;

    GameObject& bar = root.CreateChild("HealthBar");
    player.healthSlider = &bar.AddComponent<Platform::Image>();
    bar.SetActive(false);
}

// A ball root: Enemy (tag 100), a dynamic body without gravity and a solid circle of `radius` on
// the Enemy layer.
Brolt::Enemy& BuildBallRoot(GameObject& root, Vector3 position, float radius) {
    root.transform().SetPosition(position);
    auto& enemy = root.AddComponent<Brolt::Enemy>();
    enemy.tagNumber = 100;
    enemy.currentTagNumber = 100;
    auto& body = root.AddComponent<Platform::Rigidbody>();
    // Without gravity the ball stays put until the test or the game gives it a velocity.
    body.SetUseGravity(false);
    enemy.rb = &body;
    auto& sphere = root.AddComponent<Platform::SphereCollider>();
    sphere.SetRadius(radius);
    sphere.SetLayer(Brolt::GameLayers::Enemy);
    return enemy;
}

}  // namespace

PlayerTest::PlayerTest() = default;

PlayerTest::~PlayerTest() = default;

void PlayerTest::SetUp() {
    PhysicsTest::SetUp();
    // Layers are set up on the new world before any collider is created, so the builders can
    // assign them straight away.
    Brolt::GameLayers::Configure(world->Layers());
    // Has to follow PhysicsTest::SetUp, which sets a fixed step of its own and would otherwise
    // overwrite the game's time settings.
    Brolt::TimeHandler::ResetTime();
    store = Platform::PreferenceStore::OpenInMemory();
    Platform::PlayerPrefs::Install(store.get());
    audio = std::make_unique<Platform::AudioSystem>(audioBackend);
    // The engine gets a reference while the fixture keeps ownership, so a system must not be
    // destroyed while the engine still uses it.
    TheEngine().AddSystem(*audio);
    input = std::make_unique<Platform::InputSystem>(source);
    TheEngine().AddSystem(*input);
    GameObject& cameraObject = scene->CreateGameObject("Main Camera");
    cameraObject.transform().SetPosition(kCameraPosition);
    camera = &cameraObject.AddComponent<Platform::Camera>();
}

void PlayerTest::TearDown() {
    Brolt::Locator::Reset();
    Brolt::NormalPlayer::ResetStatics();
    // A test may have shut the engine down already, and then there is nothing to remove the input
    // from. Otherwise input leaves the engine before it is destroyed.
    if (Platform::Engine::IsBooted()) TheEngine().RemoveSystem(*input);
    input.reset();
    PhysicsTest::TearDown();
    // Audio and the store stay alive through the base teardown, so objects that go down there can
    // still reach them.
    audio.reset();
    Platform::PlayerPrefs::Install(nullptr);
    store.reset();
}

Brolt::NormalPlayer& PlayerTest::MakePlayer() {
    auto& player = Platform::Instantiate<Brolt::NormalPlayer>(BuildPlayer, nullptr, "Player");
    Brolt::Locator::player = player;
    return player;
}

// The collider sits on the child, so Ammo learns of hits through that child's CollisionDetector
// and not from its own object.
void PlayerTest::BuildAmmo(GameObject& root) {
    auto& ammo = root.AddComponent<Brolt::Ammo>();
    root.AddComponent<Platform::Rigidbody>().SetIsKinematic(true);
    GameObject& trigger = root.CreateChild("Trigger");
    auto& box = trigger.AddComponent<Platform::BoxCollider>();
    box.SetSize({1.0f, 2.0f, 1.0f});
    box.SetIsTrigger(true);
    box.SetLayer(Brolt::GameLayers::Ammo);
    ammo.collisionDetector = &trigger.AddComponent<Brolt::CollisionDetector>();
}

Brolt::AmmoSpawner& PlayerTest::MakeAmmoSpawner(int capacity) {
    Brolt::Locator::ammoTemplate = BuildAmmo;
    auto& spawner = scene->CreateGameObject("AmmoSpawner").AddComponent<Brolt::AmmoSpawner>();
    // Setting the capacity after AddComponent is early enough, because the pool is filled in
    // Start. A test that needs items must step a frame first.
    spawner.initialPoolCapacity = capacity;
    Brolt::Locator::ammoSpawner = spawner;
    return spawner;
}

// Hides the MakeBall of PhysicsTest. This one attaches no ContactRecorder, so its contacts do not
// appear among the recorded events unless the other object has a recorder.
Brolt::Enemy& PlayerTest::MakeBall(const std::string& name, Vector3 position, float radius) {
    auto build = [position, radius](GameObject& root) { BuildBallRoot(root, position, radius); };
    return Platform::Instantiate<Brolt::Enemy>(build, nullptr, name);
}

// The ball carries two spheres of equal radius: a solid one on the root for physical contact and a
// trigger under "S" that feeds the EnemyObject. The result is the size body; reach the ball itself
// through its `enemy` field.
Brolt::EnemyObject& PlayerTest::MakeBallWithBody(const std::string& name, Vector3 position,
                                                 float radius) {
    auto build = [position, radius](GameObject& root) {
        Brolt::Enemy& enemy = BuildBallRoot(root, position, radius);
        GameObject& sizeBody = root.CreateChild("S");
        auto& enemyObject = sizeBody.AddComponent<Brolt::EnemyObject>();
        enemyObject.enemy = &enemy;
        // Enemy and EnemyObject point at each other. The return statement below relies on this
        // link being set by the template.
        enemy.sEnemyObject = &enemyObject;
        GameObject& trigger = sizeBody.CreateChild("Trigger");
        auto& volume = trigger.AddComponent<Platform::SphereCollider>();
        volume.SetRadius(radius);
        volume.SetIsTrigger(true);
        volume.SetLayer(Brolt::GameLayers::Enemy);
        enemyObject.collisionDetector = &trigger.AddComponent<Brolt::CollisionDetector>();
    };
    auto& enemy = Platform::Instantiate<Brolt::Enemy>(build, nullptr, name);
    return *enemy.sEnemyObject;
}

void PlayerTest::MakeCeiling(Vector3 position) {
    auto build = [position](GameObject& root) {
        root.transform().SetPosition(position);
        root.AddComponent<Brolt::Ceiling>();
        // The collider is on a child while Ceiling is on the root, so code that starts from the
        // collider has to look to the parent for it.
        auto& box = root.CreateChild("Collider").AddComponent<Platform::BoxCollider>();
        box.SetSize({120.0f, 2.0f, 1.0f});
        box.SetLayer(Brolt::GameLayers::Ceiling);
    };
    Platform::Instantiate(build, nullptr, "Ceiling");
}

Brolt::AudioManager& PlayerTest::MakeAudioManager() {
    auto build = [](GameObject& root) {
        auto& manager = root.AddComponent<Brolt::AudioManager>();
        for (const char* name : {"hand_shooting", "coin_collect", "powerup_collect"}) {
            // Just the name and clip are filled in; `source` is left unset here, and
            // IsPlayerSoundPlaying reports false for as long as it stays so.
            Brolt::Sound sound;
            sound.name = name;
            sound.clip = MakeToneClip(name, 0.2);
            manager.playerSounds.push_back(sound);
        }
    };
    return Platform::Instantiate<Brolt::AudioManager>(build, nullptr, "AudioManager");
}

// Without a manager, with an unknown name or with no source the answer is false, so a misspelt
// name looks just like silence.
bool PlayerTest::IsPlayerSoundPlaying(const std::string& name) {
    Brolt::AudioManager* manager = Brolt::AudioManager::instance.Get();
    if (manager == nullptr) return false;
    for (const Brolt::Sound& sound : manager->playerSounds) {
        if (sound.name == name) return sound.source && sound.source->IsPlaying();
    }
    return false;
}

Brolt::GameplayScreenHandler& PlayerTest::MakeLevelController() {
    auto& level =
        scene->CreateGameObject("GameplayScreen").AddComponent<Brolt::GameplayScreenHandler>();
    Brolt::Locator::gameplayScreenHandler = level;
    return level;
}

void PlayerTest::Touch(float screenX) {
    // The height is fixed at 100, so tests steer by x alone.
    source.Press({screenX, 100.0f});
}

void PlayerTest::Release() {
    source.Release();
}

// Measures game time, not frames, so a lower time scale takes more frames. Zero or negative
// seconds step nothing.
void PlayerTest::StepGameSeconds(float seconds) {
    const double end = Platform::Time::GameTime() + seconds;
    // A paused clock never gets there.
    for (int frame = 0; Platform::Time::GameTime() + 1e-6 < end; ++frame) {
        if (frame == kMaxFrames) {
            ADD_FAILURE() << "game time stands still at time scale " << Platform::Time::TimeScale();
            return;
        }
        Step();
    }
}

}  // namespace Testing
