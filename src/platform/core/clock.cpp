#include "platform/core/clock.h"

#include <chrono>

namespace Platform {
namespace {

const Clock* installedClock = nullptr;

}  // namespace

int64_t SystemClock::NowUtcMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

const Clock& Clock::Current() {
    static const SystemClock systemClock;
    return installedClock != nullptr ? *installedClock : systemClock;
}

void Clock::Install(const Clock* clock) { installedClock = clock; }

}  // namespace Platform
