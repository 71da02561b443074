#pragma once

#include <cstdint>

namespace Platform {

/// The one seeded generator for gameplay draws. The same seed gives the same draws on every
/// build (own generator and mapping, not the standard library's distributions).
class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t Seed();

    /// Integer in [min, max): the upper bound is excluded; min == max returns min. With
    /// min > max the range is mirrored: (max, min].
    static int Range(int min, int max);
    /// Real number in [min, max], both ends included; the bounds may come in either order.
    static float Range(float min, float max);
    /// Real number in [0, 1], both ends included.
    static float Value();

private:
    static uint64_t NextBits();
};

}  // namespace Platform
