#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace Platform {

struct SdlWindowOptions {
    std::string title = "Brolt";
    /// Portrait, as on a phone.
    int width = 540;
    int height = 960;
    bool isResizable = true;
};

/// The game's desktop window. PumpEvents, once per frame before the frame runs, hands every
/// SDL event to the added handlers (input reads them there), keeps Screen at the drawable size
/// and turns window events into Application notifications: a close request quits, focus
/// changes raise FocusChanged, minimising and restoring raise PauseChanged.
class SdlWindow {
public:
    using EventHandler = std::function<void(const SDL_Event&)>;
    using HandlerId = uint64_t;

    /// Null (logged) when SDL video cannot start, finds no display (see HasDisplay) or the
    /// window cannot be made.
    static std::unique_ptr<SdlWindow> Open(const SdlWindowOptions& options = {});
    /// Whether a window would be seen: DISPLAY or WAYLAND_DISPLAY is set and SDL reaches a
    /// display there, or SDL_VIDEODRIVER asks for a driver by name (tests ask for "offscreen").
    /// Without one SDL falls back to drivers that show nothing, and a game would run unseen.
    static bool HasDisplay();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Native() const { return window; }

    /// Handlers run in the order they were added; they may add or remove handlers.
    HandlerId AddEventHandler(EventHandler handler);
    void RemoveEventHandler(HandlerId id);

    /// Drains SDL's event queue. Main thread only.
    void PumpEvents();
    /// Applies one event as PumpEvents would (tests feed events through it).
    void HandleEvent(const SDL_Event& event);

    int DrawableWidth() const;
    int DrawableHeight() const;
    /// Refresh rate of the display the window is on, in Hz; 0 when the display does not say.
    int RefreshRate() const;

private:
    explicit SdlWindow(SDL_Window* sdlWindow);
    void UpdateScreenSize() const;

    struct HandlerEntry {
        HandlerId id;
        std::shared_ptr<EventHandler> handler;
    };

    SDL_Window* window;
    uint32_t windowId;
    std::vector<HandlerEntry> handlers;
    HandlerId nextHandlerId = 1;
};

}  // namespace Platform
