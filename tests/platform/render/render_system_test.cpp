#include "platform/render/render_system.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/headless/headless_render_device.h"
#include "platform/render/screen.h"
#include "platform/render/sdl/sdl_render_device.h"
#include "platform/render/sdl/sdl_render_setup.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"
#include "support/render_pixels.h"

namespace Platform {
namespace {

using Testing::CountPixelsUnlike;
using Testing::PixelAt;
using Testing::Rgba;

constexpr Color kBackground = Color::FromBytes(54, 17, 74);
constexpr Rgba kBackgroundPixel{54, 17, 74, 255};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// A pass that fills the whole screen with one colour.
class FillPass : public RenderPass {
public:
    explicit FillPass(Color fillColor) : color(fillColor) {}
    void Draw(RenderDevice& device) override {
        device.FillRect(
            {0, 0, static_cast<float>(device.Width()), static_cast<float>(device.Height())}, color);
        ++draws;
    }
    Color color;
    int draws = 0;
};

class RenderSystemTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Reset();
        auto offscreen = SdlRenderDevice::CreateOffscreen(540, 960);
        ASSERT_NE(offscreen, nullptr);
        device = offscreen.get();
        system = CreateSdlRenderSystem(std::move(offscreen));
        TheEngine().AddSystem(*system);
        LoadTestScene([this](Scene& scene) {
            GameObject& object = scene.CreateGameObject("Main Camera");
            object.transform().SetPosition({0, 0, -90});
            camera = &object.AddComponent<Camera>();
            camera->backgroundColor = kBackground;
        });
    }
    void TearDown() override {
        system.reset();
        EngineTest::TearDown();
        Screen::Reset();
    }

    SpriteRenderer& AddSprite(const std::string& name, Sprite sprite, Vector3 position,
                              Vector2 size, Color color = Color::White()) {
        GameObject& object = TheEngine().Scenes().ActiveScene()->CreateGameObject(name);
        object.transform().SetPosition(position);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = std::move(sprite);
        renderer.size = size;
        renderer.color = color;
        return renderer;
    }

    PixelImage Frame() {
        Step();
        return device->ReadPixels();
    }

    // Device pixels (origin top left) covered by a sprite of `size` units at `position`.
    ScreenRect ProjectedRect(Vector3 position, Vector2 size) const {
        Vector3 screen = camera->WorldToScreenPoint(position);
        float pixelsPerUnit = 960.0f / camera->ViewHeightAtDepth(screen.z);
        float width = size.x * pixelsPerUnit;
        float height = size.y * pixelsPerUnit;
        return {screen.x - width / 2, 960.0f - screen.y - height / 2, width, height};
    }

    static ScreenRect Shrunk(const ScreenRect& rect, float fraction) {
        float dx = rect.width * fraction / 2;
        float dy = rect.height * fraction / 2;
        return {rect.x + dx, rect.y + dy, rect.width - 2 * dx, rect.height - 2 * dy};
    }

    static int PixelsOutside(const PixelImage& frame, const ScreenRect& rect, float margin) {
        ScreenRect grown{rect.x - margin, rect.y - margin, rect.width + 2 * margin,
                         rect.height + 2 * margin};
        return CountPixelsUnlike(frame, {0, 0, 540, 960}, kBackgroundPixel) -
               CountPixelsUnlike(frame, grown, kBackgroundPixel);
    }

    SdlRenderDevice* device = nullptr;
    std::unique_ptr<RenderSystem> system;
    Camera* camera = nullptr;
};

TEST_F(RenderSystemTest, SpriteFillsItsProjectedRectAndNothingElse) {
    Vector3 position{10, 20, 0};
    AddSprite("Ball", Sprite::RoundedRect(0.0f), position, {10, 10}, kRed);
    PixelImage frame = Frame();
    ScreenRect rect = ProjectedRect(position, {10, 10});
    EXPECT_NEAR(rect.width, 92.4f, 0.1f) << "10 units of a 104-unit-high view on 960 px";
    EXPECT_EQ(CountPixelsUnlike(frame, Shrunk(rect, 0.1f), {255, 0, 0, 255}, 4), 0)
        << "inside the rect the square is solid red";
    EXPECT_EQ(PixelsOutside(frame, rect, 2.0f), 0) << "nothing drawn away from the sprite";
    EXPECT_EQ(PixelAt(frame, 10, 10), kBackgroundPixel) << "cleared to the camera's colour";
}

