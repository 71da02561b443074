/*
 * Small builders that put UI components on rects and canvases, so screens share one set of layout
 * and styling rules. A caller makes a canvas, positions a child rect with one of the placement
 * functions, then attaches an image or label to it; the rect and component functions return what
 * they worked on, so calls can be nested. The placement functions each overwrite anchors, pivot,
 * size and position together, so the last one called on a rect wins. The localized variants build
 * an empty label first and then hand it to Localize, which reads the label's weight and shadow.
 */
#include "app/scenes/ui_kit.h"

#include <cassert>

#include "framework/localization/localized_text_script.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/world_text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace App {
namespace {

// The whole 1080 x 1920 layout fits any window: the smaller of the two ratios wins, and the
// spare length of a wide or tall window is margin around it.
constexpr Platform::ScreenMatchMode kScalerMode = Platform::ScreenMatchMode::Expand;

}  // namespace

Platform::Canvas& AddCameraCanvas(Platform::GameObject& object, Platform::Camera& camera,
                                  int sortingOrder, float planeDistance) {
    object.AddComponent<Platform::RectTransform>();
    auto& canvas = object.AddComponent<Platform::Canvas>();
    canvas.renderMode = Platform::RenderMode::ScreenSpaceCamera;
    // The canvas receives the camera's address, so the camera must stay alive for as long as the
    // canvas draws with it.
    canvas.worldCamera = &camera;
    canvas.planeDistance = planeDistance;
    canvas.sortingOrder = sortingOrder;
    object.AddComponent<Platform::CanvasScaler>().screenMatchMode = kScalerMode;
    return canvas;
}

Platform::RectTransform& FillParent(Platform::RectTransform& rect, float inset) {
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    // With the anchors stretched to the parent's corners, the size delta is added to the parent's
    // size. An inset of 20 gives -40, so a parent 1080 wide yields a rect 1040 wide, 20 in from
    // each side.
    rect.SetSizeDelta({-2.0f * inset, -2.0f * inset});
    rect.SetAnchoredPosition({});
    return rect;
}

Platform::RectTransform& PlaceCentered(Platform::RectTransform& rect, Platform::Vector2 center,
                                       Platform::Vector2 size) {
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(center);
    return rect;
}

// The anchor is the middle of the parent's top edge, where y grows upwards, and the position is
// that of the pivot. So the centre lies `top` plus half the height below the edge: top 100 and
// height 60 give y = -130, which puts the upper edge at -100.
Platform::RectTransform& PlaceFromTop(Platform::RectTransform& rect, float centerX, float top,
                                      float width, float height) {
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({centerX, -top - height * 0.5f});
    return rect;
}

// Anchor and pivot are both the middle of a left edge, so `left` is the gap itself and changing
// the width moves only the right edge.
Platform::RectTransform& AnchorLeft(Platform::RectTransform& rect, float left, float width,
                                    float height) {
    rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rect.SetPivot({0.0f, 0.5f});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({left, 0.0f});
    return rect;
}

// The mirror of AnchorLeft: x grows to the right, so the gap is negated to move the rect inwards.
// A gap of 24 becomes x = -24.
Platform::RectTransform& AnchorRight(Platform::RectTransform& rect, float right, float width,
                                     float height) {
    rect.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    rect.SetPivot({1.0f, 0.5f});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({-right, 0.0f});
    return rect;
}

// Leaves raycastTarget at the component's default; AddPicture is the variant that switches it off.
// The component goes on the rect's own object, not on a new child.
Platform::Image& AddImage(Platform::RectTransform& rect, Platform::Color color,
                          const Platform::Sprite& sprite) {
    auto& image = rect.gameObject().AddComponent<Platform::Image>();
    image.color = color;
    image.sprite = sprite;
    return image;
}

Platform::Image& AddPicture(Platform::RectTransform& rect, Platform::Color color,
                            const Platform::Sprite& sprite) {
    Platform::Image& image = AddImage(rect, color, sprite);
    image.raycastTarget = false;
    return image;
}

// Turning raycastTarget off lets a label lie over a button without taking the button's taps.
Platform::Text& AddText(Platform::RectTransform& rect, const std::string& content,
                        Platform::FontWeight weight, float size, Platform::Color color,
                        Platform::TextAnchor alignment) {
    auto& text = rect.gameObject().AddComponent<Platform::Text>();
    text.text = content;
    text.fontWeight = weight;
    text.fontSize = size;
    text.alignment = alignment;
    text.color = color;
    text.raycastTarget = false;
    return text;
}

