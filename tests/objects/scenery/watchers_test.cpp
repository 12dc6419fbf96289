// The bombable rocks and burnable trees of the overworld: the real bomb and
// candle open them, once, for good, and nothing else does.
#include <gtest/gtest.h>

#include <string_view>

#include "core/Actions.h"
#include "core/Collide.h"
#include "core/Objects.h"
#include "objects/effects/Effects.h"
#include "objects/items/Items.h"
#include "objects/items/items_fixture.h"
#include "objects/scenery/Scenery.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Sprites.h"

namespace {

constexpr int kRockCol = 6, kRockRow = 5, kTreeCol = 14, kTreeRow = 8;
constexpr int kRockCell = 80 + 90, kTreeCell = 80 + 93;  // "BExRo", "BGTre"
constexpr int kHoleCell = 80 + 31, kStairsCell = 80 + 65;

class WatchersTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        for (Handle& h : CloudImages) h = Solid(ColorRgb(1, 2, 3));
        for (Handle& h : DeathImages) h = Solid(ColorRgb(1, 2, 3));
        FireImages(1) = FireImages(2) = Solid(ColorRgb(4, 5, 6));
        OverworldTiles(31) = Solid(kHoleLook);
        OverworldTiles(65) = Solid(kStairsLook);
        CurrentZone.SecretZone = "Below";
        SpawnMatrix(kRockCol, kRockRow) = kRockCell;
        SpawnMatrix(kTreeCol, kTreeRow) = kTreeCell;
        SaveZone();
        SpawnZoneSprites(0);
        rock_ = SlotOf(Specials, "BExRo");
        tree_ = SlotOf(Projectiles, "BGTre");
        ASSERT_NE(0, rock_);
        ASSERT_NE(0, tree_);
    }

    template <typename Table>
    static int SlotOf(Table& table, std::string_view name) {
        for (int i = 1; i <= kSlots; ++i)
            if (table(i).Active == 1 && table(i).Name == name) return i;
        return 0;
    }

    // One pass of the objects, in the order of a frame: the terrain leaves
    // the collision image clear here, the specials read and paint, the bomb
    // goes off, the projectiles come last.
    static void Frame() {
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        UpdateSpecials();
        if (Weapons(3).Active == 1) UpdateBomb();
        UpdateProjectiles();
    }

    // The cell is open in memory, on screen and in the zone file.
    void ExpectOpened(int col, int row, int cell, Colour look) {
        EXPECT_EQ(cell, SpawnMatrix(col, row));
        EXPECT_EQ(cell, GridOnFile()(col, row));
        EXPECT_EQ(look, Pixel(MapLayer, static_cast<int>(CellX(col)), static_cast<int>(CellY(row))));
        EXPECT_TRUE(Played(items::kSecret));
    }
    void ExpectWhole() {
        EXPECT_EQ(kRockCell, SpawnMatrix(kRockCol, kRockRow));
        EXPECT_EQ(kRockCell, GridOnFile()(kRockCol, kRockRow));
        EXPECT_EQ(kTreeCell, SpawnMatrix(kTreeCol, kTreeRow));
        EXPECT_EQ(kTreeCell, GridOnFile()(kTreeCol, kTreeRow));
    }

    static constexpr Colour kHoleLook = 0xFF0A0B0Cu, kStairsLook = 0xFF0D0E0Fu;
    int rock_ = 0, tree_ = 0;
};

