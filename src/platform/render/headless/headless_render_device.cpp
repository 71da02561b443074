/*
 * Implements the render device without drawing: shape and texture draws only add to a counter, and
 * textures keep nothing but their size. BeginFrame opens a frame and resets its counters, draws
 * must fall inside it, and EndFrame closes it once each pushed clip has been popped. Asserts
 * enforce this order in debug builds.
 */
#include "platform/render/headless/headless_render_device.h"

#include <cassert>

namespace Platform {
namespace {

// Holds no pixels but reports the size a drawing backend would hold, so that memory figures
// from headless runs match a windowed one.
class SizeOnlyTexture final : public Texture {
public:
    SizeOnlyTexture(int textureWidth, int textureHeight)
        : width(textureWidth), height(textureHeight) {}
    int Width() const override { return width; }
    int Height() const override { return height; }

private:
    int width;
    int height;
};

}  // namespace

// Each side is raised to at least 1 on its own, so 0 x 960 becomes 1 x 960, while SetSize turns
// down the whole pair.
HeadlessRenderDevice::HeadlessRenderDevice(int deviceWidth, int deviceHeight)
    : width(deviceWidth > 0 ? deviceWidth : 1), height(deviceHeight > 0 ? deviceHeight : 1) {}

void HeadlessRenderDevice::SetSize(int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0) return;
    width = newWidth;
    height = newHeight;
}

void HeadlessRenderDevice::BeginFrame(Color) {
    assert(!isInFrame && "BeginFrame called twice; call EndFrame first");
    isInFrame = true;
    // Cleared here and not in EndFrame, so the count can still be read between frames.
    drawCalls = 0;
    // Where asserts are compiled out, a clip left open in the last frame must not carry over into
    // this one.
    clipDepth = 0;
}

void HeadlessRenderDevice::EndFrame() {
    assert(isInFrame && "EndFrame without BeginFrame");
    assert(clipDepth == 0 && "a PushClip has no PopClip in this frame");
    isInFrame = false;
    ++finishedFrames;
}

void HeadlessRenderDevice::CountDraw() {
    assert(isInFrame && "draw calls are only valid between BeginFrame and EndFrame");
    ++drawCalls;
}

void HeadlessRenderDevice::FillRect(const ScreenRect&, Color) {
    CountDraw();
}

void HeadlessRenderDevice::FillRoundedRect(const ScreenRect&, float, Color) {
    CountDraw();
}

void HeadlessRenderDevice::FillCircle(Vector2, float, Color) {
    CountDraw();
}

void HeadlessRenderDevice::FillVerticalGradient(const ScreenRect&, Color, Color) {
    CountDraw();
}

void HeadlessRenderDevice::DrawTexture(const Texture&, const ScreenRect&, Color, float,
                                       const std::optional<ScreenRect>&) {
    CountDraw();
}

void HeadlessRenderDevice::PushClip(const ScreenRect&) {
    ++clipDepth;
}

void HeadlessRenderDevice::PopClip() {
    assert(clipDepth > 0 && "PopClip without PushClip");
    // The test repeats the assert because NDEBUG builds drop it, and the depth must not go below
    // 0.
    if (clipDepth > 0) --clipDepth;
}

std::shared_ptr<Texture> HeadlessRenderDevice::CreateTexture(const PixelImage& image) {
    return std::make_shared<SizeOnlyTexture>(image.width, image.height);
}

}  // namespace Platform