TEST_F(RenderSystemTest, EmojiSpriteDrawsColourInsideItsRect) {
    Vector3 position{-15, -30, 0};
    AddSprite("Shooter", Sprite::Emoji(0x1F446), position, {12, 12});
    PixelImage frame = Frame();
    ScreenRect rect = ProjectedRect(position, {12, 12});
    EXPECT_GT(CountPixelsUnlike(frame, rect, kBackgroundPixel), rect.width * rect.height / 4);
    EXPECT_EQ(PixelsOutside(frame, rect, 2.0f), 0);
    EXPECT_EQ(system->Emoji().CachedCount(), 1u);
}

TEST_F(RenderSystemTest, NearerSpritesLookLargerByTheirDepth) {
    AddSprite("Far", Sprite::Circle(), {-10, 0, 0}, {4, 4}, kRed);
    AddSprite("Near", Sprite::Circle(), {10, 0, -45}, {4, 4}, kBlue);
    PixelImage frame = Frame();
    auto widthOfRow = [&](int row, Rgba color) {
        int count = 0;
        for (int x = 0; x < 540; ++x) {
            if (Testing::IsNear(PixelAt(frame, x, row), color, 40)) ++count;
        }
        return count;
    };
    int far = widthOfRow(480, {255, 0, 0, 255});
    int near = widthOfRow(480, {0, 0, 255, 255});
    EXPECT_NEAR(far, 37, 2);
    EXPECT_NEAR(near, 74, 3) << "half the depth, twice the size";
}

struct OrderCase {
    const char* label;
    int redOrder;
    float redZ;
    int blueOrder;
    float blueZ;
    bool isRedCreatedFirst;
    Rgba expectedOnTop;
};

void PrintTo(const OrderCase& c, std::ostream* stream) {
    *stream << c.label;
}

class RenderSystemOrderTest : public RenderSystemTest,
                              public testing::WithParamInterface<OrderCase> {};

TEST_P(RenderSystemOrderTest, DrawsBySortingOrderThenFarToNearThenCreation) {
    const OrderCase& c = GetParam();
    auto addRed = [&] {
        AddSprite("Red", Sprite::RoundedRect(0.0f), {0, 0, c.redZ}, {10, 10}, kRed).sortingOrder =
            c.redOrder;
    };
    auto addBlue = [&] {
        AddSprite("Blue", Sprite::RoundedRect(0.0f), {0, 0, c.blueZ}, {10, 10}, kBlue)
            .sortingOrder = c.blueOrder;
    };
    if (c.isRedCreatedFirst) {
        addRed();
        addBlue();
    } else {
        addBlue();
        addRed();
    }
    PixelImage frame = Frame();
    EXPECT_TRUE(Testing::IsNear(PixelAt(frame, 270, 480), c.expectedOnTop, 4))
        << c.label << ": " << PixelAt(frame, 270, 480);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderSystemOrderTest,
    testing::Values(
        OrderCase{"higher order on top though created first", 1, 0, 0, 0, true, {255, 0, 0, 255}},
        OrderCase{"higher order on top though farther", 1, 5, 0, -5, false, {255, 0, 0, 255}},
        OrderCase{"same order: nearer on top", 0, -5, 0, 0, true, {255, 0, 0, 255}},
        OrderCase{"same order: nearer on top, either way", 0, 0, 0, -5, true, {0, 0, 255, 255}},
        OrderCase{"same order and depth: later on top", 0, 0, 0, 0, true, {0, 0, 255, 255}},
        OrderCase{"same order and depth: later on top, either way",
                  0,
                  0,
                  0,
                  0,
                  false,
                  {255, 0, 0, 255}}),
                         Testing::CaseNameFrom([](const OrderCase& c) { return c.label; }));

