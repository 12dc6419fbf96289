// The hand-over of pages from the game thread to the window thread: each page
// is shown once, none twice, none is lost while the window keeps up, and the
// page being read stays whole while the game puts the next ones.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "glut/page_handoff.h"

namespace {

using glutpage::HandOff;
using glutpage::Page;

// One page of `w` x `h` pixels, all of the value `pass`.
bool Put(HandOff& pages, long pass, int w = 4, int h = 3) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h, static_cast<std::uint32_t>(pass));
    return pages.Put(px.data(), w, h, 0.01 * pass, pass);
}

// The window's take: a copy of the page it read, or nothing.
bool Take(HandOff& pages, Page& shown) {
    return pages.Take([&](const Page& page) { shown = page; });
}

// A run of hand-overs: 'p' the game puts its next page, 't' the window takes
// one. What the window shows after each take: the page's pass, or 0 for none.
struct Case {
    const char* name;
    const char* steps;
    std::vector<long> shown;
    int replaced;  // pages put over one never taken
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class HandOffTest : public ::testing::TestWithParam<Case> {};

TEST_P(HandOffTest, ShowsEachPageOnce) {
    const Case& c = GetParam();
    HandOff pages;
    Page shown;
    long next = 0;
    int replaced = 0;
    std::vector<long> seen;
    for (const char* s = c.steps; *s; ++s) {
        if (*s == 'p') {
            replaced += Put(pages, ++next) ? 1 : 0;
        } else {
            bool fresh = Take(pages, shown);
            EXPECT_FALSE(pages.Waiting()) << "after a take nothing waits";
            seen.push_back(fresh ? shown.pass : 0);
            if (fresh) {
                EXPECT_EQ(shown.px.front(), static_cast<std::uint32_t>(shown.pass)) << "its own pixels";
            }
        }
    }
    EXPECT_EQ(seen, c.shown);
    EXPECT_EQ(replaced, c.replaced);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, HandOffTest,
    ::testing::Values(Case{"WindowKeepsUp", "ptptptpt", {1, 2, 3, 4}, 0},
                      Case{"NothingBeforeTheFirstPage", "tpt", {0, 1}, 0},
                      Case{"NoPageTwice", "pttptt", {1, 0, 2, 0}, 0},
                      Case{"ASlowWindowShowsTheNewest", "ppptpt", {3, 4}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HandOff, APageOfAnotherSizeComesWhole) {
    HandOff pages;
    Page shown;
    Put(pages, 1, 4, 3);
    ASSERT_TRUE(Take(pages, shown));
    Put(pages, 2, 640, 480);
    ASSERT_TRUE(Take(pages, shown));
    EXPECT_EQ(shown.w, 640);
    EXPECT_EQ(shown.h, 480);
    EXPECT_EQ(shown.px.size(), 640u * 480u);
    EXPECT_EQ(shown.px.back(), 2u);
    EXPECT_DOUBLE_EQ(shown.handedAt, 0.02);
}

TEST(HandOff, RowsComeBottomFirst) {
    HandOff pages;
    const std::vector<std::uint32_t> px = {1, 2, 3, 4, 5, 6};  // three rows of two, top first
    pages.Put(px.data(), 2, 3, 0, 1);
    Page shown;
    ASSERT_TRUE(Take(pages, shown));
    EXPECT_EQ(shown.px, (std::vector<std::uint32_t>{5, 6, 3, 4, 1, 2}));
}

TEST(HandOff, ThePageBeingReadStaysWhole) {
    HandOff pages;
    Put(pages, 1);
    ASSERT_TRUE(pages.Take([&](const Page& page) {
        for (long pass = 2; pass <= 4; ++pass) {
            Put(pages, pass);
            EXPECT_EQ(page.pass, 1);
            EXPECT_EQ(page.px.front(), 1u) << "page " << pass << " written over the one being read";
        }
    }));
    Page after;
    ASSERT_TRUE(Take(pages, after));
    EXPECT_EQ(after.pass, 4);
    EXPECT_EQ(after.px.back(), 4u);
}

// Pages of 64 x 64 pixels (four tiles of the changed areas), rows from the top.
class PartsTest : public ::testing::Test {
protected:
    static constexpr int kSide = 64;
    std::vector<std::uint32_t> page = std::vector<std::uint32_t>(kSide * kSide, 7);
    HandOff pages;

    void Set(int x, int y, std::uint32_t v) { page[static_cast<std::size_t>(y) * kSide + x] = v; }
    static ChangedArea Area(std::initializer_list<std::array<int, 4>> boxes) {
        ChangedArea a(kSide, kSide);
        for (const auto& b : boxes) a.Add(b[0], b[1], b[2], b[3]);
        return a;
    }
    bool PutWritten(const ChangedArea& written, long pass) {
        return pages.PutChanges(page.data(), kSide, kSide, written, 0.01 * pass, pass);
    }
    // Pass `pass` changes the pixel at (x, y), and is put.
    bool PutPixel(int x, int y, long pass) {
        Set(x, y, static_cast<std::uint32_t>(pass + 100));
        return PutWritten(Area({{x, y, x, y}}), pass);
    }
    // What the window reads as it takes the page: its pixels top row first.
    std::vector<std::uint32_t> TopFirst(const Page& p) {
        std::vector<std::uint32_t> rows;
        for (int y = p.h - 1; y >= 0; --y)
            rows.insert(rows.end(), p.px.begin() + y * p.w, p.px.begin() + (y + 1) * p.w);
        return rows;
    }
};

TEST_F(PartsTest, APageWrittenOnButUnchangedIsNotHandedOver) {
    ASSERT_TRUE(PutWritten(Area({}), 1)) << "the first page comes whole, whatever was written";
    Page shown;
    ASSERT_TRUE(Take(pages, shown));
    EXPECT_EQ(shown.fresh.Pixels(), kSide * kSide);
    EXPECT_FALSE(PutWritten(Area({{0, 0, kSide - 1, kSide - 1}}), 2)) << "drawn over with the same pixels";
    EXPECT_FALSE(pages.Waiting());
    EXPECT_FALSE(PutWritten(Area({}), 3)) << "not drawn on";
    EXPECT_FALSE(Take(pages, shown));
}

TEST_F(PartsTest, OnlyTheChangedTilesAreNewToTheWindow) {
    PutWritten(Area({}), 1);
    Page shown;
    ASSERT_TRUE(Take(pages, shown));
    Set(40, 5, 9);                                                     // the top right tile changes;
    ASSERT_TRUE(PutWritten(Area({{0, 0, kSide - 1, kSide - 1}}), 2));  // all of it written
    ASSERT_TRUE(Take(pages, shown));
    EXPECT_EQ(shown.fresh.Pixels(), 32 * 32);
    ChangedArea topRight = Area({{32, 0, 63, 31}});
    ChangedArea rest = shown.fresh;
    rest.Remove(topRight);
    EXPECT_TRUE(rest.Empty());
    EXPECT_EQ(TopFirst(shown), page);
}

TEST_F(PartsTest, ChangesNotYetTakenAddUp) {
    PutWritten(Area({}), 1);
    Page shown;
    ASSERT_TRUE(Take(pages, shown));
    Set(1, 1, 2);
    ASSERT_TRUE(PutWritten(Area({{1, 1, 1, 1}}), 2));
    Set(50, 50, 3);
    ASSERT_TRUE(PutWritten(Area({{50, 50, 50, 50}}), 3));
    ASSERT_TRUE(Take(pages, shown));
    EXPECT_EQ(shown.pass, 3);
    EXPECT_EQ(shown.fresh.Pixels(), 2 * 32 * 32) << "both pages' tiles, for a window that saw neither";
    EXPECT_EQ(TopFirst(shown), page);
}

// The game writes into one buffer while the window reads the other: each
// buffer catches up on the changes that went into the other meanwhile.
TEST_F(PartsTest, EachBufferHoldsTheWholeNewestPage) {
    PutWritten(Area({}), 1);
    Page shown;
    ASSERT_TRUE(Take(pages, shown));
    long pass = 1;
    auto change = [&] {
        ++pass;
        const int x = static_cast<int>(pass * 7) % kSide, y = static_cast<int>(pass * 13) % kSide;
        Set(x, y, static_cast<std::uint32_t>(pass + 100));  // never the pixel there before
        ASSERT_TRUE(PutWritten(Area({{x, y, x, y}}), pass));
    };
    for (int round = 0; round < 5; ++round) {
        change();
        ASSERT_TRUE(pages.Take([&](const Page&) { change(); }));  // put while the window reads
        ASSERT_TRUE(Take(pages, shown));
        EXPECT_EQ(shown.pass, pass);
        EXPECT_EQ(TopFirst(shown), page) << "round " << round;
    }
}

// The buffer the window is reading keeps its memory while it reads, however
// long ago the game put it.
TEST_F(PartsTest, TheBufferBeingReadKeepsItsMemory) {
    PutWritten(Area({}), 1);
    Page shown;
    ASSERT_TRUE(Take(pages, shown));
    ASSERT_TRUE(PutPixel(2, 2, 2));
    ASSERT_TRUE(pages.Take([&](const Page&) { ASSERT_TRUE(PutPixel(3, 3, 3)); }));  // both buffers in use
    const std::vector<std::uint32_t> third = page;
    ASSERT_TRUE(pages.Take([&](const Page& read) {
        ASSERT_TRUE(PutPixel(4, 4, 60));  // over half a second after the page being read
        EXPECT_EQ(TopFirst(read), third);
    }));
    EXPECT_EQ(pages.Held(), 2);
}

// The second buffer is written only while the window is behind; left unused
// for half a second it lets its memory go, and a page put into it later still
// comes whole.
TEST_F(PartsTest, AnUnusedSecondBufferGivesItsMemoryBack) {
    PutWritten(Area({}), 1);
    Page shown;
    ASSERT_TRUE(Take(pages, shown));
    ASSERT_TRUE(PutPixel(2, 2, 2));
    ASSERT_TRUE(pages.Take([&](const Page&) { ASSERT_TRUE(PutPixel(3, 3, 3)); }));
    ASSERT_TRUE(Take(pages, shown));
    EXPECT_EQ(pages.Held(), 2) << "the window was behind";
    for (long pass : {10, 30, 45}) {  // the window keeps up, for less than half a second
        ASSERT_TRUE(PutPixel(4, 4, pass));
        ASSERT_TRUE(Take(pages, shown));
    }
    EXPECT_EQ(pages.Held(), 2);
    ASSERT_TRUE(PutPixel(5, 5, 60));
    EXPECT_EQ(pages.Held(), 1) << "unused for over half a second";
    ASSERT_TRUE(Take(pages, shown));
    ASSERT_TRUE(PutPixel(59, 59, 69));
    ASSERT_TRUE(pages.Take([&](const Page&) { ASSERT_TRUE(PutPixel(60, 60, 70)); }));
    ASSERT_TRUE(Take(pages, shown));
    EXPECT_EQ(shown.pass, 70);
    EXPECT_EQ(TopFirst(shown), page) << "the second buffer came back whole";
    EXPECT_EQ(pages.Held(), 2);
}

}  // namespace
