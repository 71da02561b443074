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

/// Which SDL renderer a window gets. Chosen before the window is made: a window drawn by SDL's
/// software renderer never loads the OpenGL stack (tens of megabytes, and a software OpenGL
/// where no graphics device is there to drive).
enum class SdlRendererKind { Accelerated, Software };

struct SdlRendererEnvironment {
    /// SDL_RENDER_DRIVER (or SDL's hint of that name); empty when nobody named a driver.
    std::string renderDriver;
    /// Whether the machine has a device that a graphics driver could draw with.
    bool hasGraphicsDevice = true;
};

/// A named driver is the user's word ("software", or one SDL tries first); without one, no
/// graphics device means that OpenGL could only draw in software too, and SDL's own software
/// renderer does that with far less.
SdlRendererKind ChooseSdlRenderer(const SdlRendererEnvironment& environment);
/// This process's environment: SDL's render-driver hint and HasGraphicsDevice("/dev").
SdlRendererEnvironment CurrentSdlRendererEnvironment();
/// On Linux, whether `deviceDir` holds a DRM node (dri/card*, dri/renderD*) or NVIDIA's
/// control device (nvidiactl); elsewhere always true.
bool HasGraphicsDevice(const std::string& deviceDir);

/// A render system on `device` (a window's, an offscreen or a headless one) with Inter texts
/// (Noto Sans where Inter lacks a letter) and Noto Color Emoji. Missing fonts are logged and
/// leave placeholders. Add the result to the engine with Engine::AddSystem.
std::unique_ptr<RenderSystem> CreateSdlRenderSystem(std::unique_ptr<RenderDevice> device,
                                                    const SdlRenderSetupOptions& options);
/// The same with the default fonts.
std::unique_ptr<RenderSystem> CreateSdlRenderSystem(std::unique_ptr<RenderDevice> device);

}  // namespace Platform
