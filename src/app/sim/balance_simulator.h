#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "app/sim/sim_options.h"

namespace App {

/// What one simulated level came to.
struct LevelResult {
    int level = 0;
    bool isBoss = false;
    bool isWon = false;
    /// Scaled game time and the game's own unscaled clock over the level (both simulated, so a
    /// seed reproduces them; wall-clock speed goes to the summary's stderr line).
    double gameSeconds = 0.0;
    double realSeconds = 0.0;
    int kills = 0;
    int smallBallsDestroyed = 0;
    int coins = 0;
    int cups = 0;
    int gems = 0;
    /// Power-up balls released in the level.
    int powerups = 0;
};

/// Plays levels of the real game flow headless with the bot, in a temporary data dir: the
/// story and tutorial marked shown, the stored level and upgrades set before each level, one
/// seed per run and level so that the same options give the same results.
class BalanceSimulator {
public:
    explicit BalanceSimulator(SimOptions simOptions);

    /// One JSON line per level to `out`, then a summary line; wall-clock figures to `info`.
    /// Returns the process exit code.
    int Run(std::ostream& out, std::ostream& info);

    static std::string ResultLine(const LevelResult& result);

private:
    SimOptions options;
};

}  // namespace App
