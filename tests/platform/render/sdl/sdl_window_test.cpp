#include "platform/render/sdl/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/application.h"
#include "platform/render/screen.h"
#include "platform/render/sdl/sdl_render_device.h"
#include "support/render_pixels.h"

namespace Platform {
namespace {

class SdlWindowTest : public testing::Test {
protected:
    void SetUp() override {
        Testing::UseOffscreenVideoDriver();
        Application::Reset();
        Screen::Reset();
        window = SdlWindow::Open();
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        window.reset();
        Application::Reset();
        Screen::Reset();
    }

    SDL_Event WindowEvent(SDL_WindowEventID kind, uint32_t windowId = 0) const {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<uint8_t>(kind);
        event.window.windowID = windowId != 0 ? windowId : SDL_GetWindowID(window->Native());
        return event;
    }

    std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowTest, OpensAResizablePortraitWindowAndScreenTakesItsSize) {
    EXPECT_EQ(window->DrawableWidth(), 540);
    EXPECT_EQ(window->DrawableHeight(), 960);
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    EXPECT_NE(SDL_GetWindowFlags(window->Native()) & SDL_WINDOW_RESIZABLE, 0u);
}

TEST_F(SdlWindowTest, PumpHandsEveryEventToEveryHandlerInOrder) {
    window->PumpEvents();  // whatever the window's opening queued
    std::vector<std::string> seen;
    window->AddEventHandler([&](const SDL_Event& event) {
        if (event.type == SDL_USEREVENT) seen.push_back("first " + std::to_string(event.user.code));
    });
    window->AddEventHandler([&](const SDL_Event& event) {
        if (event.type == SDL_USEREVENT)
            seen.push_back("second " + std::to_string(event.user.code));
    });
    for (int code = 1; code <= 2; ++code) {
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        event.user.code = code;
        SDL_PushEvent(&event);
    }
    window->PumpEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "second 1", "first 2", "second 2"}));
    seen.clear();
    window->PumpEvents();
    EXPECT_TRUE(seen.empty()) << "each event is handed over once";
}

TEST_F(SdlWindowTest, HandlersMayAddAndRemoveHandlersWhileAnEventIsHandedOut) {
    std::vector<std::string> seen;
    SdlWindow::HandlerId second = 0;
    window->AddEventHandler([&](const SDL_Event&) {
        seen.push_back("first");
        window->RemoveEventHandler(second);
        window->AddEventHandler([&](const SDL_Event&) { seen.push_back("late"); });
    });
    second = window->AddEventHandler([&](const SDL_Event&) { seen.push_back("second"); });
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    window->HandleEvent(event);
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}))
        << "a removed handler is skipped, an added one waits for the next event";
}

TEST_F(SdlWindowTest, CloseRequestsAskTheFrameLoopToQuit) {
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE, 987654));
    EXPECT_FALSE(Application::IsQuitRequested()) << "another window's close";
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::Reset();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window->HandleEvent(quit);
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(SdlWindowTest, FocusAndMinimisingRaiseApplicationNotifications) {
    std::vector<std::string> raised;
    Application::FocusChanged().Add(
        [&](bool focused) { raised.push_back(focused ? "focus" : "blur"); });
    Application::PauseChanged().Add(
        [&](bool paused) { raised.push_back(paused ? "pause" : "resume"); });
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(Application::IsFocused());
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(Application::IsPaused());
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));  // no change, no second raise
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(raised, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(Application::IsQuitRequested());
}

TEST_F(SdlWindowTest, ResizingMovesScreenToTheNewDrawableSize) {
    SDL_SetWindowSize(window->Native(), 600, 800);
    window->PumpEvents();
    // Some drivers report the change only through the next size query; the event makes Screen
    // read it either way.
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_EQ(window->DrawableWidth(), 600);
    EXPECT_EQ(Screen::Width(), 600);
    EXPECT_EQ(Screen::Height(), 800);
}

TEST_F(SdlWindowTest, WindowDeviceReadsBackThePresentedFrame) {
    std::unique_ptr<SdlRenderDevice> device =
        SdlRenderDevice::CreateForWindow(window->Native(), true);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->Width(), 540);
    EXPECT_EQ(device->Height(), 960);
    device->BeginFrame(Color::FromBytes(54, 17, 74));
    device->FillRect({100, 100, 50, 50}, Color{1, 0, 0, 1});
    device->EndFrame();
    PixelImage frame = device->ReadPixels();
    ASSERT_EQ(frame.width, 540);
    ASSERT_EQ(frame.height, 960);
    EXPECT_EQ(Testing::PixelAt(frame, 120, 120), (Testing::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Testing::PixelAt(frame, 10, 10), (Testing::Rgba{54, 17, 74, 255}));
}

TEST_F(SdlWindowTest, WindowDeviceThatKeepsNoFramesDrawsButReadsNothingUntilItKeepsThemAgain) {
    std::unique_ptr<SdlRenderDevice> device =
        SdlRenderDevice::CreateForWindow(window->Native(), true);
    ASSERT_NE(device, nullptr);
    device->SetKeepsLastFrame(false);
    device->BeginFrame(Color::FromBytes(54, 17, 74));
    device->FillRect({100, 100, 50, 50}, Color{1, 0, 0, 1});
    device->EndFrame();
    EXPECT_EQ(device->ReadPixels().width, 0) << "no stale picture of the back buffer";

    device->SetKeepsLastFrame(true);
    EXPECT_EQ(device->ReadPixels().width, 0) << "nothing kept since it was switched on";
    device->BeginFrame(Color::FromBytes(54, 17, 74));
    device->FillRect({100, 100, 50, 50}, Color{0, 0, 1, 1});
    device->EndFrame();
    PixelImage frame = device->ReadPixels();
    ASSERT_EQ(frame.width, 540);
    EXPECT_EQ(Testing::PixelAt(frame, 120, 120), (Testing::Rgba{0, 0, 255, 255}));
}

}  // namespace
}  // namespace Platform
