#pragma once

namespace Brolt {

class Counter {
public:
    static int total;
    static constexpr int kLimit = 3;
    static void Reset();
};

}  // namespace Brolt
