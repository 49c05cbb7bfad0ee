// Reading a hostile save file of many entries: names are looked up by hash, so the time grows
// with the entry count, not with its square (200,000 entries once took minutes).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "main/save/save_file_format.h"

namespace {

std::vector<uint8_t> many_entries(int64_t count) {
    std::vector<quib::save_format::Entry> entries;
    entries.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) entries.emplace_back(eng::strf("field_%lld", (long long)i), i);
    std::vector<uint8_t> bytes;
    std::string error;
    quib::save_format::encode_save_file(0, entries, bytes, error);
    return bytes;
}

void BM_DecodeSaveFileOfManyEntries(benchmark::State& state) {
    const std::vector<uint8_t> bytes = many_entries(state.range(0));
    for (auto _ : state) {
        quib::save_format::ReadResult read = quib::save_format::decode_save_file(bytes);
        benchmark::DoNotOptimize(read.entries.data());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecodeSaveFileOfManyEntries)
    ->RangeMultiplier(2)
    ->Range(25000, 200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
