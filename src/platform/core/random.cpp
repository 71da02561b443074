#include "platform/core/random.h"

#include "platform/core/run_state.h"

namespace Platform {
namespace {

constexpr uint64_t kDefaultSeed = 0x9E3779B97F4A7C15ull;
constexpr uint32_t kFloatSteps = (1u << 24) - 1;  // 24 bits fill a float's mantissa

struct RandomState {
    uint64_t seed = kDefaultSeed;
    uint64_t state = kDefaultSeed;
};

RandomState randomState;
const RunState::Entry randomRunState("Random", [] { randomState = RandomState{}; });

}  // namespace

void Random::InitState(uint64_t seed) {
    randomState.seed = seed;
    randomState.state = seed;
}

uint64_t Random::Seed() { return randomState.seed; }

uint64_t Random::NextBits() {
    // splitmix64: small, fast, and every seed (0 included) gives a full-period stream.
    uint64_t z = (randomState.state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    // In 64 bits: the distance between two ints need not fit in an int
    // (RandomTest.IntegerRangeCoversTheWholeIntSpanWithoutOverflow). Reversed: (max, min].
    int64_t low = min < max ? int64_t{min} : int64_t{max} + 1;
    uint64_t span = static_cast<uint64_t>(min < max ? int64_t{max} - min : int64_t{min} - max);
    return static_cast<int>(low + static_cast<int64_t>(NextBits() % span));
}

float Random::Value() {
    uint32_t step = static_cast<uint32_t>(NextBits() >> 40) % (kFloatSteps + 1);
    return static_cast<float>(step) / static_cast<float>(kFloatSteps);
}

float Random::Range(float min, float max) {
    float t = Value();
    float result = min + (max - min) * t;
    // Guard the inclusive ends against rounding past them.
    float low = min < max ? min : max;
    float high = min < max ? max : min;
    return result < low ? low : (result > high ? high : result);
}

}  // namespace Platform
