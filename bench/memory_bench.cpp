// The memory the game holds in play, headless (target: at most 80 MB
// resident). Each run is a process of its own (this program started again
// with QUENHOLT_MEMORY_CHILD set), working in a copy of the built game: the
// game from Main as a player starts it (the title for a second, Enter, START),
// then play
//   in_play:            120 passes in the first zone;
//   in_a_level:         the entrance rooms of all nine levels in turn, 30
//                       passes each, and 120 in the last;
//   back_on_overworld:  120 passes on the first zone again, every level's
//                       pictures made on the way.
// Reported: the resident memory at each, the peak, and the pages of the
// game's own large buffers (layers and pictures) resident at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench_child.h"
#include "bench_game_copy.h"
#include "core/Global.h"
#include "core/Main.h"
#include "core/StartInZone.h"
#include "headless.h"
#include "process_status.h"

namespace {

constexpr const char* kChildVariable = "QUENHOLT_MEMORY_CHILD";
constexpr int kEnter = 13;

// The child: one line "<label> <resident kB> <peak kB>" at each point.
[[noreturn]] void RunChild() {
    BenchGameCopy folder;
    headless::Config config;
    config.serviceSleep = 0;
    headless::Start(config);
    auto report = [](const char* label) {
        std::printf("%s %ld %ld\n", label, StatusKb("VmRSS"), StatusKb("VmHWM"));
        std::fflush(stdout);
    };
    // The title shows for a second of real time while its pictures decode.
    headless::OnFrameDo(2, [] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const int f = headless::Frame();
        for (int at : {f, f + 20}) {
            headless::ScriptKey(at, kEnter, true);
            headless::ScriptKey(at + 5, kEnter, false);
        }
    });
    static const char* const kLevels[] = {"L1", "Level2", "L3", "L4", "L5", "L6", "L7", "Level8", "L9"};
    int playFrame = 0, step = 0, stepFrame = 0;
    std::function<void()> watch = [&] {
        const int f = headless::Frame();
        if (playFrame == 0 && Game.ShowTitle == 0 && Menu.Open == MenuScreen::None && f > 30) playFrame = stepFrame = f;
        Player.MaxHealth = Player.Health = 30000;
        if (playFrame != 0) {
            const int held = f - stepFrame;
            if (step == 0 && held == 120) {
                report("in_play");
                stepFrame = f;
                ++step;
            } else if (step >= 1 && step <= 9 && held == (step == 1 ? 1 : 30)) {
                BeginPlayInZone(kLevels[step - 1], -1, -1);
                stepFrame = f;
                ++step;
            } else if (step == 10 && held == 120) {
                report("in_a_level");
                BeginPlayInZone("Start32", -1, -1);
                stepFrame = f;
                ++step;
            } else if (step == 11 && held == 120) {
                report("back_on_overworld");
                std::fflush(nullptr);
                std::_Exit(0);
            }
        }
        headless::OnFrameDo(f + 1, watch);
    };
    headless::OnFrameDo(3, watch);
    ResetGlobals();
    PlatformRun(0, nullptr, Main);
    std::_Exit(1);
}

const bool kChildRegistered = [] {
    if (std::getenv(kChildVariable) == nullptr) return false;
    benchmark::RegisterBenchmark("MemoryChild", [](benchmark::State&) { RunChild(); });
    return true;
}();

struct Point {
    long resident = 0, peak = 0;
};

// Runs the child; false when it did not report all three points.
bool RunOnce(Point& play, Point& level, Point& back) {
    int seen = 0;
    RunSelfAsChild(kChildVariable, "1", "MemoryChild", [&](FILE* in) {
        char label[64];
        Point p;
        while (std::fscanf(in, "%63s %ld %ld", label, &p.resident, &p.peak) == 3) {
            const std::string l = label;
            if (l == "in_play") play = p, seen |= 1;
            if (l == "in_a_level") level = p, seen |= 2;
            if (l == "back_on_overworld") back = p, seen |= 4;
        }
    });
    return seen == 7;
}

void BM_MemoryInPlay(benchmark::State& state) {
    Point play, level, back;
    for (auto _ : state) {
        if (!RunOnce(play, level, back)) {
            state.SkipWithError("the game did not reach play, or a level");
            return;
        }
    }
    state.counters["in_play_mb"] = play.resident / 1024.0;
    state.counters["in_a_level_mb"] = level.resident / 1024.0;
    state.counters["back_on_overworld_mb"] = back.resident / 1024.0;
    state.counters["peak_mb"] = back.peak / 1024.0;
}
BENCHMARK(BM_MemoryInPlay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
