/*
 * Builds a bit-per-pixel map of where the current zone holds the hero and answers footing
 * questions from it. PaintFixedBox and KeepFixedBox collect each pass's fixed-object boxes in a
 * file-wide list until ForgetFixedBoxes clears it. Now repaints the terrain bits only when the
 * terrain picture or the collision image's size changed, and refreshes the door boxes on every
 * call. Holds and ClearAround lay the doors, then the fixed boxes, over a copy of the terrain only
 * when those boxes differ from the last laid; ClearAround also grows that copy by a reach, kept
 * until the reach or the laid boxes change.
 */
#include "core/TerrainFooting.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/Collide.h"
#include "core/Frame.h"
#include "core/Global.h"
#include "core/Update.h"

namespace {

// The fixed objects' boxes of this pass, in the order they were painted,
// and whether each holds the hero.
std::vector<std::pair<PixelBox, bool>> fixedBoxes;

// Rounds in the current mode: under the default, 2.5 becomes 2 and 3.5 becomes 4.
int Pixel(double v) { return static_cast<int>(std::nearbyint(v)); }

// The picture the terrain is painted into: its memory goes back to the
// system between paintings, which come only with a change of zone or terrain.
struct Picture {
    Handle image = 0;
    std::uint64_t serial = 0;
};
Picture picture;

TerrainFooting footing;
// Counts every painting, so each repaint gives version_ a value it never had before.
std::uint64_t versions = 0;

// Sets the bits left..right of one row.
void SetSpan(std::uint64_t* row, int left, int right, bool on) {
    // For left 60, right 70: word 0 gets bits 60..63, x moves to 64, then word 1 gets bits 0..6.
    for (int x = left; x <= right;) {
        const int word = x / 64, first = x % 64;
        const int last = std::min(63, first + (right - x));
        // A span reaching bit 63 takes all ones, since shifting by 64 would be undefined.
        const std::uint64_t mask = (last == 63 ? ~0ULL : ((1ULL << (last + 1)) - 1)) & ~((1ULL << first) - 1);
        if (on) row[word] |= mask;
        else row[word] &= ~mask;
        x += last - first + 1;
    }
}

// Calls f(first, last) for each run of set bits of a row of `width` bits.
template <typename F>
void ForEachRun(const std::uint64_t* row, int words, int width, F f) {
    int x = 0;
    while (x < width) {
        // the next set bit
        int word = x / 64;
        std::uint64_t bits = row[word] & (~0ULL << (x % 64));
        while (bits == 0 && ++word < words) bits = row[word];
        if (bits == 0) return;
        const int first = word * 64 + std::countr_zero(bits);
        if (first >= width) return;
        // the next clear bit after it
        x = first;
        word = x / 64;
        bits = ~row[word] & (~0ULL << (x % 64));
        while (bits == 0 && ++word < words) bits = ~row[word];
        // With no clear bit left, or one past the row, the run ends at width: for width 100 and
        // bits 90..99 set, f gets (90, 99).
        const int end = bits == 0 ? width : std::min(width, word * 64 + std::countr_zero(bits));
        f(first, end - 1);
        x = end;
    }
}

}  // namespace

void KeepFixedBox(double X1, double Y1, double X2, double Y2, Colour Fill) {
    // A box with any NaN corner is not kept; corners are then ordered so a box given right to left
    // still spans left..right.
    if (std::isnan(X1) || std::isnan(Y1) || std::isnan(X2) || std::isnan(Y2)) return;
    const int ax = Pixel(X1), ay = Pixel(Y1), bx = Pixel(X2), by = Pixel(Y2);
    fixedBoxes.push_back({{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)},
                          Collide::HoldsHero(Fill)});
}

void PaintFixedBox(double X1, double Y1, double X2, double Y2, Colour Fill) {
    ImageSetDest(CollisionImage);
    DrawLine(X1, Y1, X2, Y2, Fill, LineMode::BoxFill);
    KeepFixedBox(X1, Y1, X2, Y2, Fill);
}

void ForgetFixedBoxes() { fixedBoxes.clear(); }

const TerrainFooting& TerrainFooting::Now() {
    if (TerrainPictureChanged() || footing.width_ != ImageWidth(CollisionImage) ||
        footing.height_ != ImageHeight(CollisionImage))
        footing.PaintTerrain();
    // Doors can open or shut without a repaint; LayFixedBoxes compares them against what it laid.
    footing.doors_ = DungeonDoorBoxes();
    return footing;
}

