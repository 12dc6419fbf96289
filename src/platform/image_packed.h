// The pixels of a large picture kept small: each row as runs of equal
// pixels, and equal rows stored once. The game's large pictures (water,
// backgrounds, panels, the title) are a few colours in long runs with many
// rows repeated, a fiftieth to a five-hundredth of their size so. Drawing
// from one reads it row by row; anything else that needs the pixels has them
// made whole first (image_store.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace images {

class PackedPixels {
public:
    // Pictures of fewer pixels stay as they are: the saving is too small.
    static constexpr std::size_t kFromPixels = std::size_t{64} << 10;

    PackedPixels() = default;
    // The w x h pixels (rows from the top) packed; empty when that would take
    // more than a quarter of their size.
    static PackedPixels Pack(const std::uint32_t* pixels, int w, int h);

    bool empty() const { return rowStart_.empty(); }
    int Width() const { return w_; }
    int Height() const { return h_; }
    std::size_t Bytes() const { return (runs_.size() + rowStart_.size()) * sizeof(std::uint32_t); }

    // Equal for two rows of the same pixels.
    std::uint32_t RowKey(int y) const { return rowStart_[static_cast<std::size_t>(y)]; }
    // Row y, w pixels, into `out`.
    void Row(int y, std::uint32_t* out) const;
    // Every row into `out`, w * h pixels.
    void Unpack(std::uint32_t* out) const;

private:
    int w_ = 0, h_ = 0;
    std::vector<std::uint32_t> runs_;      // (length, pixel) pairs, a row's runs together
    std::vector<std::uint32_t> rowStart_;  // per row, the index of its first pair in runs_
};

}  // namespace images
