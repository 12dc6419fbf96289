// The hero's footing in a real zone: the zone's terrain picture painted anew
// (once a change of zone or terrain), the doors and fixed objects laid over
// it and its held pixels grown by his reach for the first question, and the
// nearest ground sought from the middle of a wood (a throw or an arrival that
// left him there). Targets: the painting below 5 ms, the one pass of a zone
// change it falls in being some 17 ms of work; the search below 1 ms, in any
// pass of play.
#include <benchmark/benchmark.h>

#include "../../bench_game_copy.h"
#include "core/Global.h"
#include "core/StartInZone.h"
#include "objects/player/Footing.h"

namespace {

// Lake43 and Wood31 entered, Lake43 current; `body` timed over and over.
template <typename Body>
void InLake43(benchmark::State& state, Body body) {
    BenchGameCopy folder;
    if (!StartGameInCopy(state, folder)) return;
    BeginPlayInZone("Wood31", -1, -1);
    const ZoneGrid wood = SpawnMatrix;
    BeginPlayInZone("Lake43", -1, -1);
    const ZoneGrid lake = SpawnMatrix;
    for (auto _ : state) body(lake, wood);
    ResetGlobals();
    headless::Stop();
}

// The two zones' terrain in turn, each asked where he stands.
void BM_FootingPaintedAnew(benchmark::State& state) {
    bool which = false;
    InLake43(state, [&](const ZoneGrid& lake, const ZoneGrid& wood) {
        SpawnMatrix = which ? lake : wood;
        which = !which;
        benchmark::DoNotOptimize(HeroStandsAt(500, 480));
    });
}
BENCHMARK(BM_FootingPaintedAnew)->Unit(benchmark::kMillisecond);

// From inside the trees of Lake43's south edge, the nearest spot he stands on.
void BM_NearestStandingFromTheTrees(benchmark::State& state) {
    InLake43(state, [](const ZoneGrid&, const ZoneGrid&) { benchmark::DoNotOptimize(NearestStanding(560, 740)); });
}
BENCHMARK(BM_NearestStandingFromTheTrees)->Unit(benchmark::kMicrosecond);

}  // namespace
