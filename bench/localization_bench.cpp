#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "framework/localization/localization_collection.h"
#include "framework/localization/word_tables.h"
#include "platform/core/log.h"

namespace {

using namespace Norvik::Localization;

// Start-up cost of the seven tables: parsing and sorting happen at every boot.
void BM_LoadBuiltInTables(benchmark::State& state) {
    Platform::Log::SetStderrEnabled(false);
    for (auto _ : state) {
        LocalizationCollection collection;
        WordTables::Load(collection);
        benchmark::DoNotOptimize(collection.languageCollections.size());
    }
}
BENCHMARK(BM_LoadBuiltInTables)->Unit(benchmark::kMicrosecond);

// Seven tables of `keys` entries of a typical popup text, for when the real ones are absent or
// to see how the cost grows.
void BM_LoadSevenTables(benchmark::State& state) {
    Platform::Log::SetStderrEnabled(false);
    std::string csv;
    for (int64_t index = 0; index < state.range(0); ++index) {
        csv += "key_" + std::to_string(index) +
               ",Are you sure## you want to continue? Level {0} of {1}\\nTap to go on\n";
    }
    std::vector<WordTableText> tables;
    for (LanguageType language : kAllLanguages) tables.push_back({LanguageName(language), csv});
    tables.push_back({{}, {}});
    for (auto _ : state) {
        LocalizationCollection collection;
        WordTables::Load(collection, tables.data());
        benchmark::DoNotOptimize(collection.languageCollections.size());
    }
}
BENCHMARK(BM_LoadSevenTables)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TranslateThis(benchmark::State& state) {
    Platform::Log::SetStderrEnabled(false);
    std::string csv;
    for (int index = 0; index < 300; ++index) csv += "key_" + std::to_string(index) + ",text\n";
    const WordTableText tables[] = {{"English", csv}, {{}, {}}};
    LocalizationCollection collection;
    WordTables::Load(collection, tables);
    for (auto _ : state) benchmark::DoNotOptimize(collection.TranslateThis("key_299"));
}
BENCHMARK(BM_TranslateThis);

}  // namespace

BENCHMARK_MAIN();
