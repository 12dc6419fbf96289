// Start-up of the real game, headless, from a fresh process to its first title
// frame, beside memcpy of one page in the same run (target: at most 0.5 s), and
// the memory that process holds then (target: at most 80 MB resident at the
// title). Each run is a process of its own, this program started again with
// QUENHOLT_STARTUP_CHILD set and its child benchmark alone asked for, so that neither the other benchmarks nor an
// earlier run count in its memory. The child works in a copy of the clean
// game folder ("clean_game" beside this program, or QUENHOLT_GAME_DIR): a
// new player's start-up, whatever save or set-up the player's game holds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_child.h"
#include "core/Global.h"
#include "core/Main.h"
#include "headless.h"
#include "process_status.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kChildVariable = "QUENHOLT_STARTUP_CHILD";
constexpr std::size_t kPageBytes = std::size_t{1024} * 768 * 4;

// The child: the game from Main to its first title frame, in the folder given,
// then one line "<resident kB> <peak kB>" on stdout.
[[noreturn]] void RunChild(const char* folder) {
    fs::current_path(folder);
    headless::Config config;
    config.frameBudget = 1;
    config.serviceSleep = 0;
    headless::Start(config);
    headless::OnFrameDo(1, [] {
        std::printf("%ld %ld\n", StatusKb("VmRSS"), StatusKb("VmHWM"));
        std::fflush(stdout);
    });
    ResetGlobals();
    PlatformRun(0, nullptr, Main);
    std::_Exit(0);
}

// The child is this program's only benchmark to run, asked for by name; in
// any other run it is not there.
const bool kChildRegistered = [] {
    if (std::getenv(kChildVariable) == nullptr) return false;
    benchmark::RegisterBenchmark("StartUpChild", [](benchmark::State&) { RunChild(std::getenv(kChildVariable)); });
    return true;
}();

fs::path GameFolder() {
    if (const char* dir = std::getenv("QUENHOLT_GAME_DIR")) return dir;
    return fs::read_symlink("/proc/self/exe").parent_path() / "clean_game";
}

// A working copy of the game: the pictures, sounds and music linked, the save
// and the zones copied, so that no run changes the built game.
fs::path WorkFolder() {
    const fs::path game = GameFolder();
    const fs::path work = fs::temp_directory_path() / ("quenholt_startup_" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    for (const char* folder : {"Images", "Sounds", "Music"}) fs::create_directory_symlink(game / folder, work / folder);
    for (const char* folder : {"Data", "World"}) fs::copy(game / folder, work / folder, fs::copy_options::recursive);
    return work;
}

struct ChildResult {
    bool ok = false;
    double seconds = 0;  // from the spawn to the first title frame
    long residentKb = 0, peakKb = 0;
};

ChildResult StartChild(const fs::path& folder) {
    ChildResult result;
    const auto t0 = std::chrono::steady_clock::now();
    RunSelfAsChild(kChildVariable, folder.string(), "StartUpChild", [&](FILE* in) {
        if (std::fscanf(in, "%ld %ld", &result.residentKb, &result.peakKb) == 2) {
            result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            result.ok = true;
        }
    });
    return result;
}

double PageMemcpySeconds() {
    std::vector<char> from(kPageBytes, 1), to(kPageBytes, 0);
    constexpr int kReps = 50;
    for (int i = 0; i < 3; ++i) std::memcpy(to.data(), from.data(), kPageBytes);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kReps; ++i) {
        std::memcpy(to.data(), from.data(), kPageBytes);
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kReps;
}

void BM_StartUpToTitleFrame(benchmark::State& state) {
    const fs::path work = WorkFolder();
    double seconds = 0;
    long resident = 0, peak = 0;
    int runs = 0;
    for (auto _ : state) {
        const ChildResult r = StartChild(work);
        if (!r.ok) {
            state.SkipWithError("the game did not reach its title frame");
            break;
        }
        state.SetIterationTime(r.seconds);
        seconds += r.seconds;
        resident = std::max(resident, r.residentKb);
        peak = std::max(peak, r.peakKb);
        ++runs;
    }
    fs::remove_all(work);
    const double memcpySeconds = PageMemcpySeconds();
    state.counters["memcpy_us"] = memcpySeconds * 1e6;
    state.counters["x_memcpy"] = runs ? seconds / runs / memcpySeconds : 0;
    state.counters["title_rss_mb"] = resident / 1024.0;
    state.counters["peak_rss_mb"] = peak / 1024.0;
}
BENCHMARK(BM_StartUpToTitleFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
