/*
 * Reads each screenshot, skips any that fail to load, keeps every fourth pixel across and down,
 * and tiles the results into a grid that is written out as one PNG. The cell size is the largest
 * shrunken width and height among the pictures that loaded, so smaller pictures leave background
 * to their right and below.
 */
#include "playthrough/ContactSheet.h"

#include <algorithm>
#include <cstdint>

#include "png_io.h"

namespace playthrough {
namespace {

constexpr int kShrink = 4;
constexpr int kPerRow = 8;
constexpr int kGap = 4;
// Fills the gaps between cells and any cell area a smaller picture does not cover.
constexpr std::uint32_t kBackground = 0xFF202020u;

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
};

}  // namespace

bool WriteContactSheet(const std::vector<std::string>& shots, const std::string& sheet) {
    std::vector<Picture> pictures;
    int cellW = 0, cellH = 0;
    for (const std::string& shot : shots) {
        Picture p;
        if (!ReadPng(shot, p.w, p.h, p.pixels)) continue;
        cellW = std::max(cellW, p.w / kShrink);
        cellH = std::max(cellH, p.h / kShrink);
        pictures.push_back(std::move(p));
    }
    if (pictures.empty()) return false;
    const int count = static_cast<int>(pictures.size());
    // Ten pictures give columns = 8 and rows = 2; three give columns = 3 and rows = 1.
    const int columns = std::min(count, kPerRow), rows = (count + kPerRow - 1) / kPerRow;
    // With 640×360 shots the cells are 160×90, so eight columns make w = 8 × 164 + 4 = 1316.
    const int w = columns * (cellW + kGap) + kGap, h = rows * (cellH + kGap) + kGap;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), kBackground);
    for (int i = 0; i < count; ++i) {
        const Picture& p = pictures[static_cast<std::size_t>(i)];
        const int left = kGap + (i % kPerRow) * (cellW + kGap), top = kGap + (i / kPerRow) * (cellH + kGap);
        // Each output pixel is the top-left pixel of its 4×4 block. The shrunken size truncates,
        // so a 641-wide shot gives 160 columns and its last source column is never read.
        for (int y = 0; y < p.h / kShrink; ++y)
            for (int x = 0; x < p.w / kShrink; ++x)
                out[static_cast<std::size_t>(top + y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(left + x)] =
                    p.pixels[static_cast<std::size_t>(y * kShrink) * static_cast<std::size_t>(p.w) +
                             static_cast<std::size_t>(x * kShrink)];
    }
    return WritePng(sheet, w, h, out.data());
}

}  // namespace playthrough
