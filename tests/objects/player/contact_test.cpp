// The hero's contact handling on the headless back end: walking into walls,
// the order of the contact chain, every kind of exit on scratch zone files,
// locked doors with and without keys, the raft and the ladder, and the object
// branches with the slots they read checked before use.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/Actions.h"
#include "core/Frame.h"
#include "core/Global.h"
#include "core/Terrain.h"
#include "core/TerrainFooting.h"
#include "core/Transitions.h"
#include "core/Update.h"
#include "core/layers_fixture.h"
#include "core/scratch_dir.h"
#include "objects/player/Footing.h"
#include "objects/player/Kovi.h"
#include "objects/player/ObjectContact.h"
#include "sprites/SpawnSprite.h"
#include "world/Maps.h"

namespace {

Colour Rgb(int r, int g, int b) { return ColorRgb(r, g, b); }
const Colour kFree = Rgb(0, 0, 0);

class HeroContactTest : public LayersTest {
protected:
    void SetUp() override {
        LayersTest::SetUp();
        FillImageTables();
        Player.XPos = 500;
        Player.YPos = 500;
        Player.Direction = 2;  // east: the probes read (523, 483) and (523, 517)
        ReturnZone = "NULL";
    }

    // Every picture the zone drawing and the hero's image may ask for, as one
    // small stand-in.
    static void FillImageTables() {
        const Handle tile = ImageNew(8, 8);
        OverworldTiles.Fill(tile);
        DungeonTiles.Fill(tile);
        DoorImages.Fill(tile);
        DungeonBackImages.Fill(tile);
        RoomImages.Fill(tile);
        WaterfallImages.Fill(tile);
        PlayerImages.Fill(tile);
        ShieldImages.Fill(tile);
        RaftImages.Fill(tile);
        GulporumImages.Fill(tile);
        DeathImages.Fill(tile);
    }

    // The two probe points of the hero's present direction.
    struct Points {
        float x1, y1, x2, y2;
    };
    static Points ProbePoints() {
        const float x = Player.XPos, y = Player.YPos, s = Player.SpriteSize, c = Player.CheckOffset;
        switch (Player.Direction) {
            case 1: return {x - s + c, y - s, x + s - c, y - s};
            case 2: return {x + s, y - s + c, x + s, y + s - c};
            case 3: return {x - s + c, y + s, x + s - c, y + s};
            default: return {x - s, y - s + c, x - s, y + s - c};
        }
    }

    // A fresh collision image with the two colours under the probes.
    static void Paint(Colour c1, Colour c2) {
        ClearLayer(CollisionImage);
        ImageSetDest(CollisionImage);
        const Points p = ProbePoints();
        DrawPixel(p.x1, p.y1, c1);
        DrawPixel(p.x2, p.y2, c2);
    }
    static void Touch(Colour c1, Colour c2) {
        Paint(c1, c2);
        HandlePlayerContact();
    }
    static ContactSamples Samples(Colour c1, Colour c2) {
        ContactSamples s;
        s.Colour1 = c1;
        s.Colour2 = c2;
        return s;
    }

    // The painters that run before the contact handling in a pass, without
    // the objects: terrain, triggers, the hero, the doors.
    static void Pass() {
        ClearLayer(CollisionImage);
        DrawTileCollision();
        DrawTriggerCollision();
        if (Player.IsHurt == 0 && Player.OnRaft == 0 && Player.Frame <= 3) DrawPlayer();
        DrawDoorCollision();
        HandlePlayerContact();
    }

