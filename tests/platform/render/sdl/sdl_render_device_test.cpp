#include "platform/render/sdl/sdl_render_device.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/render/image_ops.h"
#include "support/log_capture.h"
#include "support/render_pixels.h"
#include "support/temp_dir.h"

namespace Platform {
namespace {

using Testing::CountPixelsUnlike;
using Testing::IsNear;
using Testing::PixelAt;
using Testing::Rgba;

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// A picture of one colour, straight alpha.
PixelImage SolidImage(int width, int height, Rgba color) {
    PixelImage image = MakeImage(width, height);
    for (int i = 0; i < width * height; ++i) {
        image.rgba[i * 4 + 0] = static_cast<uint8_t>(color.r);
        image.rgba[i * 4 + 1] = static_cast<uint8_t>(color.g);
        image.rgba[i * 4 + 2] = static_cast<uint8_t>(color.b);
        image.rgba[i * 4 + 3] = static_cast<uint8_t>(color.a);
    }
    return image;
}

class SdlRenderDeviceTest : public testing::Test {
protected:
    void SetUp() override {
        device = SdlRenderDevice::CreateOffscreen(200, 100);
        ASSERT_NE(device, nullptr);
    }

    // Draws one frame on black with `draw` and reads it back.
    template <class Draw>
    PixelImage Frame(Draw&& draw) {
        device->BeginFrame(Color::Black());
        draw(*device);
        device->EndFrame();
        return device->ReadPixels();
    }

