// Replays the committed corpus through the fuzzing entry point, plus every truncation and a fixed
// set of byte mutations of each file, so each test run covers the decoder without libFuzzer.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    size_t inputs = 0;
    eng::RandomNumberGenerator rng(20261231);
    for (int a = 1; a < argc; ++a) {
        for (const std::string& name : eng::list_dir(argv[a], eng::ListFilter::FILES)) {
            auto bytes = eng::read_file_bytes(std::filesystem::path(argv[a]) / name);
            if (!bytes) return 1;
            for (size_t n = 0; n <= bytes->size(); ++n, ++inputs) LLVMFuzzerTestOneInput(bytes->data(), n);
            for (int i = 0; i < 300 && !bytes->empty(); ++i, ++inputs) {
                std::vector<uint8_t> m = *bytes;
                int edits = static_cast<int>(rng.randi_range(1, 4));
                for (int e = 0; e < edits; ++e) {
                    size_t at = static_cast<size_t>(rng.randi_range(0, static_cast<int64_t>(m.size()) - 1));
                    m[at] = static_cast<uint8_t>(rng.randi_range(0, 255));
                }
                LLVMFuzzerTestOneInput(m.data(), m.size());
            }
        }
    }
    if (inputs == 0) {
        std::fprintf(stderr, "codec replay: no corpus files found\n");
        return 1;
    }
    std::printf("codec replay: %zu inputs decoded without a fault\n", inputs);
    return 0;
}
