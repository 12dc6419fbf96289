// The hero's body in the collision image, once a pass: outline, diagonals,
// four flood fills and the facing band. Target: below 0.1 ms a call, a small
// share of the 1.5 ms a whole pass may take.
#include <benchmark/benchmark.h>

#include "core/Global.h"
#include "core/Main.h"
#include "headless.h"
#include "objects/player/Kovi.h"

namespace {

void BM_DrawPlayer(benchmark::State& state) {
    headless::Start();
    ResetGlobals();
    SetStartValues();
    CollisionImage = ImageNew(1024, 768);
    Player.XPos = 500;
    Player.YPos = 480;
    Player.AnimationEnabled = 1;
    for (auto _ : state) {
        DrawPlayer();
        benchmark::ClobberMemory();
    }
    ResetGlobals();
    headless::Stop();
}
BENCHMARK(BM_DrawPlayer)->Unit(benchmark::kMicrosecond);

}  // namespace
