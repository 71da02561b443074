#pragma once

namespace Brolt {

/// A firing pattern; stored under PLAYER_SHOOTER, so the values must not be renumbered.
enum class ShooterType : int {
    SingleShot = 0,
    DualShot = 1,
    TripleShot = 2,
    SpreadShot = 3,
    MultiShot = 4,
    MultiSpreadShot = 5,
    FiveShot = 6
};

}  // namespace Brolt
