// Text drawn through the real fonts on an offscreen device, read back as pixels.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_context.h"
#include "platform/ui/ui_geometry.h"
#include "support/render_pixels.h"

namespace {

using Platform::Color;
using Platform::FontWeight;
using Platform::PixelImage;
using Platform::ScreenRect;
using Platform::Text;
using Testing::Rgba;

constexpr int kWidth = 600;
constexpr int kHeight = 200;
const Rgba kGrey{128, 128, 128, 255};

bool IsRed(const Rgba& p) { return p.r > 200 && p.g < 70 && p.b < 70; }
bool IsWhite(const Rgba& p) { return p.r > 230 && p.g > 230 && p.b > 230; }
bool IsShade(const Rgba& p) { return p.r < kGrey.r - 6 && p.r == p.g && p.g == p.b; }

class TextRenderTest : public testing::Test {
protected:
    void SetUp() override {
        render = Testing::CreateOffscreenRenderSystem(kWidth, kHeight);
        ASSERT_NE(render, nullptr);
    }
    void TearDown() override {
        render.reset();
        Platform::Screen::Reset();
    }

    // `label` drawn white in a rect of the whole device, one pixel per unit, on grey.
    PixelImage Drawn(Text& label) {
        Platform::UIGeometry geometry;
        geometry.corners[0] = {0, kHeight};
        geometry.corners[1] = {0, 0};
        geometry.corners[2] = {kWidth, 0};
        geometry.corners[3] = {kWidth, kHeight};
        geometry.localRect = {0, 0, kWidth, kHeight};
        Platform::RenderDevice& device = render->Device();
        device.BeginFrame(Color::FromBytes(128, 128, 128));
        Platform::UIDrawContext context{device, render.get()};
        label.Draw(context, geometry);
        device.EndFrame();
        return device.ReadPixels();
    }

    static int Count(const PixelImage& image, const ScreenRect& area,
                     bool (*isWanted)(const Rgba&)) {
        return Testing::CountPixelsWhere(image, area, isWanted);
    }

    std::unique_ptr<Platform::RenderSystem> render;
};

TEST_F(TextRenderTest, AColourTagPaintsItsRunAndTakesNoRoom) {
    Text plain;
    Text marked;
    plain.text = "WWWW MMMM";
    marked.text = "WWWW <color=#FF0000>MMMM</color>";
    for (Text* label : {&plain, &marked}) {
        label->fontSize = 60.0f;
        label->fontWeight = FontWeight::Bold;
    }

    PixelImage plainPixels = Drawn(plain);
    PixelImage markedPixels = Drawn(marked);
    const ScreenRect all{0, 0, kWidth, kHeight};
    // Where the plain text ends: the red run must end there too, tags taking no width.
    int plainRight = 0;
    int redLeft = kWidth;
    int redRight = 0;
    int whiteRight = 0;
    for (int x = 0; x < kWidth; ++x) {
        ScreenRect column{static_cast<float>(x), 0, 1, kHeight};
        if (Count(plainPixels, column, IsWhite) > 0) plainRight = x;
        if (Count(markedPixels, column, IsWhite) > 0) whiteRight = x;
        if (Count(markedPixels, column, IsRed) > 0) {
            redLeft = std::min(redLeft, x);
            redRight = x;
        }
    }
    EXPECT_GT(Count(markedPixels, all, IsRed), 300);
    EXPECT_EQ(Count(plainPixels, all, IsRed), 0);
    EXPECT_LT(whiteRight, redLeft) << "the first word stays white, the second is red";
    EXPECT_NEAR(redRight, plainRight, 2);
    EXPECT_NEAR(Count(markedPixels, all, IsWhite) + Count(markedPixels, all, IsRed),
                Count(plainPixels, all, IsWhite), Count(plainPixels, all, IsWhite) / 10)
        << "the same glyphs, only coloured";
}

TEST_F(TextRenderTest, BrokenTagsShowAsWritten) {
    Text label;
    label.text = "<color=#FF0000>a<color=#00FF00>b</color>";
    label.fontSize = 30.0f;
    PixelImage pixels = Drawn(label);
    const ScreenRect all{0, 0, kWidth, kHeight};
    EXPECT_EQ(Count(pixels, all, IsRed), 0);
    // The tags' letters are drawn: far wider than the two letters alone.
    int right = 0;
    for (int x = 0; x < kWidth; ++x) {
        if (Count(pixels, {static_cast<float>(x), 0, 1, kHeight}, IsWhite) > 0) right = x;
    }
    EXPECT_GT(right, 300);
}

TEST_F(TextRenderTest, TheShadowIsASoftDarkCopyBelowRightOfEveryWeight) {
    for (FontWeight weight : {FontWeight::Thin, FontWeight::Regular, FontWeight::Medium,
                              FontWeight::Bold, FontWeight::Black}) {
        Text label;
        label.text = "Shadow";
        label.fontSize = 64.0f;
        label.fontWeight = weight;
        PixelImage bare = Drawn(label);
        label.shadow = true;
        label.shadowOffset = {6.0f, -6.0f};
        label.shadowColor = {0.0f, 0.0f, 0.0f, 0.8f};
        PixelImage shadowed = Drawn(label);
        label.shadowSoftness = 0.0f;
        PixelImage hard = Drawn(label);

        const ScreenRect all{0, 0, kWidth, kHeight};
        std::string name = "weight " + std::to_string(static_cast<int>(weight));
        EXPECT_EQ(Count(bare, all, IsShade), 0) << name;
        int soft = Count(shadowed, all, IsShade);
        EXPECT_GT(soft, Count(hard, all, IsShade)) << name << ": the blur spreads the shade";
        EXPECT_GT(soft, 200) << name << ": visible";
        // The shade lies under the text: more of it below-right of the glyphs than above-left.
        int textLeft = kWidth;
        int textTop = kHeight;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (IsWhite(Testing::PixelAt(bare, x, y))) {
                    textLeft = std::min(textLeft, x);
                    textTop = std::min(textTop, y);
                }
            }
        }
        ScreenRect aboveLeft{0, 0, static_cast<float>(textLeft), static_cast<float>(textTop)};
        EXPECT_EQ(Count(hard, aboveLeft, IsShade), 0) << name;
        int white = Count(bare, all, IsWhite);
        EXPECT_NEAR(Count(shadowed, all, IsWhite), white, white / 20 + 2)
            << name << ": the text stays on top";
    }
}

}  // namespace
