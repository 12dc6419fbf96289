// Where the zone itself holds the hero: the pixels of wall and water that its
// terrain, its doors and its fixed objects (a block at rest, a gargoyle, a
// barrier, the ladder laid over water) put on the page. It is read from a
// picture of its own, painted by the terrain painters when the zone or its
// terrain changes, never from the collision image, where the hero's body, his
// sword and every sprite of the pass are painted over the ground they stand
// on. Whether an edge cell is open, whether the hero stands at a spot and the
// nearest ground are all judged from it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform.h"

// A box of whole pixels, corners inclusive.
struct PixelBox {
    int left, top, right, bottom;
    bool operator==(const PixelBox&) const = default;
};

// Paints a fixed object's box into the collision image (the destination left
// there) and keeps it for the footing until the next pass: a wall or water
// colour holds the hero there, any other one opens the ground under it.
// Coordinates round as the collision image's boxes do.
void PaintFixedBox(double X1, double Y1, double X2, double Y2, Colour Fill);
// As PaintFixedBox, for a box painted some other way.
void KeepFixedBox(double X1, double Y1, double X2, double Y2, Colour Fill);
// The fixed objects' boxes are painted anew every pass; these go with the pass.
void ForgetFixedBoxes();

class TerrainFooting {
public:
    // The footing of the current zone as it is now: its terrain painted anew
    // when what it is painted from changed, its fixed objects laid over it
    // when they did.
    static const TerrainFooting& Now();

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Wall or water at (x, y), fixed objects included; outside the page too.
    bool Holds(int x, int y) const;
    // Wall or water at (x, y) by the terrain alone: no door, no fixed object.
    bool TerrainHolds(int x, int y) const;
    // Whether no pixel of the square of `reach` pixels every way round (x, y)
    // holds him, doors and fixed objects included (the square cut to the
    // page). For many questions of one reach, the way nearest ground is
    // sought: the held pixels are grown by the reach once and then looked up.
    bool ClearAround(int x, int y, int reach) const;
    // A number that changes whenever the terrain picture is painted anew.
    std::uint64_t TerrainVersion() const { return version_; }

private:
    void PaintTerrain();
    void LayFixedBoxes() const;
    static bool Bit(const std::vector<std::uint64_t>& bits, int words, int x, int y);
    int width_ = 0, height_ = 0, words_ = 0;  // words_: 64-pixel words a row
    std::uint64_t version_ = 0;
    std::vector<std::uint64_t> terrain_;  // a bit a pixel, row by row: wall or water
    std::vector<std::pair<PixelBox, bool>> doors_;  // a room's doors as they stand, laid first
    // The terrain with the doors and the fixed boxes laid over it, when first
    // asked for after any of them changed.
    mutable std::vector<std::uint64_t> held_;
    mutable std::vector<std::pair<PixelBox, bool>> heldBoxes_;  // the boxes laid, and whether each holds
    mutable bool laid_ = false;
    // The held pixels grown by aroundReach_ every way: clear where 0.
    mutable std::vector<std::uint64_t> around_;
    mutable int aroundReach_ = -1;
    void Grow(int reach) const;
};
