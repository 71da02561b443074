#include "app/scenes/enemy_template.h"

#include "game/entities/bounce_behaviour.h"
#include "game/entities/collision_detector.h"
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
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace App {
namespace {

using Brolt::EnemyType;
using Platform::GameObject;

constexpr float kBallMass = 1.0f;
// Unit sizes: the ball's scale (7 to 20) makes them world units.
constexpr float kColliderRadius = 0.5f;
constexpr float kFaceSize = 1.0f;
// The tag sits on the face's upper half, clear of the mouth.
constexpr float kTagHeightAboveCentre = 0.0f;
constexpr float kTagLineHeight = 0.42f;
// Faces under the tag; both above the field's background shapes.
constexpr int kFaceSortingOrder = 10;
constexpr int kTagSortingOrder = 11;
// The health bar (hidden unless switched on) below the tag, in the ball's units.
constexpr Platform::Vector2 kHealthBarSize{0.7f, 0.1f};
constexpr float kHealthBarHeightBelowCentre = -0.3f;
constexpr Platform::Color kHealthBarColor = Platform::Color::FromBytes(68, 181, 250);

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

Platform::Template FaceVisual(char32_t emoji) {
    return [emoji](GameObject& visual) {
        auto& sprite = visual.AddComponent<Platform::SpriteRenderer>();
        sprite.sprite = Platform::Sprite::Emoji(emoji);
        sprite.size = {kFaceSize, kFaceSize};
        sprite.sortingOrder = kFaceSortingOrder;
    };
}

Brolt::EnemyEmoji& BuildFace(GameObject& body, int index) {
    GameObject& faceObject = body.CreateChild("Face" + std::to_string(index));
    auto& face = faceObject.AddComponent<Brolt::EnemyEmoji>();
    face.emojiDefault = &faceObject.CreateChild("Default");
    face.emojiHit = &faceObject.CreateChild("Hit");
    face.emojiFreeze = &faceObject.CreateChild("Freeze");
    face.emojiHit->SetActive(false);
    face.emojiFreeze->SetActive(false);
    face.emojiDefaultTemplate = FaceVisual(kFaces[index]);
    face.emojiHitTemplate = FaceVisual(kHitFace);
    face.emojiFreezeTemplate = FaceVisual(kFrozenFace);
    return face;
}

Brolt::EnemyObject* BuildBody(GameObject& root, const char* name, EnemyType type, int faceCount) {
    GameObject& bodyObject = root.CreateChild(name);
    auto& body = bodyObject.AddComponent<Brolt::EnemyObject>();
    body.enemyType = type;
    for (int index = 0; index < faceCount; ++index) {
        body.emojiList.push_back(&BuildFace(bodyObject, index));
    }
    GameObject& trigger = bodyObject.CreateChild(EnemyParts::kTrigger);
    auto& volume = trigger.AddComponent<Platform::SphereCollider>();
    volume.SetRadius(kColliderRadius);
    volume.SetIsTrigger(true);
    volume.SetLayer(Brolt::GameLayers::Enemy);
    body.collisionDetector = &trigger.AddComponent<Brolt::CollisionDetector>();
    return &body;
}

// The share bar and slider of the tag: kept for templates that want them, hidden by Init.
void BuildHealthDisplay(GameObject& hud, Brolt::Enemy& enemy) {
    GameObject& canvasObject = hud.CreateChild(EnemyParts::kHealthCanvas);
    Platform::RectTransform& canvasRect = Platform::EnsureRectTransform(canvasObject);
    canvasRect.SetSizeDelta(kHealthBarSize);
    canvasObject.transform().SetLocalPosition({0.0f, kHealthBarHeightBelowCentre, 0.0f});
    canvasObject.AddComponent<Platform::Canvas>().renderMode = Platform::RenderMode::WorldSpace;

    Platform::RectTransform& imageRect = Platform::AddUIChild(canvasObject, "TagImage");
    imageRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    imageRect.SetSizeDelta({0.0f, 0.0f});
    auto& image = imageRect.gameObject().AddComponent<Platform::Image>();
    image.sprite = Platform::Sprite::Capsule();
    image.color = kHealthBarColor;
    image.type = Platform::ImageType::Filled;
    image.SetFillMethod(Platform::FillMethod::Horizontal);
    image.raycastTarget = false;
    imageRect.gameObject().SetActive(false);
    enemy.tagNumberImage = &image;

    Platform::RectTransform& sliderRect = Platform::AddUIChild(canvasObject, "HealthSlider");
    sliderRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    sliderRect.SetSizeDelta({0.0f, 0.0f});
    auto& slider = sliderRect.gameObject().AddComponent<Platform::Slider>();
    Platform::RectTransform& fill = Platform::AddUIChild(sliderRect.gameObject(), "Fill");
    fill.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    fill.SetSizeDelta({0.0f, 0.0f});
    auto& fillImage = fill.gameObject().AddComponent<Platform::Image>();
    fillImage.sprite = Platform::Sprite::Capsule();
    fillImage.color = kHealthBarColor;
    fillImage.raycastTarget = false;
    slider.fillRect = &fill;
    slider.SetInteractable(false);
    sliderRect.gameObject().SetActive(false);
    enemy.healthSlider = &slider;
}

void BuildTag(GameObject& root, Brolt::Enemy& enemy) {
    GameObject& hud = root.CreateChild(EnemyParts::kHUD);
    hud.transform().SetLocalPosition({0.0f, kTagHeightAboveCentre, 0.0f});
    auto& text = hud.AddComponent<Platform::WorldText>();
    text.weight = Platform::FontWeight::Bold;
    text.color = Platform::Color::White();
    text.hasOutline = true;
    text.lineHeight = kTagLineHeight;
    text.sortingOrder = kTagSortingOrder;
    enemy.tagNumberText = &text;
    enemy.enemyHUDCanvas = &hud.transform();
    BuildHealthDisplay(hud, enemy);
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
