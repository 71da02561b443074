/*
 * Builds the splash, menu and gameplay screens into a test scene, runs them frame by frame on an
 * offscreen renderer, and checks both object state and drawn pixels. Each test calls Load first,
 * which fills the fixture's raw pointers, and then switches on the screens it needs. Time passes
 * through RunSeconds or Step. Positions come from element rects projected through the camera,
 * while colour checks read the picture stored by the last Snap, so a Snap has to come before any
 * pixel count. Taps are fed in by replacing the event system's pointer source.
 */
#include "app/scenes/menu_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/gameplay_screen_builder.h"
#include "game/core/background_animation.h"
#include "game/core/dialog_box.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/intro_story.h"
#include "game/core/locator.h"
#include "game/core/main.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/player_pref_manager.h"
#include "game/core/splash_screen_handler.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_render_pass.h"
#include "support/engine_fixture.h"
#include "support/render_pixels.h"

namespace {

using Platform::GameObject;
using Platform::ScreenRect;
using Platform::Vector2;
using Testing::Rgba;
namespace Names = App::MenuScreens;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// RunSeconds turns seconds into frames with this rate, so the times in the tests hold only while
// one Step advances the clock by a hundredth of a second.
constexpr int kFramesPerSecond = 100;

// Depth first, with an object tested before its children, so the first match in that order wins
// when a name occurs twice. Active state is not looked at, which lets the tests find elements on
// screens that are still off. Returns null when nothing in the tree has the name.
GameObject* FindInTree(GameObject& object, const std::string& name) {
    if (object.Name() == name) return &object;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (GameObject* found = FindInTree(object.Child(i), name)) return found;
    }
    return nullptr;
}

// Red and green must be high and blue low: (255, 210, 40) passes, while white fails on its blue of
// 255.
bool IsYellowish(const Rgba& pixel) {
    return pixel.r > 200 && pixel.g > 170 && pixel.b < 120;
}

