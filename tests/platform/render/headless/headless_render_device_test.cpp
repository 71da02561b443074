/*
 * Checks that a device without any output takes each drawing call, keeps only sizes and counts,
 * and hands back an empty image. Texture sizes come from the image's width and height, and draw
 * calls are counted afresh for each frame.
 */
#include "platform/render/headless/headless_render_device.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

TEST(HeadlessRenderDeviceTest, AcceptsEveryCallCountsDrawsAndReadsBackNothing) {
    HeadlessRenderDevice device;
    EXPECT_EQ(device.Width(), 540);
    EXPECT_EQ(device.Height(), 960);
    EXPECT_FALSE(device.IsDrawing());
    PixelImage image;
    image.width = 30;
    image.height = 20;  // no pixels: the device never reads them
    std::shared_ptr<Texture> texture = device.CreateTexture(image);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 30);
    EXPECT_EQ(texture->Height(), 20);
    // 30 * 20 * 4 = 2400 bytes, worked out from the size although the image holds no pixel data.
    EXPECT_EQ(texture->ByteSize(), 30u * 20u * 4u);

    device.BeginFrame(Color::Black());
    device.PushClip({0, 0, 10, 10});
    device.FillRect({0, 0, 5, 5}, Color::White());
    device.FillRoundedRect({0, 0, 5, 5}, 2, Color::White());
    device.FillCircle({1, 1}, 3, Color::White());
    device.FillVerticalGradient({0, 0, 5, 5}, Color::White(), Color::Black());
    device.DrawTexture(*texture, {0, 0, 30, 20}, Color::White(), 45.0f, ScreenRect{0, 0, 5, 5});
    device.PopClip();
    device.EndFrame();
    // The four fills and the texture count, while setting and removing the clip do not. The count
    // can still be read after EndFrame().
    EXPECT_EQ(device.DrawCallsInFrame(), 5);
    EXPECT_EQ(device.FinishedFrames(), 1);
    // A width of 0 is how a caller can tell that there is no picture.
    EXPECT_EQ(device.ReadPixels().width, 0);

    device.BeginFrame(Color::Black());
    device.EndFrame();
    EXPECT_EQ(device.DrawCallsInFrame(), 0) << "counted per frame";
}

TEST(HeadlessRenderDeviceTest, SizeFollowsSetSizeButNeverGoesEmpty) {
    HeadlessRenderDevice device(1080, 1920);
    EXPECT_EQ(device.Width(), 1080);
    device.SetSize(720, 1280);
    EXPECT_EQ(device.Width(), 720);
    EXPECT_EQ(device.Height(), 1280);
    // The empty size is ignored, so code that divides by the width or height of the device does
    // not meet a zero.
    device.SetSize(0, 0);
    EXPECT_EQ(device.Width(), 720) << "a minimised window keeps the last size";
}

}  // namespace
}  // namespace Platform
