#pragma once

#include "platform/render/screen_rect.h"

namespace Platform {

/// The current window (or offscreen target) size in pixels and its safe area, as the engine's
/// Screen class. Headless runs report the portrait default 540 x 960.
class Screen {
public:
    static int Width();
    static int Height();
    /// The part of the screen not covered by notches or bars, in pixels with the origin at the
    /// bottom-left corner, as the engine reports it. The whole screen on the desktop.
    static ScreenRect SafeArea();

    /// Set by the window layer (and tests).
    static void SetSize(int width, int height);
    static void SetSafeArea(const ScreenRect& area);
    static void Reset();
};

}  // namespace Platform
