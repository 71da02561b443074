#pragma once

#include "platform/render/render_device.h"

namespace Platform {

/// The device of headless runs: accepts every call and draws nothing. Textures only know their
/// size. It counts frames and draw calls so that tests can see that something was drawn.
class HeadlessRenderDevice final : public RenderDevice {
public:
    explicit HeadlessRenderDevice(int width = 540, int height = 960);

    int Width() const override { return width; }
    int Height() const override { return height; }
    /// Stands in for a window resize; non-positive sizes are ignored.
    void SetSize(int newWidth, int newHeight);
    bool IsDrawing() const override { return false; }

    void BeginFrame(Color clearColor) override;
    void EndFrame() override;

    void FillRect(const ScreenRect& rect, Color color) override;
    void FillRoundedRect(const ScreenRect& rect, float cornerRadius, Color color) override;
    void FillCircle(Vector2 center, float radius, Color color) override;
    void FillVerticalGradient(const ScreenRect& rect, Color top, Color bottom) override;
    void DrawTexture(const Texture& texture, const ScreenRect& destination, Color tint,
                     float degrees = 0.0f,
                     const std::optional<ScreenRect>& source = std::nullopt) override;
    void PushClip(const ScreenRect& rect) override;
    void PopClip() override;

    std::shared_ptr<Texture> CreateTexture(const PixelImage& image) override;
    /// Always empty: nothing is drawn.
    PixelImage ReadPixels() override { return {}; }

    /// Frames ended since creation.
    int FinishedFrames() const { return finishedFrames; }
    /// Draw calls made in the current (or, between frames, the last) frame.
    int DrawCallsInFrame() const { return drawCalls; }

private:
    void CountDraw();

    int width;
    int height;
    int finishedFrames = 0;
    int drawCalls = 0;
    int clipDepth = 0;
    bool isInFrame = false;
};

}  // namespace Platform
