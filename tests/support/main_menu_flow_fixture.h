#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/store/preference_store.h"
#include "support/fake_device_services.h"
#include "support/fake_remote_config.h"
#include "support/tween_fixture.h"

namespace Platform {
class Scene;
}  // namespace Platform

namespace Brolt {
class BackgroundAnimation;
class GameOverScreenHandler;
class GameStates;
class GameplayScreenHandler;
class IntroStory;
class MainMenuScreenHandler;
class SplashScreenHandler;
}  // namespace Brolt

namespace Testing {

/// The screens around play on the real state machine: the game states, the splash screen with a
/// bare four-panel story, the main menu with its canvas group, the real level controller with
/// a background animation and a bare game-over screen, all registered in the Locator. Preferences
/// live in memory; the device and remote configuration are fakes. No level generator is in the
/// scene, so a level start logs that no ball will enter (TakeLevelStartProblems).
class MainMenuFlowTest : public TweenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Loads the scene; with `withGameManager` the game starts itself (splash state) as it
    /// would at boot.
    void LoadScreens(bool withGameManager = false);
    /// The lines "State change from ..." logged so far, in order.
    std::vector<std::string> StateLines() const;
    /// The log lines of the menu category that start with `prefix`.
    std::vector<std::string> MenuLines(const std::string& prefix) const;
    /// Takes the problems a level start logs in this bare scene; fails on any other problem.
    void TakeLevelStartProblems();
    /// Steps single frames until `done` holds (at most `maxFrames`); false if it never did.
    template <class Condition>
    bool StepUntil(Condition done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    std::unique_ptr<Platform::PreferenceStore> store;
    FakeDeviceServices device;
    FakeRemoteConfig remote;

    Platform::Scene* scene = nullptr;
    Brolt::GameStates* states = nullptr;
    Brolt::SplashScreenHandler* splash = nullptr;
    Brolt::IntroStory* story = nullptr;
    Brolt::MainMenuScreenHandler* menu = nullptr;
    Brolt::GameplayScreenHandler* gameplay = nullptr;
    Brolt::BackgroundAnimation* backgroundAnimation = nullptr;
    Brolt::GameOverScreenHandler* gameOver = nullptr;
};

/// Builds a bare story under `parent`: four panels resting at x 0, eight pictures, a skip
/// button, each object named after its field ("storyPanel1", "storyPanel1_Tap1", "skipButton").
Brolt::IntroStory& BuildBareStory(Platform::GameObject& parent);

/// A speech-box template: a rect with an image and the box, right-hand colour blue.
void BuildBareDialogBox(Platform::GameObject& root);

}  // namespace Testing