// The menu screens on the real offscreen SDL device with the real fonts, as the game shows
// them. Set BROLT_MENU_SCREENSHOTS to a path prefix to keep the pictures.
class MenuBuilderTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The preferences are installed before any test calls Load, so code that reads them while
        // the scene is being built finds the in-memory store.
        store = Platform::PreferenceStore::OpenInMemory();
        Platform::PlayerPrefs::Install(store.get());
        render = Testing::CreateOffscreenRenderSystem(kWidth, kHeight);
        // A failed ASSERT leaves SetUp at once, yet GoogleTest still runs TearDown. That is why
        // TearDown tests render before it uses it.
        ASSERT_NE(render, nullptr);
        TheEngine().AddSystem(*render);
        tweens = std::make_unique<Platform::TweenSystem>();
        render->AddPass(pass, Platform::UIRenderPass::kOrder);
    }

    // The pass is taken off the render system while that still exists. The store goes last: it was
    // installed as a raw pointer, so it is uninstalled before it is freed, and the base teardown
    // still runs with preferences in place.
    void TearDown() override {
        if (render) render->RemovePass(pass);
        tweens.reset();
        render.reset();
        Platform::Screen::Reset();
        Brolt::Locator::Reset();
        EngineTest::TearDown();
        Platform::PlayerPrefs::Install(nullptr);
        store.reset();
    }

    // Order matters inside the builder: the screens take main and camera by reference, and the
    // background animation is built onto the gameplay screen's object, so that screen must exist
    // first. The scene member is assigned only after the builder returns, which is why the lambda
    // works on its own argument. The pointers stored here are not owned and are good only as long
    // as the scene.
    void Load() {
        scene = &LoadTestScene([this](Platform::Scene& built) {
            GameObject& cameraObject = built.CreateGameObject("Main Camera");
            cameraObject.transform().SetPosition({0.0f, 0.0f, -90.0f});
            camera = &cameraObject.AddComponent<Platform::Camera>();
            built.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
            main = &built.CreateGameObject("Main").AddComponent<Brolt::Main>();
            splash = &App::BuildSplashScreen(built, *main, *camera);
            menu = &App::BuildMainMenuScreen(built, *main, *camera);
            gameplay = &App::BuildGameplayScreen(built, *main, *camera);
            animation = &App::BuildBackgroundAnimation(gameplay->gameObject(), *camera);
        });
    }

    GameObject& Find(const std::string& name) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            if (GameObject* found = FindInTree(scene->Root(i), name)) return *found;
        }
        ADD_FAILURE() << "no object " << name;
        // ADD_FAILURE marks the test failed without stopping it, so a valid reference is still
        // needed here; the first root stands in for the missing object.
        return scene->Root(0);
    }

    // Device pixels covered by an element, from its world corners through the camera.
    ScreenRect BoundsOf(const std::string& name) {
        auto* rect = Find(name).GetComponent<Platform::RectTransform>();
        EXPECT_NE(rect, nullptr) << name;
        if (rect == nullptr) return {};
        return Testing::DeviceBoundsOf(*rect, *camera, kHeight);
    }

    // True only when the whole rect is in view, with one pixel of slack for rounding on each side,
    // so a right edge at 541 still passes. A rect cut by an edge gives false too; a false result
    // therefore does not prove that the element is wholly out of view.
    static bool IsOnScreen(const ScreenRect& bounds) {
        return bounds.x >= -1.0f && bounds.y >= -1.0f && bounds.x + bounds.width <= kWidth + 1.0f &&
               bounds.y + bounds.height <= kHeight + 1.0f;
    }

    // Counts in the picture from the last Snap, not in the current frame. Without a new Snap after
    // stepping, the bounds and the pixels would belong to different moments.
    int CountWhere(const ScreenRect& area, bool (*isWanted)(const Rgba&)) const {
        return Testing::CountPixelsWhere(picture, area, isWanted);
    }

    // The label is appended directly to the prefix, so a prefix of "out/" gives
    // "out/splash_logo.png". With the variable unset, the picture is only kept in memory for the
    // pixel counts.
    void Snap(const std::string& label) {
        picture = render->Device().ReadPixels();
        if (const char* prefix = std::getenv("BROLT_MENU_SCREENSHOTS")) {
            Platform::SavePng(picture, std::string(prefix) + label + ".png");
        }
    }

    // Frames between pictures run without drawing, which keeps the test quick; the last frame
    // is drawn.
    void RunSeconds(double seconds) {
        // Rounded rather than cut off: 4.6 * 100 comes out just below 460 as a double, and a plain
        // cast would lose a frame. The duration must round to at least one frame, since one is set
        // aside for drawing; 1.0 s makes 99 undrawn frames and one drawn.
        const int64_t frames = std::lround(seconds * kFramesPerSecond);
        TheEngine().RemoveSystem(*render);
        Step(frames - 1);
        TheEngine().AddSystem(*render);
        Step();
    }

    void TapAt(const ScreenRect& bounds) {
        auto* eventSystem = Platform::EventSystem::Current();
        ASSERT_NE(eventSystem, nullptr);
        // The bounds measure y down from the top and the pointer measures it up from the bottom,
        // hence the flip. A button at x 200, y 800, 100 wide and 60 high is tapped at (250, 130).
        Vector2 center{bounds.x + bounds.width * 0.5f, kHeight - (bounds.y + bounds.height * 0.5f)};
        // The source stays installed after this method returns, so the counter is held by shared
        // pointer instead of living on the stack. Frame 0 presses, frame 1 releases, and every
        // later frame reports an idle pointer at the same spot.
        auto frame = std::make_shared<int>(0);
        eventSystem->pointerSource = [frame, center] {
            Platform::PointerFrame pointer;
            pointer.position = center;
            pointer.isHeld[0] = *frame == 0;
            pointer.wentDown[0] = *frame == 0;
            pointer.wentUp[0] = *frame == 1;
            ++*frame;
            return pointer;
        };
        // Press, release, and one more frame for the effects to show.
        Step(3);
    }

    std::unique_ptr<Platform::PreferenceStore> store;
    std::unique_ptr<Platform::RenderSystem> render;
    std::unique_ptr<Platform::TweenSystem> tweens;
    Platform::UIRenderPass pass;
    Platform::Scene* scene = nullptr;
    Platform::Camera* camera = nullptr;
    Brolt::Main* main = nullptr;
    Brolt::SplashScreenHandler* splash = nullptr;
    Brolt::MainMenuScreenHandler* menu = nullptr;
    Brolt::GameplayScreenHandler* gameplay = nullptr;
    Brolt::BackgroundAnimation* animation = nullptr;
    Platform::PixelImage picture;
};

TEST_F(MenuBuilderTest, ScreensStartOffAndAreRegisteredForTheStates) {
    Load();
    EXPECT_FALSE(splash->gameObject().ActiveSelf());
    EXPECT_FALSE(menu->gameObject().ActiveSelf());
    EXPECT_EQ(Brolt::Locator::splashScreenHandler.Get(), splash);
    EXPECT_EQ(Brolt::Locator::mainMenuScreenHandler.Get(), menu);
    EXPECT_EQ(animation->gameObject().Parent(), &gameplay->gameObject());
    EXPECT_NE(menu->GetCanvas(), nullptr);
}

