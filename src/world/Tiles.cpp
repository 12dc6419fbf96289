// The world's tile sets. Only palette 1 of the dungeon and the base colours of
// the overworld exist as files; every other variant is made here by swapping
// exact colours and kept for the whole run: the overworld's at start-up, a
// dungeon palette's the first time a room in it is loaded or drawn, so that
// start-up neither spends the time nor holds the memory of palettes not seen.
#include "world/Tiles.h"

#include <string>

#include "core/Assets.h"
#include "core/Global.h"
#include "core/Log.h"

namespace {

// ---------------------------------------------------------------- overworld

enum class Source { File, Variant, Same };

// One row fills tiles First..Last. File: "Images\<Name><n>.png" with n counting
// from 1 over the range (no number for a single tile). Variant: SwapColor of
// tile From + (i - First). Same: the handle of tile From, shared.
struct OverworldRow {
    int First, Last;
    Source Kind;
    const char* Name;
    int From;
    Colour OldColor, NewColor;
};

using namespace tilecolours;

constexpr OverworldRow kOverworldRows[] = {
    {1, 1, Source::File, "Tovak", 0, 0, 0},
    {2, 2, Source::Variant, nullptr, 1, Brown, Green},
    {3, 3, Source::Variant, nullptr, 1, Brown, White},
    {4, 8, Source::File, "BTree", 0, 0, 0},
    {9, 13, Source::Variant, nullptr, 4, Brown, Green},
    {14, 18, Source::Variant, nullptr, 4, Brown, White},
    {19, 19, Source::File, "Dirt", 0, 0, 0},
    {20, 20, Source::Variant, nullptr, 19, PalePink, Grey},
    {21, 21, Source::File, "Dock", 0, 0, 0},
    {22, 30, Source::File, "Dry", 0, 0, 0},
    {31, 31, Source::File, "Hole", 0, 0, 0},
    {32, 32, Source::File, "Ladder", 0, 0, 0},
    {33, 33, Source::Variant, nullptr, 32, Brown, White},
    {34, 39, Source::File, "Rock", 0, 0, 0},
    {40, 45, Source::Variant, nullptr, 34, Brown, Green},
    {46, 51, Source::Variant, nullptr, 34, Brown, White},
    {52, 64, Source::File, "Shore", 0, 0, 0},
    {65, 65, Source::File, "Stairs", 0, 0, 0},
    {66, 71, Source::File, "Temple", 0, 0, 0},
    {72, 77, Source::Variant, nullptr, 66, Brown, Green},
    {78, 83, Source::Variant, nullptr, 66, Brown, White},
    {84, 84, Source::File, "Tombstone", 0, 0, 0},
    {85, 85, Source::File, "Tree", 0, 0, 0},
    {86, 86, Source::Variant, nullptr, 85, Green, Brown},
    {87, 87, Source::File, "Turtle", 0, 0, 0},
    {88, 88, Source::Variant, nullptr, 87, Green, Brown},
    {89, 89, Source::Variant, nullptr, 87, Green, White},
    {90, 90, Source::Same, nullptr, 38, 0, 0},  // bombable rock, brown
    {91, 91, Source::Same, nullptr, 44, 0, 0},  // bombable rock, green
    {92, 92, Source::Same, nullptr, 50, 0, 0},  // bombable rock, white
    {93, 93, Source::Same, nullptr, 85, 0, 0},  // burnable tree, green
    {94, 94, Source::Same, nullptr, 86, 0, 0},  // burnable tree, brown
    {95, 95, Source::File, "Cave", 0, 0, 0},
};

// In play the raft trigger looks like the shore it lies on and the lake cells
// are drawn by their objects; the editor shows what they stand for.
constexpr int kRaftTile = 96, kRaftShoreTile = 56;
constexpr int kLakeFirst = 97, kLakeLast = 106;
constexpr int kLakeEditorTiles[] = {22, 23, 24, 25, 26, 27, 28, 29, 30, 65};

// ---------------------------------------------------------------- dungeon

enum class Palettes { Recoloured, Copied, CopiedThenRed };

// Palette 1 of a dungeon tile: a file, or a copy of an earlier tile (From > 0),
// or a copy of the key image (From = kKeyImage).
struct DungeonRow {
    int Tile;
    const char* File;
    int From;
    Palettes Others;
};
constexpr int kKeyImage = -1;

constexpr DungeonRow kDungeonRows[] = {
    {1, "Block1", 0, Palettes::Recoloured},
    {2, "Garg1", 0, Palettes::Recoloured},
    {3, "Garg2", 0, Palettes::Recoloured},
    {4, "DWater", 0, Palettes::Recoloured},
    {5, "DDirt", 0, Palettes::Recoloured},
    {6, "DStairs", 0, Palettes::Recoloured},
    {7, "FloorSwitch", 0, Palettes::Recoloured},
    {8, nullptr, 1, Palettes::Recoloured},          // push block
    {9, nullptr, 6, Palettes::Recoloured},          // hidden stairs
    {10, nullptr, 1, Palettes::Recoloured},         // push block
    {11, nullptr, kKeyImage, Palettes::Copied},     // hidden key
    {12, nullptr, kKeyImage, Palettes::Copied},     // hidden key
    {13, "Hole", 0, Palettes::Copied},
    {14, "DSand", 0, Palettes::CopiedThenRed},
    {15, nullptr, 2, Palettes::Recoloured},         // fire-spitting statue
    {16, nullptr, 3, Palettes::Recoloured},         // fire-spitting statue
};

constexpr int kFirstPalette = 2, kLastPalette = 10;

// The six base colours of palette 1.
constexpr Colour kBase[7] = {0,
                             Opaque(0, 132, 132),
                             Opaque(0, 255, 255),
                             Opaque(33, 66, 66),
                             Opaque(0, 33, 255),
                             Opaque(33, 66, 255),
                             Opaque(255, 132, 0)};

constexpr PaletteStep Step(int base, int r, int g, int b) { return {kBase[base], Opaque(r, g, b)}; }

// Palettes 2..10, their steps in the order they run.
constexpr DungeonPalette kPalettes[] = {
    {4, {Step(1, 66, 0, 255), Step(2, 66, 132, 255), Step(3, 0, 0, 132), Step(4, 198, 33, 0)}},
    {4, {Step(1, 0, 148, 49), Step(2, 82, 247, 148), Step(3, 0, 57, 16), Step(4, 198, 33, 0)}},
    {4, {Step(1, 132, 115, 0), Step(2, 239, 189, 27), Step(3, 57, 41, 0), Step(4, 24, 57, 239)}},
    {5, {Step(1, 0, 165, 0), Step(2, 66, 198, 66), Step(3, 0, 66, 0), Step(4, 198, 33, 0), Step(5, 198, 33, 0)}},
    {5, {Step(1, 132, 132, 0), Step(2, 255, 198, 66), Step(3, 66, 33, 0), Step(4, 198, 33, 0), Step(5, 198, 33, 0)}},
    {4, {Step(1, 0, 165, 0), Step(2, 66, 198, 66), Step(3, 0, 66, 0), Step(4, 33, 66, 255)}},
    {5, {Step(1, 132, 132, 132), Step(2, 255, 255, 255), Step(3, 66, 66, 66), Step(4, 99, 165, 255),
         Step(5, 99, 165, 255)}},
    {5, {Step(1, 132, 132, 132), Step(2, 255, 255, 255), Step(3, 66, 66, 66), Step(4, 66, 66, 66),
         Step(5, 198, 33, 0)}},
    // The all-red palette of a dead hero; the only one that touches base 6,
    // and it does so before base 5.
    {6, {Step(1, 180, 0, 0), Step(2, 255, 0, 0), Step(3, 50, 0, 0), Step(4, 100, 0, 0), Step(6, 200, 0, 0),
         Step(5, 255, 0, 0)}},
};

// A copy of a palette-1 image in palette p, owned by the caller.
Handle RecolouredCopy(Handle image, int p) {
    Handle recoloured = image;
    RecolorDungeon(static_cast<float>(p), recoloured);
    return recoloured;
}

// Fills the empty slot `slot` of palette p from the palette-1 image `one`, when
// there is one; slots already filled stay as they are.
void FillSlot(Handle& slot, Handle one, int p, bool recolour) {
    if (slot != 0 || one <= 0) return;
    slot = recolour ? RecolouredCopy(one, p) : ImageCopy(one, 32);
}

// ---------------------------------------------------------------- rooms and doors

struct DoorKindFiles {
    const char* Word;
    const char* Ending;
};
// Kinds 1..6: open, locked, closed shutter, hole (floor part), hole (top part), open (top part).
constexpr DoorKindFiles kDoorKinds[] = {
    {"Open", ""}, {"Locked", ""}, {"Closed", ""}, {"Hole", "1"}, {"Hole", "2"}, {"Open", "Top"},
};
constexpr char kDirLetters[] = {'N', 'E', 'S', 'W'};

constexpr const char* kBackgrounds[] = {"DungMain", "DungTop"};  // 1 floor, 2 top
constexpr const char* kRooms[] = {"Loot", "Tunnel"};             // RoomImages 1, 2

// A background with no opaque pure black left in it: black stays reserved for
// what the layers make transparent.
// One pass, one 32-bit comparison a pixel, no platform call inside.
void SwapPixels(Handle image, Colour oldColor, Colour newColor) {
    std::uint32_t* pixel = ImagePixels(image);
    const std::size_t count = static_cast<std::size_t>(ImageWidth(image)) * static_cast<std::size_t>(ImageHeight(image));
    for (std::uint32_t* end = pixel + count; pixel != end; ++pixel) *pixel = *pixel == oldColor ? newColor : *pixel;
}

// Changed where it was loaded: a copy of a whole page would cost fresh memory.
Handle LoadBackground(const char* name) {
    const Handle clean = LoadPicture(name);
    SwapPixels(clean, ColorRgb(0, 0, 0), ColorRgb(1, 1, 1));
    return clean;
}

}  // namespace