// The bomb's smoke sets the rock off; the rock's own cloud then blasts, and
// its end opens the hole: 56 updates of the bomb's clouds, one frame to send
// up its own, 56 updates of that.
TEST_F(WatchersTest, ABombsSmokeOpensTheRockWhenItsOwnCloudEnds) {
    Player.XPos = CellX(kRockCol);
    Player.YPos = CellY(kRockRow + 1);  // just south, facing it: the bomb lies 6 pixels off its centre
    Player.Direction = 1;
    Player.Bombs = 1;
    Player.SecondarySelected = 2;
    HandleAction("Secondary");
    int frame = 0, exploded = 0, hit = 0, opened = 0;
    while (frame < 400 && opened == 0) {
        ++frame;
        Hush();
        const int stage = Specials(rock_).Stage;
        Frame();
        if (exploded == 0 && Weapons(3).Active == 0) exploded = frame;
        if (hit == 0 && Specials(rock_).Stage == 1) hit = frame;
        if (Specials(rock_).Active == 0) opened = frame;
        if (opened == 0 && stage == 1) {
            // the cloud it sent up sits on it, blasts, and names the rock
            int own = 0;
            for (int i = 1; i <= kSlots; ++i)
                if (Specials(i).Active == 1 && Specials(i).Name == "Cloud" && Specials(i).Extra != 0) own = i;
            ASSERT_NE(0, own);
            EXPECT_EQ(rock_, Specials(own).Extra);
            EXPECT_EQ(1, Specials(own).Master);
            EXPECT_EQ(Specials(rock_).XPos, Specials(own).XPos);
            EXPECT_EQ(Specials(rock_).YPos, Specials(own).YPos);
        }
        if (opened == 0) {
            EXPECT_EQ(kRockCell, GridOnFile()(kRockCol, kRockRow));
        }
    }
    ASSERT_NE(0, exploded);
    EXPECT_EQ(exploded + 50, hit);
    EXPECT_EQ(hit + 57, opened);
    ExpectOpened(kRockCol, kRockRow, kHoleCell, kHoleLook);
    EXPECT_EQ(kTreeCell, GridOnFile()(kTreeCol, kTreeRow));
    // the hole is now ground of the zone: no watcher comes back
    ClearAllObjects();
    SpawnZoneSprites(0);
    EXPECT_EQ(0, SlotOf(Specials, "BExRo"));
}

// Every kind of rock, set off by smoke on its centre, sends up its cloud and
// opens its hole when that cloud has ended: one frame to send it up, 56 of it.
TEST_F(WatchersTest, EveryKindOfRockOpensItsHoleAfterItsCloud) {
    struct Kind {
        const char* name;
        int tile;
    };
    const Kind kinds[] = {{"BExRo", 90}, {"GExRo", 91}, {"WExRo", 92}};  // brown, green, white
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        ClearAllObjects();
        SpawnMatrix(kRockCol, kRockRow) = static_cast<int16>(Game.TileBase + k.tile);
        SaveZone();
        SpawnZoneSprites(0);
        const int rock = SlotOf(Specials, k.name);
        ASSERT_NE(0, rock);
        const Special& r = Specials(rock);
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        ImageSetDest(CollisionImage);
        DrawLine(r.XPos - 2, r.YPos - 2, r.XPos + 2, r.YPos + 2, ColorRgb(Collide::Smoke, 0, 3), LineMode::BoxFill);
        CheckRockBlast(rock);
        int frames = 0;
        while (frames < 100 && r.Active == 1) {
            ++frames;
            Hush();
            Frame();
        }
        EXPECT_EQ(57, frames);
        ExpectOpened(kRockCol, kRockRow, kHoleCell, kHoleLook);
    }
}

// The candle's flame burns its way to the tree two cells ahead; only its
// burn-out is fire, and the tree opens the frame after that reached it.
TEST_F(WatchersTest, TheCandlesFireOpensTheTreeTheFrameAfter) {
    Player.XPos = CellX(kTreeCol - 2);
    Player.YPos = CellY(kTreeRow);
    Player.Direction = 2;
    Player.HaveCandle = 1;
    UseCandle();
    const int flame = SlotOf(Projectiles, "Flame");
    ASSERT_NE(0, flame);
    ASSERT_LT(flame, tree_);
    int frame = 0, fire = 0, opened = 0;
    while (frame < 300 && opened == 0) {
        ++frame;
        Hush();
        Frame();
        if (fire == 0 && ColorRed(Pixel(CollisionImage, static_cast<int>(Projectiles(tree_).XPos),
                                        static_cast<int>(Projectiles(tree_).YPos))) == Collide::Fire)
            fire = frame;
        if (Projectiles(tree_).Active == 0) opened = frame;
        if (opened == 0) {
            EXPECT_EQ(kTreeCell, GridOnFile()(kTreeCol, kTreeRow));
        }
    }
    ASSERT_NE(0, fire) << "the flame's fire never reached the tree's centre";
    EXPECT_EQ(fire + 1, opened);
    ExpectOpened(kTreeCol, kTreeRow, kStairsCell, kStairsLook);
    EXPECT_EQ(kRockCell, GridOnFile()(kRockCol, kRockRow));
    ClearAllObjects();
    SpawnZoneSprites(0);
    EXPECT_EQ(0, SlotOf(Projectiles, "BGTre"));
}

