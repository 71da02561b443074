#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/render_device.h"

struct SDL_Color;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace Platform {

/// The SDL_Renderer backend: a window's renderer, or a software renderer drawing into a
/// surface (offscreen: no display needed, for screenshots and CI). Blending is straight alpha.
/// Textures it makes stay safe to release after the device is gone, but draw nothing then.
class SdlRenderDevice final : public RenderDevice {
public:
    /// A renderer for `window`: hardware accelerated when asked and available, else software.
    /// Null (logged) when SDL cannot make either.
    static std::unique_ptr<SdlRenderDevice> CreateForWindow(SDL_Window* window,
                                                            bool preferHardware);
    /// A software renderer on a `width` x `height` surface. Null (logged) on failure.
    static std::unique_ptr<SdlRenderDevice> CreateOffscreen(int width, int height);

    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    int Width() const override;
    int Height() const override;
    bool IsDrawing() const override { return true; }

    void BeginFrame(Color clearColor) override;
    /// Presents the frame (window) and keeps it for ReadPixels.
    void EndFrame() override;

    void FillRect(const ScreenRect& rect, Color color) override;
    /// Edges are smoothed over about one pixel.
    void FillRoundedRect(const ScreenRect& rect, float cornerRadius, Color color) override;
    void FillCircle(Vector2 center, float radius, Color color) override;
    void FillVerticalGradient(const ScreenRect& rect, Color top, Color bottom) override;
    /// Only textures made by this device are drawn; others are refused with an assert.
    void DrawTexture(const Texture& texture, const ScreenRect& destination, Color tint,
                     float degrees = 0.0f,
                     const std::optional<ScreenRect>& source = std::nullopt) override;
    void PushClip(const ScreenRect& rect) override;
    void PopClip() override;

    std::shared_ptr<Texture> CreateTexture(const PixelImage& image) override;
    /// Not valid inside a frame (asserts; empty in release builds). Empty before the first frame
    /// and for a window that does not keep its frames.
    PixelImage ReadPixels() override;

    /// Window only: each frame is drawn into a texture that ReadPixels reads after the frame
    /// was presented (on at first). Off spares a copy of the whole window per frame.
    void SetKeepsLastFrame(bool isKept);
    bool KeepsLastFrame() const { return isLastFrameKept; }

    /// Turned textures are filtered smoothly unless switched off. Only the software renderer
    /// pays for it (about five times the cost of a plain turn), so a window that fell back to
    /// software draws them unfiltered; offscreen pictures stay smooth.
    void SetSmoothRotation(bool isSmooth) { isSmoothRotation = isSmooth; }
    bool IsSmoothRotation() const { return isSmoothRotation; }

    /// The SDL renderer's name ("software", "opengl", ...), for the start-up log.
    std::string RendererName() const;
    bool IsHardwareAccelerated() const;

    /// Unturned textures drawn scaled or tinted the same way two frames running are drawn from
    /// a copy made at that size and tint: the software renderer stretches and tints a texture
    /// on every copy, which for full-screen decorations costs more than the rest of the frame.
    /// Copies not drawn for a while are freed. On at first.
    void SetDrawCacheEnabled(bool isEnabled);
    /// Copies held now and the bytes they take.
    size_t DrawCacheCount() const { return drawCache.size(); }
    size_t DrawCacheBytes() const { return drawCacheBytes; }

    /// Shared with the textures so that they know whether the renderer still exists.
    struct RendererLife {
        SDL_Renderer* renderer = nullptr;
    };

private:
    SdlRenderDevice(SDL_Renderer* sdlRenderer, SDL_Surface* offscreenSurface);

    void ApplyClip();
    bool CanDraw() const;
    /// The window's frame is drawn into a texture so that it can be read back after it was
    /// presented; recreated when the output size changes.
    void PrepareFrameTarget();
    /// Fills the convex outline in the scratch buffers, with a faded one-pixel rim.
    void FillOutline(Vector2 center, Color color);
    /// A white smooth-edged disc `diameter` pixels wide, made once; rounded corners and circles
    /// are copied from it, which the software renderer does far faster than filling triangles.
    const Texture* Disc(int diameter);
    void FillRoundedRectFromDisc(const ScreenRect& rect, float radius, Color color);
    void FillVerticalGradientByRows(const ScreenRect& rect, Color top, Color bottom);

    /// What a cached copy was made from: the texture, the part of it, the size and the tint.
    struct DrawKey {
        uint64_t textureId;
        int sourceX, sourceY, sourceWidth, sourceHeight;
        int width, height;
        uint32_t tint;
        auto operator<=>(const DrawKey&) const = default;
    };
    struct CachedDraw {
        SDL_Texture* texture = nullptr;  // owned
        int64_t lastFrame = 0;
    };
    /// The copy for `key`, made now when it was asked for in the previous frame too; null when
    /// there is none (yet) or it cannot be made.
    SDL_Texture* CachedDrawFor(const DrawKey& key, SDL_Texture* source, const SDL_Rect* sourceArea,
                               const SDL_Color& tint);
    void DropStaleDrawCache();
    void ClearDrawCache();

    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen only; owned
    SDL_Texture* frameTarget = nullptr;
    int frameTargetWidth = 0;
    int frameTargetHeight = 0;
    std::shared_ptr<RendererLife> life;
    std::vector<ScreenRect> clips;
    bool isClipEmpty = false;
    bool isInFrame = false;
    bool hasFinishedFrame = false;
    bool isSoftware = false;
    bool hasFrameTargetFailed = false;
    bool isSmoothRotation = true;
    bool isLastFrameKept = true;
    std::map<int, std::shared_ptr<Texture>> discs;
    // Outline points and their outward normals for the filled shapes, reused between calls.
    std::vector<Vector2> outlinePoints;
    std::vector<Vector2> outlineNormals;
    bool isDrawCacheEnabled = true;
    int64_t frameNumber = 0;
    std::map<DrawKey, CachedDraw> drawCache;
    // Keys asked for once, with the frame they were asked for in.
    std::map<DrawKey, int64_t> drawCandidates;
    size_t drawCacheBytes = 0;
    // Texture pixels turned into the renderer's layout before upload, reused between calls.
    std::vector<uint8_t> conversionScratch;
};

}  // namespace Platform
