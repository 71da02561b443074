#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/store/preference_store.h"

namespace {

using Platform::PreferenceStore;

// A real file store in a fresh temp dir, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        Platform::Log::SetStderrEnabled(false);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brolt_prefs_bench_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) dir = pattern;
        store = PreferenceStore::Open(dir);
    }
    ~BenchStore() {
        store.reset();
        std::error_code ignored;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }
    PreferenceStore& Store() { return *store; }

private:
    std::string dir;
    std::unique_ptr<PreferenceStore> store;
};

// The game's hottest write: the kill counter, one set per ball killed.
void BM_SetIntSameKey(benchmark::State& state) {
    BenchStore bench;
    if (!bench.Store().IsPersistent()) state.SkipWithError("no file store");
    int value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bench.Store().SetInt("highScore", ++value));
}
BENCHMARK(BM_SetIntSameKey)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_SetIntNewKeys(benchmark::State& state) {
    BenchStore bench;
    int value = 0;
    std::string key;
    for (auto _ : state) {
        state.PauseTiming();
        key = "key" + std::to_string(++value);
        state.ResumeTiming();
        benchmark::DoNotOptimize(bench.Store().SetInt(key, value));
    }
}
BENCHMARK(BM_SetIntNewKeys)->Repetitions(9)->ReportAggregatesOnly(true);

// A signed-in profile JSON, the largest value the game writes.
void BM_SetStringProfile(benchmark::State& state) {
    BenchStore bench;
    std::string json = "{\"profile\":\"" + std::string(2000, 'p') + "\"}";
    for (auto _ : state) benchmark::DoNotOptimize(bench.Store().SetString("k_user42", json));
}
BENCHMARK(BM_SetStringProfile)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_GetInt(benchmark::State& state) {
    BenchStore bench;
    bench.Store().SetInt("levelProgress", 12);
    for (auto _ : state) benchmark::DoNotOptimize(bench.Store().GetInt("levelProgress"));
}
BENCHMARK(BM_GetInt)->Repetitions(9)->ReportAggregatesOnly(true);

// A boot's open of a store the size a long-played game leaves, and `brolt prefs dump`'s.
void OpenFilledStore(benchmark::State& state, Platform::PreferenceAccess access) {
    BenchStore bench;
    for (int i = 0; i < 80; ++i) bench.Store().SetInt("key" + std::to_string(i), i);
    bench.Store().SetString("k_GuestProfile", std::string(2000, 'p'));
    std::string dataDir = std::filesystem::path(bench.Store().FilePath()).parent_path().string();
    for (auto _ : state) {
        auto store = PreferenceStore::Open(dataDir, {.access = access});
        benchmark::DoNotOptimize(store->Entries().size());
    }
}
void BM_OpenForWriting(benchmark::State& state) {
    OpenFilledStore(state, Platform::PreferenceAccess::ReadWrite);
}
BENCHMARK(BM_OpenForWriting)->Repetitions(9)->ReportAggregatesOnly(true);
void BM_OpenForReading(benchmark::State& state) {
    OpenFilledStore(state, Platform::PreferenceAccess::ReadOnly);
}
BENCHMARK(BM_OpenForReading)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
