#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/render/color.h"
#include "platform/render/emoji_atlas.h"
#include "platform/render/render_device.h"
#include "platform/render/render_pass.h"
#include "platform/render/screen_rect.h"
#include "platform/render/shape_atlas.h"
#include "platform/render/sprite.h"
#include "platform/render/text_rasterizer.h"
#include "platform/render/world_render_pass.h"

namespace Platform {

/// Draws each frame in the engine's render phase: clears to the main camera's background, then
/// runs its passes in ascending order (the world pass at order 0, UI canvases at 100). It owns
/// the device and the text and emoji caches. One exists at a time (Current()). Add it to the
/// engine with Engine::AddSystem; it takes itself out when destroyed.
class RenderSystem final : public EngineSystem {
public:
    static constexpr int kWorldPassOrder = 0;
    static constexpr int kUiPassOrder = 100;

    RenderSystem(std::unique_ptr<RenderDevice> renderDevice,
                 std::unique_ptr<TextRasterizer> textRasterizer,
                 std::unique_ptr<EmojiAtlas> emojiAtlas);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// The render system alive now, or null.
    static RenderSystem* Current();

    RenderDevice& Device() { return *device; }
    TextRasterizer& Text() { return *text; }
    EmojiAtlas& Emoji() { return *emoji; }
    ShapeAtlas& Shapes() { return shapes; }

    /// Passes are not owned and must be removed before they go. Adding a pass again moves it
    /// to `order`; passes of the same order draw in the order they were added.
    void AddPass(RenderPass& pass, int order);
    void RemovePass(RenderPass& pass);

    /// Draws one frame; the engine calls it after LateUpdate. Keeps Screen at the device's size.
    void OnRender() override;
    /// Frames drawn since creation.
    int64_t FrameCount() const { return frameCount; }

    /// Draws `sprite` into `rect` (device pixels), tinted, turned clockwise by `degrees`: an
    /// emoji from the atlas at the size it covers (rounded up to a few steps, square, centred),
    /// a shape from the shape atlas. Skipped when wholly off screen. Only inside a pass.
    void DrawSprite(const Sprite& sprite, const ScreenRect& rect, Color tint, float degrees = 0.0f);
    /// DrawTexture, skipped when the turned rectangle is wholly off screen.
    void DrawTextureIfOnScreen(const Texture& texture, const ScreenRect& rect, Color tint,
                               float degrees = 0.0f);

    /// Height of one line of `weight` per pixel of font size (about 1.2 for Inter).
    float LineHeightPerPixelSize(FontWeight weight);
    /// The pixel size texts are rasterised at for `pixels`: whole pixels for small sizes,
    /// coarser steps for large ones, so that animated texts do not fill the cache.
    static int TextPixelSizeStep(float pixels);
    /// The texture size a sprite covering `pixels` is drawn from, never above `largest`.
    static int SpritePixelSizeStep(float pixels, int largest);

private:
    struct PassEntry {
        RenderPass* pass;
        int order;
        uint64_t sequence;
    };

    bool IsOnScreen(const ScreenRect& rect, float degrees) const;

    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<TextRasterizer> text;
    std::unique_ptr<EmojiAtlas> emoji;
    ShapeAtlas shapes;
    WorldRenderPass worldPass;
    std::vector<PassEntry> passes;
    std::vector<PassEntry> passSnapshot;
    std::array<float, 5> lineHeightRatios{};
    uint64_t nextSequence = 0;
    int64_t frameCount = 0;

    static RenderSystem* current;
};

}  // namespace Platform
