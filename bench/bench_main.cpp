// Runs every benchmark, then sets the renderer's frames beside the reference program's: each
// BM_GlFrame_X against BM_ReferenceFrame_X, and the interleaved four-texture scene against the
// one-texture one, in wall time and in the main thread's CPU time (the driver's rasterising threads
// are not in it).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the benchmark; otherwise its one run does.
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                times_[r.run_name.str()] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
            else if (r.run_type == Run::RT_Iteration && r.repetitions <= 1)
                times_[r.benchmark_name()] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const std::string ours = "BM_GlFrame_", theirs = "BM_ReferenceFrame_";
        bool header = false;
        auto line = [&](const std::string& what, Times a, Times b, const char* against) {
            if (!header)
                std::printf("\n%-58s %10s %10s %7s %10s %10s %7s\n", "frame", "ours", "against", "ratio",
                            "ours cpu", "against", "ratio");
            header = true;
            std::printf("%-58s %10.2f %10.2f %6.2fx %10.2f %10.2f %6.2fx  (%s)\n", what.c_str(), a.real,
                        b.real, a.real / b.real, a.cpu, b.cpu, a.cpu / b.cpu, against);
        };
        for (const auto& [name, time] : times_) {
            if (name.rfind(ours, 0) != 0) continue;
            std::string rest = name.substr(ours.size());
            if (auto it = times_.find(theirs + rest); it != times_.end())
                line(rest, time, it->second, "reference");
        }
        const std::string interleaved = ours + "5000Quads200Labels_FourTexturesInterleaved/real_time";
        const std::string single = ours + "5000Quads200Labels/real_time";
        if (times_.count(interleaved) && times_.count(single))
            line("5000Quads200Labels_FourTexturesInterleaved/real_time", times_[interleaved], times_[single],
                 "one texture");
    }

private:
    struct Times {
        double real = 0, cpu = 0;
    };
    std::map<std::string, Times> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
