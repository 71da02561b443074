#pragma once

#include <string>
#include <string_view>

#include "framework/base/constants.h"
#include "framework/localization/localize_data.h"
#include "platform/core/vector.h"
#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/render/text_rasterizer.h"
#include "platform/ui/text_anchor.h"

namespace Platform {
class Camera;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class WorldText;
}  // namespace Platform

namespace App {

/// A framework palette colour as a draw colour.
constexpr Platform::Color ToColor(Ondel::Color32 color) {
    return Platform::Color::FromBytes(color.r, color.g, color.b, color.a);
}

/// The base of backgrounds and panels.
inline constexpr Platform::Color kDarkPurple = ToColor(Ondel::Constants::Color_GameDarkPurple);
/// What is selected, and the main call to action.
inline constexpr Platform::Color kSelectionBlue =
    ToColor(Ondel::Constants::Color_SelectedThemeOutline);
/// What is available.
inline constexpr Platform::Color kAvailableViolet =
    ToColor(Ondel::Constants::Color_AvailableThemeOutline);
/// The top of the screens' vertical gradients.
inline constexpr Platform::Color kGradientTop = Platform::Color::FromBytes(92, 38, 120);
/// Titles and banners over the field.
inline constexpr Platform::Color kTitleYellow = Platform::Color::FromBytes(255, 214, 64);
/// Body text on the dark panels.
inline constexpr Platform::Color kSoftText = Platform::Color::FromBytes(222, 212, 240);
/// Second-rank buttons: close, back, the bars' icon buttons.
inline constexpr Platform::Color kMutedViolet = Platform::Color::FromBytes(96, 52, 128);
/// Wells sunk into the panels: fields, stat boxes, slider tracks.
inline constexpr Platform::Color kDeepPurple = Platform::Color::FromBytes(34, 10, 48);

/// How far in front of its camera a screen canvas sits (the field's plane is 90 away).
inline constexpr float kCanvasPlaneDistance = 80.0f;

/// Makes `object` (fresh, without a RectTransform) a canvas that `camera` draws
/// `planeDistance` in front of itself, scaled from the 1080 x 1920 reference with width and
/// height weighed equally. Canvases of a higher `sortingOrder` draw over lower ones.
Platform::Canvas& AddCameraCanvas(Platform::GameObject& object, Platform::Camera& camera,
                                  int sortingOrder, float planeDistance = kCanvasPlaneDistance);

/// Fills the parent's rect, `inset` units in from each edge.
Platform::RectTransform& FillParent(Platform::RectTransform& rect, float inset = 0.0f);
/// A rect of `size` whose centre sits `center` from the parent's centre.
Platform::RectTransform& PlaceCentered(Platform::RectTransform& rect, Platform::Vector2 center,
                                       Platform::Vector2 size);
/// A rect by its centre x (from the parent's centre) and its top edge (down from the parent's
/// top). The pivot is the middle, so scale tweens grow it about its centre.
Platform::RectTransform& PlaceFromTop(Platform::RectTransform& rect, float centerX, float top,
                                      float width, float height);
/// A rect centred on the parent's height, its left edge `left` in from the parent's left.
Platform::RectTransform& AnchorLeft(Platform::RectTransform& rect, float left, float width,
                                    float height);
/// A rect centred on the parent's height, its right edge `right` in from the parent's right.
Platform::RectTransform& AnchorRight(Platform::RectTransform& rect, float right, float width,
                                     float height);

/// An Image that catches the pointer: widgets, and panels that keep taps from what is behind.
Platform::Image& AddImage(Platform::RectTransform& rect, Platform::Color color,
                          const Platform::Sprite& sprite = {});
/// An Image that the pointer passes through: decoration.
Platform::Image& AddPicture(Platform::RectTransform& rect, Platform::Color color,
                            const Platform::Sprite& sprite = {});

/// A label that the pointer passes through.
Platform::Text& AddText(Platform::RectTransform& rect, const std::string& content,
                        Platform::FontWeight weight, float size,
                        Platform::Color color = Platform::Color::White(),
                        Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter);
/// A centred label with a dark outline `outlineWidth` units thick, for text over pictures.
Platform::Text& AddOutlinedText(Platform::RectTransform& rect, const std::string& content,
                                Platform::FontWeight weight, float size, float outlineWidth,
                                Platform::Color color = Platform::Color::White());

/// The font type whose face is `weight`, so a label that follows the language keeps its weight.
Norvik::Localization::FontType FontTypeFor(Platform::FontWeight weight);
/// Makes `label` show `key` from the word tables and follow the language, in the label's weight
/// and with its drop shadow when it has one (set the shadow first).
Platform::Text& Localize(Platform::Text& label, std::string_view key);
/// AddText showing `key` in the current language.
Platform::Text& AddLocalizedText(
    Platform::RectTransform& rect, std::string_view key, Platform::FontWeight weight, float size,
    Platform::Color color = Platform::Color::White(),
    Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter);
/// AddOutlinedText showing `key` in the current language.
Platform::Text& AddLocalizedOutlinedText(Platform::RectTransform& rect, std::string_view key,
                                         Platform::FontWeight weight, float size,
                                         float outlineWidth,
                                         Platform::Color color = Platform::Color::White());

/// A vertical gradient from `top` to `bottom` over the parent's rect, in `bandCount` (at least
/// 2) horizontal bands that let the pointer through.
void AddGradientBands(Platform::GameObject& parent, Platform::Color top, Platform::Color bottom,
                      int bandCount);

/// A world-space canvas child of `parent` named `name`, `size` in the parent's units, at
/// `localPosition`: displays that ride on a body.
Platform::Canvas& AddWorldCanvas(Platform::GameObject& parent, const std::string& name,
                                 Platform::Vector2 size, Platform::Vector3 localPosition);

/// Bold text with a dark outline drawn in the world on `object`: tags, praise words, coin
/// values. `lineHeight` is in the object's own units.
Platform::WorldText& AddOutlinedWorldText(Platform::GameObject& object, float lineHeight,
                                          Platform::Color color, int sortingOrder);

}  // namespace App
