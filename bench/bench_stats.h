#pragma once

#include <algorithm>
#include <vector>

namespace Bench {

/// The middle value of a run of timings (the upper middle of an even count).
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace Bench
