#include "platform/render/sdl/sdl_render_setup.h"

#include <SDL.h>

#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/render/emoji_atlas.h"
#include "platform/render/render_system.h"

namespace Platform {
namespace {

bool IsSoftwareDriverName(const std::string& name) {
    static constexpr std::string_view kSoftware = "software";
    if (name.size() != kSoftware.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(name[i])) != kSoftware[i]) return false;
    }
    return true;
}

#if defined(__linux__)
bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}
#endif

}  // namespace

SdlRendererKind ChooseSdlRenderer(const SdlRendererEnvironment& environment) {
    if (!environment.renderDriver.empty()) {
        return IsSoftwareDriverName(environment.renderDriver) ? SdlRendererKind::Software
                                                              : SdlRendererKind::Accelerated;
    }
    return environment.hasGraphicsDevice ? SdlRendererKind::Accelerated : SdlRendererKind::Software;
}

SdlRendererEnvironment CurrentSdlRendererEnvironment() {
    SdlRendererEnvironment environment;
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver != nullptr) environment.renderDriver = driver;
    environment.hasGraphicsDevice = HasGraphicsDevice("/dev");
    return environment;
}

bool HasGraphicsDevice(const std::string& deviceDir) {
#if defined(__linux__)
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(fs::path(deviceDir) / "nvidiactl", error)) return true;
    fs::directory_iterator entries(fs::path(deviceDir) / "dri", error);
    if (error) return false;
    for (const fs::directory_entry& entry : entries) {
        std::string name = entry.path().filename().string();
        if (StartsWith(name, "card") || StartsWith(name, "renderD")) return true;
    }
    return false;
#else
    (void)deviceDir;
    return true;
#endif
}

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
