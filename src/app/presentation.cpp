#include "app/presentation.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "app/sounds/sound_bank.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sdl/sdl_mixer_audio_backend.h"
#include "platform/audio/silent/silent_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted/scripted_input_source.h"
#include "platform/input/sdl/sdl_input_source.h"
#include "platform/physics/physics_world.h"
#include "platform/render/frame_pacer.h"
#include "platform/render/frame_time_report.h"
#include "platform/render/headless/headless_render_device.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl/sdl_render_device.h"
#include "platform/render/sdl/sdl_render_setup.h"
#include "platform/render/sdl/sdl_window.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_render_pass.h"

namespace App {
namespace {

constexpr int kPortraitWidth = 540;
constexpr int kPortraitHeight = 960;
// What most displays refresh at, for a display that does not say (Xvfb says 0).
constexpr int kUnknownRefreshRate = 60;
// Names the refresh rate of a display that does not say it (bench/window_cpu.sh runs at 100).
constexpr const char* kDisplayRateVariable = "BROLT_DISPLAY_HZ";
// Before the world pass (order 0).
constexpr int kBackgroundUiPassOrder = -100;

std::unique_ptr<Platform::AudioBackend> OpenAudio(PresentationMode mode) {
    if (mode == PresentationMode::Window) {
        if (auto mixer = Platform::SdlMixerAudioBackend::Open()) return mixer;
        LOG_WARNING("app", "no audio device; the game runs silent");
    }
    return std::make_unique<Platform::SilentAudioBackend>();
}

int DisplayRefreshRate(int reportedRate) {
    if (reportedRate > 0) return reportedRate;
    const char* named = std::getenv(kDisplayRateVariable);
    int namedRate = named != nullptr ? std::atoi(named) : 0;
    if (namedRate > 0) return namedRate;
    return kUnknownRefreshRate;
}

std::unique_ptr<Platform::RenderDevice> MakeDevice(PresentationMode mode,
                                                   Platform::SdlWindow* window, FrameSize size,
                                                   Platform::SdlRendererKind rendererKind) {
    switch (mode) {
        case PresentationMode::Window: {
            auto device = Platform::SdlRenderDevice::CreateForWindow(
                window->Native(), rendererKind == Platform::SdlRendererKind::Accelerated);
            // Nothing takes pictures of the window; keeping each frame would cost a copy of it.
            if (device) device->SetKeepsLastFrame(false);
            return device;
        }
        case PresentationMode::Offscreen:
            return Platform::SdlRenderDevice::CreateOffscreen(size.width, size.height);
        case PresentationMode::Headless:
            break;
    }
    return std::make_unique<Platform::HeadlessRenderDevice>(size.width, size.height);
}

}  // namespace

std::string FormatFrameTimeSummary(const Platform::FrameTimeSummary& summary) {
    char text[160];
    std::snprintf(
        text, sizeof text, "%.1f fps; frame work p50 %.2f ms, p99 %.2f ms (%lld frames in %.1f s)",
        summary.framesPerSecond, summary.workP50Seconds * 1000.0, summary.workP99Seconds * 1000.0,
        static_cast<long long>(summary.frames), summary.seconds);
    return text;
}

Presentation::Presentation(PresentationMode presentationMode) : mode(presentationMode) {}

std::unique_ptr<Presentation> Presentation::Create(
    PresentationMode mode, std::unique_ptr<Platform::InputSource> playerInput, FrameSize size) {
    std::unique_ptr<Presentation> presentation(new Presentation(mode));
    Platform::Engine& engine = Platform::Engine::Current();
    if (size.width <= 0 || size.height <= 0) size = {kPortraitWidth, kPortraitHeight};

    Platform::SdlRendererKind rendererKind = Platform::SdlRendererKind::Software;
    if (mode == PresentationMode::Window) {
        Platform::SdlRendererEnvironment environment = Platform::CurrentSdlRendererEnvironment();
        rendererKind = Platform::ChooseSdlRenderer(environment);
        if (rendererKind == Platform::SdlRendererKind::Software &&
            environment.renderDriver.empty()) {
            LOG_INFO("app", "no graphics device; drawing with SDL's software renderer");
        }
        Platform::SdlWindowOptions windowOptions;
        windowOptions.width = size.width;
        windowOptions.height = size.height;
        presentation->window = Platform::SdlWindow::Open(windowOptions);
        if (!presentation->window) return nullptr;
    }
    if (playerInput) {
        presentation->inputSource = std::move(playerInput);
        presentation->isInputScripted = false;
    } else if (mode == PresentationMode::Window) {
        auto sdlInput = std::make_unique<Platform::SdlInputSource>();
        Platform::SdlInputSource* sdlInputPointer = sdlInput.get();
        presentation->window->AddEventHandler(
            [sdlInputPointer](const SDL_Event& event) { sdlInputPointer->HandleEvent(event); });
        presentation->inputSource = std::move(sdlInput);
    } else {
        presentation->inputSource = std::make_unique<Platform::ScriptedInputSource>();
    }
    // Input first, so that every later reader of the frame sees the latched state.
    presentation->input = std::make_unique<Platform::InputSystem>(*presentation->inputSource);
    engine.AddSystem(*presentation->input);
    presentation->physics = std::make_unique<Platform::PhysicsWorld>();
    presentation->tweens = std::make_unique<Platform::TweenSystem>();
    presentation->audioBackend = OpenAudio(mode);
    // Only a real device ever plays a clip; made on first play, the music would hold up a frame
    // (an effect, a few milliseconds), so they are all made from boot on, off the main thread.
    if (dynamic_cast<Platform::SdlMixerAudioBackend*>(presentation->audioBackend.get()) != nullptr)
        presentation->soundPreparation = SoundBank::Shared().PrepareAhead();
    presentation->audio = std::make_unique<Platform::AudioSystem>(*presentation->audioBackend);
    engine.AddSystem(*presentation->audio);

    auto device = MakeDevice(mode, presentation->window.get(), size, rendererKind);
    if (!device) {
        LOG_ERROR("app", "no render target could be made");
        return nullptr;
    }
    presentation->render = Platform::CreateSdlRenderSystem(std::move(device));
    engine.AddSystem(*presentation->render);
    // Canvases with a negative sorting order (the field's background) go under the world.
    presentation->backgroundUiPass = std::make_unique<Platform::UIRenderPass>();
    presentation->backgroundUiPass->SetSortingOrderRange(std::numeric_limits<int>::min(), -1);
    presentation->render->AddPass(*presentation->backgroundUiPass, kBackgroundUiPassOrder);
    presentation->uiPass = std::make_unique<Platform::UIRenderPass>();
    presentation->uiPass->SetSortingOrderRange(0, std::numeric_limits<int>::max());
    presentation->render->AddPass(*presentation->uiPass, Platform::UIRenderPass::kOrder);
    return presentation;
}

Presentation::~Presentation() {
    if (soundPreparation.joinable()) soundPreparation.join();
    if (render && uiPass) render->RemovePass(*uiPass);
    if (render && backgroundUiPass) render->RemovePass(*backgroundUiPass);
    // The renderer belongs to the window: it goes first.
    render.reset();
    uiPass.reset();
    backgroundUiPass.reset();
    if (Platform::Engine::IsBooted()) {
        if (audio) Platform::Engine::Current().RemoveSystem(*audio);
        if (input) Platform::Engine::Current().RemoveSystem(*input);
    }
    audio.reset();
    audioBackend.reset();
    tweens.reset();
    physics.reset();
    input.reset();
    inputSource.reset();
    window.reset();
}

Platform::ScriptedInputSource* Presentation::ScriptedInput() const {
    return mode == PresentationMode::Window || !isInputScripted
               ? nullptr
               : static_cast<Platform::ScriptedInputSource*>(inputSource.get());
}

void Presentation::RunWindowLoop(bool isFpsReported) {
    if (!window) return;
    Platform::FramePacer pacer([this] { window->PumpEvents(); });
    // A phone shows no more frames than its display refreshes; frames beyond that would be
    // drawn for nobody (the game asks for 100).
    pacer.SetFrameRateCap(DisplayRefreshRate(window->RefreshRate()));
    Platform::FrameTimeReport report;
    if (isFpsReported) {
        pacer.SetFrameObserver([&report](double startSeconds, double workSeconds) {
            if (auto summary = report.AddFrame(startSeconds, workSeconds)) {
                LOG_INFO("fps", FormatFrameTimeSummary(*summary));
            }
        });
    }
    pacer.Run();
}

bool Presentation::SaveScreenshot(const std::string& path) const {
    Platform::PixelImage image = render->Device().ReadPixels();
    if (image.width == 0 || image.height == 0) {
        LOG_ERROR("app", "no frame was drawn to save as " + path);
        return false;
    }
    return Platform::SavePng(image, path);
}

}  // namespace App
