#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/emoji_source.h"
#include "platform/render/render_device.h"
#include "platform/render/screen_rect.h"
#include "platform/render/text_rasterizer.h"

namespace Testing {

/// A texture that only knows its size and what it shows.
class UiFakeTexture final : public Platform::Texture {
public:
    UiFakeTexture(int textureWidth, int textureHeight, std::string shown)
        : width(textureWidth), height(textureHeight), label(std::move(shown)) {}
    int Width() const override { return width; }
    int Height() const override { return height; }
    const std::string& Label() const { return label; }

private:
    int width;
    int height;
    std::string label;
};

enum class UiDrawKind { FillRect, FillRoundedRect, FillCircle, Gradient, Texture };

/// One draw call as the device saw it, with the clip in force at the time.
struct UiDrawCall {
    UiDrawKind kind = UiDrawKind::FillRect;
    Platform::ScreenRect rect;
    Platform::Color color;
    float radius = 0.0f;
    float degrees = 0.0f;
    /// "text:<utf8>", "emoji", a shape or "image" for textures.
    std::string label;
    std::optional<Platform::ScreenRect> clip;
};

/// A device that draws nothing but records every call of a frame, for checks on what the UI
/// drew where.
class UiRecordingDevice final : public Platform::RenderDevice {
public:
    UiRecordingDevice(int deviceWidth, int deviceHeight)
        : width(deviceWidth), height(deviceHeight) {}

    int Width() const override { return width; }
    int Height() const override { return height; }
    /// Stands in for a window resize; the render system passes it on to Screen.
    void Resize(int newWidth, int newHeight) {
        width = newWidth;
        height = newHeight;
    }
    bool IsDrawing() const override { return true; }
    void BeginFrame(Platform::Color clearColor) override;
    void EndFrame() override;
    void FillRect(const Platform::ScreenRect& rect, Platform::Color color) override;
    void FillRoundedRect(const Platform::ScreenRect& rect, float cornerRadius,
                         Platform::Color color) override;
    void FillCircle(Platform::Vector2 center, float radius, Platform::Color color) override;
    void FillVerticalGradient(const Platform::ScreenRect& rect, Platform::Color top,
                              Platform::Color bottom) override;
    void DrawTexture(const Platform::Texture& texture, const Platform::ScreenRect& destination,
                     Platform::Color tint, float degrees = 0.0f,
                     const std::optional<Platform::ScreenRect>& source = std::nullopt) override;
    void PushClip(const Platform::ScreenRect& rect) override;
    void PopClip() override;
    std::shared_ptr<Platform::Texture> CreateTexture(const Platform::PixelImage& image) override;
    Platform::PixelImage ReadPixels() override { return {}; }

    /// Calls of the last finished frame.
    const std::vector<UiDrawCall>& LastFrame() const { return lastFrame; }
    /// Calls of the last frame whose label is exactly `label`.
    std::vector<UiDrawCall> CallsLabelled(const std::string& label) const;
    /// Clips still pushed (0 after a balanced frame).
    size_t OpenClips() const { return clips.size(); }

private:
    void Record(UiDrawCall call);

    int width;
    int height;
    std::vector<UiDrawCall> frame;
    std::vector<UiDrawCall> lastFrame;
    std::vector<Platform::ScreenRect> clips;
};

/// Text as fake textures: each code point is half the pixel size wide, a line 1.25 times the
/// pixel size high (outline added on each side). Records what it was asked to rasterize.
class UiFakeTextRasterizer final : public Platform::TextRasterizer {
public:
    std::shared_ptr<Platform::Texture> Rasterize(std::string_view utf8,
                                                 const Platform::TextStyle& style) override;
    Platform::Vector2 Measure(std::string_view utf8, const Platform::TextStyle& style) override;

    std::vector<std::pair<std::string, Platform::TextStyle>> rasterized;
};

/// Every emoji is a 32 x 32 square of one colour.
class UiFakeEmojiSource final : public Platform::EmojiSource {
public:
    bool IsAvailable() const override { return true; }
    std::string Description() const override { return "fake emoji"; }
    Platform::PixelImage Render(std::string_view utf8) override;
};

}  // namespace Testing
