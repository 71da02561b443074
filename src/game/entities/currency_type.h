#pragma once

namespace Brolt {

/// A balance or pick-up kind; the values are stored codes and must not be renumbered.
enum class CurrencyType : int {
    coin = 0,
    cup = 1,
    gem = 2,
    heart = 3,
    ghostpower = 4,
    freezepower = 5,
    coinblastpower = 6
};

}  // namespace Brolt
