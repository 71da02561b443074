#pragma once

#include <memory>
#include <string>

#include "platform/render/render_device.h"
#include "platform/render/sdl/sdl_emoji_source.h"
#include "platform/render/sdl/sdl_text_rasterizer.h"

namespace Platform {

class RenderSystem;

struct SdlRenderSetupOptions {
    SdlTextRasterizerOptions text;
    std::string emojiFontPath = SdlEmojiSource::kDefaultFontPath;
};

/// A render system on `device` (a window's, an offscreen or a headless one) with Inter texts
/// (Noto Sans where Inter lacks a letter) and Noto Color Emoji. Missing fonts are logged and
/// leave placeholders. Add the result to the engine with Engine::AddSystem.
std::unique_ptr<RenderSystem> CreateSdlRenderSystem(std::unique_ptr<RenderDevice> device,
                                                    const SdlRenderSetupOptions& options);
/// The same with the default fonts.
std::unique_ptr<RenderSystem> CreateSdlRenderSystem(std::unique_ptr<RenderDevice> device);

}  // namespace Platform
