#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "pixel_buffer.h"

namespace {

using images::PixelBuffer;

bool AllAre(const PixelBuffer& b, std::uint32_t value) {
    return std::all_of(b.begin(), b.end(), [value](std::uint32_t p) { return p == value; });
}

// A sprite's size on the heap, a layer's mapped from the system: both behave alike.
constexpr std::size_t kSizes[] = {2, 40 * 40, 1024 * 768};

TEST(PixelBufferTest, NewBuffersAreZeroAndCopiesAreTheirOwn) {
    for (std::size_t n : kSizes) {
        PixelBuffer a(n);
        ASSERT_EQ(a.size(), n);
        EXPECT_TRUE(AllAre(a, 0)) << n;
        a[0] = 7;
        a[n - 1] = 9;
        PixelBuffer copy = a;
        copy[0] = 1;
        EXPECT_EQ(a[0], 7u) << n;
        EXPECT_EQ(copy[n - 1], 9u) << n;

        PixelBuffer assigned(3);
        assigned = a;
        EXPECT_TRUE(std::equal(a.begin(), a.end(), assigned.begin(), assigned.end())) << n;

        PixelBuffer moved = std::move(copy);
        EXPECT_EQ(moved[0], 1u) << n;
        EXPECT_TRUE(copy.empty()) << n;
    }
}

TEST(PixelBufferTest, AssignFillsWhateverTheSizeWas) {
    for (std::size_t n : kSizes) {
        PixelBuffer b(n);
        b[0] = 5;
        b.assign(n, 0xFF000000u);
        EXPECT_TRUE(AllAre(b, 0xFF000000u)) << n;
        b.assign(n, 0);
        EXPECT_TRUE(AllAre(b, 0)) << n;
        b.assign(n + 3, 0);
        EXPECT_EQ(b.size(), n + 3);
        EXPECT_TRUE(AllAre(b, 0)) << n;
        b.assign(0, 4);
        EXPECT_TRUE(b.empty());
    }
}

// Memory handed over on the other thread while this one draws, frees and
// resizes: every pixel written here stays, and nothing freed is touched
// (the sanitizers' build sees that).
TEST(PixelBufferTest, FaultingInAheadLeavesPixelsAndFreeingAlone) {
    constexpr std::size_t kPage = 1024 * 768;
    for (int round = 0; round < 4; ++round) {
        PixelBuffer drawn(kPage), freed(kPage), resized(kPage);
        for (PixelBuffer* b : {&drawn, &freed, &resized}) b->FaultInAhead();
        for (std::size_t i = 0; i < kPage; i += 997) drawn[i] = static_cast<std::uint32_t>(i);
        freed = PixelBuffer();
        resized.assign(kPage / 2, 3);
        drawn.FaultIn();  // waits for its turn, if it is still on
        for (std::size_t i = 0; i < kPage; ++i)
            ASSERT_EQ(drawn[i], i % 997 == 0 ? static_cast<std::uint32_t>(i) : 0u) << i;
        EXPECT_TRUE(AllAre(resized, 3));
    }
}

}  // namespace
