#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "app/scenes/ui_demo_scene_builder.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_render_pass.h"
#include "support/engine_fixture.h"
#include "support/render_pixels.h"

namespace {

using Platform::GameObject;
using Platform::ScreenRect;
using Platform::Vector2;
using Testing::Rgba;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
const Rgba kBackground{54, 17, 74, 255};

GameObject* FindInTree(GameObject& object, const std::string& name) {
    if (object.Name() == name) return &object;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (GameObject* found = FindInTree(object.Child(i), name)) return found;
    }
    return nullptr;
}

GameObject* Find(Platform::Scene& scene, const std::string& name) {
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        if (GameObject* found = FindInTree(scene.Root(i), name)) return found;
    }
    return nullptr;
}

// Hue bucket (0..11) of a clearly coloured pixel, or -1 for greys and dark pixels.
int HueBucket(const Rgba& pixel) {
    int high = std::max({pixel.r, pixel.g, pixel.b});
    int low = std::min({pixel.r, pixel.g, pixel.b});
    if (high < 80 || high - low < 60) return -1;
    float r = pixel.r / 255.0f;
    float g = pixel.g / 255.0f;
    float b = pixel.b / 255.0f;
    float range = (high - low) / 255.0f;
    float hue = 0.0f;
    if (high == pixel.r) {
        hue = std::fmod((g - b) / range, 6.0f);
    } else if (high == pixel.g) {
        hue = (b - r) / range + 2.0f;
    } else {
        hue = (r - g) / range + 4.0f;
    }
    if (hue < 0.0f) hue += 6.0f;
    return static_cast<int>(hue * 2.0f) % 12;
}

// The showcase on the real offscreen SDL device, with the real fonts, through the render
// system and the UI pass, as `brolt --demo ui` shows it.
class UiDemoTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        render = Testing::CreateOffscreenRenderSystem(kWidth, kHeight);
        ASSERT_NE(render, nullptr);
        TheEngine().AddSystem(*render);
        tweens = std::make_unique<Platform::TweenSystem>();
        render->AddPass(pass, Platform::UIRenderPass::kOrder);
        scene = &LoadTestScene(App::BuildUiDemoScene);
        Step(5);
        picture = render->Device().ReadPixels();
        if (const char* path = std::getenv("BROLT_UI_DEMO_SCREENSHOT")) {
            Platform::SavePng(picture, path);
        }
    }

    void TearDown() override {
        if (render) render->RemovePass(pass);
        tweens.reset();
        render.reset();
        Platform::Screen::Reset();
        EngineTest::TearDown();
    }

    // Device pixels covered by an element, from its world corners through the main camera.
    ScreenRect BoundsOf(const std::string& name) {
        GameObject* object = Find(*scene, name);
        EXPECT_NE(object, nullptr) << name;
        if (object == nullptr) return {};
        auto* rect = object->GetComponent<Platform::RectTransform>();
        Platform::Camera* camera = Platform::Camera::Main();
        EXPECT_NE(camera, nullptr);
        if (rect == nullptr || camera == nullptr) return {};
        return Testing::DeviceBoundsOf(*rect, *camera, kHeight);
    }

    int CountWhere(const ScreenRect& area, bool (*isWanted)(const Rgba&)) const {
        return Testing::CountPixelsWhere(picture, area, isWanted);
    }

    std::unique_ptr<Platform::RenderSystem> render;
    std::unique_ptr<Platform::TweenSystem> tweens;
    Platform::UIRenderPass pass;
    Platform::Scene* scene = nullptr;
    Platform::PixelImage picture;
};

TEST_F(UiDemoTest, EveryMainElementIsOnScreenAndDrawn) {
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);
    const char* elements[] = {
        App::UiDemo::kTitle,      App::UiDemo::kLatinText,   App::UiDemo::kCyrillicText,
        App::UiDemo::kPlayButton, App::UiDemo::kPopupButton, App::UiDemo::kLockedButton,
        App::UiDemo::kToggle,     App::UiDemo::kSlider,      App::UiDemo::kProgressBar,
        App::UiDemo::kRadialFill, App::UiDemo::kEmojiRow,    App::UiDemo::kList,
        App::UiDemo::kInputField, App::UiDemo::kBadge,       App::UiDemo::kFadingLabel};
    for (const char* name : elements) {
        ScreenRect bounds = BoundsOf(name);
        EXPECT_GE(bounds.x, 0.0f) << name;
        EXPECT_GE(bounds.y, 0.0f) << name;
        EXPECT_LE(bounds.x + bounds.width, kWidth) << name;
        EXPECT_LE(bounds.y + bounds.height, kHeight) << name;
        int drawn = Testing::CountPixelsUnlike(picture, bounds, kBackground);
        EXPECT_GT(drawn, static_cast<int>(bounds.width * bounds.height * 0.03f)) << name;
    }
}

