// The blocking terrain of the zone in play (walls, statues, water) as the
// terrain painters lay it, with running sums so that asking how far a box
// reaches into it costs a few reads: for the soak of every zone.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/Global.h"
#include "core/Update.h"
#include "sprites/Wander.h"

namespace {

class WallMap {
public:
    // Paints the terrain of the present zone into an image of its own (the
    // game's collision image stays as the pass left it) and keeps what blocks.
    void Take() {
        const Handle collision = CollisionImage, dest = ImageGetDest(), source = ImageGetSource();
        width_ = ImageWidth(collision);
        height_ = ImageHeight(collision);
        const Handle terrain = ImageNew(width_, height_);
        CollisionImage = terrain;
        DrawTileCollision();
        DrawTriggerCollision();
        DrawDoorCollision();
        CollisionImage = collision;
        ImageSetDest(dest);
        ImageSetSource(source);
        const std::uint32_t* pixels = ImagePixels(terrain);
        sums_.assign(static_cast<std::size_t>((width_ + 1) * (height_ + 1)), 0);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const int blocked = IsBlocked(pixels[y * width_ + x]) == 1 ? 1 : 0;
                Sum(x + 1, y + 1) = blocked + Sum(x, y + 1) + Sum(x + 1, y) - Sum(x, y);
            }
        ImageFree(terrain);
    }

    // Blocking pixels in the box, corners inclusive; outside the image none.
    int Blocked(int x1, int y1, int x2, int y2) const {
        x1 = std::max(x1, 0);
        y1 = std::max(y1, 0);
        x2 = std::min(x2, width_ - 1);
        y2 = std::min(y2, height_ - 1);
        if (x1 > x2 || y1 > y2) return 0;
        return Sum(x2 + 1, y2 + 1) - Sum(x1, y2 + 1) - Sum(x2 + 1, y1) + Sum(x1, y1);
    }

    bool At(float x, float y) const {
        const int px = Pixel(x), py = Pixel(y);
        return Blocked(px, py, px, py) != 0;
    }

    // How deep the box of centre (x, y) and half size `size` reaches into the
    // terrain: 0 when it is clear, else 1 + the distance from its edge of its
    // innermost blocking pixel (a box whose bottom row alone lies in a wall is
    // 1 deep). Each edge is rounded on its own, as the box is painted: at a
    // half-pixel centre that is not the rounded centre plus the size.
    int Depth(float x, float y, int size) const {
        const int x1 = Pixel(x - size), y1 = Pixel(y - size), x2 = Pixel(x + size), y2 = Pixel(y + size);
        int depth = 0;
        while (x1 + depth <= x2 - depth && y1 + depth <= y2 - depth &&
               Blocked(x1 + depth, y1 + depth, x2 - depth, y2 - depth) != 0)
            ++depth;
        return depth;
    }

private:
    // As the drawing rounds a coordinate: to the nearest pixel, halves to even.
    static int Pixel(float v) { return static_cast<int>(std::nearbyint(v)); }
    int& Sum(int x, int y) { return sums_[static_cast<std::size_t>(y * (width_ + 1) + x)]; }
    int Sum(int x, int y) const { return sums_[static_cast<std::size_t>(y * (width_ + 1) + x)]; }

    int width_ = 0, height_ = 0;
    std::vector<int> sums_;
};

}  // namespace
