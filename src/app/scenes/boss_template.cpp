#include "app/scenes/boss_template.h"

#include "game/core/boss_entry.h"
#include "game/entities/collision_detector.h"
#include "game/entities/enemy_boss.h"
#include "game/entities/enemy_emoji.h"
#include "game/entities/enemy_object_boss.h"
#include "game/entities/game_layers.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace App {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Vector2;

// Boss sizes are in the boss's own units: the boss scales itself to 20 when it is set up.
constexpr char32_t kOgreFace = U'\U0001F479';
constexpr char32_t kAngryDevilFace = U'\U0001F47F';
constexpr char32_t kColdFace = U'\U0001F976';
constexpr float kFaceSize = 1.0f;
// Matches the face: a circle of radius 0.5 fills the emoji's square.
constexpr float kTriggerRadius = 0.5f;
// The tag floats just over the head, clear of the horns.
constexpr Platform::Vector3 kTagOffset{0.0f, 0.62f, 0.0f};
constexpr float kTagLineHeight = 0.22f;
constexpr int kFaceSortingOrder = 5;
constexpr int kTagSortingOrder = 6;
// The share bar under the tag (hidden unless a template switches it on).
constexpr Vector2 kHealthBarSize{0.5f, 0.06f};
constexpr Platform::Vector3 kHealthBarOffset{0.0f, 0.52f, 0.0f};
constexpr Color kHealthBarColor = Color::FromBytes(68, 181, 250);

// The banner, in the heads-up canvas's reference units (1080 x 1920).
constexpr Vector2 kBannerPosition{0.0f, 360.0f};
constexpr Vector2 kBannerSize{880.0f, 560.0f};
constexpr float kBannerCornerFraction = 0.2f;
constexpr Vector2 kBannerFacePosition{0.0f, 95.0f};
constexpr Vector2 kBannerFaceSize{280.0f, 280.0f};
constexpr Vector2 kBannerTextPosition{0.0f, -165.0f};
constexpr Vector2 kBannerTextSize{860.0f, 220.0f};
constexpr float kBannerFontSize = 180.0f;
constexpr float kBannerOutlineWidth = 7.0f;
constexpr Color kBannerPanelColor = Color::FromBytes(54, 17, 74, 210);
constexpr Color kBannerTextColor = Color::FromBytes(255, 70, 70);

Platform::Template FaceTemplate(char32_t codepoint) {
    return [codepoint](GameObject& root) {
        auto& sprite = root.AddComponent<Platform::SpriteRenderer>();
        sprite.sprite = Platform::Sprite::Emoji(codepoint);
        sprite.size = {kFaceSize, kFaceSize};
        sprite.sortingOrder = kFaceSortingOrder;
    };
}

Brolt::EnemyEmoji& BuildFace(GameObject& body) {
    GameObject& faceObject = body.CreateChild("Face");
    // The state objects exist before the face's Awake, which fills them from the templates.
    GameObject& normal = faceObject.CreateChild("Default");
    GameObject& hit = faceObject.CreateChild("Hit");
    GameObject& frozen = faceObject.CreateChild("Freeze");
    auto& face = faceObject.AddComponent<Brolt::EnemyEmoji>();
    face.emojiDefault = &normal;
    face.emojiHit = &hit;
    face.emojiFreeze = &frozen;
    face.emojiDefaultTemplate = FaceTemplate(kOgreFace);
    // The boss shows neither state; they are kept so the body's face layout matches a ball's.
    face.emojiHitTemplate = FaceTemplate(kAngryDevilFace);
    face.emojiFreezeTemplate = FaceTemplate(kColdFace);
    return face;
}

Brolt::CollisionDetector& BuildTrigger(GameObject& body) {
    GameObject& trigger = body.CreateChild("Trigger");
    auto& sphere = trigger.AddComponent<Platform::SphereCollider>();
    sphere.SetRadius(kTriggerRadius);
    sphere.SetIsTrigger(true);
    sphere.SetLayer(Brolt::GameLayers::Enemy);
    return trigger.AddComponent<Brolt::CollisionDetector>();
}

