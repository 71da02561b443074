#include "platform/render/screen.h"

#include <gtest/gtest.h>

#include "platform/render/screen_rect.h"

namespace {

using Platform::Screen;
using Platform::ScreenRect;

class ScreenTest : public testing::Test {
protected:
    void TearDown() override { Screen::Reset(); }
};

TEST_F(ScreenTest, StartsAtThePortraitDefaultWithTheWholeScreenSafe) {
    Screen::Reset();
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 540, 960}));
}

TEST_F(ScreenTest, UnsetSafeAreaFollowsResizesButASetOneStays) {
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 1080, 1920}));
    Screen::SetSafeArea({0, 60, 1080, 1800});
    Screen::SetSize(720, 1280);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 60, 1080, 1800}));
}

TEST_F(ScreenTest, ZeroSizeOfAMinimisedWindowKeepsTheLastSize) {
    Screen::SetSize(800, 600);
    Screen::SetSize(0, 0);
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Height(), 600);
}

TEST(ScreenRectTest, IntersectionIsTheOverlapOrEmpty) {
    struct Case {
        ScreenRect a;
        ScreenRect b;
        ScreenRect expected;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
        {{2, 3, 4, 5}, {0, 0, 10, 10}, {2, 3, 4, 5}},
        {{-5, -5, 10, 10}, {0, 0, 100, 100}, {0, 0, 5, 5}},
        {{0.5f, 0, 10, 1}, {0, 0.25f, 2, 2}, {0.5f, 0.25f, 1.5f, 0.75f}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Intersection(c.b), c.expected);
    }
    const ScreenRect apart[][2] = {{{0, 0, 10, 10}, {20, 0, 5, 5}},
                                   {{0, 0, 10, 10}, {10, 0, 5, 5}},  // touching edges only
                                   {{0, 0, 10, 10}, {0, -6, 10, 5}},
                                   {{0, 0, 0, 0}, {0, 0, 10, 10}}};
    for (const auto& pair : apart) {
        ScreenRect overlap = pair[0].Intersection(pair[1]);
        EXPECT_EQ(overlap.width, 0.0f);
        EXPECT_EQ(overlap.height, 0.0f);
    }
}

}  // namespace