    static int ActiveSpecialNamed(std::string_view name) {
        for (int i = 1; i <= kSlots; ++i)
            if (Specials(i).Active == 1 && Specials(i).Name == name) return i;
        return 0;
    }
    static int ActiveSpriteNamed(std::string_view name) {
        for (int i = 1; i <= kSlots; ++i)
            if (Sprites(i).Active == 1 && Sprites(i).Name == name) return i;
        return 0;
    }
    static void Enemy(int slot, float damage, std::string_view name = "Rope ") {
        Sprites(slot).Active = 1;
        Sprites(slot).Name = name;
        Sprites(slot).Damage = damage;
        Sprites(slot).Hostile = 1;
    }
};

// ---------------------------------------------------------------- walking and walls

TEST_F(HeroContactTest, AWalkingHeroStopsWhereHisProbesMeetAWall) {
    SpawnMatrix(15, 7) = 80 + 40;  // wall cell: x 643 .. 689, y 475 .. 521
    Player.XPos = 560;
    Player.YPos = 498;
    for (int pass = 0; pass < 40; ++pass) {
        HandleAction("East");
        Pass();
        ASSERT_LT(Player.XPos + Player.SpriteSize, 643) << "pass " << pass;
    }
    EXPECT_GE(Player.XPos + Player.SpriteSize, 643 - Player.MovementSpeed) << "he walked right up to it";
    EXPECT_EQ(498, Player.YPos);
}

TEST_F(HeroContactTest, AHeroPutInsideAWallIsMovedBackEveryPassUntilFree) {
    for (int pass = 0; pass < 10; ++pass) {
        ClearLayer(CollisionImage);
        ForgetFixedBoxes();
        PaintFixedBox(515, 0, 1023, 767, kWall);  // a fixed object's wall: the footing knows it
        HandlePlayerContact();
    }
    // The wall lay under the middle of his body (x + 17 reaches 517): he was
    // brought out of it to 497, then two steps of 4 took his probes (x + 23)
    // out of the wall at 515.
    EXPECT_EQ(489, Player.XPos);
}

TEST_F(HeroContactTest, ThePagesEdgeHoldsHimLikeAWall) {
    Player.XPos = 1010;  // the east probes lie at x 1033, off the page
    ClearLayer(CollisionImage);
    HandlePlayerContact();
    EXPECT_EQ(1000, Player.XPos) << "his box put back on the page, not a step at a time";
    HandlePlayerContact();
    EXPECT_EQ(1000, Player.XPos) << "standing at its edge, his probes on it";
}

// ---------------------------------------------------------------- the chain

// Which branch a pair of samples starts: the first rule of the chain whose
// colour test holds.
struct ChainCase {
    const char* what;
    Colour c1, c2;
    float wantX;      // a wall or water takes the step back to 496
    int wantStage;    // the item in special slot 1
    float wantHurt;   // blast or enemy damage recorded
    int wantRaft;
    int wantDrop;     // 1 while the heart in sprite slot 1 lies
};

TEST_F(HeroContactTest, TheFirstRuleOfTheChainWhoseTestHoldsRuns) {
    const Colour exit = Rgb(10, 0, 3), drop = Rgb(50, 20, 1), item = Rgb(60, 0, 1), blast = Rgb(70, 0, 2),
                 dock = Rgb(100, 0, 3), water = Rgb(130, 0, 20), enemy = Rgb(254, 1, 4);
    const ChainCase cases[] = {
        {"nothing ahead", kFree, kFree, 500, 0, 0, 0, 1},
        {"one sample on an exit band walks on", exit, kFree, 500, 0, 0, 0, 1},
        {"an exit band and a wall: the wall", exit, kWall, 496, 0, 0, 0, 1},
        {"a wall before a drop", drop, kWall, 496, 0, 0, 0, 1},
        {"a drop before an item", item, drop, 500, 0, 0, 0, 0},
        {"an item before a blast", blast, item, 500, 1, 0, 0, 1},
        {"a blast before the dock", dock, blast, 500, 0, 4, 0, 1},
        {"the dock before water", dock, water, 500, 0, 0, 1, 1},
        {"water before an enemy", enemy, water, 496, 0, 0, 0, 1},
        {"an enemy alone", kFree, enemy, 500, 0, 2, 0, 1},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.what);
        Sprites.Fill(Sprite{});
        Specials.Fill(Special{});
        Player.XPos = 500;
        Player.IsHurt = 0;
        Player.OnRaft = 0;
        Player.HaveRaft = 1;
        SpawnSprite("Heart", 100, 300, 0, 0, 0, 0);
        SpawnSprite("P-Bow", 100, 400, 0, 51, 0, 0);
        Specials(2).Active = 1;
        Specials(2).Name = "Cloud";
        Specials(2).Damage = 4;
        Specials(3).Active = 1;  // the dock, with ground past it
        Specials(3).Name = "RTrig";
        Specials(3).XPos = CellCentreX(12);
        Specials(3).YPos = CellCentreY(7);
        Enemy(4, 2);
        Player.Health = 2;
        Touch(c.c1, c.c2);
        EXPECT_EQ(c.wantX, Player.XPos);
        EXPECT_EQ(c.wantStage, Specials(1).Stage);
        EXPECT_EQ(c.wantHurt, Player.IsHurt);
        EXPECT_EQ(c.wantRaft, Player.OnRaft);
        EXPECT_EQ(c.wantDrop, Sprites(1).Active);
    }
}

TEST_F(HeroContactTest, PendingDamageIsAppliedBeforeTheLookAhead) {
    Player.Health = 6;
    Player.IsHurt = 2;
    Player.ThrowbackDirection = 4;
    Touch(kFree, kFree);
    EXPECT_EQ(4, Player.Health);
    EXPECT_EQ(10, Player.IsHurt) << "the throw-back runs";
}

TEST_F(HeroContactTest, HoldingAnItemUpHeTouchesNothing) {
    for (int frame : {4, 5}) {
        SCOPED_TRACE(frame);
        Specials(1) = Special{};
        Specials(1).Active = 1;
        Specials(1).Name = "P-Bow";
        Enemy(4, 2);
        Player.Frame = static_cast<int16>(frame);
        Player.IsHurt = 0;
        Touch(Rgb(60, 0, 1), Rgb(254, 1, 4));
        EXPECT_EQ(0, Specials(1).Stage) << "no second hold-up";
        Touch(Rgb(254, 1, 4), Rgb(254, 1, 4));
        EXPECT_EQ(0, Player.IsHurt) << "no damage";
        EXPECT_EQ(0, Game.ContactThisFrame);
        Touch(kWall, kWall);
        EXPECT_EQ(500, Player.XPos);
    }
}

// ---------------------------------------------------------------- locked doors

class HeroDoorTest : public HeroContactTest {
protected:
    void SetUp() override {
        HeroContactTest::SetUp();
        DungeonRoom();
        CurrentZone.DoorNorth = 2;
        ActiveFile = "World\\RoomA.qlz";
        Player.Direction = 1;
        Player.YPos = 320;  // his probes (y 297) lie in the north gap (y 208 .. 306)
    }
    ScratchDir dir_;
};

struct DoorCase {
    const char* what;
    float x;
    int keys;
    int wantDoor, wantKeys;
};

TEST_F(HeroDoorTest, ALockedDoorOpensOnlyWithAKeyAndBothProbesOnIt) {
    const DoorCase cases[] = {
        {"both probes on the door, a key", 508, 1, 1, 0},
        {"both probes on the door, no key", 508, 0, 2, 0},
        {"one probe on the frame", 485, 1, 2, 1},
        {"the master key's count", 508, 999, 1, 998},
    };
    for (const DoorCase& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentZone.DoorNorth = 2;
        Player.XPos = c.x;
        Player.YPos = 320;
        Player.Keys = static_cast<int16>(c.keys);
        Pass();
        EXPECT_EQ(324, Player.YPos) << "the step is taken back in every case";
        EXPECT_EQ(c.wantDoor, CurrentZone.DoorNorth);
        EXPECT_EQ(c.wantKeys, Player.Keys);
        EXPECT_EQ(c.wantDoor == 1, dir_.Exists("World/RoomA.qlz")) << "an opened door is saved";
        std::filesystem::remove(dir_.Path("World/RoomA.qlz"));
    }
}

