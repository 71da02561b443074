/*
 * Checks image work done on plain pixel arrays: smooth scaling, cropping into a square and drawing
 * shapes with soft rims. Each test makes small RGBA images, runs a function on them and reads
 * single pixels back, so the expected values can be worked out by hand. Colour is stored without
 * alpha multiplied in, and the expectations for soft edges depend on that.
 */
#include "platform/render/image_ops.h"

#include <gtest/gtest.h>

#include "support/render_pixels.h"

namespace Platform {
namespace {

using Testing::PixelAt;
using Testing::Rgba;

void SetPixel(PixelImage& image, int x, int y, Rgba color) {
    // Rows follow each other with four bytes a pixel: in a 4 x 2 image, (1, 1) starts at byte (1 *
    // 4 + 1) * 4 = 20. Nothing checks the range, so x and y must lie inside the image.
    uint8_t* pixel = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    pixel[0] = static_cast<uint8_t>(color.r);
    pixel[1] = static_cast<uint8_t>(color.g);
    pixel[2] = static_cast<uint8_t>(color.b);
    pixel[3] = static_cast<uint8_t>(color.a);
}

TEST(ImageOpsTest, ShrinkingAveragesAreasWithoutDarkFringes) {
    // Left column opaque red, right column transparent black: a soft edge, not a dark one.
    PixelImage source = MakeImage(4, 2);
    // A new image is transparent, so the two right columns need no writing.
    for (int y = 0; y < 2; ++y) {
        SetPixel(source, 0, y, {255, 0, 0, 255});
        SetPixel(source, 1, y, {255, 0, 0, 255});
    }
    PixelImage half = ScaleSmooth(source, 2, 1);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(PixelAt(half, 0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(half, 1, 0).a, 0);
    PixelImage single = ScaleSmooth(source, 1, 1);
    // Half of the area is covered, so alpha 255 becomes 128. Red stays at 255 because colours are
    // weighted by their alpha; a plain average would have darkened it to 128 as well.
    EXPECT_EQ(PixelAt(single, 0, 0), (Rgba{255, 0, 0, 128})) << "colour kept, coverage halved";
}

TEST(ImageOpsTest, ShrinkingByAnOddRatioKeepsTheAverageColour) {
    PixelImage source = MakeImage(9, 9);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x)
            SetPixel(source, x, y, (x + y) % 2 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255});
    }
    // 9 / 4 = 2.25, so target pixels cover parts of source pixels. 40 of the 81 are white, an
    // average of 126, and the tolerance allows for the uneven mix under each target pixel.
    PixelImage small = ScaleSmooth(source, 4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_NEAR(PixelAt(small, x, y).r, 128, 20) << x << "," << y;
    }
}

TEST(ImageOpsTest, GrowingInterpolatesBetweenPixels) {
    PixelImage source = MakeImage(2, 1);
    SetPixel(source, 0, 0, {0, 0, 0, 255});
    SetPixel(source, 1, 0, {255, 255, 255, 255});
    PixelImage wide = ScaleSmooth(source, 8, 1);
    EXPECT_EQ(PixelAt(wide, 0, 0).r, 0);
    EXPECT_EQ(PixelAt(wide, 7, 0).r, 255);
    // Copying the nearest pixel would leave pixel 3 at 0 and pixel 4 at 255; these checks ask for
    // a blend that rises across the middle.
    EXPECT_GT(PixelAt(wide, 4, 0).r, PixelAt(wide, 3, 0).r);
    EXPECT_GT(PixelAt(wide, 3, 0).r, 0);
}

TEST(ImageOpsTest, FitIntoSquareCropsScalesAndCentresTheVisiblePart) {
    PixelImage source = MakeImage(30, 20);
    for (int y = 5; y < 9; ++y) {
        for (int x = 10; x < 20; ++x) SetPixel(source, x, y, {0, 200, 0, 255});
    }
    PixelImage square = FitIntoSquare(source, 40);
    ASSERT_EQ(square.width, 40);
    ASSERT_EQ(square.height, 40);
    // 10 x 4 grows to 40 x 16, centred: rows 12 to 27.
    EXPECT_EQ(PixelAt(square, 0, 20), (Rgba{0, 200, 0, 255}));
    EXPECT_EQ(PixelAt(square, 39, 13), (Rgba{0, 200, 0, 255}));
    // Rows 10 and 29 lie in the empty margins of (40 - 16) / 2 = 12 rows above and below the
    // picture.
    EXPECT_EQ(PixelAt(square, 20, 10).a, 0);
    EXPECT_EQ(PixelAt(square, 20, 29).a, 0);
    // With nothing visible there is no part to crop or enlarge, and the result still has the size
    // asked for.
    PixelImage empty = FitIntoSquare(MakeImage(5, 5), 8);
    EXPECT_EQ(empty.width, 8);
    EXPECT_EQ(PixelAt(empty, 4, 4).a, 0);
}

TEST(ImageOpsTest, ShapesFillTheirOutlineWithSoftEdges) {
    struct Case {
        ShapeKind kind;
        int width;
        int height;
        // Matters for the rounded rectangles: 0.25 empties the corner pixel, and 0 leaves a plain
        // rectangle.
        float corner;
        bool isCornerPixelEmpty;
        bool isEdgeMiddleFull;  // the pixel in the middle of the left edge
    };
    const Case cases[] = {
        {ShapeKind::Circle, 40, 40, 0.0f, true, true},
        {ShapeKind::Capsule, 20, 60, 0.0f, true, true},
        {ShapeKind::RoundedRect, 60, 40, 0.25f, true, true},
        {ShapeKind::RoundedRect, 60, 40, 0.0f, false, true},
    };
    for (const Case& c : cases) {
        PixelImage shape = RasterizeShape(c.kind, c.width, c.height, c.corner);
        ASSERT_EQ(shape.width, c.width);
        ASSERT_EQ(shape.height, c.height);
        EXPECT_EQ(PixelAt(shape, c.width / 2, c.height / 2), (Rgba{255, 255, 255, 255}));
        EXPECT_EQ(PixelAt(shape, 0, 0).a == 0, c.isCornerPixelEmpty) << static_cast<int>(c.kind);
        // 128 is half coverage, so an edge pixel that the outline cuts slightly still passes.
        EXPECT_EQ(PixelAt(shape, 0, c.height / 2).a >= 128, c.isEdgeMiddleFull)
            << static_cast<int>(c.kind);
    }
    PixelImage circle = RasterizeShape(ShapeKind::Circle, 40, 40);
    int soft = 0;
    for (int x = 0; x < 40; ++x) {
        // Row 8 cuts the rim at a slant on the left and on the right, which should leave a partly
        // covered pixel on each side.
        int alpha = PixelAt(circle, x, 8).a;
        if (alpha > 0 && alpha < 255) ++soft;
    }
    EXPECT_GE(soft, 2) << "the rim is antialiased";
}

}  // namespace
}  // namespace Platform