const DungeonPalette& DungeonPaletteFor(int level) {
    if (level < kFirstPalette || level > kLastPalette) ErrorRaise(kErrorOutOfRange);
    return kPalettes[level - kFirstPalette];
}

Handle SwapColor(Handle Image, Colour OldColor, Colour NewColor) {
    const Handle copy = ImageCopy(Image, 32);
    SwapPixels(copy, OldColor, NewColor);
    return copy;
}

void FadeImage(Handle Image, int Alpha) {
    ImageSetSource(Image);
    ImageSetAlpha(Alpha, Image);
    ImageClearColor(PixelRead(0, 0), Image);
}

Handle FadedCopy(Handle Image, int Alpha) {
    const Handle copy = ImageCopy(Image, 32);
    FadeImage(copy, Alpha);
    return copy;
}

void LoadOverworldTiles() {
    AnnounceStartUp("Engine -> Loading Overworld tile set");
    for (const OverworldRow& row : kOverworldRows) {
        for (int i = row.First; i <= row.Last; ++i) {
            switch (row.Kind) {
                case Source::File: {
                    std::string name = row.Name;
                    if (row.Last > row.First) name += std::to_string(i - row.First + 1);
                    OverworldTiles(i) = LoadPicture(name);
                    break;
                }
                case Source::Variant:
                    OverworldTiles(i) = SwapColor(OverworldTiles(row.From + (i - row.First)), row.OldColor, row.NewColor);
                    break;
                case Source::Same:
                    OverworldTiles(i) = OverworldTiles(row.From);
                    break;
            }
        }
    }
    if (Game.EditorMode == 1) {
        OverworldTiles(kRaftTile) = LoadPicture("Raft1");
        for (int i = kLakeFirst; i <= kLakeLast; ++i) OverworldTiles(i) = OverworldTiles(kLakeEditorTiles[i - kLakeFirst]);
    } else {
        OverworldTiles(kRaftTile) = OverworldTiles(kRaftShoreTile);
    }
}

