/*
 * Times the dialogue parser alone: the texts are read into memory before the loop, and each pass
 * then parses them all, with a fresh parser for each text.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/files.h"
#include "main/dialogue/dia_glob.h"
#include "main/dialogue/dialogue_parser.h"

namespace {

// Every dialogue file the game ships, parsed from text as a first load does.
void BM_ParseEveryShippedDialogue(benchmark::State& state) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& [id, path] : quib::DiaGlob::DialoguePaths)
        files.emplace_back(std::string(id), eng::read_file_text(eng::res_path(path)).value_or(""));
    size_t lines = 0;
    for (auto _ : state) {
        for (const auto& [id, text] : files) {
            quib::DialogueParser parser;
            auto def = parser.parse_text(text, eng::StringName(id));
            lines += def->nodes().size();
            benchmark::DoNotOptimize(def);
        }
    }
    // The sum runs over all passes, and kAvgIterations divides it by their number, so the counter
    // shows the nodes of a single pass.
    state.counters["lines"] =
        benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ParseEveryShippedDialogue)->Unit(benchmark::kMillisecond);

}  // namespace
