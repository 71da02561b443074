/*
 * Plays a range of levels with the autoplaying game in headless mode and reports each outcome as a
 * line of JSON. For every run, Run makes a temporary data directory and boots a fresh game on it,
 * then plays the levels in order and ends with a summary line. PlayLevel starts a level through
 * the game's state manager, drives frames until the home screen returns or time runs out, and
 * takes the result from counters and balance differences. The game is reached through static
 * locators and preferences, so runs follow one another and never overlap. Results go to one stream
 * and messages for people to the other.
 */
#include "app/sim/balance_simulator.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "app/game_app.h"
#include "app/presentation.h"
#include "game/core/game_coins.h"
#include "game/core/game_states.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/gameplay_state.h"
#include "game/core/level_data_tes.h"
#include "game/core/locator.h"
#include "game/core/main_menu_state.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "game/core/time_handler.h"
#include "game/entities/core_upgrades.h"
#include "platform/core/headless_driver.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace App {

namespace {

// The most frames Boot will wait, not a fixed delay: the wait ends as soon as the main menu is up.
constexpr int64_t kSettleFrames = 800;  // splash and menu entry, 8 s
// A level that neither ends nor is lost within this many game seconds counts as lost.
constexpr double kMaxLevelGameSeconds = 1800.0;

// The result depends on nothing but the three arguments, so the same seed, run and level give the
// same stream however many numbers earlier levels drew. The arithmetic is unsigned and wraps by
// definition.
uint64_t LevelSeed(uint64_t seed, int run, int level) {
    // splitmix-style mixing: neighbouring runs and levels get unrelated streams.
    uint64_t value = seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(run) * 0xBF58476D1CE4E5B9ull +
                     static_cast<uint64_t>(level) * 0x94D049BB133111EBull;
    // Multiplying carries information only towards the high bits. The three factors are odd, so
    // without this fold the lowest bit would just be the parity of seed + run + level.
    value ^= value >> 31;
    return value;
}

// Owns a uniquely named directory for the length of a scope. When it cannot be made, Path() is
// empty, and the owner has to check for that.
class TemporaryDir {
public:
    TemporaryDir() {
        std::error_code error;
        const auto base = std::filesystem::temp_directory_path(error);
        std::string pattern = (error ? std::string("/tmp") : base.string()) + "/brolt-sim-XXXXXX";
        // mkdtemp writes the chosen name over the X's in `pattern` and returns that same buffer,
        // or null on failure. The name is copied into `path` because the buffer goes away with the
        // constructor.
        if (char* made = mkdtemp(pattern.data())) path = made;
    }
    ~TemporaryDir() {
        // The error_code overload keeps remove_all from throwing filesystem errors out of the
        // destructor; a failed removal is ignored.
        std::error_code error;
        if (!path.empty()) std::filesystem::remove_all(path, error);
    }
    const std::string& Path() const { return path; }

private:
    std::string path;
};

// A snapshot of the saved currencies. PlayLevel subtracts two of them, so a reported amount is a
// net change and is negative when more was spent than earned.
struct Balances {
    int coins = 0;
    int cups = 0;
    int gems = 0;
    static Balances Now() {
        return {Brolt::PlayerPrefManager::GetInt(Brolt::PlayerPrefManager::PLAYER_COINS),
                Brolt::PlayerPrefManager::GetInt(Brolt::PlayerPrefManager::PLAYER_CUPS),
                Brolt::PlayerPrefManager::GetInt(Brolt::PlayerPrefManager::PLAYER_GEMS)};
    }
};

// One game session on one data directory. Boot must succeed before PlayLevel is called, and
// upgrades and balances carry over between levels unless something resets them. The destructor
// shuts the game down before its members are destroyed.
class SimulatedRun {
public:
    SimulatedRun(const SimOptions& simOptions, const std::string& dataDir) : options(simOptions) {
        GameAppOptions appOptions;
        appOptions.dataDir = dataDir;
        appOptions.seed = simOptions.seed;
        appOptions.isAutoplay = true;
        appOptions.isOffline = true;
        appOptions.remoteConfigFile = simOptions.remoteConfigFile;
        appOptions.presentation = PresentationMode::Headless;
        app = std::make_unique<GameApp>(appOptions);
    }
    ~SimulatedRun() { app->Shutdown(); }

    bool Boot() {
        if (!app->Boot()) return false;
        using Brolt::PlayerPrefManager;
        // Both flags are set after the game has booted but before the driver runs its first frame.
        PlayerPrefManager::SetInt(PlayerPrefManager::STORY_SHOWN, 1);
        PlayerPrefManager::SetInt(PlayerPrefManager::TUTORIAL_SHOWN, 1);
        driver.RunUntil([] { return Brolt::StateManager::IsOnMainMenu(); }, kSettleFrames);
        SetStartingUpgrades();
        // The wait can also end at its frame limit, so the menu is checked again to tell the two
        // endings apart.
        return Brolt::StateManager::IsOnMainMenu();
    }