    std::unique_ptr<SdlRenderDevice> device;
};

TEST_F(SdlRenderDeviceTest, FilledRectCoversExactlyItsPixels) {
    PixelImage frame = Frame([](RenderDevice& d) {
        d.FillRect({20, 10, 30, 40}, Color{1, 0, 0, 1});
    });
    ASSERT_EQ(frame.width, 200);
    ASSERT_EQ(frame.height, 100);
    EXPECT_EQ(PixelAt(frame, 20, 10), kRed);
    EXPECT_EQ(PixelAt(frame, 49, 49), kRed);
    EXPECT_EQ(PixelAt(frame, 50, 25), kBlack);
    EXPECT_EQ(PixelAt(frame, 19, 25), kBlack);
    EXPECT_EQ(PixelAt(frame, 30, 50), kBlack);
    EXPECT_EQ(CountPixelsUnlike(frame, {0, 0, 200, 100}, kBlack, 0), 30 * 40);
}

TEST_F(SdlRenderDeviceTest, ClearUsesTheFrameColour) {
    device->BeginFrame(Color::FromBytes(54, 17, 74));
    device->EndFrame();
    PixelImage frame = device->ReadPixels();
    EXPECT_EQ(PixelAt(frame, 0, 0), (Rgba{54, 17, 74, 255}));
    EXPECT_EQ(PixelAt(frame, 199, 99), (Rgba{54, 17, 74, 255}));
}

TEST_F(SdlRenderDeviceTest, NestedClipsDrawOnlyInTheirIntersection) {
    PixelImage frame = Frame([](RenderDevice& d) {
        d.PushClip({0, 0, 100, 100});
        d.PushClip({50, 20, 100, 30});  // reaches past the outer clip
        d.FillRect({0, 0, 200, 100}, Color{1, 0, 0, 1});
        d.PopClip();
        // Back to the outer clip only.
        d.FillRect({0, 80, 200, 20}, Color{0, 0, 1, 1});
        d.PopClip();
    });
    EXPECT_EQ(CountPixelsUnlike(frame, {50, 20, 50, 30}, kRed, 0), 0);
    EXPECT_EQ(PixelAt(frame, 100, 30), kBlack) << "outside the outer clip";
    EXPECT_EQ(PixelAt(frame, 49, 30), kBlack);
    EXPECT_EQ(PixelAt(frame, 60, 19), kBlack);
    EXPECT_EQ(CountPixelsUnlike(frame, {0, 80, 100, 20}, kBlue, 0), 0);
    EXPECT_EQ(CountPixelsUnlike(frame, {100, 80, 100, 20}, kBlack, 0), 0);
}

TEST_F(SdlRenderDeviceTest, DisjointClipsDrawNothingAndPoppingRestoresDrawing) {
    PixelImage frame = Frame([](RenderDevice& d) {
        d.PushClip({0, 0, 50, 50});
        d.PushClip({100, 60, 50, 30});
        d.FillRect({0, 0, 200, 100}, Color{1, 0, 0, 1});
        d.FillCircle({120, 70}, 20, Color{1, 0, 0, 1});
        d.PopClip();
        d.PopClip();
        d.FillRect({190, 90, 10, 10}, Color{0, 0, 1, 1});
    });
    EXPECT_EQ(CountPixelsUnlike(frame, {0, 0, 190, 90}, kBlack, 0), 0);
    EXPECT_EQ(PixelAt(frame, 195, 95), kBlue);
}

TEST_F(SdlRenderDeviceTest, TranslucentDrawsBlendWithStraightAlpha) {
    std::shared_ptr<Texture> halfRed = device->CreateTexture(SolidImage(10, 10, {255, 0, 0, 128}));
    PixelImage frame = Frame([&](RenderDevice& d) {
        d.FillRect({0, 0, 50, 50}, Color{0, 0, 1, 1});
        d.FillRect({0, 0, 20, 20}, Color{1, 1, 1, 0.5f});
        d.DrawTexture(*halfRed, {30, 0, 20, 20}, Color::White());
        // Texture alpha times tint alpha: a quarter.
        d.DrawTexture(*halfRed, {100, 0, 20, 20}, Color{1, 1, 1, 0.5f});
    });
    EXPECT_TRUE(IsNear(PixelAt(frame, 10, 10), {128, 128, 255, 255}, 2)) << PixelAt(frame, 10, 10);
    EXPECT_TRUE(IsNear(PixelAt(frame, 40, 10), {128, 0, 127, 255}, 2)) << PixelAt(frame, 40, 10);
    EXPECT_TRUE(IsNear(PixelAt(frame, 110, 10), {64, 0, 0, 255}, 2)) << PixelAt(frame, 110, 10);
}

TEST_F(SdlRenderDeviceTest, TextureTintMultipliesItsColour) {
    std::shared_ptr<Texture> white = device->CreateTexture(SolidImage(4, 4, {255, 255, 255, 255}));
    PixelImage frame = Frame([&](RenderDevice& d) {
        d.DrawTexture(*white, {10, 10, 40, 40}, Color{0, 1, 0, 1});
        d.DrawTexture(*white, {60, 10, 40, 40}, Color{1, 0.5f, 0, 1});
    });
    EXPECT_EQ(PixelAt(frame, 30, 30), (Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(IsNear(PixelAt(frame, 80, 30), {255, 128, 0, 255}, 1)) << PixelAt(frame, 80, 30);
}

TEST_F(SdlRenderDeviceTest, SourceRectPicksPartOfTheTexture) {
    PixelImage halves = MakeImage(20, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            uint8_t* pixel = &halves.rgba[(y * 20 + x) * 4];
            pixel[x < 10 ? 0 : 2] = 255;
            pixel[3] = 255;
        }
    }
    std::shared_ptr<Texture> texture = device->CreateTexture(halves);
    EXPECT_EQ(texture->Width(), 20);
    EXPECT_EQ(texture->Height(), 10);
    PixelImage frame = Frame([&](RenderDevice& d) {
        d.DrawTexture(*texture, {0, 0, 40, 40}, Color::White(), 0.0f, ScreenRect{10, 0, 10, 10});
        d.DrawTexture(*texture, {100, 0, 40, 20}, Color::White());
    });
    EXPECT_EQ(CountPixelsUnlike(frame, {0, 0, 40, 40}, kBlue, 0), 0);
    EXPECT_EQ(PixelAt(frame, 105, 10), kRed) << "the whole texture: red on the left";
    EXPECT_EQ(PixelAt(frame, 135, 10), kBlue);
}

TEST_F(SdlRenderDeviceTest, RotationTurnsTheTextureClockwiseAboutItsCentre) {
    std::shared_ptr<Texture> bar = device->CreateTexture(SolidImage(8, 2, {255, 0, 0, 255}));
    // A wide bar centred at (100, 50), 60 x 10.
    ScreenRect destination{70, 45, 60, 10};
    PixelImage flat =
        Frame([&](RenderDevice& d) { d.DrawTexture(*bar, destination, Color::White()); });
    PixelImage upright =
        Frame([&](RenderDevice& d) { d.DrawTexture(*bar, destination, Color::White(), 90.0f); });
    PixelImage slanted =
        Frame([&](RenderDevice& d) { d.DrawTexture(*bar, destination, Color::White(), 45.0f); });
    EXPECT_EQ(PixelAt(flat, 75, 50), kRed);
    EXPECT_EQ(PixelAt(flat, 100, 25), kBlack);
    EXPECT_EQ(PixelAt(upright, 100, 25), kRed) << "a quarter turn stands the bar up";
    EXPECT_EQ(PixelAt(upright, 100, 75), kRed);
    EXPECT_EQ(PixelAt(upright, 75, 50), kBlack);
    // Clockwise on screen (y down): the right end goes down.
    EXPECT_EQ(PixelAt(slanted, 115, 65), kRed);
    EXPECT_EQ(PixelAt(slanted, 115, 35), kBlack);
}

TEST_F(SdlRenderDeviceTest, RoundedRectsAndCirclesHaveRoundSmoothEdges) {
    PixelImage frame = Frame([](RenderDevice& d) {
        d.FillRoundedRect({10, 10, 80, 60}, 20, Color::White());
        d.FillCircle({150, 50}, 30, Color::White());
    });
    Rgba white{255, 255, 255, 255};
    EXPECT_EQ(PixelAt(frame, 50, 40), white);
    EXPECT_EQ(PixelAt(frame, 50, 11), white) << "the straight edge is full";
    EXPECT_EQ(PixelAt(frame, 11, 11), kBlack) << "the corner is cut";
    EXPECT_EQ(PixelAt(frame, 150, 50), white);
    EXPECT_EQ(PixelAt(frame, 150, 23), white);
    EXPECT_EQ(PixelAt(frame, 150, 17), kBlack);
    EXPECT_EQ(PixelAt(frame, 125, 25), kBlack) << "the circle's bounding box corner";
    // Some edge pixels are partly covered: the rim is smoothed.
    int partial = 0;
    for (int y = 15; y <= 85; ++y) {
        for (int x = 115; x <= 185; ++x) {
            int red = PixelAt(frame, x, y).r;
            if (red > 20 && red < 235) ++partial;
        }
    }
    EXPECT_GT(partial, 40);
}

TEST_F(SdlRenderDeviceTest, LargeRoundShapesAreFilledToo) {
    // Wider than the cached discs: filled as triangles.
    PixelImage circle = Frame([](RenderDevice& d) {
        d.FillCircle({60, 350}, 300, Color::White());
    });
    Rgba white{255, 255, 255, 255};
    EXPECT_EQ(PixelAt(circle, 60, 60), white);
    EXPECT_EQ(PixelAt(circle, 60, 45), kBlack) << "above the circle's top at y = 50";
    EXPECT_EQ(PixelAt(circle, 199, 99), white);
    PixelImage rounded = Frame([](RenderDevice& d) {
        d.FillRoundedRect({-500, 40, 1200, 620}, 290, Color{1, 0, 0, 1});
    });
    EXPECT_EQ(PixelAt(rounded, 100, 35), kBlack);
    EXPECT_EQ(PixelAt(rounded, 100, 45), kRed) << "the top edge is at y = 40";
    EXPECT_EQ(PixelAt(rounded, 199, 99), kRed);
}

TEST_F(SdlRenderDeviceTest, VerticalGradientRunsFromTopToBottomColour) {
    PixelImage frame = Frame([](RenderDevice& d) {
        d.FillVerticalGradient({0, 0, 200, 100}, Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
    });
    EXPECT_TRUE(IsNear(PixelAt(frame, 100, 0), kRed, 6)) << PixelAt(frame, 100, 0);
    EXPECT_TRUE(IsNear(PixelAt(frame, 100, 99), kBlue, 6)) << PixelAt(frame, 100, 99);
    Rgba middle = PixelAt(frame, 100, 50);
    EXPECT_NEAR(middle.r, 128, 12);
    EXPECT_NEAR(middle.b, 128, 12);
    EXPECT_EQ(PixelAt(frame, 10, 50), PixelAt(frame, 190, 50)) << "rows are uniform";
}

TEST_F(SdlRenderDeviceTest, ReadPixelsIsEmptyBeforeTheFirstFrameAndThenTheLastFrame) {
    EXPECT_EQ(device->ReadPixels().width, 0);
    Frame([](RenderDevice& d) { d.FillRect({0, 0, 200, 100}, Color{1, 0, 0, 1}); });
    Frame([](RenderDevice& d) { d.FillRect({0, 0, 10, 10}, Color{0, 0, 1, 1}); });
    PixelImage last = device->ReadPixels();
    EXPECT_EQ(PixelAt(last, 5, 5), kBlue);
    EXPECT_EQ(PixelAt(last, 100, 50), kBlack) << "each frame starts from the clear colour";
    EXPECT_EQ(device->Width(), 200);
    EXPECT_EQ(device->Height(), 100);
}

TEST_F(SdlRenderDeviceTest, TexturesMayOutliveTheirDevice) {
    std::shared_ptr<Texture> texture = device->CreateTexture(SolidImage(4, 4, kRed));
    device.reset();
    EXPECT_EQ(texture->Width(), 4);
    texture.reset();  // must not touch the freed renderer
}

TEST_F(SdlRenderDeviceTest, EmptyImageGivesATextureThatDrawsNothing) {
    std::shared_ptr<Texture> empty = device->CreateTexture(PixelImage{});
    ASSERT_NE(empty, nullptr);
    PixelImage frame = Frame([&](RenderDevice& d) {
        d.DrawTexture(*empty, {0, 0, 50, 50}, Color::White());
    });
    EXPECT_EQ(CountPixelsUnlike(frame, {0, 0, 200, 100}, kBlack, 0), 0);
}

TEST(SdlRenderDeviceCreateTest, OffscreenRefusesANonPositiveSize) {
    Testing::LogCapture log("render");
    EXPECT_EQ(SdlRenderDevice::CreateOffscreen(0, 100), nullptr);
    EXPECT_TRUE(log.HasLineContaining(LogLevel::Error, "offscreen size"));
}

TEST(SavePngTest, WrittenPictureLoadsBackWithItsSizeAndPixels) {
    Testing::TempDir dir;
    PixelImage image = MakeImage(7, 5);
    image.rgba[0] = 255;  // top-left red
    image.rgba[3] = 255;
    image.rgba[(4 * 7 + 6) * 4 + 2] = 255;  // bottom-right blue, half transparent
    image.rgba[(4 * 7 + 6) * 4 + 3] = 128;
    std::string path = dir.File("shot.png");
    ASSERT_TRUE(SavePng(image, path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 7);
    EXPECT_EQ(loaded->h, 5);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[3], 255);
    const uint8_t* last = pixels + 4 * rgba->pitch + 6 * 4;
    EXPECT_EQ(last[2], 255);
    EXPECT_EQ(last[3], 128);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
}

TEST(SavePngTest, FailuresAreReportedNotHidden) {
    Testing::LogCapture log("render");
    EXPECT_FALSE(SavePng(PixelImage{}, "/tmp/never.png"));
    Testing::TempDir dir;
    EXPECT_FALSE(SavePng(MakeImage(2, 2), dir.File("missing-folder/shot.png")));
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 2);
}

// Stretched and tinted draws that repeat come from a cached copy; these check that the copy
// looks like the direct draw, follows clips and tints, and never outlives what it shows.
class SdlDrawCacheTest : public SdlRenderDeviceTest {
protected:
    // A picture whose colour and alpha vary across it, so that stretching shows.
    static PixelImage Ramp() {
        PixelImage image = MakeImage(8, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x) {
                uint8_t* pixel = &image.rgba[(y * 8 + x) * 4];
                pixel[0] = static_cast<uint8_t>(x * 32);
                pixel[1] = static_cast<uint8_t>(255 - y * 60);
                pixel[2] = 200;
                pixel[3] = static_cast<uint8_t>(80 + x * 20);
            }
        }
        return image;
    }

    PixelImage DecoratedFrame(const Texture& texture, Color tint) {
        return Frame([&](RenderDevice& d) {
            d.FillRect({0, 0, 200, 100}, Color{0.8f, 0.1f, 0.1f, 1.0f});
            d.PushClip({0, 0, 150, 100});
            d.DrawTexture(texture, {10.4f, 5.0f, 160.0f, 80.0f}, tint);
            d.PopClip();
        });
    }

    static int LargestDifference(const PixelImage& a, const PixelImage& b) {
        int largest = 0;
        for (int i = 0; i < a.width * a.height * 4; ++i) {
            int d = std::abs(int{a.rgba[i]} - int{b.rgba[i]});
            largest = std::max(largest, d);
        }
        return largest;
    }
};

TEST_F(SdlDrawCacheTest, RepeatedDrawLooksAsTheDirectOneAndKeepsTheClip) {
    std::shared_ptr<Texture> ramp = device->CreateTexture(Ramp());
    const Color tint{0.9f, 0.7f, 1.0f, 0.6f};
    PixelImage direct = DecoratedFrame(*ramp, tint);
    EXPECT_EQ(device->DrawCacheCount(), 0u) << "a draw seen once may be an animation step";
    for (int frame = 2; frame <= 4; ++frame) {
        PixelImage cached = DecoratedFrame(*ramp, tint);
        EXPECT_EQ(device->DrawCacheCount(), 1u) << "frame " << frame;
        // The direct draw samples the column at the clip's edge a little differently.
        EXPECT_LE(LargestDifference(direct, cached), 4) << "frame " << frame;
        EXPECT_EQ(PixelAt(cached, 160, 50), PixelAt(direct, 195, 50)) << "the clip still cuts";
    }
    EXPECT_EQ(device->DrawCacheBytes(), size_t{160} * 80 * 4);

    device->SetDrawCacheEnabled(false);
    EXPECT_EQ(device->DrawCacheCount(), 0u);
    EXPECT_LE(LargestDifference(direct, DecoratedFrame(*ramp, tint)), 2);
}

TEST_F(SdlDrawCacheTest, ABigDiscOfOneColourComesFromItsCopyAndLooksTheSame) {
    auto disc = [&] {
        return Frame([](RenderDevice& d) {
            d.FillRect({0, 0, 200, 100}, Color{0.2f, 0.3f, 0.9f, 1.0f});
            d.FillCircle({100, 50}, 45, Color{1.0f, 0.85f, 0.2f, 0.8f});
        });
    };
    PixelImage direct = disc();
    disc();
    EXPECT_EQ(device->DrawCacheCount(), 1u);
    PixelImage cached = disc();
    EXPECT_LE(LargestDifference(direct, cached), 2);
    EXPECT_EQ(PixelAt(cached, 100, 2), PixelAt(direct, 100, 2)) << "outside the disc";
    EXPECT_NE(PixelAt(cached, 100, 50), PixelAt(cached, 100, 2)) << "the disc is there";
}

TEST_F(SdlDrawCacheTest, ATintThatChangesEveryFrameIsDrawnAsItIsAndMakesNoCopies) {
    std::shared_ptr<Texture> white = device->CreateTexture(SolidImage(4, 4, {255, 255, 255, 255}));
    for (int frame = 0; frame < 6; ++frame) {
        float level = 0.2f + 0.1f * static_cast<float>(frame);
        PixelImage picture = Frame([&](RenderDevice& d) {
            d.DrawTexture(*white, {0, 0, 100, 100}, Color{0, level, 0, 1});
        });
        int expected = static_cast<int>(std::lround(level * 255.0f));
        EXPECT_TRUE(IsNear(PixelAt(picture, 50, 50), {0, expected, 0, 255}, 1))
            << "frame " << frame << ": " << PixelAt(picture, 50, 50);
    }
    EXPECT_EQ(device->DrawCacheCount(), 0u);
}

TEST_F(SdlDrawCacheTest, CopiesGoWhenNotDrawnAndNeverShowAPictureThatWasReplaced) {
    auto drawTwice = [&](const Texture& texture) {
        PixelImage last;
        for (int i = 0; i < 2; ++i) {
            last = Frame([&](RenderDevice& d) {
                d.DrawTexture(texture, {0, 0, 100, 100}, Color{1, 1, 1, 0.5f});
            });
        }
        return last;
    };
    auto red = device->CreateTexture(SolidImage(4, 4, {255, 0, 0, 255}));
    PixelImage halfRed = drawTwice(*red);
    EXPECT_TRUE(IsNear(PixelAt(halfRed, 50, 50), {128, 0, 0, 255}, 1)) << PixelAt(halfRed, 50, 50);
    EXPECT_EQ(device->DrawCacheCount(), 1u);
    red.reset();
    // A new picture may take the old one's address; its copy must not be the old one's.
    auto blue = device->CreateTexture(SolidImage(4, 4, {0, 0, 255, 255}));
    PixelImage halfBlue = drawTwice(*blue);
    EXPECT_TRUE(IsNear(PixelAt(halfBlue, 50, 50), {0, 0, 128, 255}, 1))
        << PixelAt(halfBlue, 50, 50);

    for (int frame = 0; frame < 200; ++frame) Frame([](RenderDevice&) {});
    EXPECT_EQ(device->DrawCacheCount(), 0u);
    EXPECT_EQ(device->DrawCacheBytes(), 0u);
}

}  // namespace
}  // namespace Platform
