/*
 * Checks how an image turns its type, fill settings, sprite and colour into draw calls. The first
 * test needs only a bare object and looks at the fill settings themselves. The others share one
 * centred image, change its public settings, step a frame and read what was drawn. Filled images
 * keep their full rectangle and are cut by a clip, so the tests compare the two separately.
 */
#include "platform/ui/image.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/ui_fixture.h"

namespace {

using Platform::FillMethod;
using Platform::Image;
using Platform::ImageType;
using Platform::ScreenRect;

TEST(ImageFillTest, FillAmountIsClampedAndAMethodChangeResetsTheOrigin) {
    Platform::GameObject object("Image");
    Image& image = object.AddComponent<Image>();
    image.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
    image.SetFillAmount(0.3f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.3f);

    image.fillOrigin = static_cast<int>(Platform::OriginHorizontal::Right);
    // Horizontal is already the method of a new image, so this is no change and must leave the
    // origin alone.
    image.SetFillMethod(FillMethod::Horizontal);
    EXPECT_EQ(image.fillOrigin, 1) << "same method: origin kept";
    image.SetFillMethod(FillMethod::Vertical);
    EXPECT_EQ(image.fillOrigin, 0);
}

// A 200 x 100 image in the middle of the screen: x 440..640, y 910..1010 from the top.
class ImageDrawTest : public Testing::UITest {
protected:
    void SetUp() override {
        // The base set-up must run first, because the scene is loaded through it.
        UITest::SetUp();
        LoadTestScene([this](Platform::Scene& scene) {
            image = &AddImageRect(AddOverlayCanvas(scene, "Canvas").gameObject(), "Image", {},
                                  {200.0f, 100.0f});
        });
    }

    Image* image = nullptr;
};

TEST_F(ImageDrawTest, HorizontalAndVerticalFillsClipToTheFilledPart) {
    image->type = ImageType::Filled;
    image->SetFillAmount(0.25f);
    Step();
    auto drawn = Device().CallsLabelled("rect");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].rect, (ScreenRect{440.0f, 910.0f, 200.0f, 100.0f}));
    // A quarter of 200 is 50, measured from the left edge, which is origin 0.
    EXPECT_EQ(drawn[0].clip, (ScreenRect{440.0f, 910.0f, 50.0f, 100.0f}));

    image->fillOrigin = static_cast<int>(Platform::OriginHorizontal::Right);
    Step();
    // From the right the strip starts at 640 - 50 = 590.
    EXPECT_EQ(Device().CallsLabelled("rect")[0].clip, (ScreenRect{590.0f, 910.0f, 50.0f, 100.0f}));

    // The change of method also puts the origin back from Right to 0, which means the bottom for a
    // vertical fill.
    image->SetFillMethod(FillMethod::Vertical);
    Step();
    // From the bottom: the lowest quarter, which is the last 25 rows on a y-down screen.
    EXPECT_EQ(Device().CallsLabelled("rect")[0].clip, (ScreenRect{440.0f, 985.0f, 200.0f, 25.0f}));
}

TEST_F(ImageDrawTest, EmptyFillDrawsNothingAndSimpleImagesIgnoreTheFill) {
    image->SetFillAmount(0.0f);
    Step();
    ASSERT_EQ(Device().CallsLabelled("rect").size(), 1u) << "Simple ignores the fill";
    // A simple image carries no clip at all, rather than one as large as the image.
    EXPECT_FALSE(Device().CallsLabelled("rect")[0].clip.has_value());
    image->type = ImageType::Filled;
    Step();
    EXPECT_TRUE(Device().CallsLabelled("rect").empty());
}

TEST_F(ImageDrawTest, RadialFillCoversTheSweptPartOnly) {
    // Made square so that a quarter turn covers exactly one 50 x 50 corner.
    image->rectTransform().SetSizeDelta({100.0f, 100.0f});
    image->type = ImageType::Filled;
    image->SetFillMethod(FillMethod::Radial360);
    image->fillOrigin = static_cast<int>(Platform::Origin360::Top);
    image->SetFillAmount(0.25f);
    Step();
    // A quarter clockwise from the top is the upper-right quarter: x 540..590, y 910..960.
    auto drawn = Device().CallsLabelled("rect");
    ASSERT_FALSE(drawn.empty());
    // The swept part may be drawn in several clipped pieces, so their areas are added up instead
    // of counting calls. Gaps or overlaps would move the sum away from 2500; a tenth either way is
    // allowed, and 3 pixels at the two inner edges.
    float covered = 0.0f;
    for (const auto& call : drawn) {
        ASSERT_TRUE(call.clip.has_value());
        EXPECT_GE(call.clip->x, 537.0f);
        EXPECT_LE(call.clip->y + call.clip->height, 963.0f);
        covered += call.clip->width * call.clip->height;
    }
    EXPECT_NEAR(covered, 50.0f * 50.0f, 50.0f * 50.0f * 0.1f);
}

TEST_F(ImageDrawTest, ShapesAndEmojiDrawAsTheirSprite) {
    image->sprite = Platform::Sprite::Circle();
    image->rectTransform().SetSizeDelta({80.0f, 80.0f});
    image->color = {0.0f, 1.0f, 0.0f, 0.5f};
    Step();
    auto circles = Device().CallsLabelled("circle");
    ASSERT_EQ(circles.size(), 1u);
    // The radius is half of the 80-unit side.
    EXPECT_FLOAT_EQ(circles[0].radius, 40.0f);
    EXPECT_EQ(circles[0].color, (Platform::Color{0.0f, 1.0f, 0.0f, 0.5f}));

    image->sprite = Platform::Sprite::Emoji(U'\U0001F600');
    image->rectTransform().SetSizeDelta({100.0f, 60.0f});
    Step();
    auto pictures = Device().CallsLabelled("image");
    ASSERT_EQ(pictures.size(), 1u);
    // The side is the smaller of 100 and 60, so the square starts at 540 - 30 = 510 and 960 - 30 =
    // 930.
    EXPECT_EQ(pictures[0].rect, (ScreenRect{510.0f, 930.0f, 60.0f, 60.0f})) << "square, centred";
}

}  // namespace