    LevelResult PlayLevel(int run, int level) {
        using Brolt::PlayerPrefManager;
        PlayerPrefManager::SetInt(PlayerPrefManager::CURRENT_LEVEL, level);
        // Without buying, each level begins from the same configured upgrades, so its result can
        // be compared with the others. With buying, the upgrades from earlier levels are kept.
        if (!options.isBuyingUpgrades) SetStartingUpgrades();
        Platform::Random::InitState(LevelSeed(options.seed, run, level));

        // Taken before the state change, so everything gained or spent from the level's start is
        // counted.
        const Balances before = Balances::Now();
        const double gameStart = Platform::Time::GameTime();
        const double realStart = Platform::Time::UnscaledTime();
        Brolt::GameplayScreenHandler* gameplay = Brolt::Locator::gameplayScreenHandler.Get();
        Brolt::GameStates* states = Brolt::Locator::gameStates.Get();
        LevelResult result;
        result.level = level;
        // The result then holds just the level number and its default values.
        if (gameplay == nullptr || states == nullptr) return result;
        Brolt::StateManager::ChangeState(states->gameplayState.Get());
        result.isBoss = gameplay->IsBossLevel();

        // The won level's sequence resets the count before the state changes: keep the peak.
        // The bot answers the game-over screen, and a revive plays on in the same level, so
        // the level is over once the home screen is back.
        int smallBallsDestroyed = 0;
        int kills = 0;
        // The frame limit is set out of reach, so the condition alone ends the wait. Each check
        // keeps the highest reading: counts of 5, 9 and then 0 after a reset leave 9.
        driver.RunUntil(
            [&] {
                smallBallsDestroyed = std::max(smallBallsDestroyed, gameplay->smallEnemiesDestroyed);
                kills = std::max(kills, gameplay->levelKills);
                return Brolt::StateManager::IsOnMainMenu() ||
                       Platform::Time::GameTime() - gameStart > kMaxLevelGameSeconds;
            },
            std::numeric_limits<int64_t>::max());
        // Tests the menu and not the clock, so a level that gets home just as the limit passes
        // still counts as finished.
        const bool isOutOfTime = !Brolt::StateManager::IsOnMainMenu();
        if (isOutOfTime) {
            LOG_WARNING("sim", "level " + std::to_string(level) + " ran out of time");
        }
        // Read before LeaveLevel, which ends and resets the level these values come from.
        result.isWon = gameplay->levelCompleted;
        result.gameSeconds = Platform::Time::GameTime() - gameStart;
        result.realSeconds = Platform::Time::UnscaledTime() - realStart;
        result.kills = std::max(kills, gameplay->levelKills);
        result.smallBallsDestroyed = std::max(smallBallsDestroyed, gameplay->smallEnemiesDestroyed);
        if (Brolt::LevelDataTes* generator = Brolt::Locator::levelDataTes.Get()) {
            result.powerups = generator->_nrOfPowerUpSpawned;
        }
        // Read before any upgrades are bought, so shopping does not lower the level's earnings.
        // Going from 100 to 160 coins reports 60, even if 50 are spent afterwards.
        const Balances after = Balances::Now();
        result.coins = after.coins - before.coins;
        result.cups = after.cups - before.cups;
        result.gems = after.gems - before.gems;
        if (isOutOfTime) LeaveLevel(*gameplay, *states);
        driver.RunFrames(2);
        if (options.isBuyingUpgrades) BuyCheapestUpgrades();
        return result;
    }

    /// Core upgrades above the starting ones.
    int UpgradesBought() const {
        // Sums the three upgrade levels and subtracts the configured start. Starting at 1, 1, 1
        // and standing at 4, 2, 1 gives 7 - 3 = 4.
        const Brolt::CoreUpgrades* upgrades = Brolt::Locator::coreUpgrades.Get();
        if (upgrades == nullptr) return 0;
        return upgrades->GetFireRate() + upgrades->GetDamage() + upgrades->GetIncome() -
               options.fireRateUpgrade - options.damageUpgrade - options.incomeUpgrade;
    }

private:
    void SetStartingUpgrades() {
        if (Brolt::CoreUpgrades* upgrades = Brolt::Locator::coreUpgrades.Get()) {
            upgrades->SetFireRate(options.fireRateUpgrade);
            upgrades->SetDamage(options.damageUpgrade);
            upgrades->SetIncome(options.incomeUpgrade);
        }
    }

