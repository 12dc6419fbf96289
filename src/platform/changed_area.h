// Where an image was written, kept in tiles of 32 x 32 pixels: work repeated
// every frame (clearing a layer, composing the page) can then be limited to
// the tiles that changed. A tile holds one bit; a rectangle marks every tile
// it touches, so an area always covers what was written, never less.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

class ChangedArea {
public:
    static constexpr int kTile = 32;

    ChangedArea() = default;
    ChangedArea(int width, int height) { Resize(width, height); }

    // An empty area over an image of this size.
    void Resize(int width, int height) {
        w_ = std::max(width, 0);
        h_ = std::max(height, 0);
        cols_ = (w_ + kTile - 1) / kTile;
        rows_ = (h_ + kTile - 1) / kTile;
        words_ = (cols_ + 63) / 64;
        bits_.assign(static_cast<std::size_t>(words_) * rows_, 0);
        any_ = false;
    }

    int Width() const { return w_; }
    int Height() const { return h_; }
    bool Empty() const { return !any_; }

    void Clear() {
        if (any_) std::fill(bits_.begin(), bits_.end(), 0);
        any_ = false;
    }

    // The pixels left..right, top..bottom (inclusive); cut to the image.
    void Add(int left, int top, int right, int bottom) {
        if (!Clip(left, top, right, bottom)) return;
        for (int r = top / kTile; r <= bottom / kTile; ++r)
            for (int c = left / kTile; c <= right / kTile; ++c) Word(r, c) |= Bit(c);
        any_ = true;
    }
    void AddAll() { Add(0, 0, w_ - 1, h_ - 1); }

    // Unmarks every tile the rectangle touches.
    void Remove(int left, int top, int right, int bottom) {
        if (!Clip(left, top, right, bottom)) return;
        for (int r = top / kTile; r <= bottom / kTile; ++r)
            for (int c = left / kTile; c <= right / kTile; ++c) Word(r, c) &= ~Bit(c);
        any_ = std::any_of(bits_.begin(), bits_.end(), [](std::uint64_t w) { return w != 0; });
    }

    // Every tile of another area over an image of the same size.
    void Add(const ChangedArea& other) {
        if (other.w_ != w_ || other.h_ != h_) {
            if (!other.Empty()) AddAll();
            return;
        }
        if (!other.any_) return;
        for (std::size_t i = 0; i < bits_.size(); ++i) bits_[i] |= other.bits_[i];
        any_ = true;
    }

    // Takes the tiles of another area of the same size out of this one.
    void Remove(const ChangedArea& other) {
        if (other.w_ != w_ || other.h_ != h_ || !any_) return;
        bool any = false;
        for (std::size_t i = 0; i < bits_.size(); ++i) {
            bits_[i] &= ~other.bits_[i];
            any = any || bits_[i] != 0;
        }
        any_ = any;
    }

    // Calls f(left, top, right, bottom), inclusive and within the image, for
    // each run of marked tiles in a row of tiles, from the top left.
    template <typename F>
    void ForEachRect(F f) const {
        if (!any_) return;
        for (int r = 0; r < rows_; ++r) {
            const int top = r * kTile, bottom = std::min(top + kTile, h_) - 1;
            int c = 0;
            while (c < cols_) {
                if (!(Word(r, c) & Bit(c))) {
                    ++c;
                    continue;
                }
                const int first = c;
                while (c < cols_ && (Word(r, c) & Bit(c))) ++c;
                f(first * kTile, top, std::min(c * kTile, w_) - 1, bottom);
            }
        }
    }

    // The same area as ForEachRect in fewer rectangles: a run of tiles that
    // spans the same columns in the rows of tiles below it is one rectangle
    // (a column of changes, such as a waterfall, is one call, not one a row
    // of tiles). The rectangles do not overlap; their order is unspecified.
    template <typename F>
    void ForEachBlock(F f) const {
        struct Block {
            int l, t, r, b;
        };
        std::vector<Block> open, next;  // reaching the row of tiles before, left to right
        std::size_t k = 0;              // the first of them not yet ended or carried on
        int rowTop = -kTile;
        const auto endRow = [&] {  // what the row did not carry on ends above it
            for (; k < open.size(); ++k) f(open[k].l, open[k].t, open[k].r, open[k].b);
            open.swap(next);
            next.clear();
            k = 0;
        };
        ForEachRect([&](int l, int t, int r, int b) {
            if (t != rowTop) {
                endRow();
                if (t != rowTop + kTile) endRow();  // rows without changes between: nothing goes on
                rowTop = t;
            }
            // Blocks that began left of this run, or as wide from here, end above it.
            while (k < open.size() && (open[k].l < l || (open[k].l == l && open[k].r != r))) {
                f(open[k].l, open[k].t, open[k].r, open[k].b);
                ++k;
            }
            if (k < open.size() && open[k].l == l) {
                next.push_back({l, open[k].t, r, b});
                ++k;
            } else {
                next.push_back({l, t, r, b});
            }
        });
        endRow();
        endRow();
    }

    // Pixels covered, for measurements.
    long long Pixels() const {
        long long n = 0;
        ForEachRect([&](int l, int t, int r, int b) { n += static_cast<long long>(r - l + 1) * (b - t + 1); });
        return n;
    }

private:
    // The rectangle cut to the image; false when nothing is left.
    bool Clip(int& left, int& top, int& right, int& bottom) const {
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, w_ - 1);
        bottom = std::min(bottom, h_ - 1);
        return left <= right && top <= bottom;
    }

    std::uint64_t& Word(int r, int c) { return bits_[static_cast<std::size_t>(r) * words_ + c / 64]; }
    std::uint64_t Word(int r, int c) const { return bits_[static_cast<std::size_t>(r) * words_ + c / 64]; }
    static std::uint64_t Bit(int c) { return std::uint64_t{1} << (c % 64); }

    int w_ = 0, h_ = 0, cols_ = 0, rows_ = 0, words_ = 0;
    std::vector<std::uint64_t> bits_;
    bool any_ = false;
};