// Passes no alignment, so AddText's default, MiddleCenter, applies. Another alignment has to be
// set on the returned text.
Platform::Text& AddOutlinedText(Platform::RectTransform& rect, const std::string& content,
                                Platform::FontWeight weight, float size, float outlineWidth,
                                Platform::Color color) {
    Platform::Text& text = AddText(rect, content, weight, size, color);
    text.outline = true;
    text.outlineWidth = outlineWidth;
    return text;
}

// The switch has no default case, so a compiler that checks enum switches can point out a weight
// added later. Regular, and a value outside the enum, end at the return below.
Norvik::Localization::FontType FontTypeFor(Platform::FontWeight weight) {
    using Norvik::Localization::FontType;
    switch (weight) {
        case Platform::FontWeight::Black:
            return FontType::Black;
        case Platform::FontWeight::Bold:
            return FontType::Bold;
        case Platform::FontWeight::Medium:
            return FontType::Medium;
        case Platform::FontWeight::Thin:
            return FontType::Thin;
        case Platform::FontWeight::Regular:
            break;
    }
    return FontType::Regular;
}

// Weight and shadow are read once, at this call, to choose the font type and material. Setting
// either on the label afterwards does not change what was passed here. An outline plays no part in
// the choice.
Platform::Text& Localize(Platform::Text& label, std::string_view key) {
    Norvik::Localization::LocalizeLabel(label, key, FontTypeFor(label.fontWeight),
                                        label.shadow
                                            ? Norvik::Localization::FontMaterialType::DropShadow
                                            : Norvik::Localization::FontMaterialType::Normal);
    return label;
}

// The empty string is only a placeholder for Localize to replace. AddText has to run first,
// because Localize takes the font type from the weight it stores.
Platform::Text& AddLocalizedText(Platform::RectTransform& rect, std::string_view key,
                                 Platform::FontWeight weight, float size, Platform::Color color,
                                 Platform::TextAnchor alignment) {
    return Localize(AddText(rect, "", weight, size, color, alignment), key);
}

Platform::Text& AddLocalizedOutlinedText(Platform::RectTransform& rect, std::string_view key,
                                         Platform::FontWeight weight, float size,
                                         float outlineWidth, Platform::Color color) {
    return Localize(AddOutlinedText(rect, "", weight, size, outlineWidth, color), key);
}

// Each band is a child anchored to its own slice of the parent's height, so the gradient follows
// the parent's size. With 4 bands, band 0 covers 0.75 to 1 in the top colour and band 3 covers 0
// to 0.25 in the bottom colour.
void AddGradientBands(Platform::GameObject& parent, Platform::Color top, Platform::Color bottom,
                      int bandCount) {
    assert(bandCount >= 2 && "a gradient needs a top and a bottom band");
    // The assert is gone in builds with NDEBUG, and a single band would divide zero by zero in the
    // colour step below.
    if (bandCount < 2) return;
    for (int band = 0; band < bandCount; ++band) {
        Platform::RectTransform& rect = Platform::AddUIChild(parent, "Band" + std::to_string(band));
        rect.SetAnchors({0.0f, 1.0f - static_cast<float>(band + 1) / bandCount},
                        {1.0f, 1.0f - static_cast<float>(band) / bandCount});
        // These offsets also push the first and last bands one unit past the parent's top and
        // bottom edges.
        rect.SetOffsetMin({0.0f, -1.0f});  // overlap a pixel so no seam shows
        rect.SetOffsetMax({0.0f, 1.0f});
        AddPicture(rect,
                   Platform::Color::Lerp(top, bottom, static_cast<float>(band) / (bandCount - 1)));
    }
}

// Unlike AddCameraCanvas, this adds no CanvasScaler and sets no camera, so `size` is not rescaled
// to the window.
Platform::Canvas& AddWorldCanvas(Platform::GameObject& parent, const std::string& name,
                                 Platform::Vector2 size, Platform::Vector3 localPosition) {
    Platform::GameObject& object = parent.CreateChild(name);
    object.transform().SetLocalPosition(localPosition);
    Platform::EnsureRectTransform(object).SetSizeDelta(size);
    auto& canvas = object.AddComponent<Platform::Canvas>();
    canvas.renderMode = Platform::RenderMode::WorldSpace;
    return canvas;
}

// Leaves the string itself unset, so the caller fills it in on the returned component. Only the
// outline flag is set here; its colour and thickness stay at the component's defaults.
Platform::WorldText& AddOutlinedWorldText(Platform::GameObject& object, float lineHeight,
                                          Platform::Color color, int sortingOrder) {
    auto& text = object.AddComponent<Platform::WorldText>();
    text.weight = Platform::FontWeight::Bold;
    text.lineHeight = lineHeight;
    text.color = color;
    text.hasOutline = true;
    text.sortingOrder = sortingOrder;
    return text;
}

}  // namespace App
