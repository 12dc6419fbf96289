// The world's tile sets: the overworld tiles with their colour variants, the
// dungeon tiles, backgrounds and door images in ten palettes (palette 1 loaded
// at start-up, the others made when first needed), the full-image room
// backgrounds, and the colour swap that makes every variant in the game.
#pragma once

#include "platform.h"

// Colours as ColorRgb makes them (opaque), for tables known at compile time.
constexpr Colour Opaque(int r, int g, int b) {
    return 0xFF000000u | (static_cast<Colour>(r) << 16) | (static_cast<Colour>(g) << 8) | static_cast<Colour>(b);
}

// A new image: a copy of Image in which every pixel equal to OldColor in all 32
// bits (alpha included) holds NewColor. Image is left alone; the caller owns the
// copy. The drawing destination and the read source are not touched.
Handle SwapColor(Handle Image, Colour OldColor, Colour NewColor);

// Sets every pixel's alpha of Image to Alpha, then makes its background (the
// colour of its top-left pixel) fully transparent again. Leaves Image as the
// read source; freeing it gives the shown page back.
void FadeImage(Handle Image, int Alpha);
// The same on a new copy of Image, which the caller owns.
Handle FadedCopy(Handle Image, int Alpha);

// Fills OverworldTiles 1..106 (files, colour variants, shared slots).
void LoadOverworldTiles();

// Start-up: the overworld tiles, the dungeon tiles and the full-image rooms.
// These loaders and LoadDoorSprites end start-up on a file they cannot use,
// naming it (see LoadPicture).
void LoadTileSets();
// Fills DungeonTiles (tile 1..16) of palette 1. Needs KeyImages(1).
void LoadDungeonTiles();
// Fills DungeonBackImages and DoorImages of palette 1.
void LoadDoorSprites();

// Makes palette Palette (2..10) of DungeonTiles, DungeonBackImages and
// DoorImages from palette 1, the first time a room in it is loaded or drawn:
// each empty slot whose palette-1 image is loaded gets the recoloured copy
// (hole and keys copied as they are, the sand recoloured only in palette 10).
// Filled slots are kept; any other palette makes nothing.
void PrepareDungeonPalette(int Palette);

// Replaces Image by a new image in palette Level (2..10); any other level leaves
// Image as it is and makes nothing. The image passed in is not changed.
void RecolorDungeon(float Level, Handle& Image);

// ---- the data behind the loaders, exposed for the tests

// Overworld and dungeon base colours that the variants and palettes replace.
namespace tilecolours {
constexpr Colour Brown = Opaque(192, 56, 0);
constexpr Colour Green = Opaque(0, 156, 0);
constexpr Colour White = Opaque(255, 255, 255);
constexpr Colour PalePink = Opaque(255, 192, 192);
constexpr Colour Grey = Opaque(122, 122, 122);
}  // namespace tilecolours

// One step of a dungeon palette: replace OldColor by NewColor.
struct PaletteStep {
    Colour OldColor;
    Colour NewColor;
};
// The dungeon palettes 2..10, each as its steps in the order they run (index 0
// is palette 2). At most six steps; Count says how many are used.
struct DungeonPalette {
    int Count;
    PaletteStep Steps[6];
};
const DungeonPalette& DungeonPaletteFor(int level);  // level 2..10
