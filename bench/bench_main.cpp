// The benchmarks' entry point. The library's CSV writer takes its columns from
// the first benchmark and stops the program when a later one reports another
// counter; here it gets every run at once, so its header has every counter
// and a run without one leaves that cell empty.
#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

namespace {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
class WholeCsvReporter : public benchmark::CSVReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override { runs_.insert(runs_.end(), reports.begin(), reports.end()); }
    void Finalize() override {
        if (!runs_.empty()) CSVReporter::ReportRuns(runs_);
        runs_.clear();
        CSVReporter::Finalize();
    }

private:
    std::vector<Run> runs_;
};
#pragma GCC diagnostic pop

bool HasArgument(int argc, char** argv, std::string_view wanted) {
    for (int i = 1; i < argc; ++i)
        if (argv[i] == wanted) return true;
    return false;
}

bool HasOutputFile(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with("--benchmark_out=")) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Read before Initialize, which takes the library's flags out of argv.
    const bool csvShown = HasArgument(argc, argv, "--benchmark_format=csv");
    const bool csvFile = HasArgument(argc, argv, "--benchmark_out_format=csv") && HasOutputFile(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    WholeCsvReporter shownCsv, fileCsv;
    // The library keeps its default reporter itself.
    benchmark::BenchmarkReporter* shown = csvShown ? &shownCsv : benchmark::CreateDefaultDisplayReporter();
    benchmark::RunSpecifiedBenchmarks(shown, csvFile ? &fileCsv : nullptr);
    benchmark::Shutdown();
    return 0;
}
