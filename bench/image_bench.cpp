// Software image speed against memcpy of the same bytes, measured in the same
// run. Each benchmark reports "x_memcpy": its time over the time memcpy takes
// to move the bytes the operation writes (targets: an opaque page put within
// 1.5, an alpha-blended one within 2: it reads two pages and writes one).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "platform.h"

namespace {

constexpr int kPageW = 1024, kPageH = 768;
const char* const kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";

Handle Filled(int w, int h, Colour c) {
    Handle im = ImageNew(w, h);
    std::fill(ImagePixels(im), ImagePixels(im) + static_cast<std::size_t>(w) * h, c);
    return im;
}

// A sprite-like picture: an opaque disc on a transparent background.
Handle Sprite(int size) {
    Handle im = ImageNew(size, size);
    Colour* px = ImagePixels(im);
    const double r = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = x + 0.5 - r, dy = y + 0.5 - r;
            px[y * size + x] = dx * dx + dy * dy <= r * r ? 0xFF30A050u : 0u;
        }
    return im;
}

// Seconds per memcpy of `bytes`, averaged over enough copies to be stable.
double MemcpySeconds(std::size_t bytes) {
    std::vector<char> from(bytes, 1), to(bytes, 0);
    const int reps = static_cast<int>(std::max<std::size_t>(20, (64u << 20) / std::max<std::size_t>(bytes, 1)));
    for (int i = 0; i < 3; ++i) std::memcpy(to.data(), from.data(), bytes);  // warm
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / reps;
}

// Runs op for the benchmark's iterations, timing it itself too, and reports
// its time per call against memcpy of `bytes`.
template <typename Op>
void RunAgainstMemcpy(benchmark::State& state, std::size_t bytes, Op op) {
    double opSeconds = 0;
    std::int64_t calls = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        op();
        benchmark::ClobberMemory();
        opSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++calls;
    }
    const double memcpySeconds = MemcpySeconds(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["memcpy_us"] = memcpySeconds * 1e6;
    state.counters["x_memcpy"] = calls ? (opSeconds / calls) / memcpySeconds : 0;
}

void BM_Memcpy_Page(benchmark::State& state) {
    const std::size_t bytes = std::size_t{kPageW} * kPageH * 4;
    std::vector<char> from(bytes, 1), to(bytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Memcpy_Page);

void BM_ImagePut_PageOpaque(benchmark::State& state) {
    Handle src = Filled(kPageW, kPageH, 0xFF336699), dst = Filled(kPageW, kPageH, 0xFF000000);
    RunAgainstMemcpy(state, std::size_t{kPageW} * kPageH * 4, [&] { ImagePutAll(src, dst); });
    ImageFree(src);
    ImageFree(dst);
}
BENCHMARK(BM_ImagePut_PageOpaque);

void BM_ImagePut_PageBlended(benchmark::State& state) {
    Handle src = Filled(kPageW, kPageH, 0x80336699), dst = Filled(kPageW, kPageH, 0xFF000000);
    RunAgainstMemcpy(state, std::size_t{kPageW} * kPageH * 4, [&] {
        ImagePutAll(src, dst);
        ImagePixels(dst)[0] = 0xFF000000;  // keep the page from settling into a fixed point
    });
    ImageFree(src);
    ImageFree(dst);
}
BENCHMARK(BM_ImagePut_PageBlended);

void BM_ImagePut_PageLayer(benchmark::State& state) {
    // A composed layer: mostly transparent, with opaque sprites here and there.
    Handle src = Filled(kPageW, kPageH, 0), dst = Filled(kPageW, kPageH, 0xFF000000);
    Handle sprite = Sprite(47);
    for (int i = 0; i < 60; ++i) ImagePutAt(sprite, src, (i * 97) % (kPageW - 47), (i * 53) % (kPageH - 47));
    RunAgainstMemcpy(state, std::size_t{kPageW} * kPageH * 4, [&] { ImagePutAll(src, dst); });
    ImageFree(src);
    ImageFree(dst);
    ImageFree(sprite);
}
BENCHMARK(BM_ImagePut_PageLayer);

void BM_ImagePut_Sprite47(benchmark::State& state) {
    Handle sprite = Sprite(47), dst = Filled(kPageW, kPageH, 0xFF000000);
    RunAgainstMemcpy(state, 47 * 47 * 4, [&] { ImagePut(sprite, dst, 500 - 23, 300 - 23, 500 + 23, 300 + 23); });
    ImageFree(sprite);
    ImageFree(dst);
}
BENCHMARK(BM_ImagePut_Sprite47);

void BM_ImagePut_Sprite16To47(benchmark::State& state) {
    Handle sprite = Sprite(16), dst = Filled(kPageW, kPageH, 0xFF000000);
    RunAgainstMemcpy(state, 47 * 47 * 4, [&] { ImagePut(sprite, dst, 500 - 23, 300 - 23, 500 + 23, 300 + 23); });
    ImageFree(sprite);
    ImageFree(dst);
}
BENCHMARK(BM_ImagePut_Sprite16To47);

void BM_PixelRead_10000(benchmark::State& state) {
    Handle im = Filled(kPageW, kPageH, 0xFF102030);
    ImageSetSource(im);
    RunAgainstMemcpy(state, 10000 * 4, [&] {
        Colour sum = 0;
        for (int i = 0; i < 10000; ++i) sum += PixelRead(i % kPageW, (i * 7) % kPageH);
        benchmark::DoNotOptimize(sum);
    });
    ImageFree(im);
}
BENCHMARK(BM_PixelRead_10000);

void BM_TextPrint_Line(benchmark::State& state) {
    Handle page = Filled(kPageW, kPageH, 0xFF000000);
    Handle font = FontLoad(kFontPath, 20);
    if (font <= 0) {
        state.SkipWithError("font not found");
        return;
    }
    ImageSetDest(page);
    FontSet(font);
    const std::string line = "The quick brown fox jumps over the lazy dog 123";  // 47 characters
    const std::size_t bytes = line.size() * FontWidth(font) * FontHeight(font) * 4;
    RunAgainstMemcpy(state, bytes, [&] {
        TextLocate(3, 1);
        TextPrint(line, false);
    });
    ImageFree(page);
}
BENCHMARK(BM_TextPrint_Line);

}  // namespace
