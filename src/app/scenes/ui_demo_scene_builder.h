#pragma once

namespace Platform {
class Scene;
}

namespace App {

inline constexpr const char* kUiDemoSceneName = "UiDemo";

// Names of the showcase's main elements, for tests and screenshots that look them up.
namespace UiDemo {
inline constexpr const char* kCanvas = "DemoCanvas";
inline constexpr const char* kTitle = "Title";
inline constexpr const char* kLatinText = "LatinText";
inline constexpr const char* kCyrillicText = "CyrillicText";
inline constexpr const char* kPlayButton = "PlayButton";
inline constexpr const char* kPopupButton = "PopupButton";
inline constexpr const char* kLockedButton = "LockedButton";
inline constexpr const char* kToggle = "SoundToggle";
inline constexpr const char* kSlider = "VolumeSlider";
inline constexpr const char* kProgressBar = "ProgressBar";
inline constexpr const char* kRadialFill = "RadialFill";
inline constexpr const char* kEmojiRow = "EmojiRow";
inline constexpr const char* kList = "ScoreList";
inline constexpr const char* kListContent = "Content";
inline constexpr const char* kInputField = "NameField";
inline constexpr const char* kBadge = "Badge";
inline constexpr const char* kFadingLabel = "FadingLabel";
inline constexpr const char* kPopupCanvas = "PopupCanvas";
inline constexpr const char* kPopupPanel = "PopupPanel";
inline constexpr int kListRowCount = 30;
}  // namespace UiDemo

/// Builds the UI showcase: a camera, a screen canvas scaled from 1080 x 1920 with a bold
/// title, Latin and Cyrillic paragraphs, buttons (one disabled), a toggle, a slider, fill
/// images, colour emoji, a scrolling list of 30 rows, a name field, a popup with a dimmed
/// background, running tweens and an EventSystem. Tweens start only when a TweenSystem runs.
void BuildUiDemoScene(Platform::Scene& scene);

}  // namespace App