    // A level stuck in play is abandoned as the pause popup's home button would.
    void LeaveLevel(Brolt::GameplayScreenHandler& gameplay, Brolt::GameStates& states) {
        gameplay.EndLevel();
        gameplay.ResetLevel();
        gameplay.cumulativeLevelKills = 0;
        Brolt::TimeHandler::ResetTime();
        Brolt::StateManager::ChangeState(states.mainMenuState.Get());
    }

    // As a person at the home screen: the cheapest of the three while the coins reach it,
    // fire rate first on a tie.
    static void BuyCheapestUpgrades() {
        Brolt::CoreUpgrades* upgrades = Brolt::Locator::coreUpgrades.Get();
        if (upgrades == nullptr) return;
        while (true) {
            const int fireRate = upgrades->GetFireRateUpgradeCost();
            const int damage = upgrades->GetDamageUpgradeCost();
            const int income = upgrades->GetIncomeUpgradeCost();
            const int cheapest = std::min({fireRate, damage, income});
            // A free upgrade would loop for ever; none is on sale for nothing.
            if (cheapest <= 0 || Brolt::GameCoins::Balance() < cheapest) return;
            if (fireRate == cheapest) {
                upgrades->UpgradeFireRate();
            } else if (damage == cheapest) {
                upgrades->UpgradeDamage();
            } else {
                upgrades->UpgradeIncome();
            }
        }
    }

    SimOptions options;
    std::unique_ptr<GameApp> app;
    // Steps the game by a constant frame time, so a level's course is not tied to how fast the
    // machine runs it.
    Platform::HeadlessDriver driver{kFixedFrameSeconds};
};

}  // namespace

BalanceSimulator::BalanceSimulator(SimOptions simOptions) : options(std::move(simOptions)) {}

// dump() without an indent puts the whole object on one line, which lets a reader parse the output
// line by line. This json type sorts its keys, so they come out alphabetically and not in the
// order written here.
std::string BalanceSimulator::ResultLine(const LevelResult& result) {
    const nlohmann::json line = {{"level", result.level},
                                 {"boss", result.isBoss},
                                 {"won", result.isWon},
                                 {"game_seconds", result.gameSeconds},
                                 {"real_seconds", result.realSeconds},
                                 {"kills", result.kills},
                                 {"small_balls_destroyed", result.smallBallsDestroyed},
                                 {"coins", result.coins},
                                 {"cups", result.cups},
                                 {"gems", result.gems},
                                 {"powerups", result.powerups}};
    return line.dump();
}

// Returns 0 when every run finished and 1 as soon as one cannot start. In that case the lines of
// earlier runs are already written, but no summary follows.
int BalanceSimulator::Run(std::ostream& out, std::ostream& info) {
    const auto wallStart = std::chrono::steady_clock::now();
    int played = 0;
    int won = 0;
    double gameSeconds = 0.0;
    int upgradesBought = 0;
    for (int run = 0; run < options.runs; ++run) {
        TemporaryDir dataDir;
        if (dataDir.Path().empty()) {
            info << "brolt sim: cannot make a temporary data dir\n";
            return 1;
        }
        // Declared after `dataDir`, so it is destroyed first: the game shuts down while its
        // directory still exists.
        SimulatedRun simulated(options, dataDir.Path());
        if (!simulated.Boot()) {
            info << "brolt sim: the game did not reach the main menu\n";
            return 1;
        }
        // A 64-bit counter: a range that ends at int's largest level must still end.
        for (long long level = options.firstLevel; level <= options.lastLevel; ++level) {
            const LevelResult result = simulated.PlayLevel(run, static_cast<int>(level));
            // Flushed per level, so a long simulation can be followed as it goes and finished
            // levels are not lost if it is stopped.
            out << ResultLine(result) << '\n' << std::flush;
            ++played;
            won += result.isWon ? 1 : 0;
            gameSeconds += result.gameSeconds;
        }
        // Has to be read while the game is still alive, as the count comes from its upgrade
        // object.
        upgradesBought += simulated.UpgradesBought();
    }
    nlohmann::json summary = {{"summary", true},
                              {"levels_played", played},
                              {"levels_won", won},
                              {"game_seconds", gameSeconds}};
    // The key is left out when buying is off, so readers must treat it as optional.
    if (options.isBuyingUpgrades) summary["upgrades_bought"] = upgradesBought;
    out << summary.dump() << '\n';
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Shows how much faster than real time the simulation ran: 1800 game seconds in 4 s is 450
    // times. A measured time of zero prints 0 and avoids the division.
    info << "brolt sim: " << gameSeconds << " game seconds in " << wallSeconds << " s ("
         << (wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0) << " times real time)\n";
    return 0;
}

}  // namespace App
