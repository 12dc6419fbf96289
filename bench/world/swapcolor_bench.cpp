// SwapColor against a plain ImageCopy of the same image, measured in the same
// run ("x_copy"): the swap is the copy plus one pass over its pixel memory.
// Objects recolour small pictures every frame, so a 47 x 47 swap must stay
// far below a frame's 16,667 us (target: under 10 us); the start-up recolours
// about a hundred room backgrounds once (target: under 2 ms each).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "platform.h"
#include "world/Tiles.h"

namespace {

Handle Picture(int w, int h) {
    Handle im = ImageNew(w, h);
    Colour* px = ImagePixels(im);
    for (int i = 0; i < w * h; ++i) px[i] = (i % 3 == 0) ? 0xFFC03800u : 0xFF102030u;  // a third to swap
    return im;
}

double CopySeconds(Handle image) {
    const int n = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) ImageFree(ImageCopy(image, 32));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / n;
}

void RunAgainstCopy(benchmark::State& state, int w, int h) {
    Handle image = Picture(w, h);
    const double copySeconds = CopySeconds(image);
    long calls = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Handle copy = SwapColor(image, 0xFFC03800u, 0xFF009C00u);
        benchmark::DoNotOptimize(copy);
        ImageFree(copy);
        ++calls;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["copy_us"] = copySeconds * 1e6;
    state.counters["x_copy"] = calls ? (seconds / calls) / copySeconds : 0;
    ImageFree(image);
}

void BM_SwapColor_Sprite47(benchmark::State& state) { RunAgainstCopy(state, 47, 47); }
BENCHMARK(BM_SwapColor_Sprite47);

void BM_SwapColor_RoomBackground(benchmark::State& state) { RunAgainstCopy(state, 1024, 568); }
BENCHMARK(BM_SwapColor_RoomBackground);

}  // namespace
