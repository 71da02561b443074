#include "platform/core/clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Platform {
namespace {

TEST(ClockTest, InstalledClockReplacesTheSystemClockUntilUninstalled) {
    ManualClock manual(1'000);
    Clock::Install(&manual);
    manual.Advance(500);
    EXPECT_EQ(Clock::Current().NowUtcMillis(), 1'500);

    Clock::Install(nullptr);
    // Any date after 2020 shows the system clock is back.
    EXPECT_GT(Clock::Current().NowUtcMillis(), int64_t{1'577'836'800'000});
}

}  // namespace
}  // namespace Platform
