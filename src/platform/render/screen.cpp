#include "platform/render/screen.h"

#include <optional>

#include "platform/core/run_state.h"

namespace Platform {
namespace {

constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;

struct ScreenState {
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    // Unset means the whole screen, so a resize keeps the desktop's full safe area.
    std::optional<ScreenRect> safeArea;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}
const RunState::Entry screenRunState("Screen", &Screen::Reset);

}  // namespace

int Screen::Width() {
    return State().width;
}

int Screen::Height() {
    return State().height;
}

ScreenRect Screen::SafeArea() {
    const ScreenState& state = State();
    if (state.safeArea) return *state.safeArea;
    return {0.0f, 0.0f, static_cast<float>(state.width), static_cast<float>(state.height)};
}

void Screen::SetSize(int width, int height) {
    // A minimised window reports 0 x 0; keep the last real size so that aspect ratios and
    // screen-to-world conversions never divide by zero.
    if (width <= 0 || height <= 0) return;
    State().width = width;
    State().height = height;
}

void Screen::SetSafeArea(const ScreenRect& area) {
    State().safeArea = area;
}

void Screen::Reset() {
    State() = ScreenState{};
}

}  // namespace Platform
