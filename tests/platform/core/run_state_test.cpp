#include "platform/core/run_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/screen.h"

namespace Platform {
namespace {

std::vector<std::string> resetsRun;
const RunState::Entry firstTestEntry("RunStateTest first", [] { resetsRun.push_back("first"); });
const RunState::Entry secondTestEntry("RunStateTest second", [] { resetsRun.push_back("second"); });

TEST(RunStateTest, EachEntryResetsOnceInTheOrderItJoined) {
    resetsRun.clear();
    RunState::ResetAll();
    EXPECT_EQ(resetsRun, (std::vector<std::string>{"first", "second"}));

    const std::vector<std::string_view> names = RunState::Names();
    const auto first = std::find(names.begin(), names.end(), "RunStateTest first");
    const auto second = std::find(names.begin(), names.end(), "RunStateTest second");
    ASSERT_NE(first, names.end());
    ASSERT_NE(second, names.end());
    EXPECT_LT(first, second);
}

TEST(RunStateTest, ResetAllPutsTheEngineStaticsBackToTheirStart) {
    RunState::ResetAll();
    const int width = Screen::Width();
    const int height = Screen::Height();
    const uint64_t seed = Random::Seed();
    const int firstDraw = Random::Range(0, 1000000);
    RunState::ResetAll();

    Screen::SetSize(width + 100, height + 100);
    Random::InitState(seed + 1);
    Application::SetFocused(false);
    Application::Quit();
    Time::SetTimeScale(0.5f);
    RunState::ResetAll();

    EXPECT_EQ(Screen::Width(), width);
    EXPECT_EQ(Screen::Height(), height);
    EXPECT_EQ(Random::Seed(), seed);
    EXPECT_EQ(Random::Range(0, 1000000), firstDraw);
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace Platform