// ---------------------------------------------------------------- the raft and the ladder

TEST_F(HeroContactTest, WithoutTheRaftTheDockIsTheWatersEdge) {
    Player.HaveRaft = 0;
    Touch(Rgb(100, 0, 5), kFree);
    EXPECT_EQ(0, Player.OnRaft);
    EXPECT_EQ(496, Player.XPos) << "the step is taken back";
    EXPECT_EQ(0, Game.InputLock);
}

// The hero at (500, 500) faces east; his probes (x 523) lie in cell (12, 7).
// A dock there, in slot 5, with ground past it: the ride's course ends in the
// middle of cell (13, 7).
class HeroRaftTest : public HeroContactTest {
protected:
    void SetUp() override {
        HeroContactTest::SetUp();
        Player.HaveRaft = 1;
        Dock(5, 12, 7);
    }
    static void Dock(int slot, int col, int row) {
        Specials(slot) = Special{};
        Specials(slot).Active = 1;
        Specials(slot).Name = "RTrig";
        Specials(slot).XPos = CellCentreX(col);
        Specials(slot).YPos = CellCentreY(row);
    }
    // The middle of cell (13, 7): (574, 498).
    static float LandX() { return CellCentreX(13); }
    static float LandY() { return CellCentreY(7); }
    const Colour dock = Rgb(100, 0, 5);
};

TEST_F(HeroRaftTest, TheRaftRidesOverTheDockGlidesOnAndLandsPastIt) {
    Touch(dock, kFree);
    EXPECT_EQ(1, Player.OnRaft);
    EXPECT_EQ(1, Game.InputLock);
    EXPECT_EQ(1, Game.AttackLatch);
    EXPECT_EQ(0, Player.MovementEnabled);
    EXPECT_EQ(1, Player.SecondaryAttacking);
    EXPECT_EQ(500, Player.XPos) << "the ride starts in place";

    Touch(dock, kFree);
    Touch(dock, kFree);
    EXPECT_EQ(506, Player.XPos) << "3 pixels a pass over the dock";

    Touch(kWall, kFree);
    EXPECT_EQ(502, Player.XPos) << "a wall takes the pass first";
    EXPECT_EQ(1, Player.OnRaft);
    EXPECT_EQ(0, Player.Counter);

    for (int pass = 1; pass <= 12; ++pass) {
        Touch(kFree, kFree);
        EXPECT_EQ(pass == 12 ? 2 : 1, Player.OnRaft) << pass;
    }
    EXPECT_EQ(502 + 36, Player.XPos) << "12 passes of glide past the dock";
    Touch(kFree, kFree);
    EXPECT_EQ(0, Player.OnRaft);
    EXPECT_EQ(0, Game.InputLock);
    EXPECT_EQ(0, Game.AttackLatch);
    EXPECT_EQ(1, Player.MovementEnabled);
    EXPECT_EQ(0, Player.SecondaryAttacking);
    EXPECT_EQ(0, Player.Counter);
    EXPECT_EQ(LandX(), Player.XPos) << "in the middle of the ground past the dock, clear of the shore";
    EXPECT_EQ(LandY(), Player.YPos);
}

