#include "app/scenes/enemy_kit.h"

#include "app/scenes/tag_badge.h"
#include "app/scenes/ui_kit.h"
#include "game/entities/collision_detector.h"
#include "game/entities/game_layers.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace App {
namespace {

constexpr float kFaceSize = 1.0f;
// A circle of radius 0.5 fills the emoji's unit square.
constexpr float kTriggerRadius = 0.5f;
// Dark enough for white digits on the yellow faces, light enough to show the face around it.
constexpr Platform::Color kTagBadgeColor = kDarkPurple.WithAlpha(0.78f);

}  // namespace

Platform::Template EmojiFaceTemplate(char32_t emoji, int sortingOrder) {
    return [emoji, sortingOrder](Platform::GameObject& visual) {
        auto& sprite = visual.AddComponent<Platform::SpriteRenderer>();
        sprite.sprite = Platform::Sprite::Emoji(emoji);
        sprite.size = {kFaceSize, kFaceSize};
        sprite.sortingOrder = sortingOrder;
    };
}

Brolt::CollisionDetector& AddProjectileTrigger(Platform::GameObject& body,
                                               const std::string& name) {
    Platform::GameObject& trigger = body.CreateChild(name);
    auto& sphere = trigger.AddComponent<Platform::SphereCollider>();
    sphere.SetRadius(kTriggerRadius);
    sphere.SetIsTrigger(true);
    sphere.SetLayer(Brolt::GameLayers::Enemy);
    return trigger.AddComponent<Brolt::CollisionDetector>();
}

Platform::WorldText& AddBadgedTag(Platform::GameObject& tagObject, float lineHeight,
                                  int textSortingOrder) {
    Platform::WorldText& text =
        AddOutlinedWorldText(tagObject, lineHeight, Platform::Color::White(), textSortingOrder);
    Platform::GameObject& badgeObject = tagObject.CreateChild("TagBadge");
    auto& pill = badgeObject.AddComponent<Platform::SpriteRenderer>();
    pill.sprite = Platform::Sprite::Capsule();
    pill.color = kTagBadgeColor;
    pill.sortingOrder = textSortingOrder - 1;
    pill.isVisible = false;
    auto& badge = badgeObject.AddComponent<TagBadge>();
    badge.label = &text;
    badge.badge = &pill;
    return text;
}

ShareDisplays AddShareDisplays(Platform::GameObject& tag, const std::string& canvasName,
                               Platform::Vector2 size, Platform::Vector3 localPosition) {
    Platform::GameObject& canvasObject =
        AddWorldCanvas(tag, canvasName, size, localPosition).gameObject();
    ShareDisplays displays;

    Platform::RectTransform& barRect = FillParent(Platform::AddUIChild(canvasObject, "TagImage"));
    Platform::Image& bar = AddPicture(barRect, kSelectionBlue, Platform::Sprite::Capsule());
    bar.type = Platform::ImageType::Filled;
    bar.SetFillMethod(Platform::FillMethod::Horizontal);
    barRect.gameObject().SetActive(false);
    displays.bar = &bar;

    Platform::RectTransform& sliderRect =
        FillParent(Platform::AddUIChild(canvasObject, "HealthSlider"));
    auto& slider = sliderRect.gameObject().AddComponent<Platform::Slider>();
    Platform::RectTransform& fill =
        FillParent(Platform::AddUIChild(sliderRect.gameObject(), "Fill"));
    AddPicture(fill, kSelectionBlue, Platform::Sprite::Capsule());
    slider.fillRect = &fill;
    slider.SetInteractable(false);
    sliderRect.gameObject().SetActive(false);
    displays.slider = &slider;
    return displays;
}

}  // namespace App