void TerrainFooting::PaintTerrain() {
    width_ = ImageWidth(CollisionImage);
    height_ = ImageHeight(CollisionImage);
    words_ = (width_ + 63) / 64;
    KeepImage(picture.image, picture.serial, width_, height_);
    // The painters may move the drawing destination; it is restored afterwards.
    const Handle dest = ImageGetDest();
    PaintTerrainPicture(picture.image);
    ImageSetDest(dest);
    const std::uint32_t* pixels = ImagePixels(picture.image);
    terrain_.assign(static_cast<std::size_t>(words_) * static_cast<std::size_t>(height_), 0);
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* line = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        std::uint64_t* row = terrain_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(words_);
        for (int x = 0; x < width_; ++x)
            if (Collide::HoldsHero(line[x])) row[x / 64] |= 1ULL << (x % 64);
    }
    ImageGiveBack(picture.image);
    version_ = ++versions;
    // A repaint makes the laid copy and the grown copy stale.
    laid_ = false;
    aroundReach_ = -1;
}

bool TerrainFooting::Bit(const std::vector<std::uint64_t>& bits, int words, int x, int y) {
    return (bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(words) + static_cast<std::size_t>(x / 64)] >>
            (x % 64)) & 1ULL;
}

void TerrainFooting::LayFixedBoxes() const {
    // The boxes held are the doors followed by the fixed boxes, in order; any change of box, order
    // or hold relays.
    const bool same = laid_ && heldBoxes_.size() == doors_.size() + fixedBoxes.size() &&
                      std::equal(doors_.begin(), doors_.end(), heldBoxes_.begin()) &&
                      std::equal(fixedBoxes.begin(), fixedBoxes.end(), heldBoxes_.begin() + static_cast<std::ptrdiff_t>(doors_.size()));
    if (same) return;
    std::vector<std::pair<PixelBox, bool>> boxes = doors_;
    boxes.insert(boxes.end(), fixedBoxes.begin(), fixedBoxes.end());
    // Laying starts from the bare terrain, so a box gone since the last laying leaves nothing
    // behind.
    held_ = terrain_;
    // Later boxes override earlier ones: an open door clears wall under it, and a fixed box after
    // it may set it again.
    for (const auto& [box, holds] : boxes) {
        const int left = std::max(box.left, 0), right = std::min(box.right, width_ - 1);
        const int top = std::max(box.top, 0), bottom = std::min(box.bottom, height_ - 1);
        if (left > right) continue;
        for (int y = top; y <= bottom; ++y)
            SetSpan(held_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(words_), left, right, holds);
    }
    heldBoxes_ = std::move(boxes);
    laid_ = true;
    aroundReach_ = -1;
}

bool TerrainFooting::Holds(int x, int y) const {
    // Pixels off the page count as held; ClearAround treats them as not clear for the same reason.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return true;
    LayFixedBoxes();
    return Bit(held_, words_, x, y);
}

bool TerrainFooting::TerrainHolds(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return true;
    return Bit(terrain_, words_, x, y);
}

// The square dilation is split in two: runs widen along each row, then each row ORs the rows
// within reach. Reach 2 turns one held pixel at (10, 10) into x 8..12, y 8..12.
void TerrainFooting::Grow(int reach) const {
    const std::size_t words = static_cast<std::size_t>(words_);
    // Each row's runs grown by the reach along it ...
    std::vector<std::uint64_t> wide(held_.size(), 0);
    for (int y = 0; y < height_; ++y) {
        std::uint64_t* out = wide.data() + static_cast<std::size_t>(y) * words;
        ForEachRun(held_.data() + static_cast<std::size_t>(y) * words, words_, width_, [&](int first, int last) {
            SetSpan(out, std::max(first - reach, 0), std::min(last + reach, width_ - 1), true);
        });
    }
    // ... then each row the rows within the reach across it.
    around_.assign(held_.size(), 0);
    for (int y = 0; y < height_; ++y) {
        std::uint64_t* out = around_.data() + static_cast<std::size_t>(y) * words;
        for (int from = std::max(y - reach, 0); from <= std::min(y + reach, height_ - 1); ++from) {
            const std::uint64_t* in = wide.data() + static_cast<std::size_t>(from) * words;
            for (std::size_t w = 0; w < words; ++w) out[w] |= in[w];
        }
    }
    aroundReach_ = reach;
}

bool TerrainFooting::ClearAround(int x, int y, int reach) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    LayFixedBoxes();
    // Relaying resets aroundReach_ to -1, so a new box or a new reach both regrow.
    if (aroundReach_ != reach) Grow(reach);
    return !Bit(around_, words_, x, y);
}