Platform::WorldText& BuildTag(GameObject& hudCanvas) {
    GameObject& tagObject = hudCanvas.CreateChild("TagNumberText");
    tagObject.transform().SetLocalPosition(kTagOffset);
    auto& tag = tagObject.AddComponent<Platform::WorldText>();
    tag.weight = Platform::FontWeight::Bold;
    tag.lineHeight = kTagLineHeight;
    tag.color = Color::White();
    tag.hasOutline = true;
    tag.sortingOrder = kTagSortingOrder;
    return tag;
}

RectTransform& Stretch(RectTransform& rect) {
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return rect;
}

// The share displays of a ball's tag, on a world canvas of their own; Init keeps them off.
void BuildHealthDisplay(GameObject& hudCanvas, Brolt::EnemyBoss& boss) {
    GameObject& canvasObject = hudCanvas.CreateChild("HealthCanvas");
    Platform::EnsureRectTransform(canvasObject).SetSizeDelta(kHealthBarSize);
    canvasObject.transform().SetLocalPosition(kHealthBarOffset);
    canvasObject.AddComponent<Platform::Canvas>().renderMode = Platform::RenderMode::WorldSpace;

    RectTransform& imageRect = Stretch(Platform::AddUIChild(canvasObject, "TagImage"));
    auto& image = imageRect.gameObject().AddComponent<Platform::Image>();
    image.sprite = Platform::Sprite::Capsule();
    image.color = kHealthBarColor;
    image.type = Platform::ImageType::Filled;
    image.SetFillMethod(Platform::FillMethod::Horizontal);
    image.raycastTarget = false;
    imageRect.gameObject().SetActive(false);
    boss.tagNumberImage = &image;

    RectTransform& sliderRect = Stretch(Platform::AddUIChild(canvasObject, "HealthSlider"));
    auto& slider = sliderRect.gameObject().AddComponent<Platform::Slider>();
    RectTransform& fill = Stretch(Platform::AddUIChild(sliderRect.gameObject(), "Fill"));
    auto& fillImage = fill.gameObject().AddComponent<Platform::Image>();
    fillImage.sprite = Platform::Sprite::Capsule();
    fillImage.color = kHealthBarColor;
    fillImage.raycastTarget = false;
    slider.fillRect = &fill;
    slider.SetInteractable(false);
    sliderRect.gameObject().SetActive(false);
    boss.healthSlider = &slider;
}

RectTransform& Centered(RectTransform& rect, Vector2 position, Vector2 size) {
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

}  // namespace

void BuildEnemyBoss(GameObject& root) {
    GameObject& bodyObject = root.CreateChild("XL");
    auto& body = bodyObject.AddComponent<Brolt::EnemyObjectBoss>();
    body.enemyType = Brolt::EnemyType::XL;
    body.emojiList = {&BuildFace(bodyObject)};
    body.collisionDetector = &BuildTrigger(bodyObject);

    GameObject& hudCanvas = root.CreateChild("EnemyHUDCanvas");
    Platform::WorldText& tag = BuildTag(hudCanvas);

    auto& boss = root.AddComponent<Brolt::EnemyBoss>();
    boss.xlEnemyObject = &body;
    boss.tagNumberText = &tag;
    boss.enemyHUDCanvas = &hudCanvas.transform();
    BuildHealthDisplay(hudCanvas, boss);
}

void BuildBossEntry(GameObject& root) {
    Centered(Platform::EnsureRectTransform(root), kBannerPosition, kBannerSize);
    auto& panel = root.AddComponent<Platform::Image>();
    panel.sprite = Platform::Sprite::RoundedRect(kBannerCornerFraction);
    panel.color = kBannerPanelColor;

    RectTransform& face =
        Centered(Platform::AddUIChild(root, "Face"), kBannerFacePosition, kBannerFaceSize);
    face.gameObject().AddComponent<Platform::Image>().sprite = Platform::Sprite::Emoji(kOgreFace);

    RectTransform& title =
        Centered(Platform::AddUIChild(root, "Title"), kBannerTextPosition, kBannerTextSize);
    auto& label = title.gameObject().AddComponent<Platform::Text>();
    label.text = "BOSS!";
    label.fontWeight = Platform::FontWeight::Black;
    label.fontSize = kBannerFontSize;
    label.alignment = Platform::TextAnchor::MiddleCenter;
    label.color = kBannerTextColor;
    label.outline = true;
    label.outlineWidth = kBannerOutlineWidth;

    root.AddComponent<Brolt::BossEntry>();
}

}  // namespace App
