/*
 * Compresses a picture into per-row runs of (length, pixel) pairs and expands it back. Pack hashes
 * each row and reuses the run start of an earlier identical row; otherwise it appends that row's
 * runs. It gives up with an empty result once its storage passes a quarter of the raw pixels. Row
 * expands one row from its start index, and Unpack builds the whole picture, copying a row from
 * the one above when their keys match.
 */
#include "image_packed.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace images {

namespace {

std::uint64_t HashRow(const std::uint32_t* row, int w) {
    std::uint64_t h = 1469598103934665603ull;
    for (int x = 0; x < w; ++x) h = (h ^ row[x]) * 1099511628211ull;
    return h;
}

}  // namespace

PackedPixels PackedPixels::Pack(const std::uint32_t* pixels, int w, int h) {
    PackedPixels p;
    if (w <= 0 || h <= 0) return p;
    // The budget is in 32-bit words: a 400 x 300 picture allows 30000, with runs and row starts
    // counted together.
    const std::size_t limit = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) / 4;
    p.w_ = w;
    p.h_ = h;
    p.rowStart_.reserve(static_cast<std::size_t>(h));
    // The rows stored so far by their pixels' hash: equal rows share their runs.
    std::unordered_multimap<std::uint64_t, int> stored;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        const std::uint64_t key = HashRow(row, w);
        int same = -1;
        // Equal hashes are only candidates, so memcmp confirms that the rows really match before
        // they are shared.
        for (auto [it, end] = stored.equal_range(key); it != end && same < 0; ++it)
            if (std::memcmp(row, pixels + static_cast<std::size_t>(it->second) * static_cast<std::size_t>(w),
                            static_cast<std::size_t>(w) * sizeof(std::uint32_t)) == 0)
                same = it->second;
        if (same >= 0) {
            // A duplicate row adds no runs, only the earlier row's start, so RowKey is equal for
            // both rows.
            p.rowStart_.push_back(p.rowStart_[static_cast<std::size_t>(same)]);
            continue;
        }
        stored.emplace(key, y);
        p.rowStart_.push_back(static_cast<std::uint32_t>(p.runs_.size() / 2));
        for (int x = 0; x < w;) {
            const std::uint32_t value = row[x];
            int end = x + 1;
            while (end < w && row[end] == value) ++end;
            p.runs_.push_back(static_cast<std::uint32_t>(end - x));
            p.runs_.push_back(value);
            x = end;
        }
        // This is checked after each row, so a picture that packs badly stops early.
        if (p.Bytes() / sizeof(std::uint32_t) > limit) return PackedPixels();
    }
    if (p.Bytes() / sizeof(std::uint32_t) > limit) return PackedPixels();  // the row starts alone may be too many
    p.runs_.shrink_to_fit();
    return p;
}

void PackedPixels::Row(int y, std::uint32_t* out) const {
    const std::uint32_t* run = runs_.data() + 2 * static_cast<std::size_t>(rowStart_[static_cast<std::size_t>(y)]);
    for (std::uint32_t* end = out + w_; out < end; run += 2) out = std::fill_n(out, run[0], run[1]);
}

void PackedPixels::Unpack(std::uint32_t* out) const {
    const std::size_t w = static_cast<std::size_t>(w_);
    for (int y = 0; y < h_; ++y) {
        std::uint32_t* row = out + static_cast<std::size_t>(y) * w;
        // A row equal to the one above is copied rather than filled again.
        if (y > 0 && RowKey(y) == RowKey(y - 1)) std::memcpy(row, row - w, w * sizeof(std::uint32_t));
        else Row(y, row);
    }
}

}  // namespace images
