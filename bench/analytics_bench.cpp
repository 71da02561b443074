#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "framework/services/analytics/event_handler.h"
#include "platform/core/log.h"
#include "platform/services/analytics/analytics_queue.h"
#include "platform/services/analytics/analytics_uploader.h"

namespace {

// A real file queue in a fresh temp dir, removed afterwards.
class BenchQueue {
public:
    explicit BenchQueue(std::size_t capacity) {
        Platform::Log::SetStderrEnabled(false);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brolt_analytics_bench_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) dir = pattern;
        queue = Platform::AnalyticsQueue::Open(dir, capacity);
    }
    ~BenchQueue() {
        queue.reset();
        std::error_code ignored;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }
    Platform::AnalyticsQueue& Queue() { return *queue; }

private:
    std::string dir;
    std::unique_ptr<Platform::AnalyticsQueue> queue;
};

// The busiest event: level_start, through the handler, committed to the file.
void BM_LogEventDurable(benchmark::State& state) {
    BenchQueue bench(1000000);
    if (!bench.Queue().IsPersistent()) state.SkipWithError("no file queue");
    Ondel::EventHandler::Install(&bench.Queue());
    for (auto _ : state) {
        Ondel::EventHandler::LogEvent("level_start", {{"level_num", "12"},
                                                      {"level_type", "normal"},
                                                      {"coin_balance", "1450"},
                                                      {"gem_balance", "20"},
                                                      {"heart_balance", "5"}});
    }
    Ondel::EventHandler::Install(nullptr);
}
BENCHMARK(BM_LogEventDurable)->Repetitions(5)->ReportAggregatesOnly(true);

// Offline for long: every enqueue also drops the oldest.
void BM_EnqueueAtCap(benchmark::State& state) {
    BenchQueue bench(1000);
    for (int i = 0; i < 1000; ++i) bench.Queue().Enqueue("{\"name\":\"fill\"}");
    for (auto _ : state) {
        bench.Queue().Enqueue("{\"name\":\"level_start\",\"params\":[[\"level_num\",\"12\"]]}");
    }
}
BENCHMARK(BM_EnqueueAtCap)->Repetitions(5)->ReportAggregatesOnly(true);

// A server that never answers: the batch stays in flight.
class SilentSender final : public Platform::AnalyticsBatchSender {
public:
    void Send(const std::string&, std::function<void(int)> done) override {
        pending = std::move(done);
    }
    std::function<void(int)> pending;
};

// What a frame pays for the uploader while the server is away: the batch in flight, or the
// retry delay running.
void BM_FrameLookWhileServerAway(benchmark::State& state) {
    BenchQueue bench(10000);
    for (int i = 0; i < 500; ++i) bench.Queue().Enqueue("{\"name\":\"fill\"}");
    SilentSender sender;
    Platform::AnalyticsUploader uploader(bench.Queue(), sender, {});
    uploader.Flush();
    if (state.range(0) == 1) sender.pending(503);  // now waiting out the delay
    for (auto _ : state) {
        uploader.OnFrameStart();
    }
}
BENCHMARK(BM_FrameLookWhileServerAway)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
