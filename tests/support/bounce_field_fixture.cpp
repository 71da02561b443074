#include "support/bounce_field_fixture.h"

#include "game/core/audio_manager.h"
#include "game/core/locator.h"
#include "game/core/time_handler.h"
#include "game/entities/bounce_behaviour.h"
#include "game/entities/custom_gravity.h"
#include "game/entities/enemy.h"
#include "game/entities/game_layers.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "platform/tween/tween_system.h"
#include "support/audio_fixture.h"

namespace Testing {
namespace {

constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
constexpr float kCameraZ = -90.0f;
constexpr float kWallThickness = 10.0f;
// As the game's field places them: the inner faces a hair outside the view, so a ball that ends
// its glide touching the edge does not touch the wall.
constexpr float kWallGap = 0.05f;
constexpr float kWallHeight = 400.0f;
constexpr float kFloorThickness = 20.0f;
constexpr float kFloorWidth = 400.0f;
constexpr uint64_t kSeed = 1234;

Platform::BoxCollider& MakeBorder(Platform::Scene& scene, const char* name,
                                  Platform::Vector3 centre, Platform::Vector3 size) {
    Platform::GameObject& object = scene.CreateGameObject(name);
    object.transform().SetPosition(centre);
    auto& box = object.AddComponent<Platform::BoxCollider>();
    box.SetSize(size);
    return box;
}

}  // namespace

BounceFieldTest::BounceFieldTest() = default;
BounceFieldTest::~BounceFieldTest() = default;

Platform::Vector3 TestBall::Position() const {
    return object->transform().Position();
}

Platform::Vector3 TestBall::Velocity() const {
    return body->Velocity();
}

void BounceFieldTest::SetUp() {
    PhysicsTest::SetUp();
    Brolt::Locator::Reset();
    Platform::Random::InitState(kSeed);
    Platform::Screen::SetSize(kScreenWidth, kScreenHeight);
    Brolt::TimeHandler::ResetTime();
    Brolt::GameLayers::Configure(world->Layers());
    tweens = std::make_unique<Platform::TweenSystem>();
    store = Platform::PreferenceStore::OpenInMemory();
    Platform::PlayerPrefs::Install(store.get());
    audio = std::make_unique<Platform::AudioSystem>(backend);
    TheEngine().AddSystem(*audio);

    Platform::GameObject& cameraObject = scene->CreateGameObject("Main Camera");
    cameraObject.transform().SetPosition({0.0f, 0.0f, kCameraZ});
    camera = &cameraObject.AddComponent<Platform::Camera>();
    camera->fieldOfView = 60.0f;

    leftWall =
        &MakeBorder(*scene, "Left", {ViewLeft() - kWallGap - kWallThickness * 0.5f, 0.0f, 0.0f},
                    {kWallThickness, kWallHeight, 1.0f});
    rightWall =
        &MakeBorder(*scene, "Right", {ViewRight() + kWallGap + kWallThickness * 0.5f, 0.0f, 0.0f},
                    {kWallThickness, kWallHeight, 1.0f});
    floor = &MakeBorder(*scene, "Floor", {0.0f, kFloorTopY - kFloorThickness * 0.5f, 0.0f},
                        {kFloorWidth, kFloorThickness, 1.0f});
    Brolt::Locator::borders = {leftWall, rightWall, floor};

    Brolt::Sound bounceSound;
    bounceSound.name = "emoji_bounce";
    bounceSound.clip = MakeToneClip("emoji_bounce", 0.1);
    // Added before it wakes, as the scene sets its sounds.
    audioManager = &Platform::Instantiate<Brolt::AudioManager>(
        [&bounceSound](Platform::GameObject& root) {
            root.AddComponent<Brolt::AudioManager>().enemySounds = {bounceSound};
        },
        nullptr, "AudioManager");
    Step();
}

void BounceFieldTest::TearDown() {
    tweens.reset();
    PhysicsTest::TearDown();
    audio.reset();
    Platform::PlayerPrefs::Install(nullptr);
    Platform::Screen::Reset();
    Brolt::Locator::Reset();
}

float BounceFieldTest::SizeOf(Brolt::EnemyType type) {
    switch (type) {
        case Brolt::EnemyType::XL:
            return 20.0f;
        case Brolt::EnemyType::L:
            return 15.0f;
        case Brolt::EnemyType::M:
            return 11.0f;
        case Brolt::EnemyType::S:
        case Brolt::EnemyType::PowerUp:
            return 7.0f;
    }
    return 7.0f;
}

TestBall BounceFieldTest::SpawnBall(Brolt::EnemyType type, Platform::Vector3 position) {
    TestBall ball;
    const float size = SizeOf(type);
    // Built before it joins the scene, like the pool's template, so every Awake sees the whole
    // object.
    Platform::GameObject& object = Platform::Instantiate(
        [&](Platform::GameObject& root) {
            root.transform().SetPosition(position);
            root.transform().SetLocalScale({size, size, size});
            ball.enemy = &root.AddComponent<Brolt::Enemy>();
            ball.enemy->activeEnemyType = type;
            ball.body = &root.AddComponent<Platform::Rigidbody>();
            ball.collider = &root.AddComponent<Platform::SphereCollider>();
            ball.collider->SetLayer(Brolt::GameLayers::Enemy);
            ball.collider->SetFriction(0.0f);
            ball.recorder = &root.AddComponent<ContactRecorder>(events, "Ball");
            ball.bounce = &root.AddComponent<Brolt::BounceBehaviour>();
            ball.gravity = &root.AddComponent<Brolt::CustomGravity>();
        },
        nullptr, "Enemy");
    ball.object = &object;
    return ball;
}

float BounceFieldTest::ViewLeft() const {
    return camera->ScreenToWorldPoint({0.0f, 0.0f, -kCameraZ}).x;
}

float BounceFieldTest::ViewRight() const {
    return camera->ScreenToWorldPoint({static_cast<float>(kScreenWidth), 0.0f, -kCameraZ}).x;
}

bool BounceFieldTest::TakeBounceSound() {
    bool isNew = false;
    for (const auto& voice : backend.Voices()) {
        if (voice.clipName == "emoji_bounce" && voice.id > lastBounceVoice) {
            lastBounceVoice = voice.id;
            isNew = true;
        }
    }
    return isNew;
}

}  // namespace Testing