void RecolorDungeon(float Level, Handle& Image) {
    const int level = static_cast<int>(Level);
    if (static_cast<float>(level) != Level || level < kFirstPalette || level > kLastPalette) return;
    const DungeonPalette& palette = DungeonPaletteFor(level);
    // The steps one after another on each pixel give what a SwapColor per step
    // gives, with one copy and one pass instead of one of each a step.
    const Handle copy = ImageCopy(Image, 32);
    std::uint32_t* pixel = ImagePixels(copy);
    const std::size_t count = static_cast<std::size_t>(ImageWidth(copy)) * static_cast<std::size_t>(ImageHeight(copy));
    const PaletteStep* first = palette.Steps;
    const PaletteStep* last = palette.Steps + palette.Count;
    for (std::uint32_t* end = pixel + count; pixel != end; ++pixel) {
        std::uint32_t p = *pixel;
        for (const PaletteStep* step = first; step != last; ++step) p = p == step->OldColor ? step->NewColor : p;
        *pixel = p;
    }
    Image = copy;
}

void LoadDungeonTiles() {
    AnnounceStartUp("Engine -> Loading Dungeon tile set:" + StringFromInt32(0));
    for (const DungeonRow& row : kDungeonRows) {
        if (row.File != nullptr)
            DungeonTiles(row.Tile, 1) = LoadPicture(row.File);
        else
            DungeonTiles(row.Tile, 1) = ImageCopy(row.From == kKeyImage ? KeyImages(1) : DungeonTiles(row.From, 1), 32);
    }
}

void PrepareDungeonPalette(int Palette) {
    if (Palette < kFirstPalette || Palette > kLastPalette) return;
    for (const DungeonRow& row : kDungeonRows) {
        // The sand keeps its colours except in the all-red palette.
        const bool recolour = row.Others == Palettes::Recoloured ||
                              (row.Others == Palettes::CopiedThenRed && Palette == kLastPalette);
        FillSlot(DungeonTiles(row.Tile, Palette), DungeonTiles(row.Tile, 1), Palette, recolour);
    }
    for (int b = 1; b <= 2; ++b) FillSlot(DungeonBackImages(b, Palette), DungeonBackImages(b, 1), Palette, true);
    for (int dir = 1; dir <= 4; ++dir)
        for (int kind = 1; kind <= 6; ++kind)
            FillSlot(DoorImages(kind, dir, Palette), DoorImages(kind, dir, 1), Palette, true);
}

void LoadTileSets() {
    LoadOverworldTiles();
    LoadDungeonTiles();
    for (int n = 1; n <= RoomImages.Upper(); ++n) RoomImages(n) = LoadPicture(kRooms[n - 1]);
}

void LoadDoorSprites() {
    AnnounceStartUp("Engine -> Loading door sprites");
    for (int b = 1; b <= 2; ++b) DungeonBackImages(b, 1) = LoadBackground(kBackgrounds[b - 1]);
    for (int kind = 1; kind <= 6; ++kind)
        for (int dir = 1; dir <= 4; ++dir) {
            const DoorKindFiles& files = kDoorKinds[kind - 1];
            DoorImages(kind, dir, 1) = LoadPicture(std::string(files.Word) + kDirLetters[dir - 1] + files.Ending);
        }
}
