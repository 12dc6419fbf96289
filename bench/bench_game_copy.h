// Shared by the benchmarks that run the real game: a working copy of the built
// game folder, and a page copy timed as the yardstick of a run.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/Main.h"
#include "headless.h"

// The clean game folder beside this program (the data and zones a new player
// has, none of the player's save, set-up or world), copied to a folder of its
// own (pictures, sounds and music linked) so that nothing the game writes
// lands in the build's. It is the working directory while the copy lives.
class BenchGameCopy {
public:
    // withMusic false: no music folder, so no track plays (a missing track is
    // silent). The headless back end times a playing sound by its virtual
    // clock and waits for the decoding thread to catch up with it, which a
    // busy machine delays; the real window's sound device never makes the
    // game wait.
    explicit BenchGameCopy(bool withMusic = true) {
        namespace fs = std::filesystem;
        old_ = fs::current_path();
        const fs::path game = fs::read_symlink("/proc/self/exe").parent_path() / "clean_game";
        std::string pattern = (fs::temp_directory_path() / "quenholt-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;
        root_ = pattern;
        for (const char* folder : {"Images", "Sounds", "Music"})
            if (withMusic || std::string(folder) != "Music") fs::create_directory_symlink(game / folder, root_ / folder);
        fs::copy(game / "Data", root_ / "Data", fs::copy_options::recursive);
        fs::copy(game / "World", root_ / "World", fs::copy_options::recursive);
        fs::current_path(root_);
        ok_ = fs::exists(root_ / "World" / "L9-12.qlz");
    }
    ~BenchGameCopy() {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    BenchGameCopy(const BenchGameCopy&) = delete;
    BenchGameCopy& operator=(const BenchGameCopy&) = delete;
    bool Ok() const { return ok_; }

private:
    std::filesystem::path old_, root_;
    bool ok_ = false;
};

// The game started in a copy of the built game folder, on the headless back
// end; false, and the benchmark skipped, when there is no built folder.
inline bool StartGameInCopy(benchmark::State& state, const BenchGameCopy& folder) {
    if (!folder.Ok()) {
        state.SkipWithError("the built game folder is missing: build the game first");
        return false;
    }
    headless::Start();
    ResetGlobals();
    StartUp();
    return true;
}

// A page copy, timed: the yardstick each figure is set against, taken between
// passes so that a busy machine slows both alike.
class BenchPageCopy {
public:
    BenchPageCopy() : from_(kPageBytes, 1), to_(kPageBytes, 0) {}
    // The second of two copies: both pages in the cache, as the pass finds
    // its own layers.
    double Seconds() {
        std::memcpy(to_.data(), from_.data(), kPageBytes);
        benchmark::ClobberMemory();
        const auto t0 = std::chrono::steady_clock::now();
        std::memcpy(to_.data(), from_.data(), kPageBytes);
        benchmark::ClobberMemory();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }

private:
    static constexpr std::size_t kPageBytes = std::size_t{1024} * 768 * 4;
    std::vector<char> from_, to_;
};
