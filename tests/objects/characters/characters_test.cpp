// The four characters on a scratch overworld zone, run through the real
// specials pass: the hungry one fed and gone for good, the old man and the
// relic pieces, and the two who only stand in the way.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/Actions.h"
#include "core/Engine.h"
#include "core/Objects.h"
#include "core/Update.h"
#include "objects/characters/Characters.h"
#include "objects/items/items_fixture.h"
#include "objects/player/Kovi.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Sprites.h"
#include "world/grid_on_file.h"

namespace {

const Colour kFree = ColorRgb(0, 0, 0);
constexpr int kHungryId = 78;

Colour FenkarColour() { return ColorRgb(11, 22, 33); }
Colour CharacterColour(int i) { return ColorRgb(40 * i, 5, 5); }

class CharactersTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        LoadGameFonts(std::string(QUENHOLT_GAME_DIR) + "/Data/Glyphon.ttf");  // for the spoken lines
        const Handle tile = Solid(ColorRgb(1, 2, 3), 8, 8);
        OverworldTiles.Fill(tile);
        DungeonTiles.Fill(tile);
        FenkarImages.Fill(Solid(FenkarColour()));
        for (int i = 1; i <= 5; ++i) CharacterImages(i) = Solid(CharacterColour(i));
    }

    // One pass of the specials over a fresh collision image and sprite layer.
    static void Pass() {
        Fill(CollisionImage, kFree);
        Fill(SpriteLayer, 0);
        UpdateSpecials();
    }

    // A character standing on the cell of the given row, as the spawner places it.
    static Special& Stand(int slot, std::string_view name, int row, int16 frame = 0) {
        Special& s = PutSpecial(slot, name, 12, row);
        s.XPos = 512;
        s.Frame = frame;
        return s;
    }

    static int Alpha(float x, float y) {
        return ColorAlpha(Pixel(SpriteLayer, static_cast<int>(x), static_cast<int>(y)));
    }

    // The hero walks north from (x, y) for a while; where he ends up.
    static float WalkNorth(float x, float y) {
        Player.XPos = x;
        Player.YPos = y;
        Player.Direction = 1;
        for (int pass = 0; pass < 60; ++pass) {
            HandleAction("North");
            Pass();
            HandlePlayerContact();
        }
        return Player.YPos;
    }
};

// ---------------------------------------------------------------- the hungry character

TEST_F(CharactersTest, TheHungryCharacterTakesTheFoodFadesAndLeavesForGood) {
    SpawnMatrix(12, 4) = kHungryId;
    Special& grumble = Stand(kSlots, "Grumb", 4);  // the highest slot, as spawned
    const float y = grumble.YPos, size = grumble.Size;

    Pass();  // arrives
    Pass();  // speaks
    Hush();
    EXPECT_EQ(2, grumble.Stage);
    Pass();
    // A wall over the whole field width, from its top down to his lower edge.
    EXPECT_EQ(kWall, CollisionAt(Game.FieldLeft, Game.FieldTop));
    EXPECT_EQ(kWall, CollisionAt(Game.FieldRight, y + size));
    EXPECT_EQ(kFree, CollisionAt(Game.FieldRight, y + size + 1));
    EXPECT_EQ(FenkarColour(), Pixel(SpriteLayer, 512, static_cast<int>(y)));
    Pass();
    EXPECT_EQ(2, grumble.Stage) << "no bait, no change";

    // The bait put down one tile below him, in a lower slot.
    Special& bait = PutSpecial(1, "Food ", 12, 5);
    bait.XPos = grumble.XPos;
    bait.YPos = y + 2 * size;
    bait.Stage = 2;
    Player.SecondaryAttacking = 1;
    Pass();
    EXPECT_EQ(3, grumble.Stage);
    EXPECT_EQ(255, Alpha(512, y));
    Pass();
    EXPECT_EQ(kFree, CollisionAt(512, y)) << "the way is open while he fades";
    EXPECT_EQ(254, Alpha(512, y));

    int passes = 1;
    while (grumble.Stage == 3 && passes < 400) {
        Pass();
        ++passes;
    }
    EXPECT_EQ(255, passes) << "255 calls of fading in all";
    EXPECT_EQ(1, Specials(kSlots).Active);
    Pass();
    EXPECT_EQ(0, Specials(kSlots).Active);
    EXPECT_EQ(0, Specials(1).Active) << "the bait goes with him";
    EXPECT_EQ(0, Player.SecondaryAttacking);
    EXPECT_TRUE(Played(items::kSecret));
    EXPECT_EQ(0, SpawnMatrix(12, 4));
    EXPECT_EQ(0, GridOnFile()(12, 4)) << "struck from the zone file";
}

TEST_F(CharactersTest, TheHungryCharacterBarsTheHeroUntilFed) {
    Special& grumble = Stand(kSlots, "Grumb", 4);
    grumble.Stage = 2;
    const float stop = WalkNorth(512, 600);
    EXPECT_GT(stop - Player.SpriteSize, grumble.YPos + grumble.Size - Player.MovementSpeed);
    EXPECT_LT(stop, 580) << "he walked up to the barrier";
}

