#include "platform/input/sdl/sdl_input_source.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/render/screen.h"

namespace {

using Platform::InputEvent;
using Platform::InputEventType;
using Platform::KeyCode;
using Platform::Vector2;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 7, SDL_TouchID touch = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

SDL_Event Wheel(float x, float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.which = which;
    event.wheel.x = static_cast<Sint32>(x);
    event.wheel.y = static_cast<Sint32>(y);
    event.wheel.preciseX = x;
    event.wheel.preciseY = y;
    event.wheel.direction = direction;
    return event;
}

SDL_Event Text(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
    return event;
}

class SdlInputSourceTest : public testing::Test {
protected:
    void SetUp() override { Platform::Screen::SetSize(kWidth, kHeight); }
    void TearDown() override { Platform::Screen::Reset(); }

    std::vector<InputEvent> Feed(std::initializer_list<SDL_Event> sdlEvents) {
        for (const SDL_Event& event : sdlEvents) source.HandleEvent(event);
        std::vector<InputEvent> taken;
        source.TakeEvents(taken);
        return taken;
    }

    Platform::SdlInputSource source;
};

std::vector<InputEventType> Types(const std::vector<InputEvent>& events) {
    std::vector<InputEventType> types;
    for (const InputEvent& event : events) types.push_back(event.type);
    return types;
}

TEST_F(SdlInputSourceTest, LeftMouseButtonDrivesThePointerWithTheOriginAtTheBottomLeft) {
    std::vector<InputEvent> events = Feed({
        MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200),
        MouseMotion(110, 0),
        MouseButton(SDL_MOUSEBUTTONUP, 120, kHeight),
    });

    ASSERT_EQ(Types(events),
              (std::vector<InputEventType>{InputEventType::PointerDown, InputEventType::PointerMove,
                                           InputEventType::PointerUp}));
    EXPECT_EQ(events[0].position, Vector2(100.0f, 760.0f));
    EXPECT_EQ(events[1].position, Vector2(110.0f, 960.0f)) << "the top row is y = height";
    EXPECT_EQ(events[2].position, Vector2(120.0f, 0.0f));
}

TEST_F(SdlInputSourceTest, OtherMouseButtonsAreIgnored) {
    std::vector<InputEvent> events = Feed({
        MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT),
        MouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT),
        MouseButton(SDL_MOUSEBUTTONUP, 10, 10),
    });
    EXPECT_TRUE(events.empty());
}

TEST_F(SdlInputSourceTest, FirstFingerDrivesThePointerInPixels) {
    std::vector<InputEvent> events = Feed({
        Finger(SDL_FINGERDOWN, 0.5f, 0.25f),
        Finger(SDL_FINGERMOTION, 0.25f, 0.5f),
        Finger(SDL_FINGERUP, 1.0f, 1.0f),
    });

    ASSERT_EQ(Types(events),
              (std::vector<InputEventType>{InputEventType::PointerDown, InputEventType::PointerMove,
                                           InputEventType::PointerUp}));
    EXPECT_EQ(events[0].position, Vector2(270.0f, 720.0f));
    EXPECT_EQ(events[1].position, Vector2(135.0f, 480.0f));
    EXPECT_EQ(events[2].position, Vector2(540.0f, 0.0f));
}

TEST_F(SdlInputSourceTest, ATouchIsNotCountedTwiceThroughSdlsMouseEmulation) {
    std::vector<InputEvent> events = Feed({
        Finger(SDL_FINGERDOWN, 0.5f, 0.5f),
        MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        MouseMotion(280, 480, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERUP, 0.5f, 0.5f),
        MouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
    });
    EXPECT_EQ(Types(events), (std::vector<InputEventType>{InputEventType::PointerDown,
                                                          InputEventType::PointerUp}));
}

TEST_F(SdlInputSourceTest, AClickIsNotCountedTwiceThroughSdlsTouchEmulation) {
    std::vector<InputEvent> events = Feed({
        MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480),
        Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID),
        Finger(SDL_FINGERUP, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID),
        MouseButton(SDL_MOUSEBUTTONUP, 270, 480),
    });
    EXPECT_EQ(Types(events), (std::vector<InputEventType>{InputEventType::PointerDown,
                                                          InputEventType::PointerUp}));
}

TEST_F(SdlInputSourceTest, SecondFingerAndMouseDoNotStealAHeldTouch) {
    std::vector<InputEvent> events = Feed({
        Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1),
        Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2),
        Finger(SDL_FINGERMOTION, 0.2f, 0.2f, 2),
        MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5),
        MouseMotion(6, 6),
        Finger(SDL_FINGERUP, 0.1f, 0.1f, 2),
        Finger(SDL_FINGERUP, 0.5f, 0.5f, 1),
    });
    ASSERT_EQ(Types(events), (std::vector<InputEventType>{InputEventType::PointerDown,
                                                          InputEventType::PointerUp}));
    EXPECT_EQ(events[1].position, Vector2(270.0f, 480.0f));
}

