#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace App {

/// What `brolt sim` was asked to do.
struct SimOptions {
    int firstLevel = 1;
    int lastLevel = 1;
    int runs = 1;
    uint64_t seed = 1;
    int fireRateUpgrade = 0;
    int damageUpgrade = 0;
    int incomeUpgrade = 0;
    /// The upgrades above are where the run starts; between levels the coins earned buy the
    /// cheapest core upgrade while they reach, and the levels keep what was bought.
    bool isBuyingUpgrades = false;
    std::string remoteConfigFile;
};

struct SimParseResult {
    SimOptions options;
    std::string error;  // empty when understood
};

/// Parses the words after "sim". --levels is required.
SimParseResult ParseSimArguments(const std::vector<std::string>& args);

/// Why the simulator must not run on the remote config file at `path`: it cannot be read (see
/// Platform::ReadFileText) or it is not a JSON object. Empty when it is usable or no file was
/// named.
std::string RemoteConfigFileError(const std::string& path);

}  // namespace App
