#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/vector.h"
#include "platform/render/color.h"
#include "platform/render/screen_rect.h"

namespace Platform {

/// A picture the device can draw, made by the device that draws it.
class Texture {
public:
    virtual ~Texture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    /// Bytes held by the picture, for memory reports.
    virtual size_t ByteSize() const { return static_cast<size_t>(Width()) * Height() * 4; }
};

/// Straight (not premultiplied) RGBA8 pixels, row after row from the top.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::unique_ptr<uint8_t[]> rgba;
};

/// What world and UI drawing needs from a backend. Coordinates are window pixels (origin top
/// left, y down). Draw calls are only valid between BeginFrame and EndFrame. A backend that
/// draws nothing (headless) accepts every call and makes textures that only know their size.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    /// Size of the drawable area in pixels; follows window resizes.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    /// False for the headless backend: callers may skip work that only serves pixels.
    virtual bool IsDrawing() const = 0;

    virtual void BeginFrame(Color clearColor) = 0;
    virtual void EndFrame() = 0;

    virtual void FillRect(const ScreenRect& rect, Color color) = 0;
    virtual void FillRoundedRect(const ScreenRect& rect, float cornerRadius, Color color) = 0;
    virtual void FillCircle(Vector2 center, float radius, Color color) = 0;
    virtual void FillVerticalGradient(const ScreenRect& rect, Color top, Color bottom) = 0;
    /// Draws `source` (the whole texture when empty) into `destination`, tinted (colour and
    /// alpha multiply), rotated clockwise by `degrees` about the destination's centre.
    virtual void DrawTexture(const Texture& texture, const ScreenRect& destination, Color tint,
                             float degrees = 0.0f,
                             const std::optional<ScreenRect>& source = std::nullopt) = 0;
    /// Drawing is clipped to the intersection of every pushed rectangle.
    virtual void PushClip(const ScreenRect& rect) = 0;
    virtual void PopClip() = 0;

    virtual std::shared_ptr<Texture> CreateTexture(const PixelImage& image) = 0;

    /// The last finished frame as pixels; empty when the backend draws nothing.
    virtual PixelImage ReadPixels() = 0;
};

/// Writes `image` as a PNG file; false (logged) on failure.
bool SavePng(const PixelImage& image, const std::string& path);

}  // namespace Platform
