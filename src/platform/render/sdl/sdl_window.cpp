#include "platform/render/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/render/screen.h"

namespace Platform {
namespace {

constexpr const char* kLogCategory = "render";

// Settings for drawing without a graphics card; a user's own environment or hint wins.
void PreferLeanSoftwareDrawing() {
    // Mesa's software OpenGL spreads each frame over a thread per core; for a 540 x 960 2D frame
    // they cost more in hand-overs than they draw (bench/window_cpu.sh); the calling thread
    // draws it alone.
    setenv("LP_NUM_THREADS", "0", 0);
    // SDL's software renderer would show its picture through an OpenGL texture, which is the
    // same software OpenGL again; X's shared memory is cheaper.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

// Drivers SDL falls back to when it reaches no display; nothing they draw is seen.
constexpr const char* kUnseenVideoDrivers[] = {"offscreen", "dummy", "evdev"};

bool HasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

bool IsSeenOnCurrentDriver() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked != nullptr && asked[0] != '\0') return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    return std::none_of(std::begin(kUnseenVideoDrivers), std::end(kUnseenVideoDrivers),
                        [driver](const char* unseen) { return std::strcmp(driver, unseen) == 0; });
}

}  // namespace

bool SdlWindow::HasDisplay() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    bool isDriverAsked = asked != nullptr && asked[0] != '\0';
    // Without either variable SDL would only find its fallbacks, after the Wayland client
    // library has printed its own complaint.
    if (!isDriverAsked && !HasEnvironment("DISPLAY") && !HasEnvironment("WAYLAND_DISPLAY")) {
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    bool isSeen = IsSeenOnCurrentDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return isSeen;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const SdlWindowOptions& options) {
    PreferLeanSoftwareDrawing();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LOG_ERROR(kLogCategory, std::string("SDL video did not start: ") + SDL_GetError());
        return nullptr;
    }
    if (!IsSeenOnCurrentDriver()) {
        LOG_ERROR(kLogCategory, std::string("no display found (SDL fell back to its ") +
                                    SDL_GetCurrentVideoDriver() + " driver); no window opened");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.isResizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* sdlWindow =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (sdlWindow == nullptr) {
        LOG_ERROR(kLogCategory, std::string("cannot open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> result(new SdlWindow(sdlWindow));
    result->UpdateScreenSize();
    LOG_INFO(kLogCategory, "window " + std::to_string(result->DrawableWidth()) + " x " +
                               std::to_string(result->DrawableHeight()) + " on " +
                               SDL_GetCurrentVideoDriver() + ", display at " +
                               std::to_string(result->RefreshRate()) + " Hz");
    return result;
}

SdlWindow::SdlWindow(SDL_Window* sdlWindow)
    : window(sdlWindow), windowId(SDL_GetWindowID(sdlWindow)) {}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

SdlWindow::HandlerId SdlWindow::AddEventHandler(EventHandler handler) {
    HandlerId id = nextHandlerId++;
    handlers.push_back({id, std::make_shared<EventHandler>(std::move(handler))});
    return id;
}

void SdlWindow::RemoveEventHandler(HandlerId id) {
    std::erase_if(handlers, [id](const HandlerEntry& entry) { return entry.id == id; });
}

int SdlWindow::DrawableWidth() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    return width;
}

int SdlWindow::DrawableHeight() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    return height;
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode displayMode;
    if (SDL_GetWindowDisplayMode(window, &displayMode) != 0) return 0;
    return displayMode.refresh_rate > 0 ? displayMode.refresh_rate : 0;
}

void SdlWindow::UpdateScreenSize() const {
    Screen::SetSize(DrawableWidth(), DrawableHeight());
}

void SdlWindow::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
}

void SdlWindow::HandleEvent(const SDL_Event& event) {
    // A snapshot: a handler may add or remove handlers; one removed meanwhile is not called.
    std::vector<HandlerEntry> snapshot = handlers;
    for (const HandlerEntry& entry : snapshot) {
        bool isStillAdded =
            std::any_of(handlers.begin(), handlers.end(),
                        [&](const HandlerEntry& added) { return added.id == entry.id; });
        if (isStillAdded) (*entry.handler)(event);
    }
    switch (event.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Application::SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Application::SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != windowId) break;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    Application::Quit();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Application::SetFocused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Application::SetFocused(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    Application::SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    Application::SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateScreenSize();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace Platform
