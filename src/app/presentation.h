#pragma once

#include <memory>
#include <string>
#include <thread>

namespace Platform {
class AudioBackend;
class AudioSystem;
class InputSource;
class InputSystem;
class PhysicsWorld;
class RenderSystem;
class ScriptedInputSource;
struct FrameTimeSummary;
class SdlInputSource;
class SdlWindow;
class TweenSystem;
class UIRenderPass;
}  // namespace Platform

namespace App {

/// Frame time of every fixed-step run (--headless, --screenshot, sim): the game's own 100
/// frames a second, so that frame N of a trace, of a screenshot and of a simulated level is the
/// same moment of play.
inline constexpr float kFixedFrameSeconds = 0.01f;

/// The line --fps logs for one interval of frames.
std::string FormatFrameTimeSummary(const Platform::FrameTimeSummary& summary);

/// Where frames go: nowhere (tests, the bot, the simulator), a window, or an offscreen picture.
enum class PresentationMode { Headless, Window, Offscreen };

/// A window or offscreen frame size in pixels; a zero side means the 540 x 960 portrait default.
struct FrameSize {
    int width = 0;
    int height = 0;
};

/// The engine systems around the game for one boot: input, physics, tweens, audio, rendering
/// and the UI pass, in the frame order they need. Built after Engine::Boot, destroyed before
/// Engine::Shutdown.
class Presentation {
public:
    /// Null (logged) when the window or the offscreen target cannot be made.
    /// `playerInput` replaces the pointer source of the mode (the bot); null keeps it. `size`
    /// opens the window (resizable still) or the frame at that size.
    static std::unique_ptr<Presentation> Create(
        PresentationMode mode, std::unique_ptr<Platform::InputSource> playerInput = nullptr,
        FrameSize size = {});
    ~Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    PresentationMode Mode() const { return mode; }
    /// The scripted pointer of headless and offscreen runs; null with a window or the bot.
    Platform::ScriptedInputSource* ScriptedInput() const;
    Platform::RenderSystem& Render() const { return *render; }

    /// Window mode: runs frames at the target rate until the window closes; `isFpsReported`
    /// logs the frame rate and the frames' work times every few seconds.
    void RunWindowLoop(bool isFpsReported = false);
    /// The last drawn frame as a PNG; false (logged) when nothing was drawn, the window keeps no
    /// frames, or it failed.
    bool SaveScreenshot(const std::string& path) const;

private:
    explicit Presentation(PresentationMode presentationMode);

    PresentationMode mode;
    std::unique_ptr<Platform::SdlWindow> window;
    std::unique_ptr<Platform::InputSource> inputSource;
    std::unique_ptr<Platform::InputSystem> input;
    std::unique_ptr<Platform::PhysicsWorld> physics;
    std::unique_ptr<Platform::TweenSystem> tweens;
    std::unique_ptr<Platform::AudioBackend> audioBackend;
    std::unique_ptr<Platform::AudioSystem> audio;
    std::unique_ptr<Platform::RenderSystem> render;
    std::unique_ptr<Platform::UIRenderPass> uiPass;
    std::unique_ptr<Platform::UIRenderPass> backgroundUiPass;
    std::thread soundPreparation;
    bool isInputScripted = true;
};

}  // namespace App
