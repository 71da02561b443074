/*
 * Builds the scene in which tests run splash, menu, play and game over on the game's state
 * machine. SetUp clears the static registries and installs an in-memory store and a fake remote
 * configuration; a test then calls LoadScreens, which creates the objects and fills both the
 * fixture's pointers and the Locator. Two free builders supply the story and the dialog box by
 * wiring component fields by hand. Afterwards the log helpers read back what the run wrote, and
 * TearDown undoes the installs in an order that keeps the store alive while objects are destroyed.
 */
#include "support/main_menu_flow_fixture.h"

#include <gtest/gtest.h>

#include "game/core/background_animation.h"
#include "game/core/dialog_box.h"
#include "game/core/game_manager.h"
#include "game/core/game_over_state.h"
#include "game/core/game_states.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/gameplay_state.h"
#include "game/core/intro_story.h"
#include "game/core/locator.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/main_menu_state.h"
#include "game/core/splash_screen_handler.h"
#include "game/core/splash_state.h"
#include "game/core/state_manager.h"
#include "game/screens/game_over_screen_handler.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Testing {
namespace {

// Sets just the anchored position; size and anchors stay as AddUIChild leaves them. The child
// object owns the returned rect.
Platform::RectTransform& Rect(Platform::GameObject& parent, const std::string& name,
                              Platform::Vector2 position) {
    Platform::RectTransform& rect = Platform::AddUIChild(parent, name);
    rect.SetAnchoredPosition(position);
    return rect;
}

Platform::Image& Picture(Platform::GameObject& panel, const std::string& name,
                         Platform::Vector2 position) {
    return Rect(panel, name, position).gameObject().AddComponent<Platform::Image>();
}

}  // namespace

// Assigns the panels, pictures, first panel's text and skip button by hand. A new reference field
// in IntroStory has to be wired here too if the code under test uses it.
Brolt::IntroStory& BuildBareStory(Platform::GameObject& parent) {
    Platform::GameObject& root = Platform::AddUIChild(parent, "IntroStory").gameObject();
    auto& story = root.AddComponent<Brolt::IntroStory>();
    Platform::RectTransform* panels[4];
    for (int i = 0; i < 4; ++i) {
        // Index 0 gives "storyPanel1" at y 600, and the later panels each sit 400 lower, at 200,
        // -200 and -600.
        panels[i] = &Rect(root, "storyPanel" + std::to_string(i + 1), {0.0f, 600.0f - 400.0f * i});
    }
    story.storyPanel1 = panels[0];
    story.storyPanel2 = panels[1];
    story.storyPanel3 = panels[2];
    story.storyPanel4 = panels[3];
    story.storyPanel1_Text = &panels[0]->gameObject().AddComponent<Platform::Text>();
    // Picture positions are relative to the panel, because the pictures are children of the
    // panel's object and move with it.
    story.storyPanel1_Tap1 = &Picture(panels[0]->gameObject(), "storyPanel1_Tap1", {-100, 20});
    story.storyPanel1_Tap2 = &Picture(panels[0]->gameObject(), "storyPanel1_Tap2", {100, 20});
    story.storyPanel2_Virus1 = &Picture(panels[1]->gameObject(), "storyPanel2_Virus1", {-100, 0});
    story.storyPanel2_Virus2 = &Picture(panels[1]->gameObject(), "storyPanel2_Virus2", {100, 0});
    story.storyPanel3_Klank1 = &Picture(panels[2]->gameObject(), "storyPanel3_Klank1", {-50, 40});
    story.storyPanel3_Klank2 = &Picture(panels[2]->gameObject(), "storyPanel3_Klank2", {50, -40});
    story.storyPanel4_Boing1 = &Picture(panels[3]->gameObject(), "storyPanel4_Boing1", {-250, 60});
    story.storyPanel4_Boing2 = &Picture(panels[3]->gameObject(), "storyPanel4_Boing2", {250, 60});
    // The button hangs from the story root and not from a panel, so moving or hiding a panel
    // leaves it where it is.
    Platform::RectTransform& skip = Rect(root, "skipButton", {400.0f, 900.0f});
    skip.gameObject().AddComponent<Platform::Image>();
    story.skipButton = &skip.gameObject().AddComponent<Platform::Button>();
    return story;
}

// Fills an object that the caller supplies instead of creating one, which is what lets LoadScreens
// hand this function over as dialogBoxTemplate.
void BuildBareDialogBox(Platform::GameObject& root) {
    Platform::RectTransform& rect = Platform::EnsureRectTransform(root);
    auto& image = root.AddComponent<Platform::Image>();
    auto& box = root.AddComponent<Brolt::DialogBox>();
    box.rectTransform = &rect;
    box.image = &image;
    box.rightDialogBoxColor = {0.2f, 0.4f, 1.0f, 1.0f};
}

void MainMenuFlowTest::SetUp() {
    TweenTest::SetUp();
    // Both classes hold static state that outlives a test. Clearing it here as well as in TearDown
    // means this test does not start with pointers or a current state set by earlier code.
    Brolt::StateManager::Reset();
    Brolt::Locator::Reset();
    store = Platform::PreferenceStore::OpenInMemory();
    // PlayerPrefs receives a raw pointer and the fixture keeps ownership, so the store has to
    // outlive this install.
    Platform::PlayerPrefs::Install(store.get());
    Platform::RemoteConfigService::Install(&remote);
    // A fixed seed makes the random sequence the same on each run, so a test's outcome does not
    // depend on chance.
    Platform::Random::InitState(7);
    device.versionName = "1.2";
}

