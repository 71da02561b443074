#include "app/scenes/enemy_template.h"

#include "app/scenes/enemy_kit.h"
#include "app/scenes/ui_kit.h"
#include "game/entities/bounce_behaviour.h"
#include "game/entities/custom_gravity.h"
#include "game/entities/enemy.h"
#include "game/entities/enemy_emoji.h"
#include "game/entities/enemy_object.h"
#include "game/entities/enemy_type.h"
#include "game/entities/game_layers.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/color.h"

namespace App {
namespace {

using Brolt::EnemyType;
using Platform::GameObject;

constexpr float kBallMass = 1.0f;
// A unit size: the ball's scale (7 to 20) makes it world units.
constexpr float kColliderRadius = 0.5f;
// The tag sits on the face's upper half, clear of the mouth.
constexpr float kTagHeightAboveCentre = 0.0f;
constexpr float kTagLineHeight = 0.42f;
// Faces under the tag; both above the field's background shapes.
constexpr int kFaceSortingOrder = 10;
// Its badge takes the order between.
constexpr int kTagSortingOrder = 12;
// The health bar (hidden unless switched on) below the tag, in the ball's units.
constexpr Platform::Vector2 kHealthBarSize{0.7f, 0.1f};
constexpr float kHealthBarHeightBelowCentre = -0.3f;

// Face index order is the ball types' emojiIndex: XL, L, M, S, PowerUp.
constexpr char32_t kFaces[] = {
    U'\U0001F608',  // devil: XL
    U'\U0001F620',  // angry: L
    U'\U0001F624',  // huffing: M
    U'\U0001F612',  // grumpy: S
    U'\U0001F929',  // star-struck: the power-up ball
};
constexpr char32_t kHitFace = U'\U0001F635';     // dizzy
constexpr char32_t kFrozenFace = U'\U0001F976';  // cold

Brolt::EnemyEmoji& BuildFace(GameObject& body, int index) {
    GameObject& faceObject = body.CreateChild("Face" + std::to_string(index));
    auto& face = faceObject.AddComponent<Brolt::EnemyEmoji>();
    face.emojiDefault = &faceObject.CreateChild("Default");
    face.emojiHit = &faceObject.CreateChild("Hit");
    face.emojiFreeze = &faceObject.CreateChild("Freeze");
    face.emojiHit->SetActive(false);
    face.emojiFreeze->SetActive(false);
    face.emojiDefaultTemplate = EmojiFaceTemplate(kFaces[index], kFaceSortingOrder);
    face.emojiHitTemplate = EmojiFaceTemplate(kHitFace, kFaceSortingOrder);
    face.emojiFreezeTemplate = EmojiFaceTemplate(kFrozenFace, kFaceSortingOrder);
    return face;
}

Brolt::EnemyObject* BuildBody(GameObject& root, const char* name, EnemyType type, int faceCount) {
    GameObject& bodyObject = root.CreateChild(name);
    auto& body = bodyObject.AddComponent<Brolt::EnemyObject>();
    body.enemyType = type;
    for (int index = 0; index < faceCount; ++index) {
        body.emojiList.push_back(&BuildFace(bodyObject, index));
    }
    body.collisionDetector = &AddProjectileTrigger(bodyObject, EnemyParts::kTrigger);
    return &body;
}

void BuildTag(GameObject& root, Brolt::Enemy& enemy) {
    GameObject& hud = root.CreateChild(EnemyParts::kHUD);
    hud.transform().SetLocalPosition({0.0f, kTagHeightAboveCentre, 0.0f});
    enemy.tagNumberText = &AddBadgedTag(hud, kTagLineHeight, kTagSortingOrder);
    enemy.enemyHUDCanvas = &hud.transform();
    // Kept for templates that want them; Init keeps them off.
    const ShareDisplays share = AddShareDisplays(hud, EnemyParts::kHealthCanvas, kHealthBarSize,
                                                 {0.0f, kHealthBarHeightBelowCentre, 0.0f});
    enemy.tagNumberImage = share.bar;
    enemy.healthSlider = share.slider;
}

}  // namespace

void BuildEnemy(GameObject& root) {
    root.SetName(EnemyParts::kRoot);
    auto& enemy = root.AddComponent<Brolt::Enemy>();

    auto& body = root.AddComponent<Platform::Rigidbody>();
    body.SetMass(kBallMass);
    body.SetFreezeRotation(false);
    enemy.rb = &body;

    auto& collider = root.AddComponent<Platform::SphereCollider>();
    collider.SetRadius(kColliderRadius);
    collider.SetLayer(Brolt::GameLayers::Enemy);
    collider.SetFriction(0.0f);
    collider.SetBounciness(0.0f);

    auto& bounce = root.AddComponent<Brolt::BounceBehaviour>();
    bounce.enemy = &enemy;
    bounce.rb = &body;
    root.AddComponent<Brolt::CustomGravity>();

    // Each list reaches the highest face index of the types that use the body; the S body also
    // carries the power-up ball.
    enemy.xlEnemyObject = BuildBody(root, EnemyParts::kXL, EnemyType::XL, 1);
    enemy.lEnemyObject = BuildBody(root, EnemyParts::kL, EnemyType::L, 2);
    enemy.mEnemyObject = BuildBody(root, EnemyParts::kM, EnemyType::M, 3);
    enemy.sEnemyObject = BuildBody(root, EnemyParts::kS, EnemyType::S, 5);

    BuildTag(root, enemy);
}

}  // namespace App
