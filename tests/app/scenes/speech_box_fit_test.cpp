#include "app/scenes/speech_box_fit.h"

#include <gtest/gtest.h>

namespace App {
namespace {

struct FitCase {
    const char* name;
    float x;
    float width;
    bool isMirrored;
    float expected;
};

// A canvas 1080 units wide (half 540). The entry x is the window's half width in pixels, which
// on a window wider than the canvas's units lies past the edge.
const FitCase kFits[] = {
    {"left box inside stays", -270.0f, 480.0f, false, -270.0f},
    {"right box inside stays", 270.0f, 480.0f, true, 270.0f},
    {"left box past the left edge slides in", -1080.0f, 300.0f, false, -540.0f},
    {"right box past the right edge slides in", 1080.0f, 300.0f, true, 540.0f},
    {"left box running off the right edge comes back", 400.0f, 480.0f, false, 60.0f},
    {"right box running off the left edge comes back", -400.0f, 480.0f, true, -60.0f},
    {"a box wider than the canvas hangs from its own edge", -100.0f, 2000.0f, false, -540.0f},
    {"mirrored, from the other edge", 100.0f, 2000.0f, true, 540.0f},
};

TEST(SpeechBoxFitTest, KeepsTheBoxWithinTheCanvasWidth) {
    for (const FitCase& fit : kFits) {
        SCOPED_TRACE(fit.name);
        const float x = SpeechBoxFit::FitX(fit.x, fit.width, fit.isMirrored, 540.0f);
        EXPECT_FLOAT_EQ(x, fit.expected);
        if (fit.width <= 1080.0f) {
            const float left = fit.isMirrored ? x - fit.width : x;
            EXPECT_GE(left, -540.0f);
            EXPECT_LE(left + fit.width, 540.0f);
        }
    }
}

}  // namespace
}  // namespace App
