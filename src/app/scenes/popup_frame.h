#pragma once

#include <string>
#include <string_view>

#include "app/scenes/ui_kit.h"

namespace Ondel {
class PopupBaseClass;
}

namespace Platform {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace Platform

namespace App {

// The framework popups' common frame: sizes in the canvas's reference units.
inline constexpr float kPopupPanelWidth = 920.0f;
inline constexpr float kPopupMessageTop = 210.0f;
inline constexpr float kPopupMessageSize = 48.0f;
inline constexpr float kPopupButtonHeight = 150.0f;
inline constexpr float kPopupButtonBottomGap = 70.0f;
inline constexpr float kPopupWideButtonWidth = 520.0f;
inline constexpr float kPopupPairButtonWidth = 360.0f;
inline constexpr float kPopupPairButtonOffset = 200.0f;
inline constexpr Platform::Color kPopupSecondaryButton = kMutedViolet;
inline constexpr Platform::Color kPopupMessageText = kSoftText;

/// An overlay canvas, so that a popup draws over the game's camera canvases whatever their
/// sorting orders; the counter orders popups among themselves.
void AddPopupCanvas(Platform::GameObject& root);

/// A rounded button whose label shows `labelKey` in the current language (none when empty).
/// Titles, labels and messages shrink to fit where a language runs long.
Platform::Button& AddPopupButton(Platform::GameObject& parent, const char* name,
                                 std::string_view labelKey, Platform::Color color,
                                 Platform::RectTransform*& placed, Platform::Text*& labelText);

/// The dimmed background and the panel with its title (`titleKey`, none when empty) and close
/// button; returns the panel's content.
Platform::RectTransform& BuildPopupFrame(Platform::GameObject& root, Ondel::PopupBaseClass& popup,
                                         std::string_view titleKey, float panelHeight,
                                         Platform::Text*& titleText,
                                         Platform::Button*& closeButton);

/// A button's place on the panel's bottom row.
void PlaceAtPopupBottom(Platform::RectTransform& rect, float centerX, float width);

/// The body text under the title, down to the bottom row of buttons.
Platform::Text& AddPopupMessageText(Platform::RectTransform& content, float panelHeight);

}  // namespace App