// Through the whole update: the hero lays the bait facing north. It lands a
// tile ahead of him, so from right against the barrier it falls on the hungry
// one himself, not below him, and is not taken.
TEST_F(CharactersTest, TheHeroFeedsHimFromATileBelowTheBarrier) {
    struct Case {
        float below;  // the hero's centre below the hungry one's
        bool fed;
    };
    for (const Case c : {Case{50, false}, Case{92, true}}) {
        SCOPED_TRACE(c.below);
        ClearAllObjects();
        SpawnMatrix(12, 8) = kHungryId;
        SpawnSprite("Grumb", CellX(12), CellY(8), 0, kHungryId, 0, 0);
        const float y = CellY(8);
        for (int f = 0; f < 3; ++f) UpdateFrame();  // he has spoken
        Player.XPos = 512;
        Player.YPos = y + c.below;
        Player.Direction = 1;
        Player.HaveFood = 1;
        Player.SecondarySelected = 6;
        Player.SecondaryAttacking = 0;
        HandleAction("Secondary");
        for (int f = 0; f < 270; ++f) UpdateFrame();
        EXPECT_EQ(c.fed ? 0 : kHungryId, SpawnMatrix(12, 8));
        EXPECT_EQ(c.fed ? 0 : 1, Specials(kSlots).Active);
    }
}

// Bait laid after him in slot order is painted too late for him to see.
TEST_F(CharactersTest, BaitInAHigherSlotGoesUnseen) {
    Special& grumble = Stand(1, "Grumb", 4);
    grumble.Stage = 2;
    Special& bait = PutSpecial(2, "Food ", 12, 5);
    bait.YPos = grumble.YPos + 2 * grumble.Size;
    bait.Stage = 2;
    Pass();
    EXPECT_EQ(2, grumble.Stage);
}

// Leaving, he takes along only a special whose bait colour lies under his probe.
TEST_F(CharactersTest, HeTakesOnlyTheBaitAlong) {
    struct Case {
        const char* what;
        Colour under;
        int other;  // slot of another special
        bool otherRemoved;
    };
    const Case cases[] = {
        {"the bait", ColorRgb(120, 0, 7), 7, true},
        {"the hero, facing north", ColorRgb(0, 254, 1), 1, false},
        {"a wall", kWall, 20, false},
        {"nothing", kFree, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Special& grumble = Stand(kSlots, "Grumb", 4);
        grumble.Stage = 4;
        PutSpecial(c.other, "P-Key", 3, 3);
        Fill(CollisionImage, kFree);
        ImageSetDest(CollisionImage);
        DrawPixel(grumble.XPos, grumble.YPos + 2 * grumble.Size, c.under);
        UpdateGrumble(kSlots);
        EXPECT_EQ(0, Specials(kSlots).Active);
        EXPECT_EQ(c.otherRemoved ? 0 : 1, Specials(c.other).Active);
        Specials(c.other) = Special{};
    }
}

// ---------------------------------------------------------------- the old man

TEST_F(CharactersTest, TheOldManBarsTheWayUntilTheEightPiecesAreHeld) {
    for (int pieces : {0, 7, 8}) {
        SCOPED_TRACE(pieces);
        Player.HalvorinPieces = static_cast<int16>(pieces);
        Special& man = Stand(3, "OldMa", 3);
        const float y = man.YPos;
        Hush();
        Pass();
        if (pieces == 8) {
            EXPECT_EQ(0, Specials(3).Active);
            EXPECT_EQ(0, Alpha(512, y)) << "never drawn";
            Pass();
            Pass();
            EXPECT_FALSE(Played(items::kText)) << "and silent";
            EXPECT_EQ(kFree, CollisionAt(512, y));
            continue;
        }
        EXPECT_EQ(CharacterColour(2), Pixel(SpriteLayer, 512, static_cast<int>(y)));
        Pass();  // speaks
        EXPECT_TRUE(Played(items::kText));
        Pass();
        EXPECT_EQ(2, man.Stage);
        EXPECT_EQ(kWall, CollisionAt(Game.FieldLeft, Game.FieldTop));
        EXPECT_EQ(kWall, CollisionAt(Game.FieldRight, y + 100));
        EXPECT_EQ(kFree, CollisionAt(Game.FieldRight, y + 101));
        EXPECT_EQ(CharacterColour(2), Pixel(SpriteLayer, 512, static_cast<int>(y)));
        Specials(3) = Special{};
    }
}

TEST_F(CharactersTest, TheOldManTestsThePiecesOnlyOnArrival) {
    Player.HalvorinPieces = 7;
    Special& man = Stand(3, "OldMa", 3);
    Pass();
    Pass();
    Player.HalvorinPieces = 8;
    Pass();
    EXPECT_EQ(1, man.Active);
    EXPECT_EQ(kWall, CollisionAt(512, man.YPos + 100));
}

// ---------------------------------------------------------------- merchant and old woman

TEST_F(CharactersTest, MerchantAndOldWomanStandSolid) {
    struct Case {
        std::string_view name;
        int16 frame;
    };
    for (const Case c : {Case{"Guy  ", 1}, Case{"OldWo", 3}}) {
        SCOPED_TRACE(c.name);
        Special& s = Stand(5, c.name, 3, c.frame);
        Pass();
        const float x = s.XPos, y = s.YPos, half = Player.SpriteSize;
        EXPECT_EQ(CharacterColour(c.frame), Pixel(SpriteLayer, 512, static_cast<int>(y)));
        for (float dx : {-half, half})
            for (float dy : {-half, half}) EXPECT_EQ(ColorRgb(20, 0, 5), CollisionAt(x + dx, y + dy));
        EXPECT_EQ(kFree, CollisionAt(x + half + 1, y));
        EXPECT_EQ(kFree, CollisionAt(x, y + half + 1));

        // Walking up to him from below, the hero stops at his body.
        const float stop = WalkNorth(512, y + 150);
        EXPECT_GE(stop - Player.SpriteSize, y + half);
        EXPECT_LT(stop - Player.SpriteSize, y + half + 1 + Player.MovementSpeed);
        EXPECT_EQ(1, s.Active) << "they live until the zone is cleared";
        Specials(5) = Special{};
    }
}

}  // namespace