TEST_F(SdlInputSourceTest, LosingFocusReleasesAHeldPointer) {
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    std::vector<InputEvent> events = Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 50, 60), focusLost,
                                           MouseButton(SDL_MOUSEBUTTONUP, 50, 60)});

    ASSERT_EQ(Types(events), (std::vector<InputEventType>{InputEventType::PointerDown,
                                                          InputEventType::PointerUp}));
    EXPECT_EQ(events[1].position, Vector2(50.0f, 900.0f));
}

TEST_F(SdlInputSourceTest, KeysMapToKeyCodesAndOnlyEditingKeysRepeat) {
    const struct {
        SDL_Keycode sdlKey;
        Uint8 repeat;
        bool isExpected;
        KeyCode key;
    } cases[] = {
        {SDLK_ESCAPE, 0, true, KeyCode::Escape},
        {SDLK_AC_BACK, 0, true, KeyCode::Escape},
        {SDLK_ESCAPE, 1, false, KeyCode::Escape},
        {SDLK_BACKSPACE, 0, true, KeyCode::Backspace},
        {SDLK_BACKSPACE, 1, true, KeyCode::Backspace},
        {SDLK_RETURN, 0, true, KeyCode::Return},
        {SDLK_KP_ENTER, 0, true, KeyCode::Return},
        {SDLK_RETURN, 1, false, KeyCode::Return},
        {SDLK_LEFT, 1, true, KeyCode::Left},
        {SDLK_RIGHT, 0, true, KeyCode::Right},
        {SDLK_HOME, 0, true, KeyCode::Home},
        {SDLK_END, 0, true, KeyCode::End},
        {SDLK_DELETE, 1, true, KeyCode::Delete},
        {SDLK_SPACE, 0, true, KeyCode::Space},
        {SDLK_SPACE, 1, false, KeyCode::Space},
        {SDLK_a, 0, false, KeyCode::Escape},
    };
    for (const auto& entry : cases) {
        std::vector<InputEvent> events = Feed({Key(entry.sdlKey, entry.repeat)});
        SCOPED_TRACE(SDL_GetKeyName(entry.sdlKey) + std::string(entry.repeat ? " repeated" : ""));
        ASSERT_EQ(events.size(), entry.isExpected ? 1u : 0u);
        if (entry.isExpected) {
            EXPECT_EQ(events[0].type, InputEventType::KeyDown);
            EXPECT_EQ(events[0].key, entry.key);
        }
    }
}

TEST_F(SdlInputSourceTest, WheelGivesNotchesAwayFromTheUserAsPositiveY) {
    const struct {
        const char* name;
        SDL_Event event;
        bool isExpected;
        Vector2 notches;
    } cases[] = {
        {"one notch away", Wheel(0.0f, 1.0f), true, {0.0f, 1.0f}},
        {"two towards", Wheel(0.0f, -2.0f), true, {0.0f, -2.0f}},
        {"touchpad fraction", Wheel(0.25f, -0.5f), true, {0.25f, -0.5f}},
        {"natural scrolling kept", Wheel(0.0f, -1.0f, SDL_MOUSEWHEEL_FLIPPED), true, {0.0f, -1.0f}},
        {"nothing turned", Wheel(0.0f, 0.0f), false, {}},
        {"touch emulation", Wheel(0.0f, 1.0f, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID), false, {}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        std::vector<InputEvent> events = Feed({entry.event});
        ASSERT_EQ(events.size(), entry.isExpected ? 1u : 0u);
        if (entry.isExpected) {
            EXPECT_EQ(events[0].type, InputEventType::Scroll);
            EXPECT_EQ(events[0].scrollDelta, entry.notches);
        }
    }
}

TEST_F(SdlInputSourceTest, TextInputIsPassedOnAsTyped) {
    std::vector<InputEvent> events = Feed({Text("ab"), Text("\xD0\xB6")});

    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].text, "ab");
    EXPECT_EQ(events[1].text, "\xD0\xB6");
}

TEST_F(SdlInputSourceTest, ResetForgetsAHeldPointerAndPendingEvents) {
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1));
    source.Reset();

    EXPECT_TRUE(Feed({MouseButton(SDL_MOUSEBUTTONUP, 1, 1)}).empty());
    EXPECT_EQ(Types(Feed({Finger(SDL_FINGERDOWN, 0.5f, 0.5f)})),
              (std::vector<InputEventType>{InputEventType::PointerDown}));
}

}  // namespace
