#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/base/base_class.h"
#include "framework/base/record.h"

namespace Ondel {

// The stored profile. The member names and their order are the stored format, on players'
// devices and in the cloud: never rename or reorder them.

/// Per game mode: survival, timer, advance, classic, tutorial.
struct Modes {
    int32_t s = 0;
    int32_t t = 0;
    int32_t a = 0;
    int32_t c = 0;
    int32_t w = 0;
};
BROLT_RECORD(Modes, s, t, a, c, w)

/// Theme unlock flags (wood, candy, pyramid, animal) and the current theme id, null when none.
struct Themes {
    int32_t w = 0;
    int32_t c = 0;
    int32_t p = 0;
    int32_t a = 0;
    std::optional<std::string> ct;
};
BROLT_RECORD(Themes, w, c, p, a, ct)

/// Coins spent through the wallet (the invested total), best-score and line break counts.
struct AchivementsData {
    int32_t c = 0;
    int32_t sb = 0;
    int32_t lb = 0;
};
BROLT_RECORD(AchivementsData, c, sb, lb)

/// The coin balance, the remove-ads state (-1 unset, 1 by the remove-ads product, 0 by another)
/// and coins granted on the server and not merged yet.
struct Economy {
    int32_t c = 0;
    int32_t ra = -1;
    int32_t pc = 0;
};
BROLT_RECORD(Economy, c, ra, pc)

/// What a player owns across devices. "dr" is the last collected daily-reward day, "-", and
/// that day's UTC midnight in ms; "v", "o" and "ts" are written to the cloud only.
struct UserProfile : BaseClass {
    Modes bs;
    Modes m;
    Themes t;
    AchivementsData a;
    Economy e;
    std::string dr;
    int32_t v = 0;
    int32_t o = 0;
    int64_t ts = 0;
    int32_t BreakCountBestScore = 0;
    int32_t AllLineBreakCount = 0;
    int32_t InvestedCoin = 0;
};
BROLT_RECORD(UserProfile, bs, m, t, a, e, dr, v, o, ts, BreakCountBestScore, AllLineBreakCount,
             InvestedCoin)

}  // namespace Ondel
