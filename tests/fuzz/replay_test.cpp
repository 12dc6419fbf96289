// Every fuzz target on its seeds and on each input that once made it fail:
// the readers must take or refuse them all cleanly (under the sanitizers in
// the sanitizer build), and a small file must never cost a large amount of
// memory.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "targets.h"

namespace fuzz {
void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }
}  // namespace fuzz

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// None of these inputs is more than a few kilobytes; none may take the
// process's peak memory up by more than this.
constexpr long kMostGrowthKb = 256 * 1024;

long PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class FuzzReplay : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzReplay, SeedsAndRegressionCasesPassCleanly) {
    const fuzz::Target& target = GetParam();
    const std::string name(target.name);
    const std::vector<fs::path> seeds = FilesIn(fs::path(QUENHOLT_FUZZ_SEEDS) / name);
    EXPECT_FALSE(seeds.empty()) << "no seeds for " << name;
    std::vector<fs::path> inputs = seeds;
    for (const fs::path& file : FilesIn(fs::path(QUENHOLT_FUZZ_REGRESSIONS) / name)) inputs.push_back(file);
    for (const fs::path& file : inputs) {
        SCOPED_TRACE(file.string());
        const std::vector<std::uint8_t> bytes = Bytes(file);
        const long peakBefore = PeakKb();
        EXPECT_NO_THROW(target.run(bytes));
        EXPECT_LT(PeakKb() - peakBefore, kMostGrowthKb) << "memory taken for a file of " << bytes.size() << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(fuzz::kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
