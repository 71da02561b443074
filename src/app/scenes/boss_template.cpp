#include "app/scenes/boss_template.h"

#include "app/scenes/enemy_kit.h"
#include "app/scenes/ui_kit.h"
#include "game/core/boss_entry.h"
#include "game/entities/enemy_boss.h"
#include "game/entities/enemy_emoji.h"
#include "game/entities/enemy_object_boss.h"
#include "platform/core/game_object.h"
#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/render/world_text.h"
#include "platform/ui/rect_transform.h"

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
// The tag floats just over the head, clear of the horns.
constexpr Platform::Vector3 kTagOffset{0.0f, 0.62f, 0.0f};
constexpr float kTagLineHeight = 0.22f;
constexpr int kFaceSortingOrder = 5;
// Its badge takes the order between.
constexpr int kTagSortingOrder = 7;
// The share bar under the tag (hidden unless a template switches it on).
constexpr Vector2 kHealthBarSize{0.5f, 0.06f};
constexpr Platform::Vector3 kHealthBarOffset{0.0f, 0.52f, 0.0f};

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
constexpr Color kBannerPanelColor = kDarkPurple.WithAlpha(210 / 255.0f);
constexpr Color kBannerTextColor = Color::FromBytes(255, 70, 70);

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
    face.emojiDefaultTemplate = EmojiFaceTemplate(kOgreFace, kFaceSortingOrder);
    // The boss shows neither state; they are kept so the body's face layout matches a ball's.
    face.emojiHitTemplate = EmojiFaceTemplate(kAngryDevilFace, kFaceSortingOrder);
    face.emojiFreezeTemplate = EmojiFaceTemplate(kColdFace, kFaceSortingOrder);
    return face;
}

Platform::WorldText& BuildTag(GameObject& hudCanvas) {
    GameObject& tagObject = hudCanvas.CreateChild("TagNumberText");
    tagObject.transform().SetLocalPosition(kTagOffset);
    return AddBadgedTag(tagObject, kTagLineHeight, kTagSortingOrder);
}

}  // namespace

void BuildEnemyBoss(GameObject& root) {
    GameObject& bodyObject = root.CreateChild("XL");
    auto& body = bodyObject.AddComponent<Brolt::EnemyObjectBoss>();
    body.enemyType = Brolt::EnemyType::XL;
    body.emojiList = {&BuildFace(bodyObject)};
    body.collisionDetector = &AddProjectileTrigger(bodyObject, "Trigger");

    GameObject& hudCanvas = root.CreateChild("EnemyHUDCanvas");
    Platform::WorldText& tag = BuildTag(hudCanvas);

    auto& boss = root.AddComponent<Brolt::EnemyBoss>();
    boss.xlEnemyObject = &body;
    boss.tagNumberText = &tag;
    boss.enemyHUDCanvas = &hudCanvas.transform();
    // The share displays of a ball's tag; Init keeps them off.
    const ShareDisplays share =
        AddShareDisplays(hudCanvas, "HealthCanvas", kHealthBarSize, kHealthBarOffset);
    boss.tagNumberImage = share.bar;
    boss.healthSlider = share.slider;
}

void BuildBossEntry(GameObject& root) {
    RectTransform& banner =
        PlaceCentered(Platform::EnsureRectTransform(root), kBannerPosition, kBannerSize);
    AddImage(banner, kBannerPanelColor, Platform::Sprite::RoundedRect(kBannerCornerFraction));

    RectTransform& face =
        PlaceCentered(Platform::AddUIChild(root, "Face"), kBannerFacePosition, kBannerFaceSize);
    AddImage(face, Color::White(), Platform::Sprite::Emoji(kOgreFace));

    RectTransform& title =
        PlaceCentered(Platform::AddUIChild(root, "Title"), kBannerTextPosition, kBannerTextSize);
    AddLocalizedOutlinedText(title, "boss_warning", Platform::FontWeight::Black, kBannerFontSize,
                             kBannerOutlineWidth, kBannerTextColor);

    root.AddComponent<Brolt::BossEntry>();
}

}  // namespace App