// A dock that leads him nowhere dry, or that his steering probe does not
// read, is the water's edge: no ride, the step taken back, the keys free.
TEST_F(HeroRaftTest, ADockFacedOffItsLineIsTheWatersEdge) {
    constexpr int kWaterCell = 80 + 56;  // the overworld paints it as a wall
    struct Case {
        const char* what;
        Colour c1, c2;
        int direction;
        void (*world)();
        float wantX, wantY;
    };
    const Case cases[] = {
        {"water past the line", Rgb(100, 0, 5), kFree, 2, [] { SpawnMatrix(13, 7) = kWaterCell; }, 496, 500},
        {"turned along the shore, water beyond the dock", Rgb(100, 0, 5), kFree, 1,
         [] { SpawnMatrix(12, 6) = kWaterCell; }, 500, 504},
        {"the line runs off the zone", Rgb(100, 0, 5), kFree, 2, [] { Dock(5, 23, 7); }, 496, 500},
        {"a line of two, water past it", Rgb(100, 0, 5), kFree, 2,
         [] {
             Dock(6, 13, 7);
             SpawnMatrix(14, 7) = kWaterCell;
         },
         496, 500},
        {"only the other probe on the dock", kFree, Rgb(100, 0, 5), 2, [] {}, 496, 500},
        {"a dock colour naming a free slot", Rgb(100, 0, 9), kFree, 2, [] {}, 496, 500},
        {"a dock colour naming another object", Rgb(100, 0, 2), kFree, 2,
         [] {
             Specials(2).Active = 1;
             Specials(2).Name = "Cloud";
         },
         496, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpawnMatrix.Fill(0);
        Specials.Fill(Special{});
        Dock(5, 12, 7);
        c.world();
        Player.XPos = 500;
        Player.YPos = 500;
        Player.Direction = static_cast<int16>(c.direction);
        Touch(c.c1, c.c2);
        EXPECT_EQ(0, Player.OnRaft);
        EXPECT_EQ(c.wantX, Player.XPos) << "the step is taken back";
        EXPECT_EQ(c.wantY, Player.YPos);
        EXPECT_EQ(0, Game.InputLock);
    }
    // A line of two with ground past it carries him to the ground past both.
    SpawnMatrix.Fill(0);
    Dock(6, 13, 7);
    Player.XPos = 500;
    Player.Direction = 2;
    Touch(dock, kFree);
    ASSERT_EQ(1, Player.OnRaft);
    for (int pass = 0; pass < 40 && Player.OnRaft != 0; ++pass) Touch(kFree, kFree);
    EXPECT_EQ(CellCentreX(14), Player.XPos);
}

// The zone's last column is ground like any other: a line of docks that
// ends beside it carries him there.
TEST_F(HeroRaftTest, ALineEndingBesideTheZonesLastColumnLandsHimInIt) {
    Specials.Fill(Special{});
    Dock(5, CurrentZone.SpriteLimitX - 1, 7);
    Touch(dock, kFree);
    EXPECT_EQ(1, Player.OnRaft);
    for (int pass = 0; pass < 100 && Player.OnRaft != 0; ++pass) Touch(kFree, kFree);
    // This field's last column, and its middle, lie past the page's edge: he
    // lands on the nearest ground on the page.
    EXPECT_EQ(1000, Player.XPos);
    EXPECT_TRUE(HeroStandsAt(Player.XPos, Player.YPos));
}

// A throw-back that ended as he boarded leaves its pass count behind: the
// ride counts its glide past the dock afresh all the same.
TEST_F(HeroRaftTest, TheGlidePastTheDockIsCountedFromBoarding) {
    Player.Counter = 9;
    Touch(dock, kFree);
    ASSERT_EQ(1, Player.OnRaft);
    int glide = 0;
    while (Player.OnRaft == 1 && glide < 100) {
        Touch(kFree, kFree);
        ++glide;
    }
    EXPECT_EQ(12, glide) << "passes past the dock before he lands";
    for (int pass = 0; pass < 10 && Player.OnRaft != 0; ++pass) Touch(kFree, kFree);
}

// A ride held after it has left its zone knows no ground there: he is not
// put back where he boarded on the other page.
TEST_F(HeroRaftTest, ARideHeldInAnotherZoneLeavesHimWhereTheRideGot) {
    Touch(dock, kFree);
    ASSERT_EQ(1, Player.OnRaft);
    const auto here = Game.ZoneName;
    Game.ZoneName = "Beyond";
    Player.XPos = 700;
    int passes = 0;
    while (Player.OnRaft != 0 && passes < 100) {
        Touch(dock, kFree);
        Touch(dock, kWall);
        passes += 2;
    }
    EXPECT_EQ(0, Player.OnRaft);
    EXPECT_GT(Player.XPos, 650) << "not carried back to x 500 of another page";
    Game.ZoneName = here;
    Touch(kFree, kFree);  // the dock out of his probes: the next ride starts afresh
}

// Turned along the shore, one probe on the dock and one on the bank, the ride
// pushes against the bank. After sixteen walls he is put back where he
// boarded, the keys his again, and no ride starts there until the dock is out
// of his probes.
TEST_F(HeroRaftTest, ARideHeldByTheBankPutsHimBackWhereHeBoarded) {
    Touch(dock, kFree);
    ASSERT_EQ(1, Player.OnRaft);
    int passes = 0;
    while (Player.OnRaft != 0 && passes < 100) {
        Touch(dock, kFree);
        Touch(dock, kWall);
        passes += 2;
    }
    EXPECT_EQ(0, Player.OnRaft) << "still riding after " << passes << " passes";
    EXPECT_EQ(32, passes) << "sixteen walls in one ride";
    EXPECT_EQ(500, Player.XPos) << "back where he boarded";
    EXPECT_EQ(500, Player.YPos);
    EXPECT_EQ(0, Game.InputLock);
    EXPECT_EQ(1, Player.MovementEnabled);

    Touch(dock, kFree);
    EXPECT_EQ(0, Player.OnRaft) << "facing the same dock: no new ride";
    Touch(kFree, kFree);
    Player.XPos = 500;
    Touch(dock, kFree);
    EXPECT_EQ(1, Player.OnRaft) << "the dock met afresh";
    // A new ride counts its walls afresh: one wall is only a pass taken back.
    Touch(kWall, kFree);
    EXPECT_EQ(1, Player.OnRaft);
}

// However the keys are let go of during a ride (a hurt that ends, a menu), the
// ride keeps them and its course: a key pressed meanwhile neither turns nor
// moves him.
TEST_F(HeroRaftTest, ARideKeepsTheKeysAndItsCourseWhateverLetsGoOfThem) {
    Touch(dock, kFree);
    ASSERT_EQ(1, Player.OnRaft);
    Game.InputLock = 0;
    Player.MovementEnabled = 1;
    Touch(dock, kFree);
    EXPECT_EQ(1, Game.InputLock);
    EXPECT_EQ(0, Player.MovementEnabled);
    EXPECT_EQ(503, Player.XPos);
    HandleAction("North");
    EXPECT_EQ(2, Player.Direction) << "the keys are locked again";
    Player.Direction = 1;  // turned by whatever let go of them
    Touch(dock, kFree);
    EXPECT_EQ(2, Player.Direction);
    EXPECT_EQ(506, Player.XPos) << "on along the course";
    EXPECT_EQ(500, Player.YPos);
}

// A hit on the raft costs health but throws him nowhere; the ride goes on to
// its landing with the keys locked and its glide counted, whether the hit
// came as he boarded or past the dock, or a throw-back was under way when he
// boarded.
TEST_F(HeroRaftTest, AHitOnTheRaftCostsHealthAndTheRideGoesOn) {
    struct Case {
        const char* what;
        int docks;        // passes over the dock before the hit
        int glides;       // passes past it
        bool throwing;    // a throw-back running as he boards
    };
    const Case cases[] = {
        {"as he boards", 0, 0, false},
        {"over the dock", 3, 0, false},
        {"past the dock", 3, 5, false},
        {"in the pass he arrives", 3, 12, false},
        {"a throw-back under way when he boarded", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player.XPos = 500;
        Player.YPos = 500;
        Player.Health = 6;
        Game.HurtCooldown = 0;
        if (c.throwing) {  // its step already stopped by something
            Player.IsHurt = 10;
            Player.Counter = 4;
            Player.ThrowbackDirection = 0;
        }
        Touch(dock, kFree);
        ASSERT_EQ(1, Player.OnRaft);
        for (int i = 0; i < c.docks; ++i) Touch(dock, kFree);
        for (int i = 0; i < c.glides; ++i) Touch(kFree, kFree);
        const float x = Player.XPos;
        const int16 counter = Player.Counter;
        if (!c.throwing) {
            Player.IsHurt = 2;
            Player.ThrowbackDirection = 4;
        }
        Touch(kFree, kFree);
        EXPECT_EQ(0.0f, float{Player.IsHurt}) << "the hurt is over";
        EXPECT_FLOAT_EQ(c.throwing ? 6 : 4, Player.Health);
        if (Player.OnRaft != 0) {
            EXPECT_EQ(x + 3, Player.XPos) << "the raft, not the hit, moved him";
            EXPECT_EQ(counter + 1, Player.Counter) << "the glide counts on";
            EXPECT_EQ(1, Game.InputLock);
            EXPECT_EQ(0, Player.MovementEnabled);
        }
        for (int pass = 0; pass < 40 && Player.OnRaft != 0; ++pass) Touch(kFree, kFree);
        EXPECT_EQ(0, Player.OnRaft);
        EXPECT_EQ(LandX(), Player.XPos);
        EXPECT_EQ(0, Game.InputLock);
        EXPECT_EQ(1, Player.MovementEnabled);
    }
}

TEST_F(HeroContactTest, WaterTakesTheLadderOnceAndOtherwiseTheStepBack) {
    // Water round cell (6, 4) of a room; the hero stands in that cell, 5
    // pixels off its centre line, his leading edge 2 pixels over the water.
    DungeonRoom();
    for (const auto& [col, row] : {std::pair{6, 3}, {7, 4}, {6, 5}, {5, 4}}) SpawnMatrix(col, row) = 80 + 4;
    const float cx = Game.FieldLeft + Game.TileWidth * 5.5f - 1, cy = Game.FieldTop + Game.TileHeight * 3.5f - 1;
    const TerrainBox cell = TerrainCellBox(6, 4);
    const float s = Player.SpriteSize;
    struct Case {
        int direction;
        float heroX, heroY;
        float wantX, wantY;  // the centre of the water cell along his way, his own line across it
    };
    const Case cases[] = {
        {1, cx + 5, cell.y1 - 2 + s, cx + 5, cy - Game.TileHeight},
        {2, cell.x2 + 2 - s, cy + 5, cx + Game.TileWidth, cy + 5},
        {3, cx + 5, cell.y2 + 2 - s, cx + 5, cy + Game.TileHeight},
        {4, cell.x1 - 2 + s, cy + 5, cx - Game.TileWidth, cy + 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        Specials.Fill(Special{});
        Player.Direction = static_cast<int16>(c.direction);
        Player.XPos = c.heroX;
        Player.YPos = c.heroY;
        Player.HaveLadder = 1;
        Player.LadderPlaced = 0;
        Touch(Rgb(130, 0, 20), kFree);
        EXPECT_EQ(1, Player.LadderPlaced);
        const int ladder = ActiveSpecialNamed("Ladde");
        ASSERT_NE(0, ladder);
        EXPECT_NEAR(c.wantX, Specials(ladder).XPos, 0.01);
        EXPECT_NEAR(c.wantY, Specials(ladder).YPos, 0.01);
        EXPECT_EQ(c.heroX, Player.XPos) << "the step into the water stands";
        EXPECT_EQ(c.heroY, Player.YPos);
    }
    const float x = Player.XPos;
    Touch(Rgb(130, 0, 20), kFree);
    EXPECT_EQ(x + 4, Player.XPos) << "the ladder lies elsewhere";
}

// ---------------------------------------------------------------- objects

TEST_F(HeroContactTest, ADropIsCollectedFromEitherSample) {
    for (bool second : {false, true}) {
        SpawnSprite("Heart", 100, 300, 0, 0, 0, 0);
        Player.Health = 2;
        Player.MaxHealth = 6;
        if (second) Touch(kFree, Rgb(50, 20, 1));
        else Touch(Rgb(50, 20, 1), kFree);
        EXPECT_EQ(4, Player.Health) << second;
        EXPECT_EQ(0, Sprites(1).Active) << second;
    }
}

TEST_F(HeroContactTest, AnItemTouchedStartsItsHoldUpButNotDuringAThrowBack) {
    SpawnSprite("P-Bow", 100, 300, 0, 51, 0, 0);
    Specials(1).Stage = 2;
    ContactSamples s = Samples(Rgb(60, 0, 1), kFree);
    TouchItem(s);
    EXPECT_EQ(1, Specials(1).Stage) << "whatever its stage was";

    Specials(1).Stage = 0;
    Player.IsHurt = 10;
    TouchItem(s);
    EXPECT_EQ(0, Specials(1).Stage) << "the throw-back's end would free him mid-pose";
}

TEST_F(HeroContactTest, ABlastRecordsTheCloudsDamageUnlessAHurtRuns) {
    Specials(3).Active = 1;
    Specials(3).Name = "Cloud";
    Specials(3).Damage = 4;
    Game.HurtCooldown = 5;  // does not matter to a blast
    TakeBlast(Samples(kFree, Rgb(70, 0, 3)));
    EXPECT_EQ(4, Player.IsHurt);
    EXPECT_EQ(4, Player.ThrowbackDirection) << "facing east, thrown west";
    EXPECT_EQ(0, Game.ContactThisFrame);

    Player.IsHurt = 10;
    TakeBlast(Samples(kFree, Rgb(70, 0, 3)));
    EXPECT_EQ(10, Player.IsHurt);
}

struct EnemyCase {
    const char* what;
    Colour c1, c2;
    int cooldown;
    float isHurt;
    float wantHurt;
    int wantContact;
};

TEST_F(HeroContactTest, AnEnemyHurtsOnlyOutOfTheCoolDownAndAlwaysCountsAsContact) {
    const EnemyCase cases[] = {
        {"an enemy", Rgb(254, 1, 4), kFree, 0, 0, 2, 1},
        {"during the cool-down", Rgb(254, 1, 4), kFree, 3, 0, 0, 1},
        {"during a hurt", Rgb(254, 1, 4), kFree, 0, 10, 10, 1},
        {"one under each sample: the first counts", Rgb(250, 0, 5), Rgb(254, 1, 4), 0, 0, 0.5f, 1},
        {"the second when the first is no enemy", Rgb(60, 0, 40), Rgb(255, 1, 4), 0, 0, 2, 1},
    };
    for (const EnemyCase& c : cases) {
        SCOPED_TRACE(c.what);
        Enemy(4, 2);
        Enemy(5, 0.5f, "Trap ");
        Enemy(6, 1, "Gulpo");
        Game.HurtCooldown = static_cast<int16>(c.cooldown);
        Game.ContactThisFrame = 0;
        Player.IsHurt = c.isHurt;
        Player.ThrowbackDirection = 0;
        TouchEnemy(Samples(c.c1, c.c2));
        EXPECT_EQ(c.wantHurt, Player.IsHurt);
        EXPECT_EQ(c.wantHurt != 0 && c.isHurt == 0 ? 4 : 0, Player.ThrowbackDirection);
        EXPECT_EQ(c.wantContact, Game.ContactThisFrame);
        EXPECT_EQ(0, Player.GulporumLocked);
    }
    // The Gulporum takes him in instead, whatever the cool-down: its damage
    // once, no throw-back, no contact of its own.
    Enemy(6, 1, "Gulpo");
    Game.HurtCooldown = 3;
    Game.ContactThisFrame = 0;
    Player.IsHurt = 0;
    Player.ThrowbackDirection = 0;
    TouchEnemy(Samples(Rgb(254, 1, 6), kFree));
    EXPECT_EQ(6, Player.GulporumLocked);
    EXPECT_EQ(1, Player.IsHurt);
    EXPECT_EQ(0, Player.ThrowbackDirection);
    EXPECT_EQ(0, Game.ContactThisFrame);
}

// A blue part that names no slot in use, for every class whose blue is a
// slot: nothing happens and nothing is read beside the tables.
TEST_F(HeroContactTest, ASlotOutsideTheTablesOrNotInUseIsNeverUsed) {
    Specials(7).Damage = 4;  // a freed cloud keeps its damage
    Sprites(7).Damage = 2;
    const int reds[] = {50, 60, 70, 140, 250, 254, 255};
    for (int red : reds) {
        for (int blue : {0, 7, 51, 255}) {
            SCOPED_TRACE("red " + std::to_string(red) + " blue " + std::to_string(blue));
            Player.Health = 3;
            Player.IsHurt = 0;
            Game.ContactThisFrame = 0;
            Player.XPos = 500;
            Touch(Rgb(red, red == 50 ? 20 : 0, blue), kFree);
            EXPECT_EQ(3, Player.Health);
            EXPECT_EQ(0, Player.IsHurt);
            EXPECT_EQ(0, Game.ContactThisFrame);
            EXPECT_EQ(0, Specials(7).Stage);
            EXPECT_EQ(500, Player.XPos);
        }
    }
}

TEST_F(HeroContactTest, ASleepingStatueWakesAsTheKnightOfItsCell) {
    SpawnMatrix(5, 3) = 80 + 2;
    SpawnMatrix(6, 3) = 80 + 1;
    Touch(Rgb(30, 6, 3), Rgb(30, 5, 3));
    const int knight = ActiveSpriteNamed("Tovak");
    ASSERT_NE(0, knight);
    EXPECT_EQ(22 + 46 * 4, Sprites(knight).XPos) << "the statue under the second sample";
    EXPECT_EQ(222 + 46 * 2, Sprites(knight).YPos);
    EXPECT_EQ(0, SpawnMatrix(5, 3)) << "the terrain stops painting it";
    EXPECT_EQ(81, SpawnMatrix(6, 3));

    Touch(Rgb(30, 0, 3), Rgb(30, 24, 14));  // cells outside the grid
    EXPECT_EQ(81, SpawnMatrix(6, 3));
}

TEST_F(HeroContactTest, ThePrincessIsSetGoingOnce) {
    Specials(9).Active = 1;
    Specials(9).Name = "Ilvae";
    TouchPrincess(Samples(Rgb(140, 0, 9), kFree));
    EXPECT_EQ(1, Specials(9).Stage);
    Specials(9).Stage = 3;
    TouchPrincess(Samples(Rgb(140, 0, 9), kFree));
    EXPECT_EQ(3, Specials(9).Stage);
}

struct ShopCase {
    const char* what;
    int slot, zirels, pending;
    bool bought;
    int wantPending;
};

TEST_F(HeroContactTest, AnOfferIsBoughtOnlyWhenTheHeroCanPay) {
    const ShopCase cases[] = {
        {"enough money", 2, 30, 0, true, -20},
        {"exactly the price is enough", 2, 20, 0, true, -20},
        {"the money still to be charged counts", 2, 20, -1, false, -1},
        {"the money still to come counts", 2, 20, 5, true, -15},
        {"the first offer", 1, 11, 0, true, -10},
        {"no such slot", 4, 300, 0, false, 0},
    };
    for (const ShopCase& c : cases) {
        SCOPED_TRACE(c.what);
        Specials.Fill(Special{});
        SpawnSprite("P-Bow", 100, 300, 0, 51, 0, 0);  // stands for the shopkeeper
        Game.ShopSoldOut = 0;
        Game.ShopPrice1 = 10;
        Game.ShopItem1 = 4;
        Game.ShopPrice2 = 20;
        Game.ShopItem2 = 7;
        Player.Zirels = static_cast<int16>(c.zirels);
        Game.CashPending = static_cast<int16>(c.pending);
        BuyFromShop(Samples(kFree, Rgb(110, 0, c.slot)));
        EXPECT_EQ(c.bought ? 1 : 0, Game.ShopSoldOut);
        EXPECT_EQ(c.wantPending, Game.CashPending);
        const int sold = ActiveSpecialNamed("ISold");
        EXPECT_EQ(c.bought, sold != 0);
        EXPECT_EQ(c.bought, ActiveSpecialNamed("P-Bow") == 0) << "the room is emptied only by a sale";
        if (sold != 0) {
            EXPECT_EQ(c.slot == 1 ? 4 : 7, Specials(sold).Frame);
        }
    }
}

// ---------------------------------------------------------------- exits

struct Cell {
    int col, row, value;
};

// A zone file as the game writes it, with the fields these tests vary.
struct ZoneFile {
    ZoneFile(std::string name_, int type_ = 1, int subType_ = 3,
             std::vector<std::string> exits_ = {"NULL", "NULL", "NULL", "NULL"}, std::string secret_ = "NULL",
             std::vector<int> doors_ = {0, 0, 0, 0}, std::vector<Cell> cells_ = {})
        : name(std::move(name_)), type(type_), subType(subType_), exits(std::move(exits_)),
          secret(std::move(secret_)), doors(std::move(doors_)), cells(std::move(cells_)) {}

    std::string name;
    int type;
    int subType;                     // overworld 3: a plain background, no tile pictures needed
    std::vector<std::string> exits;  // north, east, south, west
    std::string secret;
    std::vector<int> doors;
    std::vector<Cell> cells;
};

class HeroExitTest : public HeroContactTest {
protected:
    static void WriteZone(const ZoneFile& z) {
        const bool room = z.type == 2;
        const int w = room ? 12 : 23, h = room ? 7 : 13;
        std::vector<int> grid(static_cast<std::size_t>(w * h), 0);
        for (const Cell& c : z.cells) grid[static_cast<std::size_t>((c.row - 1) * w + (c.col - 1))] = c.value;
        std::ofstream f(std::filesystem::path("World") / (z.name + ".qlz"), std::ios::binary);
        auto line = [&](const std::string& text) { f << text << "\r\n"; };
        line(std::to_string(z.type));
        line(std::to_string(z.subType));
        line("1");
        line("0");
        if (room) {
            line(std::to_string(z.doors[0]) + " " + std::to_string(z.doors[1]) + " " + std::to_string(z.doors[2]) +
                 " " + std::to_string(z.doors[3]));
            line("0");
        }
        for (const std::string& e : z.exits) line(e);
        for (int y = 0; y < h; ++y) {
            std::string row;
            for (int x = 0; x < w; ++x) row += std::to_string(grid[static_cast<std::size_t>(y * w + x)]) + " ";
            line(row);
        }
        line(z.secret);
        line("NULL");
    }

    // Writes the zones and makes the first one current, as the game stands in it.
    static void Stand(const std::vector<ZoneFile>& zones) {
        for (const ZoneFile& z : zones) WriteZone(z);
        std::string name = zones.front().name;
        LoadZone(name, 1);
        Game.ZoneName = zones.front().name;
        Sprites.Fill(Sprite{});
        Specials.Fill(Special{});
    }

    // Both probes on the same trigger colour, as the contact handling reads it.
    static void Enter(Colour trigger) {
        Transition.StepsShown = 0;
        Touch(trigger, trigger);
    }

    ScratchDir dir_;
};

const std::vector<std::string> kEastToThere = {"NULL", "There", "NULL", "NULL"};

TEST_F(HeroExitTest, AnExitBandScrollsIntoTheNeighbourOfTheSameType) {
    Stand({{"Here", 1, 3, kEastToThere}, {"There"}});
    Player.XPos = 990;
    Enter(Rgb(10, 0, 2));
    EXPECT_EQ("There   ", Game.ZoneName.Str());
    EXPECT_EQ("World\\There.qlz", ActiveFile);
    EXPECT_EQ(205, Transition.StepsShown) << "the scroll east";
    EXPECT_EQ(48, Player.XPos) << "carried to the west side";
}

TEST_F(HeroExitTest, LeavingAZoneWithNoHostileLeftListsItAsCleared) {
    for (bool hostile : {true, false}) {
        SCOPED_TRACE(hostile);
        Stand({{"Here", 1, 3, kEastToThere}, {"There"}});
        for (int i = 1; i <= 8; ++i) ClearedZones(i) = "";
        if (hostile) Enemy(3, 1);
        Enter(Rgb(10, 0, 2));
        EXPECT_EQ(!hostile, ClearedZones(1) == "Here    ");
        EXPECT_EQ(0, Sprites(3).Active) << "every object is removed";
    }
}

TEST_F(HeroExitTest, AZoneOfAnotherTypeIsReachedByStairsOrFromAFullImageRoomByAFade) {
    const ZoneFile here{"Here", 1, 3, {"NULL", "NULL", "Cellar", "NULL"}, "NULL", {0, 0, 0, 0}, {{5, 5, 1}}};
    const ZoneFile cellar{"Cellar", 2, 1, {"NULL", "NULL", "NULL", "NULL"}, "NULL", {0, 0, 0, 0}, {{6, 4, 1}}};
    Stand({here, cellar});
    Player.XPos = 480;
    Player.YPos = 740;
    Player.Direction = 3;
    Player.ReturnX = -1;
    Enter(Rgb(10, 0, 3));
    EXPECT_EQ("World\\Cellar.qlz", ActiveFile);
    EXPECT_EQ(87 + 172, Transition.StepsShown) << "stairs";
    EXPECT_EQ(480, float{Player.ReturnX}) << "leaving the overworld by stairs keeps the way back";

    Stand({{"Tunnel", 5, 2, {"Here", "NULL", "NULL", "NULL"}}, here});
    Player.XPos = 221;
    Player.YPos = 223;  // at the room's north exit, in its west passage
    Player.Direction = 1;
    Enter(Rgb(10, 0, 1));
    EXPECT_EQ("World\\Here.qlz", ActiveFile);
    EXPECT_EQ(12, Transition.StepsShown) << "fade and reload";
    EXPECT_EQ(207, Player.XPos) << "on the arrival cell";
    EXPECT_EQ(407, Player.YPos);
}

TEST_F(HeroExitTest, AScrollIntoABlackoutZoneDarkensAndOutOfItLights) {
    Stand({{"Here", 1, 3, kEastToThere}, {"There", 1, 3 + 9, {"NULL", "NULL", "NULL", "Here"}}});
    Game.RoomUnlit = 0;
    Enter(Rgb(10, 0, 2));
    EXPECT_EQ(1, Game.RoomUnlit);
    EXPECT_EQ(205 + 51, Transition.StepsShown) << "the scroll, then the fade to dark";

    Player.Direction = 4;
    Player.XPos = 40;
    Enter(Rgb(10, 0, 4));
    EXPECT_EQ(0, Game.RoomUnlit);
    EXPECT_EQ("World\\Here.qlz", ActiveFile);
    EXPECT_EQ(205 + 51, Transition.StepsShown) << "the scroll, then the fade back";
}

struct PassageCase {
    const char* what;
    int fromType;
    int blue;
    int steps;
    bool keepsWayBack;  // the stairs out of the overworld store ReturnX
};

TEST_F(HeroExitTest, EachPassageLeadsIntoTheSecretZoneByItsTransition) {
    const PassageCase cases[] = {
        {"a hole in the overworld: stairs", 1, 5, 87 + 172, true},
        {"a hole in a dungeon room: fade and reload", 2, 5, 12, false},
        {"stairs: fade and reload", 1, 6, 12, false},
        {"a dried lake's stairs", 1, 7, 87 + 172, false},
    };
    const ZoneFile hidden{"Hidden", 3, 1, {"GoReturn", "NULL", "NULL", "NULL"}, "NULL", {0, 0, 0, 0}, {{4, 4, 1}}};
    for (const PassageCase& c : cases) {
        SCOPED_TRACE(c.what);
        ZoneFile from{"Here", c.fromType, 3};
        from.secret = "Hidden";
        Stand({from, hidden});
        Player.XPos = 500;
        Player.YPos = 500;
        Player.Direction = 1;
        Player.ReturnX = -1;
        Enter(Rgb(10, c.blue == 7 ? 0 : 50, c.blue));
        EXPECT_EQ("World\\Hidden.qlz", ActiveFile);
        EXPECT_EQ("Hidden  ", Game.ZoneName.Str());
        EXPECT_EQ("Here", ReturnZone);
        EXPECT_EQ(c.steps, Transition.StepsShown);
        EXPECT_EQ(c.keepsWayBack, Player.ReturnX == 500);
    }
}

TEST_F(HeroExitTest, AReturnExitLeadsBackOutOfTheSecretZone) {
    const ZoneFile here{"Here", 1, 3, kEastToThere, "Hidden", {0, 0, 0, 0}, {{5, 5, 1}}};
    Stand({{"Hidden", 3, 1, {"GoReturn", "NULL", "NULL", "NULL"}}, here});
    ReturnZone = "Here";
    Player.Direction = 1;
    Enter(Rgb(10, 0, 1));
    EXPECT_EQ("World\\Here.qlz", ActiveFile);
    EXPECT_EQ("Here    ", Game.ZoneName.Str());
    EXPECT_EQ("NULL", ReturnZone);
    EXPECT_EQ(12, Transition.StepsShown);
}

// An exit band that names no zone: an open dungeon door whose exit is "NULL",
// or a way back out of a secret zone with nowhere known to go back to.
TEST_F(HeroExitTest, AnExitThatLeadsNowhereHoldsHimLikeAWall) {
    Stand({{"Cellar", 2, 1, {"NULL", "NULL", "NULL", "NULL"}, "NULL", {1, 0, 0, 0}}});
    Player.Direction = 1;
    Player.YPos = 230;
    Enter(Rgb(10, 0, 1));
    EXPECT_EQ(234, Player.YPos);
    EXPECT_EQ("World\\Cellar.qlz", ActiveFile);

    Stand({{"Hidden", 3, 1, {"GoReturn", "NULL", "NULL", "NULL"}}});
    ReturnZone = "NULL";
    Player.YPos = 230;
    Enter(Rgb(10, 0, 1));
    EXPECT_EQ(234, Player.YPos);
    EXPECT_EQ("World\\Hidden.qlz", ActiveFile);
    EXPECT_EQ(0, Transition.StepsShown);
}

}  // namespace