// Each watcher reads one point, its centre, for its own class only.
TEST_F(WatchersTest, OnlyItsOwnClassOnItsCentreSetsAWatcherOff) {
    const Colour smoke = ColorRgb(Collide::Smoke, 0, 3), fire = ColorRgb(Collide::Fire, 50, 3),
                 blast = ColorRgb(Collide::Blast, 0, 3), none = ColorRgb(0, 0, 0);
    struct Case {
        const char* what;
        bool tree;
        Colour around, centre;
        int stage;
    };
    const Case cases[] = {
        {"smoke on the rock's centre", false, none, smoke, 1},
        {"smoke over the rock but its centre", false, smoke, none, 0},
        {"fire on the rock's centre", false, none, fire, 0},
        {"a blast on the rock's centre", false, none, blast, 0},
        {"fire on the tree's centre", true, none, fire, 1},
        {"fire over the tree but its centre", true, fire, none, 0},
        {"smoke on the tree's centre", true, none, smoke, 0},
        {"a blast on the tree's centre", true, none, blast, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float x = c.tree ? Projectiles(tree_).XPos : Specials(rock_).XPos;
        const float y = c.tree ? Projectiles(tree_).YPos : Specials(rock_).YPos;
        Specials(rock_).Stage = 0;
        Projectiles(tree_).Stage = 0;
        Fill(CollisionImage, none);
        ImageSetDest(CollisionImage);
        DrawLine(x - 22, y - 22, x + 22, y + 22, c.around, LineMode::BoxFill);
        ImagePixels(CollisionImage)[static_cast<int>(y) * Game.ScreenWidth + static_cast<int>(x)] = c.centre;
        if (c.tree) CheckTreeBurn(tree_);
        else CheckRockBlast(rock_);
        EXPECT_EQ(c.stage, c.tree ? Projectiles(tree_).Stage : Specials(rock_).Stage);
    }
    ExpectWhole();
}

// A rock whose cloud is up ignores more smoke, that of its own cloud too; a
// zone left meanwhile keeps it whole, in memory and on file.
TEST_F(WatchersTest, ARockWaitingForItsCloudIgnoresSmokeAndLeavingKeepsItWhole) {
    Specials(rock_).Stage = 1;
    Frame();
    ASSERT_EQ(2, Specials(rock_).Stage);
    const int own = SlotOf(Specials, "Cloud");
    ASSERT_NE(0, own);
    for (int update = 1; update <= 55; ++update) {
        Frame();
        EXPECT_EQ(2, Specials(rock_).Stage);
    }
    ClearAllObjects();
    Frame();
    ExpectWhole();
    SpawnZoneSprites(0);
    EXPECT_EQ(0, Specials(SlotOf(Specials, "BExRo")).Stage);
}

// The rock's slot may hold something else when its cloud ends (it cannot in
// play, since only leaving the zone ends a rock early): only a rock still
// waiting there takes the report.
TEST_F(WatchersTest, ACloudReportsOnlyToARockStillWaitingInItsSlot) {
    struct Case {
        const char* what;
        std::string_view name;
        int active, stage, after;
    };
    const Case cases[] = {
        {"its rock, waiting", "BExRo", 1, 2, 3},
        {"a new rock, watching", "GExRo", 1, 0, 0},
        {"a flash", "Flash", 1, 1, 1},
        {"a freed slot", "BExRo", 0, 2, 2},
    };
    constexpr int slot = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveAllSpecials();
        SpawnSprite("Cloud", 300, 400, 0, slot, 0, 1);
        const int cloud = SlotOf(Specials, "Cloud");
        ASSERT_NE(0, cloud);
        Special& s = Specials(slot);
        s = Special{};
        s.Active = static_cast<int16>(c.active);
        s.Name = c.name;
        s.Stage = static_cast<int16>(c.stage);
        for (int update = 1; update <= 56; ++update) UpdateCloud(cloud);
        EXPECT_EQ(0, Specials(cloud).Active);
        EXPECT_EQ(c.after, Specials(slot).Stage);
    }
}

}  // namespace
