// The game's one random generator: a SplitMix64 stream whose top 24 bits make
// the value. 24 bits fit a float exactly, so the largest value is
// 1 - 2^-24 and nothing ever rounds up to 1.0f.
#include "platform.h"

#include <bit>
#include <cstdint>

namespace {

std::uint64_t g_state = 0x853C49E6748FEA9Bull;

std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void RandomSeed(double seed) {
    // Every bit of the seed counts, so clock readings a tick apart differ.
    if (seed == 0.0) seed = 0.0;  // -0 and +0 seed alike
    g_state = Mix(std::bit_cast<std::uint64_t>(seed) ^ 0x6A09E667F3BCC909ull);
}

float RandomNext() {
    g_state += 0x9E3779B97F4A7C15ull;
    std::uint32_t bits24 = static_cast<std::uint32_t>(Mix(g_state) >> 40);
    return static_cast<float>(bits24) * (1.0f / 16777216.0f);
}
