// The pilot's own length stands in for hypotf in its distance loops: the
// routes were found with the library's rounding, so it must be the same bit
// for bit, not merely close.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "playthrough/pilot/Geometry.h"

namespace {

using playthrough::pilot::Length;

TEST(PilotLength, IsTheLibrarysHypotBitForBit) {
    const float big = std::numeric_limits<float>::max(), tiny = std::numeric_limits<float>::denorm_min();
    const float edges[][2] = {{0, 0},    {-0.0f, 0},   {3, 4},       {-3, 4},         {1e-20f, 1e-20f},
                              {big, big}, {big, 1},    {tiny, tiny}, {0.1f, 0.2f},    {24.5f, -1e-7f},
                              {1e19f, 1}, {-big, -big}, {tiny, big},  {640.25f, 479.75f}};
    for (const auto& e : edges)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(std::hypot(e[0], e[1])), std::bit_cast<std::uint32_t>(Length(e[0], e[1])))
            << e[0] << ", " << e[1];

    // Pixel distances as the pilot meets them, and any finite floats at all.
    std::mt19937 draw(7);
    std::uniform_real_distribution<float> pixels(-2000.0f, 2000.0f);
    int differ = 0;
    for (int i = 0; i < 200000; ++i) {
        float x = pixels(draw), y = pixels(draw);
        if (i % 2 == 1) {
            x = std::bit_cast<float>(static_cast<std::uint32_t>(draw()));
            y = std::bit_cast<float>(static_cast<std::uint32_t>(draw()));
            if (!std::isfinite(x) || !std::isfinite(y)) continue;
        }
        differ += std::bit_cast<std::uint32_t>(std::hypot(x, y)) != std::bit_cast<std::uint32_t>(Length(x, y));
    }
    EXPECT_EQ(0, differ);
}

}  // namespace
