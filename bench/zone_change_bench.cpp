// Zone changes as play makes them: the hero walks to and fro by keys through
// the contact handling, the transition and the first passes in the zone he
// enters, 200 times. The figure is the longest stretch of real time between
// two pages handed over around each change (target: one frame, 16.7 ms):
// the pass that starts it, each step of its animation, the pass that commits
// the zone and the first pass of play there. Beside it the game thread's CPU
// time of the pass that holds the whole transition, its page faults, a page
// copy timed in the same run and the machine's load. Play begins on the
// overworld, as a player's does, and no music plays (see BenchGameCopy).
//
//   stairs: Wood41 and the first level's entrance L1, by the hole and the
//           room's south exit (the curtains both ways);
//   doors:  the ninth level's entrance L9 and the room north of it (scrolls).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_game_copy.h"
#include "core/Global.h"
#include "core/Main.h"
#include "core/StartInZone.h"
#include "headless.h"

namespace {

constexpr int kKeyNorth = 119, kKeySouth = 115, kKeyWest = 97, kKeyEast = 100;  // w, s, a, d
constexpr int kStuckPasses = 900;                 // fifteen seconds of play without a change

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double LoadAverage() {
    double load = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = 0;
        std::fclose(f);
    }
    return load;
}

// The zone's bare name from the current zone file's path.
std::string CurrentZoneName() {
    std::string name = ActiveFile;
    if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    return name;
}

int Opposite(int key) {
    return key == kKeyNorth ? kKeySouth : key == kKeySouth ? kKeyNorth : key == kKeyWest ? kKeyEast : kKeyWest;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

struct Way {
    const char* zone;  // in this zone the hero walks
    int key;           // this way
};

// 200 changes between the two zones of `ways`, by keys.
void ZoneChanges(benchmark::State& state, Way first, Way second) {
    BenchGameCopy folder(false);
    if (!folder.Ok()) {
        state.SkipWithError("the built game folder is missing: build the game first");
        return;
    }
    constexpr int kChanges = 200;
    using Clock = std::chrono::steady_clock;
    const double loadBefore = LoadAverage();
    BenchPageCopy copy;
    std::vector<double> longest, cpu, faults;
    double copySeconds = 0;
    for (auto _ : state) {
        headless::Config config;
        config.serviceSleep = 0;
        headless::Start(config);
        ResetGlobals();
        StartUp();
        // Play begins on the overworld, as a player's does: its water stays
        // on the water layer beneath the rooms' scrolls.
        BeginPlayInZone("Start32", -1, -1);
        for (int i = 0; i < 20; ++i) MainLoopPass();
        BeginPlayInZone(first.zone, -1, -1);
        const float startX = Player.XPos, startY = Player.YPos;
        // Every page handed over, with the pass it was handed over in.
        struct Handed {
            Clock::time_point at;
            int pass;
        };
        std::vector<Handed> pages;
        pages.reserve(200000);
        headless::OnPresentDo([&] { pages.push_back({Clock::now(), headless::Frame()}); });
        std::vector<int> changePasses;
        int still = 0, blocked = 0, back = 0;
        float lastX = -1, lastY = -1;
        std::string zone = CurrentZoneName();
        while (static_cast<int>(changePasses.size()) < kChanges) {
            Player.MaxHealth = 30000;
            Player.Health = 30000;
            // Through a room's doors in the middle of its walls, lined up
            // first; elsewhere along the line of the first zone's arrival cell.
            // A hero put down in a doorway walks back a little before going
            // through it, as a player does.
            const Way& way = zone == first.zone ? first : second;
            int key = way.key;
            if (Player.XPos == lastX && Player.YPos == lastY) {
                if (++blocked == 5) back = 10;
            } else {
                blocked = 0;
            }
            lastX = Player.XPos;
            lastY = Player.YPos;
            if (back > 0) {
                --back;
                key = Opposite(key);
            }
            const bool across = way.key == kKeyNorth || way.key == kKeySouth;
            const bool room = CurrentZone.ZoneType == 2;
            const float off = across ? Player.XPos - (room ? 512 : startX) : Player.YPos - (room ? 487 : startY);
            const int line = std::abs(off) <= 3 ? 0 : across ? (off > 0 ? kKeyWest : kKeyEast) : (off > 0 ? kKeyNorth : kKeySouth);
            const int frame = headless::Frame();
            for (int k : {kKeyNorth, kKeySouth, kKeyWest, kKeyEast}) headless::ScriptKey(frame, k, line != 0 ? k == line : k == key);
            rusage before{}, after{};
            getrusage(RUSAGE_THREAD, &before);
            const double t0 = ThreadCpuSeconds();
            MainLoopPass();
            const double spent = ThreadCpuSeconds() - t0;
            getrusage(RUSAGE_THREAD, &after);
            const std::string now = CurrentZoneName();
            if (now != zone) {
                zone = now;
                still = 0;
                changePasses.push_back(headless::Frame());
                cpu.push_back(spent);
                faults.push_back(static_cast<double>(after.ru_minflt - before.ru_minflt));
            } else if (++still > kStuckPasses) {
                char where[160];
                std::snprintf(where, sizeof where, "the hero got stuck in %s at %.0f,%.0f after %zu changes",
                              zone.c_str(), Player.XPos, Player.YPos, changePasses.size());
                state.SkipWithError(where);
                break;
            }
        }
        for (int i = 0; i < 3; ++i) MainLoopPass();  // the first passes after the last change
        headless::OnPresentDo(nullptr);
        // Around each change: the stretches ending in its pass and the two after.
        for (int pass : changePasses) {
            double worst = 0;
            for (std::size_t i = 1; i < pages.size(); ++i)
                if (pages[i].pass >= pass && pages[i].pass <= pass + 2)
                    worst = std::max(worst, std::chrono::duration<double>(pages[i].at - pages[i - 1].at).count());
            longest.push_back(worst);
        }
        ResetGlobals();
        headless::Stop();
        copySeconds += copy.Seconds();
        state.SetIterationTime(longest.empty() ? 0 : *std::max_element(longest.begin(), longest.end()));
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["changes"] = static_cast<double>(longest.size());
    state.counters["longest_pass_median_ms"] = Percentile(longest, 0.5) * 1e3;
    state.counters["longest_pass_p90_ms"] = Percentile(longest, 0.9) * 1e3;
    state.counters["longest_pass_worst_ms"] = Percentile(longest, 1.0) * 1e3;
    state.counters["over_16_7ms"] =
        static_cast<double>(std::count_if(longest.begin(), longest.end(), [](double s) { return s > 1.0 / 60; }));
    state.counters["change_cpu_median_ms"] = Percentile(cpu, 0.5) * 1e3;
    state.counters["change_faults_median"] = Percentile(faults, 0.5);
    state.counters["memcpy_page_us"] = copySeconds / n * 1e6;
    state.counters["load"] = (loadBefore + LoadAverage()) / 2;
}

void BM_ZoneChanges_Stairs(benchmark::State& state) {
    ZoneChanges(state, {"Wood41", kKeyNorth}, {"L1", kKeySouth});
}
BENCHMARK(BM_ZoneChanges_Stairs)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ZoneChanges_Doors(benchmark::State& state) {
    ZoneChanges(state, {"L9", kKeyNorth}, {"L9-2", kKeySouth});
}
BENCHMARK(BM_ZoneChanges_Doors)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
