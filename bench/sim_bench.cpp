#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/bot/bot_planner.h"
#include "app/sim/balance_simulator.h"
#include "app/sim/sim_options.h"
#include "platform/core/log.h"

// The balance simulator on levels 1 to 10 with the bot, no upgrades: simulated game seconds
// per real second (goal: at least 500 on one core) and the process's peak memory. The sound
// bank is synthesised once per process; the first run pays for it and is left out. Then the
// bot's planning alone, which is a large share of a simulated frame.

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

// One plan of the bot on fields like a busy level's: the shooter on its row, one to eight balls
// of the three sizes anywhere above it, some falling on it.
std::vector<App::FieldSnapshot> BusyFields() {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-26.0f, 26.0f);
    std::uniform_real_distribution<float> height(-28.0f, 30.0f);
    std::uniform_real_distribution<float> speed(-50.0f, 50.0f);
    std::vector<App::FieldSnapshot> fields(256);
    for (size_t round = 0; round < fields.size(); ++round) {
        App::FieldSnapshot& field = fields[round];
        field.playerX = across(random);
        field.playerY = -31.0f;
        field.playerHalfWidth = 2.25f;
        field.playerHalfHeight = 3.5f;
        for (size_t index = 0; index <= round % 8; ++index) {
            App::FieldSnapshot::Ball ball;
            ball.x = across(random);
            ball.y = height(random);
            ball.vx = speed(random) * 0.2f;
            ball.vy = speed(random);
            ball.radius = 1.5f + static_cast<float>(index % 3) * 2.0f;
            ball.bounceUp = 55.0f + ball.radius * 2.0f;
            ball.sideways = 6.0f;
            field.balls.push_back(ball);
        }
    }
    return fields;
}

void BM_PlanBusyField(benchmark::State& state) {
    const std::vector<App::FieldSnapshot> fields = BusyFields();
    const App::BotPlanner planner;
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(planner.ChooseTargetX(fields[next]));
        next = (next + 1) % fields.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlanBusyField)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
