#include "platform/render/sdl/sdl_render_setup.h"

#include "platform/render/emoji_atlas.h"
#include "platform/render/render_system.h"

namespace Platform {

std::unique_ptr<RenderSystem> CreateSdlRenderSystem(std::unique_ptr<RenderDevice> device,
                                                    const SdlRenderSetupOptions& options) {
    RenderDevice& target = *device;
    auto text = std::make_unique<SdlTextRasterizer>(target, options.text);
    auto emoji = std::make_unique<EmojiAtlas>(
        target, std::make_unique<SdlEmojiSource>(options.emojiFontPath));
    return std::make_unique<RenderSystem>(std::move(device), std::move(text), std::move(emoji));
}

// An overload rather than a `= {}` default: GCC 12 at -O3 takes the default's temporary strings
// for uninitialised at every call site (-Wmaybe-uninitialized).
std::unique_ptr<RenderSystem> CreateSdlRenderSystem(std::unique_ptr<RenderDevice> device) {
    const SdlRenderSetupOptions defaults;
    return CreateSdlRenderSystem(std::move(device), defaults);
}

}  // namespace Platform