TEST_F(UiDemoTest, TitleIsLightTextOnTheDarkBackground) {
    ScreenRect title = BoundsOf(App::UiDemo::kTitle);
    int light = CountWhere(
        title, [](const Rgba& pixel) { return pixel.r > 220 && pixel.g > 220 && pixel.b > 220; });
    int dark =
        CountWhere(title, [](const Rgba& pixel) { return Testing::IsNear(pixel, kBackground, 4); });
    EXPECT_GT(light, 400);
    EXPECT_GT(dark, light) << "the title should be letters, not a filled box";
}

TEST_F(UiDemoTest, EmojiAreInColour) {
    ScreenRect row = BoundsOf(App::UiDemo::kEmojiRow);
    std::array<int, 12> buckets{};
    for (int y = static_cast<int>(row.y); y < static_cast<int>(row.y + row.height); ++y) {
        for (int x = static_cast<int>(row.x); x < static_cast<int>(row.x + row.width); ++x) {
            int bucket = HueBucket(Testing::PixelAt(picture, x, y));
            if (bucket >= 0) ++buckets[bucket];
        }
    }
    int hues = static_cast<int>(
        std::count_if(buckets.begin(), buckets.end(), [](int count) { return count >= 30; }));
    EXPECT_GE(hues, 3);
}

TEST_F(UiDemoTest, GapsBetweenElementsStayBackground) {
    // Between the row of buttons and the toggle row, across the whole width.
    ScreenRect buttons = BoundsOf(App::UiDemo::kPopupButton);
    ScreenRect toggle = BoundsOf(App::UiDemo::kToggle);
    ScreenRect gap{0.0f, buttons.y + buttons.height + 2.0f, static_cast<float>(kWidth),
                   toggle.y - (buttons.y + buttons.height) - 4.0f};
    ASSERT_GT(gap.height, 4.0f);
    EXPECT_EQ(Testing::CountPixelsUnlike(picture, gap, kBackground, 4), 0);
    // The side margins beside the list.
    ScreenRect list = BoundsOf(App::UiDemo::kList);
    ScreenRect margin{0.0f, list.y, list.x - 2.0f, list.height};
    EXPECT_EQ(Testing::CountPixelsUnlike(picture, margin, kBackground, 4), 0);
}

TEST_F(UiDemoTest, ListRowsAreClippedToTheViewport) {
    ScreenRect list = BoundsOf(App::UiDemo::kList);
    ScreenRect below{list.x, list.y + list.height + 2.0f, list.width,
                     BoundsOf(App::UiDemo::kInputField).y - (list.y + list.height) - 4.0f};
    ASSERT_GT(below.height, 4.0f);
    EXPECT_EQ(Testing::CountPixelsUnlike(picture, below, kBackground, 4), 0)
        << "rows past the viewport must not show";
}

TEST_F(UiDemoTest, TappingThePopupButtonDimsTheScreen) {
    auto* eventSystem = Platform::EventSystem::Current();
    ASSERT_NE(eventSystem, nullptr);
    ScreenRect button = BoundsOf(App::UiDemo::kPopupButton);
    Vector2 center{button.x + button.width * 0.5f, kHeight - (button.y + button.height * 0.5f)};
    int frame = 0;
    eventSystem->pointerSource = [&frame, center] {
        Platform::PointerFrame pointer;
        pointer.position = center;
        pointer.isHeld[0] = frame == 0;
        pointer.wentDown[0] = frame == 0;
        pointer.wentUp[0] = frame == 1;
        ++frame;
        return pointer;
    };
    Step(40);
    picture = render->Device().ReadPixels();
    if (const char* path = std::getenv("BROLT_UI_DEMO_SCREENSHOT")) {
        Platform::SavePng(picture, std::string(path) + ".popup.png");
    }
    ScreenRect panel = BoundsOf(App::UiDemo::kPopupPanel);
    EXPECT_GT(Testing::CountPixelsUnlike(picture, panel, kBackground),
              panel.width * panel.height * 0.5f);
    // What was background is now darker.
    Rgba corner = Testing::PixelAt(picture, 4, kHeight - 4);
    EXPECT_LT(corner.r + corner.g + corner.b, (54 + 17 + 74) / 2);
}

}  // namespace
