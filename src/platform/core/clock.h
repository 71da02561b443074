#pragma once

#include <cstdint>

namespace Platform {

/// Wall-clock time for dates, day counts and timers that outlive the app. Frame timing does not
/// come from here (see Time). Tests install a ManualClock.
class Clock {
public:
    virtual ~Clock() = default;
    /// UTC milliseconds since 1970.
    virtual int64_t NowUtcMillis() const = 0;

    /// The installed clock; the system clock unless one was installed.
    static const Clock& Current();
    /// Installs `clock` (not owned) or, with null, the system clock again.
    static void Install(const Clock* clock);
};

class SystemClock final : public Clock {
public:
    int64_t NowUtcMillis() const override;
};

/// A clock that stands still until it is set or advanced.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t startUtcMillis = 0) : nowMillis(startUtcMillis) {}
    int64_t NowUtcMillis() const override { return nowMillis; }
    void Set(int64_t utcMillis) { nowMillis = utcMillis; }
    void Advance(int64_t millis) { nowMillis += millis; }

private:
    int64_t nowMillis;
};

}  // namespace Platform
