/*
 * Tests the tile image code: SwapColor and FadedCopy making recoloured copies, RecolorDungeon
 * applying numbered dungeon palettes, and the overworld and dungeon tile sets that LoadWorldImages
 * and PrepareDungeonPalette fill. Each test builds small images with fixture helpers (ImageNew,
 * Solid, ImagePixels), runs one operation and compares pixels through Pixels and At.
 * LoadedTilesTest loads the world images before each test, and PreparedTilesTest then prepares
 * every palette, because palettes 2 to 10 hold no images until they are prepared. The image
 * destination and source, and the Game flags, are shared global state that several tests set or
 * check.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "world/Tiles.h"
#include "world/world_fixture.h"

namespace {

using TilesTest = WorldTest;

// Going by the case labels below, the top byte is alpha, followed by red, green and blue.
constexpr Colour Old = 0xFFC03800, New = 0xFF009C00;

// ---- SwapColor

TEST_F(TilesTest, SwapColorReplacesOnlyPixelsEqualInAllThirtyTwoBits) {
    // Each case gives one input pixel and what it should become; a copy changes only on an exact
    // match.
    struct Case {
        const char* what;
        Colour pixel, expected;
    };
    // The near misses differ by one in a single channel, or in alpha only, so a comparison on RGB
    // alone or with alpha masked would fail here.
    const Case cases[] = {
        {"exact match", Old, New},
        {"alpha 254", 0xFEC03800, 0xFEC03800},
        {"alpha 0", 0x00C03800, 0x00C03800},
        {"red + 1", 0xFFC13800, 0xFFC13800},
        {"green - 1", 0xFFC03700, 0xFFC03700},
        {"blue + 1", 0xFFC03801, 0xFFC03801},
        {"another colour", 0xFF123456, 0xFF123456},
        {"transparent black", 0x00000000, 0x00000000},
    };
    const int n = static_cast<int>(std::size(cases));
    // A single row of n pixels, where pixel i is the input of case i.
    Handle source = ImageNew(n, 1);
    for (int i = 0; i < n; ++i) ImagePixels(source)[i] = cases[i].pixel;
    // The current destination and source are set to unrelated images so that the last two checks
    // can show SwapColor leaves both as they were.
    Handle dest = ImageNew(4, 4), readFrom = ImageNew(4, 4);
    ImageSetDest(dest);
    ImageSetSource(readFrom);

    Handle copy = SwapColor(source, Old, New);

    // Needs a distinct handle, and the loop also checks that the source pixels are unchanged.
    ASSERT_NE(copy, source);
    EXPECT_EQ(ImageWidth(copy), n);
    EXPECT_EQ(ImageHeight(copy), 1);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(At(copy, i, 0), cases[i].expected) << cases[i].what;
        EXPECT_EQ(At(source, i, 0), cases[i].pixel) << "source changed: " << cases[i].what;
    }
    EXPECT_EQ(ImageGetDest(), dest);
    EXPECT_EQ(ImageGetSource(), readFrom);
}

TEST_F(TilesTest, SwapColorAlwaysMakesANewImageOfItsOwn) {
    Handle source = Solid(0xFF101010, 5, 3);
    const std::vector<Colour> before = Pixels(source);

    Handle noMatch = SwapColor(source, Old, New);
    // Even when the old and new colours are equal, or no pixel matches, a copy is still made.
    Handle same = SwapColor(source, 0xFF101010, 0xFF101010);
    Handle again = SwapColor(source, 0xFF101010, New);
    // The same call twice must still give two different handles.
    Handle twice = SwapColor(source, 0xFF101010, New);

    // A set of five handles has size 5 only if all five are distinct.
    EXPECT_EQ((std::set<Handle>{source, noMatch, same, again, twice}).size(), 5u);
    EXPECT_EQ(Pixels(noMatch), before);
    EXPECT_EQ(Pixels(same), before);
    // The source is 5 by 3, so all 15 pixels become New.
    EXPECT_EQ(Pixels(again), std::vector<Colour>(15, New));
    EXPECT_EQ(Pixels(twice), Pixels(again));
    EXPECT_EQ(Pixels(source), before);
    // Freeing one copy leaves the others readable, so the copies do not share pixel storage.
    ImageFree(noMatch);  // the caller owns the copies
    EXPECT_EQ(Pixels(same), before);
}

// A fade frame: every pixel at the alpha asked for, the background (its
// top-left colour, wherever else it shows) keyed out again.
TEST_F(TilesTest, FadedCopySetsTheAlphaAndKeysOutTheCornerColour) {
    // The corner pixel has alpha 0; pixel 5 has the same RGB but is opaque.
    const Colour back = 0x00102030, body = 0xFFFFA044;
    Handle source = Solid(body, 3, 2);
    ImagePixels(source)[0] = back;
    ImagePixels(source)[5] = 0xFF102030;  // the background's colour, opaque, elsewhere
    // 100 is 0x64, so body 0xFFFFA044 becomes 0x64FFA044. Pixel 5 matches the corner's RGB, so it
    // gets the corner's 0x00 alpha.
    Handle copy = FadedCopy(source, 100);
    // Unlike SwapColor, FadedCopy leaves its copy as the current source image.
    EXPECT_EQ(ImageGetSource(), copy);
    const std::vector<Colour> expected = {0x00102030, 0x64FFA044, 0x64FFA044,
                                          0x64FFA044, 0x64FFA044, 0x00102030};
    EXPECT_EQ(Pixels(copy), expected);
    EXPECT_EQ(At(source, 1, 0), body);
    ImageFree(copy);
    // Freeing the current source image must clear it as the source.
    EXPECT_NE(ImageGetSource(), copy);
}

TEST_F(TilesTest, SwapColorOfNoImageIsAnError) {
    // 12345 is not an allocated handle; RaisedCode returns the code raised by the call.
    EXPECT_EQ(RaisedCode([] { SwapColor(12345, Old, New); }), 258u);
}

// ---- dungeon palettes

// The six base colours and what each palette makes of them (0: left alone).
constexpr Colour kBase[6] = {0xFF008484, 0xFF00FFFF, 0xFF214242, 0xFF0021FF, 0xFF2142FF, 0xFFFF8400};
// Palette 1 has no entry here because its colours are the base colours themselves.
struct PaletteCase {
    int level;
    Colour to[6];
};
// Every table colour is opaque, so a zero entry can mean "keep the base".
constexpr Colour Rgb(int r, int g, int b) { return Opaque(r, g, b); }
const PaletteCase kPaletteCases[] = {
    {2, {Rgb(66, 0, 255), Rgb(66, 132, 255), Rgb(0, 0, 132), Rgb(198, 33, 0), 0, 0}},
    {3, {Rgb(0, 148, 49), Rgb(82, 247, 148), Rgb(0, 57, 16), Rgb(198, 33, 0), 0, 0}},
    {4, {Rgb(132, 115, 0), Rgb(239, 189, 27), Rgb(57, 41, 0), Rgb(24, 57, 239), 0, 0}},
    {5, {Rgb(0, 165, 0), Rgb(66, 198, 66), Rgb(0, 66, 0), Rgb(198, 33, 0), Rgb(198, 33, 0), 0}},
    {6, {Rgb(132, 132, 0), Rgb(255, 198, 66), Rgb(66, 33, 0), Rgb(198, 33, 0), Rgb(198, 33, 0), 0}},
    // Base 4 takes the value of base 5, which this palette leaves alone: both end up alike.
    {7, {Rgb(0, 165, 0), Rgb(66, 198, 66), Rgb(0, 66, 0), Rgb(33, 66, 255), 0, 0}},
    {8, {Rgb(132, 132, 132), Rgb(255, 255, 255), Rgb(66, 66, 66), Rgb(99, 165, 255), Rgb(99, 165, 255), 0}},
    {9, {Rgb(132, 132, 132), Rgb(255, 255, 255), Rgb(66, 66, 66), Rgb(66, 66, 66), Rgb(198, 33, 0), 0}},
    {10, {Rgb(180, 0, 0), Rgb(255, 0, 0), Rgb(50, 0, 0), Rgb(100, 0, 0), Rgb(255, 0, 0), Rgb(200, 0, 0)}},
};

// Pixel 6 belongs to no palette, and pixel 7 is base 1 with alpha 0xC8, which must not count as
// base 1.
TEST_F(TilesTest, EachPaletteRecoloursItsBaseColoursAndNothingElse) {
    // The six bases, a colour of no palette, and base 1 not quite opaque.
    std::vector<Colour> px(kBase, kBase + 6);
    px.push_back(0xFF102030);
    px.push_back(0xC8008484);
    Handle source = ImageNew(static_cast<int>(px.size()), 1);
    std::copy(px.begin(), px.end(), ImagePixels(source));

    for (const PaletteCase& c : kPaletteCases) {
        // RecolorDungeon takes the handle by reference and replaces it with a new image, so each
        // pass starts again from the palette-1 source.
        Handle image = source;
        RecolorDungeon(static_cast<float>(c.level), image);
        ASSERT_NE(image, source) << "palette " << c.level;
        for (int b = 0; b < 6; ++b) {
            // For example, palette 2 leaves bases 5 and 6 alone, so the expected colours there are
            // kBase[4] and kBase[5].
            const Colour expected = c.to[b] != 0 ? c.to[b] : kBase[b];
            EXPECT_EQ(At(image, b, 0), expected) << "palette " << c.level << " base " << b + 1;
        }
        EXPECT_EQ(At(image, 6, 0), 0xFF102030u) << "palette " << c.level;
        EXPECT_EQ(At(image, 7, 0), 0xC8008484u) << "palette " << c.level;
        EXPECT_EQ(Pixels(source), px) << "the palette-1 image must keep its pixels";
    }
}

// Checks the step lists behind the palettes rather than their effect, so a reordering is caught
// even when the final colours would hide it.
TEST_F(TilesTest, PaletteStepsRunInTheirOrder) {
    // Palette 10 replaces base 6 before base 5; no other palette touches base 6.
    const DungeonPalette& red = DungeonPaletteFor(10);
    ASSERT_EQ(red.Count, 6);
    const int order[] = {1, 2, 3, 4, 6, 5};
    for (int s = 0; s < 6; ++s) EXPECT_EQ(red.Steps[s].OldColor, kBase[order[s] - 1]) << "step " << s + 1;
    for (int level = 2; level <= 9; ++level) {
        const DungeonPalette& p = DungeonPaletteFor(level);
        for (int s = 0; s < p.Count; ++s) {
            // If a later step matched an earlier step's new colour, a pixel already recoloured
            // would be rewritten a second time.
            EXPECT_EQ(p.Steps[s].OldColor, kBase[s]) << "palette " << level << " step " << s + 1;
            // A later step must never catch what an earlier step wrote.
            for (int later = s + 1; later < p.Count; ++later)
                EXPECT_NE(p.Steps[s].NewColor, p.Steps[later].OldColor) << "palette " << level;
        }
    }
}

// Levels that are not whole numbers, such as 2.5, are skipped as well; the handle is left
// unchanged and no copy is made.
TEST_F(TilesTest, RecolorDungeonIgnoresLevelsOutsideTwoToTen) {
    Handle source = Solid(kBase[0]);
    for (float level : {1.0f, 0.0f, 11.0f, 2.5f, -2.0f}) {
        Handle image = source;
        RecolorDungeon(level, image);
        EXPECT_EQ(image, source) << level;
    }
    // Solid with no size gives 64 pixels here; none were changed by any pass.
    EXPECT_EQ(Pixels(source), std::vector<Colour>(64, kBase[0]));
}

// ---- the loaded sets

class LoadedTilesTest : public WorldTest {
protected:
    // Every test in this fixture starts with the world images already loaded.
    void SetUp() override {
        WorldTest::SetUp();
        LoadWorldImages();
    }
    // Whether SwapColor(from, old, new) would give exactly the pixels of to.
    static bool IsVariant(Handle to, Handle from, Colour oldColor, Colour newColor) {
        std::vector<Colour> expected = Pixels(from);
        for (Colour& p : expected)
            if (p == oldColor) p = newColor;
        return Pixels(to) == expected;
    }
};

TEST_F(LoadedTilesTest, OverworldSharedSlotsHoldTheSameHandle) {
    // Each pair is a slot and the slot whose handle it reuses.
    const std::pair<int, int> shared[] = {{90, 38}, {91, 44}, {92, 50}, {93, 85}, {94, 86}, {96, 56}};
    for (auto [slot, of] : shared) EXPECT_EQ(OverworldTiles(slot), OverworldTiles(of)) << slot;
    // Outside the editor, slots 97 to 106 stay empty and slot 0 is never used.
    for (int slot = 97; slot <= 106; ++slot) EXPECT_EQ(OverworldTiles(slot), 0) << slot;
    EXPECT_EQ(OverworldTiles(0), 0);

    std::set<Handle> own;
    for (int slot = 1; slot <= 95; ++slot) {
        // The aliased slots 90 to 94 are skipped so that the uniqueness check sees each image only
        // once.
        if (slot >= 90 && slot <= 94) continue;
        EXPECT_GT(OverworldTiles(slot), 0) << slot;
        EXPECT_TRUE(own.insert(OverworldTiles(slot)).second) << "tile " << slot << " shares its image";
    }
}

TEST_F(LoadedTilesTest, OverworldVariantsAreColourSwapsOfTheirSource) {
    using namespace tilecolours;
    struct Range {
        int first, last, from;
        Colour oldColor, newColor;
    };
    const Range ranges[] = {
        {2, 2, 1, Brown, Green},      {3, 3, 1, Brown, White},      {9, 13, 4, Brown, Green},
        {14, 18, 4, Brown, White},    {20, 20, 19, PalePink, Grey}, {33, 33, 32, Brown, White},
        {40, 45, 34, Brown, Green},   {46, 51, 34, Brown, White},   {72, 77, 66, Brown, Green},
        {78, 83, 66, Brown, White},   {86, 86, 85, Green, Brown},   {88, 88, 87, Green, Brown},
        {89, 89, 87, Green, White},
    };
    for (const Range& r : ranges)
        for (int tile = r.first; tile <= r.last; ++tile) {
            // The source is found by the tile's offset within its range; for example, tiles 9 to
            // 13 come from 4 to 8, so tile 11 is compared with tile 6.
            const Handle source = OverworldTiles(r.from + tile - r.first);
            EXPECT_TRUE(IsVariant(OverworldTiles(tile), source, r.oldColor, r.newColor)) << "tile " << tile;
            // The art carries the colour that its variants swap, so a variant looks different.
            EXPECT_NE(Pixels(OverworldTiles(tile)), Pixels(source)) << "tile " << tile;
        }
}

TEST_F(LoadedTilesTest, EditorSeesTheRaftAndTheLakeTiles) {
    // Reloading in editor mode gives slot 96 an image of its own, makes slots 97 to 105 alias
    // slots 22 to 30, and makes slot 106 alias slot 65.
    Game.EditorMode = 1;
    LoadWorldImages();
    EXPECT_NE(OverworldTiles(96), OverworldTiles(56));
    EXPECT_GT(OverworldTiles(96), 0);
    for (int slot = 97; slot <= 105; ++slot) EXPECT_EQ(OverworldTiles(slot), OverworldTiles(slot - 75)) << slot;
    EXPECT_EQ(OverworldTiles(106), OverworldTiles(65));
}

// Only palette 1 is built by the loader; every other palette slot stays 0 until it is prepared.
TEST_F(LoadedTilesTest, StartUpLoadsPaletteOneOnly) {
    for (int tile = 1; tile <= 16; ++tile) {
        EXPECT_GT(DungeonTiles(tile, 1), 0) << tile;
        for (int p = 2; p <= 10; ++p) EXPECT_EQ(DungeonTiles(tile, p), 0) << tile << "/" << p;
    }
    for (int p = 2; p <= 10; ++p) {
        EXPECT_EQ(DungeonBackImages(1, p), 0) << p;
        EXPECT_EQ(DoorImages(2, 2, p), 0) << p;
    }
}

// Every palette as it is first needed, each slot an image of its own.
class PreparedTilesTest : public LoadedTilesTest {
protected:
    void SetUp() override {
        LoadedTilesTest::SetUp();
        // 0 and 11 lie outside 1 to 10 and are asked for as well; tile 0 is checked to stay empty.
        for (int p = 0; p <= 11; ++p) PrepareDungeonPalette(p);
    }
};

TEST_F(PreparedTilesTest, DungeonTilesHaveAnImageOfTheirOwnInEveryPalette) {
    std::set<Handle> own;
    for (int tile = 1; tile <= 16; ++tile)
        for (int p = 1; p <= 10; ++p) {
            EXPECT_GT(DungeonTiles(tile, p), 0) << tile << "/" << p;
            EXPECT_TRUE(own.insert(DungeonTiles(tile, p)).second) << tile << "/" << p;
        }
    for (int p = 0; p <= 10; ++p) EXPECT_EQ(DungeonTiles(0, p), 0);

    // Each pair is a tile and the tile whose pixels it copies in every palette, even though their
    // handles differ.
    const std::pair<int, int> lookAlike[] = {{8, 1}, {10, 1}, {9, 6}, {15, 2}, {16, 3}};
    for (int p = 1; p <= 10; ++p)
        for (auto [tile, like] : lookAlike)
            EXPECT_EQ(Pixels(DungeonTiles(tile, p)), Pixels(DungeonTiles(like, p))) << tile << "/" << p;

    // Keys and the hole never change; the sand only in the all-red palette.
    for (int p = 2; p <= 10; ++p) {
        for (int tile : {11, 12, 13})
            EXPECT_EQ(Pixels(DungeonTiles(tile, p)), Pixels(DungeonTiles(tile, 1))) << tile << "/" << p;
        if (p < 10) {
            EXPECT_EQ(Pixels(DungeonTiles(14, p)), Pixels(DungeonTiles(14, 1))) << p;
        }
        // A copy of the handle value, so RecolorDungeon replaces only this local handle and not
        // the palette-1 tile.
        Handle expected = DungeonTiles(1, 1);
        RecolorDungeon(static_cast<float>(p), expected);
        EXPECT_EQ(Pixels(DungeonTiles(1, p)), Pixels(expected)) << "block in palette " << p;
    }
    EXPECT_NE(Pixels(DungeonTiles(14, 10)), Pixels(DungeonTiles(14, 1)));
    EXPECT_NE(Pixels(DungeonTiles(1, 2)), Pixels(DungeonTiles(1, 1)));
    // Tile 11 shows the same pixels as the first key image.
    EXPECT_EQ(Pixels(DungeonTiles(11, 1)), Pixels(KeyImages(1)));
    EXPECT_GT(RoomImages(1), 0);
    EXPECT_GT(RoomImages(2), 0);
}

TEST_F(PreparedTilesTest, BackgroundsAndDoorsExistInEveryPalette) {
    std::set<Handle> own;
    for (int p = 1; p <= 10; ++p) {
        for (int b = 1; b <= 2; ++b) {
            EXPECT_TRUE(own.insert(DungeonBackImages(b, p)).second);
            // No background in any palette may still hold opaque black.
            for (Colour px : Pixels(DungeonBackImages(b, p)))
                ASSERT_NE(px, 0xFF000000u) << "opaque black left in background " << b << " palette " << p;
        }
        for (int kind = 1; kind <= 6; ++kind)
            for (int dir = 1; dir <= 4; ++dir) {
                EXPECT_GT(DoorImages(kind, dir, p), 0);
                EXPECT_TRUE(own.insert(DoorImages(kind, dir, p)).second) << kind << "/" << dir << "/" << p;
            }
    }
    // The palette-7 floor must equal the palette-1 floor recoloured through palette 7.
    Handle floor7 = DungeonBackImages(1, 1);
    RecolorDungeon(7, floor7);
    EXPECT_EQ(Pixels(DungeonBackImages(1, 7)), Pixels(floor7));
    Handle lockedEast10 = DoorImages(2, 2, 1);
    RecolorDungeon(10, lockedEast10);
    EXPECT_EQ(Pixels(DoorImages(2, 2, 10)), Pixels(lockedEast10));
}

// A palette is made once: asked again, it keeps its images.
TEST_F(PreparedTilesTest, APaletteIsMadeOnce) {
    // The handles are taken before the second call so that any rebuild would show up as a new
    // handle.
    const Handle back = DungeonBackImages(2, 4), tile = DungeonTiles(5, 4), door = DoorImages(6, 3, 4);
    PrepareDungeonPalette(4);
    EXPECT_EQ(DungeonBackImages(2, 4), back);
    EXPECT_EQ(DungeonTiles(5, 4), tile);
    EXPECT_EQ(DoorImages(6, 3, 4), door);
}

TEST_F(TilesTest, LoadersAnnounceOnTheShownPageOnlyWithoutALog) {
    // Loading writes one line per set on the shown page, which moves the cursor down three rows.
    const int rowBefore = TextCursorRow();
    LoadWorldImages();  // three lines: overworld, dungeon, doors
    EXPECT_EQ(TextCursorRow(), rowBefore + 3);

    // With a debug level set, the load lines must add no rows to the page.
    Game.DebugLevel = 1;  // now they go to the log instead
    // The row is read with the screen as the destination both before and after loading.
    ImageSetDest(ScreenImage);
    const int rowLogged = TextCursorRow();
    LoadWorldImages();
    ImageSetDest(ScreenImage);
    EXPECT_EQ(TextCursorRow(), rowLogged);
}

}  // namespace