TEST_F(RenderSystemTest, HiddenDisabledInactiveAndBehindTheCameraDrawNothing) {
    AddSprite("Hidden", Sprite::Circle(), {-20, 20, 0}, {8, 8}, kRed).isVisible = false;
    AddSprite("Disabled", Sprite::Circle(), {20, 20, 0}, {8, 8}, kRed).SetEnabled(false);
    AddSprite("Off", Sprite::Circle(), {-20, -20, 0}, {8, 8}, kRed).gameObject().SetActive(false);
    AddSprite("Behind", Sprite::Circle(), {0, 0, -100}, {8, 8}, kRed);
    AddSprite("Empty", Sprite{}, {20, -20, 0}, {8, 8}, kRed);
    PixelImage frame = Frame();
    EXPECT_EQ(CountPixelsUnlike(frame, {0, 0, 540, 960}, kBackgroundPixel), 0);
}

TEST_F(RenderSystemTest, ChildSpritesFollowTheParentsScaleAndTurn) {
    GameObject& parent = TheEngine().Scenes().ActiveScene()->CreateGameObject("Ball");
    parent.transform().SetLocalScale({2, 2, 2});
    parent.transform().SetEulerAngles({0, 0, 90});
    GameObject& child = parent.CreateChild("Projectile");
    auto& renderer = child.AddComponent<SpriteRenderer>();
    renderer.sprite = Sprite::Capsule();
    renderer.size = {2, 10};
    renderer.color = kRed;
    PixelImage frame = Frame();
    // 2 x 10 units scaled by 2, turned a quarter: 20 units across, 4 high, about 185 x 37 px.
    Rgba red{255, 0, 0, 255};
    EXPECT_TRUE(Testing::IsNear(PixelAt(frame, 270 + 75, 480), red, 8));
    EXPECT_TRUE(Testing::IsNear(PixelAt(frame, 270 - 75, 480), red, 8));
    EXPECT_EQ(PixelAt(frame, 270, 480 - 25), kBackgroundPixel);
    EXPECT_EQ(PixelAt(frame, 270, 480 + 25), kBackgroundPixel);
    EXPECT_EQ(PixelAt(frame, 270 + 100, 480), kBackgroundPixel);
}

TEST_F(RenderSystemTest, WorldTextDrawsAroundItsAnchor) {
    GameObject& tag = TheEngine().Scenes().ActiveScene()->CreateGameObject("Tag");
    tag.transform().SetPosition({0, 0, 0});
    auto& centred = tag.AddComponent<WorldText>();
    centred.text = "128";
    centred.lineHeight = 8.0f;
    centred.hasOutline = true;
    GameObject& label = TheEngine().Scenes().ActiveScene()->CreateGameObject("Label");
    label.transform().SetPosition({0, 30, 0});
    auto& left = label.AddComponent<WorldText>();
    left.text = "coins";
    left.lineHeight = 5.0f;
    left.alignment = TextAlign::Left;
    PixelImage frame = Frame();

    float linePixels = 8.0f * 960.0f / camera->ViewHeightAtDepth(90.0f);  // ~74 px
    ScreenRect tagBox{270 - 2 * linePixels, 480 - linePixels / 2, 4 * linePixels, linePixels};
    int tagPixels = CountPixelsUnlike(frame, tagBox, kBackgroundPixel);
    EXPECT_GT(tagPixels, 600);
    ScreenRect labelRow{0, 480 - 30 * 9.24f - 30, 540, 60};
    ScreenRect leftOfAnchor{0, labelRow.y, 268, labelRow.height};
    EXPECT_GT(CountPixelsUnlike(frame, labelRow, kBackgroundPixel), 300);
    EXPECT_EQ(CountPixelsUnlike(frame, leftOfAnchor, kBackgroundPixel), 0)
        << "left-aligned text starts at its position";
    // White glyphs: some pixels of the tag are white, and the outline gives dark ones.
    int white = 0;
    int dark = 0;
    for (int y = static_cast<int>(tagBox.y); y < tagBox.y + tagBox.height; ++y) {
        for (int x = static_cast<int>(tagBox.x); x < tagBox.x + tagBox.width; ++x) {
            Rgba p = PixelAt(frame, x, y);
            if (p.r > 245 && p.g > 245 && p.b > 245) ++white;
            if (p.r < 35 && p.g < 20 && p.b < 45) ++dark;
        }
    }
    EXPECT_GT(white, 200);
    EXPECT_GT(dark, 100);
}