// The waits add up from the moment the splash is switched on: 1.0, 2.5, 8.6 and 13.2 s. The story
// begins at 2 s, so the last two pictures fall 6.6 and 11.2 s into it. Changing one wait moves all
// the checks after it.
TEST_F(MenuBuilderTest, SplashShowsTheLogoThenTheStoryPanelsComeIn) {
    Load();
    splash->gameObject().SetActive(true);
    RunSeconds(1.0);
    Snap("splash_logo");
    ScreenRect logo = BoundsOf(Names::kLogo);
    EXPECT_TRUE(IsOnScreen(logo));
    EXPECT_GT(CountWhere(logo, IsYellowish), 2000) << "the yellow title";

    RunSeconds(1.5);  // story started at 2 s; its panels wait off screen
    ASSERT_TRUE(Find(Names::kStory).ActiveSelf());
    for (const char* panel : Names::kStoryPanels)
        EXPECT_FALSE(IsOnScreen(BoundsOf(panel))) << panel;

    RunSeconds(6.1);  // 6.6 s into the story: three panels in
    Snap("story_three_panels");
    for (int i = 0; i < 3; ++i) {
        const ScreenRect panel = BoundsOf(Names::kStoryPanels[i]);
        EXPECT_TRUE(IsOnScreen(panel)) << Names::kStoryPanels[i];
        // Being in position is not enough: more than four fifths of the panel's area must differ
        // from this one flat colour, so a panel showing nothing else would fail.
        EXPECT_GT(Testing::CountPixelsUnlike(picture, panel, {54, 17, 74, 255}),
                  panel.width * panel.height * 0.8f)
            << Names::kStoryPanels[i];
    }
    EXPECT_FALSE(IsOnScreen(BoundsOf(Names::kStoryPanels[3])));

    RunSeconds(4.6);  // 11.2 s: every panel in, the boings popping
    Snap("story_all_panels");
    for (const char* panel : Names::kStoryPanels) EXPECT_TRUE(IsOnScreen(BoundsOf(panel))) << panel;
    EXPECT_TRUE(IsOnScreen(BoundsOf(Names::kSkipButton)));
}

// A cut "S" of the skip button used to peek in at the top right until it slid home 3.3 s into
// the story: now it is wholly in view from the story's first frame, before and after the slide.
TEST_F(MenuBuilderTest, SkipButtonIsWhollyInViewThroughoutTheStory) {
    Load();
    splash->gameObject().SetActive(true);
    RunSeconds(2.02);  // the story's first frames
    ASSERT_TRUE(Find(Names::kStory).ActiveSelf());
    // Twelve samples 0.4 s apart run from 0.02 to 4.42 s into the story, which covers both sides
    // of the slide at 3.3 s.
    for (int sample = 0; sample < 12; ++sample) {
        EXPECT_TRUE(IsOnScreen(BoundsOf(Names::kSkipButton))) << "sample " << sample;
        RunSeconds(0.4);
    }
}

TEST_F(MenuBuilderTest, TappingSkipEndsTheStory) {
    Load();
    splash->gameObject().SetActive(true);
    RunSeconds(7.0);  // 5 s into the story: the skip button has slid back into view
    auto* story = Find(Names::kStory).GetComponent<Brolt::IntroStory>();
    ASSERT_TRUE(story->storyAnimationInProgress);
    const ScreenRect skip = BoundsOf(Names::kSkipButton);
    ASSERT_TRUE(IsOnScreen(skip));
    TapAt(skip);
    EXPECT_FALSE(story->storyAnimationInProgress);
    // This scene has no states to go on to; the splash says so instead of the menu opening.
    const std::vector<std::string> problems = TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("no GameStates"), std::string::npos) << problems[0];
}

TEST_F(MenuBuilderTest, HomePanelShowsTheLevelAndPlayStartsTheTransition) {
    // Stored before Load and before the menu is switched on, so the label has the level to read
    // when it is first shown.
    Brolt::PlayerPrefManager::SetInt(Brolt::PlayerPrefManager::CURRENT_LEVEL, 12);
    Load();
    gameplay->gameObject().SetActive(true);
    menu->gameObject().SetActive(true);
    Step(5);
    Snap("main_menu");
    EXPECT_EQ(Find(Names::kLevelLabel).GetComponentInChildren<Platform::Text>()->text, "LEVEL 12");
    const ScreenRect play = BoundsOf(Names::kPlayButton);
    EXPECT_TRUE(IsOnScreen(play));
    EXPECT_GT(play.width, kWidth * 0.5f) << "a big button";

    TapAt(play);
    // With the three frames of the tap, this is 13 frames after the press began: the fade must
    // have started, but the menu must not be switched off yet.
    Step(10);
    EXPECT_LT(menu->mainMenuCanvasGroup->alpha, 1.0f) << "the menu fades out";
    EXPECT_TRUE(menu->gameObject().ActiveSelf());
}

TEST_F(MenuBuilderTest, SpeechBoxesRiseFaintlyBehindTheField) {
    Load();
    gameplay->gameObject().SetActive(true);
    Step();
    animation->StartBackgroundAnimation();
    RunSeconds(12.5);
    Snap("speech_boxes");
    // Also keeps the loop below from passing on an empty list.
    ASSERT_GE(animation->GetActiveObjectsList().size(), 6u);
    EXPECT_LT(animation->gameObject().GetComponent<Platform::Canvas>()->sortingOrder, 0);
    // They used to carry the balls' emoji and hang off both edges of the field.
    for (Brolt::DialogBox* box : animation->GetActiveObjectsList()) {
        const ScreenRect bounds = Testing::DeviceBoundsOf(*box->rectTransform, *camera, kHeight);
        EXPECT_GE(bounds.x, -1.0f) << box->gameObject().Name();
        EXPECT_LE(bounds.x + bounds.width, kWidth + 1.0f) << box->gameObject().Name();
        for (const Platform::Image* boxPicture :
             box->gameObject().GetComponentsInChildren<Platform::Image>()) {
            EXPECT_NE(boxPicture->sprite.kind, Platform::SpriteKind::Emoji);
        }
    }
}

}  // namespace
