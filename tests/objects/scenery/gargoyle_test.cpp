/*
 * Tests the dungeon gargoyle statue: how often it fires at random, that two statues draw their
 * chances apart, and the tile and wall it paints. SetUp gives every tile and palette pair its own
 * colour, so a painted pixel shows which image was drawn. Statue spawns a statue on a cell centre
 * and finds its slot by that position. TakeFireballs clears each fireball sitting on the statue's
 * centre, so any projectile still active afterwards came from somewhere else.
 */
#include <gtest/gtest.h>

#include "core/Collide.h"
#include "objects/scenery/Scenery.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Sprites.h"
#include "sprites/sprites_fixture.h"

namespace {

// Red carries the tile and green the palette, e.g. tile 2, palette 4 gives (20, 4, 77), so one
// pixel comparison checks both.
Colour TileColour(int tile, int palette) { return ColorRgb(10 * tile, palette, 77); }

class GargoyleTest : public SpritesTest {
protected:
    void SetUp() override {
        SpritesTest::SetUp();
        DungeonRoom();
        // The tile test below expects palette 4 in the painted pixel, matching this sub type.
        CurrentZone.SubType = 4;
        for (int tile = 1; tile <= 16; ++tile)
            for (int palette = 1; palette <= 10; ++palette) {
                const Handle im = ImageNew(4, 4);
                Fill(im, TileColour(tile, palette));
                DungeonTiles(tile, palette) = im;
            }
        Fill(SpriteLayer, ColorRgb(0, 0, 0));
    }

    // A statue on cell (column, row), spawned as the room's grid spawns it.
    static int Statue(const char* code, int column, int row) {
        // Centre of the cell less one pixel; with 64-pixel tiles, column 3 lands at FieldLeft +
        // 128 + 31.
        const float x = Game.FieldLeft + Game.TileWidth * (column - 1) + (Game.TileWidth / 2 - 1);
        const float y = Game.FieldTop + Game.TileHeight * (row - 1) + (Game.TileHeight / 2 - 1);
        // A fifth character of '1' passes tile offset 15, anything else 16, as the grid value the
        // spawn receives.
        SpawnSprite(code, x, y, 0, Game.TileBase + (code[4] == '1' ? 15 : 16), 0, 0);
        // The slot is found by exact position; after a failure slot 1 is returned so callers still
        // index a valid entry.
        for (int i = 1; i <= kSlots; ++i)
            if (Specials(i).Active == 1 && Specials(i).XPos == x && Specials(i).YPos == y) return i;
        ADD_FAILURE() << "no statue spawned";
        return 1;
    }

    // The fireballs that came out of the statue since the last call (they
    // start at its centre), taken away again.
    static int TakeFireballs(const Special& statue) {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i) {
            Projectile& p = Projectiles(i);
            if (p.Active != 1 || p.Name != "FireB" || p.XPos != statue.XPos || p.YPos != statue.YPos) continue;
            // Resetting the slot drops Active to 0, so CountActiveProjectiles sees only fireballs
            // from elsewhere.
            p = Projectile{};
            ++n;
        }
        return n;
    }
    static int CountActiveProjectiles() {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i) n += Projectiles(i).Active == 1 ? 1 : 0;
        return n;
    }
};

TEST_F(GargoyleTest, ASeededStatueFiresAboutOnceIn155FramesNeverTwoFramesRunning) {
    RandomSeed(21);
    const int slot = Statue("Garg1", 3, 2);
    const Special& s = Specials(slot);
    constexpr int kFrames = 31000;
    int shots = 0;
    int lastShot = -10;
    bool decided = false;
    for (int frame = 0; frame < kFrames; ++frame) {
        UpdateGargoyle(slot);
        const int fired = TakeFireballs(s);
        ASSERT_LE(fired, 1);
        ASSERT_EQ(0, CountActiveProjectiles()) << "every fireball starts at the statue's centre";
        // The shot leaves in the frame after the decision, and only then.
        EXPECT_EQ(decided, fired == 1) << "frame " << frame;
        // Stage 2 marks a decision to fire, which the next frame's update turns into a shot.
        decided = s.Stage == 2;
        if (fired == 0) continue;
        EXPECT_GT(frame - lastShot, 1);
        lastShot = frame;
        ++shots;
    }
    // One decision in 1 / 0.0065 waiting frames, each shot taking one frame more:
    // 200 expected, a spread of about 14.
    EXPECT_GT(shots, 160);
    EXPECT_LT(shots, 240);
    // Seed 21's own draws, which a chance off by a tenth of a percent changes.
    EXPECT_EQ(189, shots);
}

TEST_F(GargoyleTest, StatuesDecideEachOnItsOwnDraw) {
    RandomSeed(3);
    const int a = Statue("Garg1", 2, 2);
    const int b = Statue("Garg2", 9, 5);
    int both = 0, onlyOne = 0;
    for (int frame = 0; frame < 20000; ++frame) {
        UpdateGargoyle(a);
        UpdateGargoyle(b);
        const bool firesA = TakeFireballs(Specials(a)) == 1;
        const bool firesB = TakeFireballs(Specials(b)) == 1;
        both += firesA && firesB ? 1 : 0;
        onlyOne += firesA != firesB ? 1 : 0;
    }
    // Each statue decides on its own draw, so most shots come from one statue alone and both
    // rarely fire in the same frame.
    EXPECT_GT(onlyOne, 200);
    EXPECT_LT(both, 10) << "shots together only by chance";
}

TEST_F(GargoyleTest, AStatueShowsItsTileAndIsAWallToItsEdges) {
    struct Case {
        const char* code;
        int tile;
    };
    for (const Case c : {Case{"Garg1", 2}, Case{"Garg2", 3}}) {
        SCOPED_TRACE(c.code);
        const int slot = Statue(c.code, 6, 4);
        const Special& s = Specials(slot);
        UpdateSpecials();
        // The cell's box from the half sizes, truncated to whole pixels, whose corners are
        // checked.
        const int x1 = static_cast<int>(s.XPos - s.HalfWidth), x2 = static_cast<int>(s.XPos + s.HalfWidth);
        const int y1 = static_cast<int>(s.YPos - s.HalfHeight), y2 = static_cast<int>(s.YPos + s.HalfHeight);
        for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}, std::pair{x1, y2}}) {
            EXPECT_EQ(ColorRgb(Collide::Wall, 0, 0), Collision(x, y));
            EXPECT_EQ(TileColour(c.tile, 4), Pixel(SpriteLayer, x, y));
        }
        // Two pixels past the far corner is still black, so the wall stops at the statue's edge.
        EXPECT_EQ(ColorRgb(0, 0, 0), Collision(x2 + 2, y2 + 2));
        // Both cases spawn on the same cell, so this slot is freed to keep Statue from finding the
        // old statue first.
        Specials(slot) = Special{};
    }
}

}  // namespace