TEST_F(RenderSystemTest, PassesDrawInOrderAboveTheWorld) {
    AddSprite("Ball", Sprite::Circle(), {0, 0, 0}, {20, 20}, kRed);
    FillPass ui(Color{0, 1, 0, 1});
    FillPass dim(Color{0, 0, 0, 0.5f});
    system->AddPass(dim, 150);
    system->AddPass(ui, RenderSystem::kUiPassOrder);
    PixelImage frame = Frame();
    EXPECT_TRUE(Testing::IsNear(PixelAt(frame, 270, 480), {0, 128, 0, 255}, 2))
        << "green over the world, then dimmed: " << PixelAt(frame, 270, 480);
    system->RemovePass(dim);
    system->AddPass(ui, -10);  // moved below the world
    frame = Frame();
    EXPECT_TRUE(Testing::IsNear(PixelAt(frame, 270, 480), {255, 0, 0, 255}, 4));
    EXPECT_EQ(PixelAt(frame, 5, 5), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(dim.draws, 1);
    EXPECT_EQ(ui.draws, 2);
    system->RemovePass(ui);
}

TEST_F(RenderSystemTest, WithoutAMainCameraTheFrameIsBlackAndTheWorldIsNotDrawn) {
    AddSprite("Ball", Sprite::Circle(), {0, 0, 0}, {20, 20}, kRed);
    camera->SetEnabled(false);
    PixelImage frame = Frame();
    EXPECT_EQ(CountPixelsUnlike(frame, {0, 0, 540, 960}, {0, 0, 0, 255}, 0), 0);
}

TEST_F(RenderSystemTest, ASpriteThatGrowsUsesOnlyAFewCachedEmojiSizes) {
    SpriteRenderer& ball = AddSprite("Ball", Sprite::Emoji(0x1F608), {0, 0, 0}, {7, 7});
    for (int frame = 0; frame <= 60; ++frame) {
        float scale = 1.0f + frame / 30.0f;  // 7 to 21 units: about 65 to 195 px
        ball.transform().SetLocalScale({scale, scale, scale});
        Step();
    }
    EXPECT_LE(system->Emoji().CachedCount(), 3u);
    EXPECT_LE(system->Emoji().MemoryBytes(), 3u * 128u * 128u * 4u);
}

TEST_F(RenderSystemTest, ScreenFollowsTheDeviceSize) {
    Screen::SetSize(100, 100);
    Step();
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    EXPECT_EQ(RenderSystem::Current(), system.get());
    EXPECT_EQ(system->FrameCount(), 2) << "the scene's load frame and this one";
}

TEST_F(RenderSystemTest, DestroyingTheSystemTakesItOutOfTheEngine) {
    system.reset();
    EXPECT_EQ(RenderSystem::Current(), nullptr);
    Step(3);  // would use the freed system if it were still added
}

TEST(RenderSystemHeadlessTest, HeadlessFramesRunWithoutRasterising) {
    Engine::Boot();
    auto headless = std::make_unique<HeadlessRenderDevice>(360, 640);
    HeadlessRenderDevice* device = headless.get();
    std::unique_ptr<RenderSystem> system = CreateSdlRenderSystem(std::move(headless));
    Engine::Current().AddSystem(*system);
    Engine::Current().Scenes().RegisterScene("Headless", [](Scene& scene) {
        GameObject& cameraObject = scene.CreateGameObject("Camera");
        cameraObject.transform().SetPosition({0, 0, -90});
        cameraObject.AddComponent<Camera>();
        GameObject& ball = scene.CreateGameObject("Ball");
        auto& sprite = ball.AddComponent<SpriteRenderer>();
        sprite.sprite = Sprite::Emoji(0x1F608);
        sprite.size = {10, 10};
    });
    Engine::Current().Scenes().LoadScene("Headless");
    for (int i = 0; i < 5; ++i) Engine::Current().RunFrame(0.01f);
    EXPECT_EQ(device->FinishedFrames(), 5);
    EXPECT_EQ(system->Emoji().CachedCount(), 0u) << "nothing is seen, nothing is rasterised";
    EXPECT_EQ(Screen::Width(), 360);
    system.reset();
    Engine::Shutdown();
    Screen::Reset();
}

}  // namespace
}  // namespace Platform