void MainMenuFlowTest::TearDown() {
    // The current state and the registered screens are dropped before the base teardown destroys
    // the objects they refer to.
    Brolt::StateManager::Reset();
    Brolt::Locator::Reset();
    // The fake is a member of the fixture and dies with it, so the service must let go of its
    // address first.
    Platform::RemoteConfigService::Install(nullptr);
    // Objects go first, while the store they may write to is still installed.
    TweenTest::TearDown();
    // Uninstall comes before reset; the other way round, PlayerPrefs would for a moment point at a
    // destroyed store.
    Platform::PlayerPrefs::Install(nullptr);
    store.reset();
}

void MainMenuFlowTest::LoadScreens(bool withGameManager) {
    // The objects are created inside the callback, while the member `scene` is assigned only after
    // LoadTestScene returns. Code in here therefore has to use `built`, not `scene`.
    scene = &LoadTestScene([this, withGameManager](Platform::Scene& built) {
        Platform::GameObject& cameraObject = built.CreateGameObject("Main Camera");
        cameraObject.transform().SetPosition({0.0f, 0.0f, -90.0f});
        cameraObject.AddComponent<Platform::Camera>();

        Platform::GameObject& holder = built.CreateGameObject("GameStates");
        states = &holder.AddComponent<Brolt::GameStates>();
        states->splashState = holder.CreateChild("SplashState").AddComponent<Brolt::SplashState>();
        states->mainMenuState =
            holder.CreateChild("MainMenuState").AddComponent<Brolt::MainMenuState>();
        states->gameplayState =
            holder.CreateChild("GameplayState").AddComponent<Brolt::GameplayState>();
        states->gameOverState =
            holder.CreateChild("GameOverState").AddComponent<Brolt::GameOverState>();

        Platform::GameObject& splashObject = built.CreateGameObject("SplashScreen");
        splashObject.AddComponent<Platform::RectTransform>();
        auto& splashCanvas = splashObject.AddComponent<Platform::Canvas>();
        story = &BuildBareStory(splashObject);
        // The object is switched off before its handler is added, so the handler joins an inactive
        // screen and has its canvas and story wired before anything activates it. The menu and
        // gameplay screens follow the same order.
        splashObject.SetActive(false);
        splash = &splashObject.AddComponent<Brolt::SplashScreenHandler>();
        splash->splashCanvas = &splashCanvas;
        splash->storyPanel = story;

        Platform::GameObject& menuObject = built.CreateGameObject("MainMenuScreen");
        menuObject.AddComponent<Platform::RectTransform>();
        auto& menuCanvas = menuObject.AddComponent<Platform::Canvas>();
        auto& group = menuObject.AddComponent<Platform::CanvasGroup>();
        menuObject.SetActive(false);
        menu = &menuObject.AddComponent<Brolt::MainMenuScreenHandler>();
        menu->mainMenuCanvas = &menuCanvas;
        menu->mainMenuCanvasGroup = &group;

        Platform::GameObject& gameplayObject = built.CreateGameObject("GameplayScreen");
        gameplayObject.SetActive(false);
        gameplay = &gameplayObject.AddComponent<Brolt::GameplayScreenHandler>();
        // As a child of the inactive gameplay object, the animation is inactive too until that
        // screen is switched on.
        Platform::GameObject& animationObject =
            Platform::AddUIChild(gameplayObject, "BackgroundAnimation").gameObject();
        backgroundAnimation = &animationObject.AddComponent<Brolt::BackgroundAnimation>();
        backgroundAnimation->dialogBoxTemplate = BuildBareDialogBox;
        gameplay->backgroundAnimation = backgroundAnimation;

        Platform::GameObject& gameOverObject = built.CreateGameObject("GameOverScreen");
        // Here the order is reversed: the handler joins an active object, which is switched off
        // afterwards.
        gameOver = &gameOverObject.AddComponent<Brolt::GameOverScreenHandler>();
        gameOverObject.SetActive(false);

        Brolt::Locator::gameStates = states;
        Brolt::Locator::gameOverScreenHandler = gameOver;
        Brolt::Locator::splashScreenHandler = splash;
        Brolt::Locator::mainMenuScreenHandler = menu;
        Brolt::Locator::gameplayScreenHandler = gameplay;
        // The manager comes last, when the Locator already names the game states and the four
        // screens it may look up as it starts. Without it, nothing in this function starts the
        // state machine.
        if (withGameManager)
            built.CreateGameObject("GameManager").AddComponent<Brolt::GameManager>();
    });
}

std::vector<std::string> MainMenuFlowTest::StateLines() const {
    return log.MessagesStartingWith("State change from ");
}

// Keeps log order. An empty prefix keeps the whole menu category.
std::vector<std::string> MainMenuFlowTest::MenuLines(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const Platform::LogRecord& record : log.Records()) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: with "Play", the message "Play tapped" is kept and "No Play" is dropped.
        if (record.category == "menu" && record.message.rfind(prefix, 0) == 0) {
            lines.push_back(record.message);
        }
    }
    return lines;
}

// The phrase may stand anywhere in a problem's text. A mismatch fails the test but the loop goes
// on, so all the unexpected problems are reported. An empty list passes, so this call does not
// prove that a level started.
void MainMenuFlowTest::TakeLevelStartProblems() {
    for (const std::string& problem : TakeProblems()) {
        EXPECT_NE(problem.find("level generator"), std::string::npos) << problem;
    }
}

}  // namespace Testing
