#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/sim/balance_simulator.h"
#include "app/sim/sim_options.h"
#include "platform/core/log.h"

// The balance simulator on levels 1 to 10 with the bot, no upgrades: simulated game seconds
// per real second (goal: at least 500 on one core) and the process's peak memory. The sound
// bank is synthesised once per process; the first run pays for it and is left out.

namespace {

double GameSecondsOf(const std::string& output) {
    std::istringstream lines(output);
    std::string line;
    double seconds = 0.0;
    while (std::getline(lines, line)) {
        const auto parsed = nlohmann::json::parse(line);
        if (parsed.contains("summary")) seconds = parsed["game_seconds"].get<double>();
    }
    return seconds;
}

double RunLevelsOneToTen() {
    App::SimOptions options;
    options.firstLevel = 1;
    options.lastLevel = 10;
    options.seed = 1;
    std::ostringstream out;
    std::ostringstream info;
    App::BalanceSimulator(options).Run(out, info);
    return GameSecondsOf(out.str());
}

void BM_SimulateLevelsOneToTen(benchmark::State& state) {
    Platform::Log::SetStderrEnabled(false);
    RunLevelsOneToTen();
    double gameSeconds = 0.0;
    for (auto _ : state) gameSeconds += RunLevelsOneToTen();
    state.counters["game_s_per_real_s"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_SimulateLevelsOneToTen)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
