// The random generator: reproducible from its seed, uniform in [0, 1).
#include "platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<float> Draw(double seed, int count) {
    RandomSeed(seed);
    std::vector<float> values(static_cast<std::size_t>(count));
    for (float& v : values) v = RandomNext();
    return values;
}

TEST(RandomTest, SameSeedSameSequence) {
    for (double seed : {0.0, 1.0, 43200.5494505, -7.25, 86399.9}) {
        EXPECT_EQ(Draw(seed, 1000), Draw(seed, 1000)) << seed;
    }
    EXPECT_EQ(Draw(0.0, 100), Draw(-0.0, 100));
}

TEST(RandomTest, NearbySeedsGiveDifferentSequences) {
    // Clock readings one tick (1/18.2 s) apart must not repeat a game.
    EXPECT_NE(Draw(43200.0, 20), Draw(43200.0 + 1 / 18.2, 20));
    EXPECT_NE(Draw(1.0, 20), Draw(2.0, 20));
}

TEST(RandomTest, UniformInHalfOpenUnitRange) {
    RandomSeed(12345);
    constexpr int kDraws = 1'000'000, kBuckets = 10;
    int counts[kBuckets] = {};
    double sum = 0;
    for (int i = 0; i < kDraws; ++i) {
        float v = RandomNext();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        // The game multiplies in single precision and floors: the product
        // must stay below the range.
        ASSERT_LT(std::floor(23.0f * v), 23.0f);
        ++counts[static_cast<int>(v * kBuckets)];
        sum += v;
    }
    for (int b = 0; b < kBuckets; ++b) EXPECT_NEAR(counts[b], kDraws / kBuckets, kDraws / kBuckets / 20) << b;
    EXPECT_NEAR(sum / kDraws, 0.5, 0.005);
}

}  // namespace
