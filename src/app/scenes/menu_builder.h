#pragma once

namespace Platform {
class Camera;
class GameObject;
class Scene;
}  // namespace Platform

namespace Brolt {
class BackgroundAnimation;
class Main;
class MainMenuScreenHandler;
class SplashScreenHandler;
}  // namespace Brolt

namespace App {

/// Names of the menu screens' main elements, for tests and screenshots.
namespace MenuScreens {
inline constexpr const char* kSplashScreen = "SplashScreen";
inline constexpr const char* kLogo = "Logo";
inline constexpr const char* kStory = "IntroStory";
inline constexpr const char* kStoryPanels[] = {"StoryPanel1", "StoryPanel2", "StoryPanel3",
                                               "StoryPanel4"};
inline constexpr const char* kSkipButton = "SkipButton";
inline constexpr const char* kMainMenuScreen = "MainMenuScreen";
inline constexpr const char* kPlayButton = "PlayButton";
inline constexpr const char* kLevelLabel = "LevelLabel";
inline constexpr const char* kBackgroundAnimation = "BackgroundAnimation";
}  // namespace MenuScreens

/// The splash canvas with the logo and the four-panel intro story. Sets
/// main.splashScreenHandler. Starts switched off; the splash state switches it on.
Brolt::SplashScreenHandler& BuildSplashScreen(Platform::Scene& scene, Brolt::Main& main,
                                              Platform::Camera& camera);

/// The main-menu canvas with its fading group and the home screen's panels and tab bar. Sets
/// main.mainMenuScreenHandler. Starts switched off; the main-menu state switches it on.
Brolt::MainMenuScreenHandler& BuildMainMenuScreen(Platform::Scene& scene, Brolt::Main& main,
                                                  Platform::Camera& camera);

/// The rising speech boxes: a canvas under `gameplayScreen` that draws under the world, with
/// the pool and its speech-box template.
Brolt::BackgroundAnimation& BuildBackgroundAnimation(Platform::GameObject& gameplayScreen,
                                                     Platform::Camera& camera);

}  // namespace App
