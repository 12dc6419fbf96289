/*
 * Tests SpawnSprite and SpawnZoneSprites by seeding the global tables (Sprites, Specials,
 * Projectiles, Weapons, SnakeSlots, SpawnMatrix), the Player record and Game settings, calling a
 * spawn, then reading the fields of the record that landed in a slot. The SpawnTest fixture puts
 * the world in an overworld zone before each test. It also gives helpers that count live records,
 * fill leading slots and capture the stderr log at a chosen debug level. Tables are indexed from 1
 * to kSlots. A full table raises a code that RaisedCode returns: 98 for sprites, 93 for
 * projectiles and 94 for specials. Tests that loop over cases call ResetGlobals and then
 * SetStartValues, so each case starts from clean tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/Objects.h"
#include "sprites/SpawnSprite.h"
#include "world/world_fixture.h"

namespace {

class SpawnTest : public WorldTest {
protected:
    // Runs the base world setup, then selects zone type 1, number 1 and the overworld view, so
    // zone-dependent spawns see an overworld zone unless a test calls SetZone again.
    void SetUp() override {
        WorldTest::SetUp();
        SetZone(CurrentZone, 1, 1);
        OverworldView();
    }

    // Sets the debug level only for the duration of the call, captures everything written to
    // stderr, and puts the level back to 0, so later spawns in the same test log nothing and
    // compare equal to an empty string.
    static std::string Logged(int debugLevel, const std::function<void()>& spawn) {
        Game.DebugLevel = static_cast<int16>(debugLevel);
        testing::internal::CaptureStderr();
        spawn();
        std::string out = testing::internal::GetCapturedStderr();
        Game.DebugLevel = 0;
        return out;
    }

    // Counts slots 1 to kSlots whose Active is exactly 1; slot 0 is never counted, which matters
    // because the hero's boomerang writes to Sprites(0).
    template <typename TableT>
    static int CountLive(TableT& table) {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i) n += table(i).Active == 1;
        return n;
    }
    // Weapons are left out on purpose: their three slots are checked separately, and the sword
    // tests expect this sum to stay 0 while a weapon is live.
    static int LiveObjects() { return CountLive(Sprites) + CountLive(Specials) + CountLive(Projectiles); }

    // Value-initialises all four tables so that a loop can spawn into slot 1 again. SpawnMatrix
    // and Weapons are not touched, so grid cells set earlier stay in place.
    static void ClearTables() {
        Sprites = {};
        Specials = {};
        Projectiles = {};
        SnakeSlots = {};
    }

    // Slots 1 .. n-1 of a table in use, so the next lowest-first spawn lands in n.
    template <typename TableT>
    static void Occupy(TableT& table, int upTo) {
        // Marks slots 1 to upTo as live under a code that no test looks for, so SlotsNamed skips
        // them. For example, Occupy(Sprites, 3) leaves slot 4 as the lowest free slot.
        for (int i = 1; i <= upTo; ++i) {
            table(i).Active = 1;
            table(i).Name = "Busy ";
        }
    }

    // The live records of a table by code, in slot order.
    template <typename TableT>
    static std::vector<int> SlotsNamed(TableT& table, const std::string& code) {
        // Names are compared through Str() with their trailing blanks, so callers must pass the
        // padded five-character code, such as "Rope " and not "Rope".
        std::vector<int> slots;
        for (int i = 1; i <= kSlots; ++i)
            if (table(i).Active == 1 && table(i).Name.Str() == code) slots.push_back(i);
        return slots;
    }
};

// ---------------------------------------------------------------- walkers

// One row per code of the kinds that start with a random walk.
struct WalkerCase {
    // The code is padded to five characters, and it is the exact name the sprite record must
    // carry.
    const char* code;
    // The step added per move in the facing direction; it becomes MoveX or MoveY at spawn.
    float speed;
    int size, health;
    float damage;
    // walkBase and walkRange bound the first walk length: MaxCount lies in walkBase to
    // walkBase+walkRange-1, so Gel's 10 and 30 give 10 to 39. A frame of 0 means the picture
    // depends on facing and is not checked here.
    int walkBase, walkRange, maxDelay, frame, lootGroup, stage, flying;
};

// clang-format off
const WalkerCase kWalkerCases[] = {
    // code    speed size hp dmg  base range delay frame loot stage fly
    {"RPind", 2.0f, 23, 1, 1.0f, 30,  50,   5,   1,    1,   0,    0},
    {"BPind", 2.0f, 23, 2, 1.0f, 30,  50,   5,   3,    2,   0,    0},
    {"Skiv ", 2.0f, 23, 2, 2.0f, 30,  50,  10,   1,    2,   0,    0},
    {"RFenk", 2.0f, 23, 3, 2.0f, 30,  50,  10,   1,    2,   0,    0},
    {"BFenk", 2.0f, 23, 5, 2.0f, 30,  50,  10,   3,    4,   0,    0},
    {"RGrud", 1.0f, 23, 2, 2.0f, 30,  50,  10,   1,    1,   0,    0},
    {"BGrud", 1.0f, 23, 3, 2.0f, 30,  50,  10,   3,    2,   0,    0},
    {"Rope ", 2.0f, 23, 1, 1.0f, 30,  50,  10,   0,    3,   0,    0},  // frame by facing
    {"Rundo", 1.0f, 23, 7, 4.0f, 30,  50,  10,   0,    2,   0,    0},
    {"RVosk", 2.0f, 23, 4, 2.0f, 30,  50,  10,   1,    2,   0,    0},
    {"BVosk", 2.0f, 23, 8, 2.0f, 30,  50,  10,   3,    4,   0,    0},
    {"RQarn", 2.0f, 23, 4, 4.0f, 30,  50,  10,   1,    4,   0,    0},
    {"BQarn", 2.0f, 23, 6, 8.0f, 30,  50,  10,   3,    2,   0,    0},
    {"Skrae", 3.0f, 14, 1, 1.0f, 30,  50,   3,   1,    0,   1,    1},
    {"RSkra", 3.0f, 14, 1, 1.0f, 30,  50,   3,   1,    0,   1,    1},
    {"Vrill", 2.0f, 22, 2, 1.0f, 30,  50,   3,   1,    4,   1,    1},
    {"Fairy", 3.0f, 14, 1, 1.0f, 30,  50,   3,   1,    0,   0,    1},
    {"Ossif", 2.0f, 23, 2, 1.0f, 30,  50,  20,   1,    3,   0,    0},
    {"KOssi", 2.0f, 23, 2, 1.0f, 30,  50,  20,   1,    3,   0,    0},
    {"Gel  ", 3.0f, 10, 1, 1.0f, 10,  30,   2,   1,    0,   0,    0},
    {"Mub  ", 0.5f, 23, 2, 1.0f, 50, 100,  10,   1,    3,   0,    0},
};
// clang-format on

TEST_F(SpawnTest, WalkersStartWithTheirValuesInTheLowestFreeSlot) {
    // Each row starts from reset globals, so values left by the previous code cannot leak into the
    // next. Three busy slots then force the new walker into slot 4, which proves the lowest free
    // slot is chosen.
    for (const WalkerCase& c : kWalkerCases) {
        SCOPED_TRACE(c.code);
        ResetGlobals();
        SetStartValues();
        Occupy(Sprites, 3);
        SpawnSprite(c.code, 100, 300, 0, 0, 0, 0);
        // Stops this row before slot 4 is read if the spawn made nothing or took more than one
        // slot.
        ASSERT_EQ(4, CountLive(Sprites)) << "three busy slots and the new one";
        const Sprite& s = Sprites(4);
        ASSERT_EQ(1, s.Active);
        EXPECT_EQ(c.code, s.Name.Str());
        EXPECT_EQ(100.0f, s.XPos);
        EXPECT_EQ(300.0f, s.YPos);
        EXPECT_EQ(c.speed, s.Speed);
        EXPECT_EQ(c.size, s.Size);
        EXPECT_EQ(c.health, s.Health);
        EXPECT_EQ(c.damage, s.Damage);
        EXPECT_EQ(c.walkBase, s.WalkBase);
        EXPECT_EQ(c.walkRange, s.WalkRange);
        EXPECT_EQ(c.maxDelay, s.MaxDelay);
        // Skips Rope and Rundo, whose frame follows the drawn direction; KindsWithValuesOfTheirOwn
        // checks them.
        if (c.frame != 0) {
            EXPECT_EQ(c.frame, s.Frame);
        }
        EXPECT_EQ(c.lootGroup, s.LootGroup);
        EXPECT_EQ(c.stage, s.Stage);
        EXPECT_EQ(c.flying, s.Flying);
        EXPECT_EQ(1, s.Hostile);
        // The wander start: a direction, a first walk, one step at the kind's speed.
        EXPECT_GE(s.Direction, 1);
        EXPECT_LE(s.Direction, 4);
        // The walk length is drawn at random, so only its bounds can be checked here; the next
        // test pins the exact ends.
        EXPECT_GE(s.MaxCount, c.walkBase);
        EXPECT_LE(s.MaxCount, c.walkBase + c.walkRange - 1);
        // Direction 1 moves up (negative Y), 2 right, 3 down, 4 left. For example, Mub facing 4
        // gets MoveX -0.5 and MoveY 0.
        const float expectX = s.Direction == 2 ? c.speed : s.Direction == 4 ? -c.speed : 0;
        const float expectY = s.Direction == 3 ? c.speed : s.Direction == 1 ? -c.speed : 0;
        EXPECT_EQ(expectX, s.MoveX);
        EXPECT_EQ(expectY, s.MoveY);
    }
}

// Draws 400 Gels through slot 1. With four directions each is expected about 100 times, so a floor
// of 60 catches a direction that is never or rarely drawn. The extremes must hit exactly 10 and 39
// (base 10 plus range 30 minus 1).
TEST_F(SpawnTest, WalkerDrawsCoverEveryDirectionAndTheWholeWalkRange) {
    std::map<int, int> directions;
    int shortest = 1000, longest = 0;
    for (int n = 0; n < 400; ++n) {
        SpawnSprite("Gel  ", 0, 0, 0, 0, 0, 0);
        const Sprite& s = Sprites(1);
        ++directions[s.Direction];
        shortest = std::min<int>(shortest, s.MaxCount);
        longest = std::max<int>(longest, s.MaxCount);
        // Frees slot 1 so that every draw lands in the same slot.
        RemoveSprite(1);
    }
    EXPECT_EQ(4u, directions.size());
    for (const auto& [d, count] : directions) {
        EXPECT_GE(d, 1);
        EXPECT_LE(d, 4);
        EXPECT_GT(count, 60) << "direction " << d;
    }
    EXPECT_EQ(10, shortest);
    EXPECT_EQ(39, longest);
}

// Skiv lands in slot 1 and RGrud in slot 2, because Skiv stays live. The loop below therefore uses
// slot 3.
TEST_F(SpawnTest, KindsWithValuesOfTheirOwn) {
    SpawnSprite("Skiv ", 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(30, Sprites(1).MaxCount2);
    EXPECT_EQ(1, Sprites(1).ProbeTurns);
    SpawnSprite("RGrud", 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(8, Sprites(2).AnimationDelay);
    // Rope and Rundo face right with picture 2, any other way with 1.
    for (int n = 0; n < 60; ++n) {
        // Alternates the two kinds so that each is seen facing every way across the 60 spawns.
        SpawnSprite(n % 2 ? "Rope " : "Rundo", 0, 0, 0, 0, 0, 0);
        const Sprite& s = Sprites(3);
        EXPECT_EQ(1, s.Frame2);
        EXPECT_EQ(s.Direction == 2 ? 2 : 1, s.Frame);
        RemoveSprite(3);
    }
    // A Voskar or Qarnel of an unknown colour gets only the family's values.
    SpawnSprite("GVosk", 0, 0, 0, 0, 0, 0);
    // Slot 3 is free again after the loop's last removal. A Health and Frame of 0 show that no
    // colour row applied, while the speed and hostility shared by the family still did.
    EXPECT_EQ(0, Sprites(3).Health);
    EXPECT_EQ(0, Sprites(3).Frame);
    EXPECT_EQ(2.0f, Sprites(3).Speed);
    EXPECT_EQ(1, Sprites(3).Hostile);
}

// CurrentZone.SubType picks the palette: 1 gives tile 19, 2 gives tile 20 and 3 gives tile 0.
// Entry 0 of the array only lets the palette index it directly.
TEST_F(SpawnTest, TheStatueKnightTakesItsTileFromThePalette) {
    const int tiles[] = {0, 19, 20, 0};
    for (int palette = 1; palette <= 3; ++palette) {
        SCOPED_TRACE(palette);
        CurrentZone.SubType = static_cast<int16>(palette);
        Sprites(1).AnimationDelay = 77;  // a stale value in a slot switched off by Active only
        SpawnSprite("Tovak", 0, 0, 0, 40, 0, 0);
        const Sprite& s = Sprites(1);
        EXPECT_EQ(tiles[palette], s.SnakeNum);
        // Goes from 77 to 0, so the spawn resets the slot's fields and does not just set Active.
        EXPECT_EQ(0, s.AnimationDelay);
        EXPECT_EQ(0, s.Stage);  // the waking stage
        EXPECT_EQ(100, s.MaxDelay);
        EXPECT_EQ(3, s.Health);
        // The speed is drawn at random, so the test only requires a whole number from 1 to 5.
        EXPECT_EQ(s.Speed, std::floor(s.Speed));
        EXPECT_GE(s.Speed, 1.0f);
        EXPECT_LE(s.Speed, 5.0f);
        RemoveSprite(1);
        Sprites(1).Active = 0;
    }
}

// ---------------------------------------------------------------- snakes, trap, fire

TEST_F(SpawnTest, SnakesTrapAndFire) {
    // gap and trail describe the body that follows a snake head. In each snake row trail is six
    // times gap, for example 7 and 42 for RBurw. Fire and trap rows have neither.
    struct Case {
        const char* code;
        int frame, health, segmentHealth, size;
        float speed, damage;
        int gap, trail, loot, hostile, stage;
    };
    // clang-format off
    const Case cases[] = {
        // code    frame hp shp size speed dmg  gap trail loot host stage
        {"FSnak",  1,    2, 2,  13,  1.0f, 1.0f, 20, 120, 4,   1,   1},
        {"RBurw",  1,    5, 5,  15,  4.0f, 4.0f,  7,  42, 4,   1,   1},
        {"BBurw",  2,    6, 6,  15,  5.0f, 4.0f,  6,  36, 3,   1,   1},
        {"KFire",  1,    1, 0,  23,  0.0f, 1.0f,  0,   0, 0,   1,   0},
        {"Trap ",  0,    1, 0,  23,  6.0f, 1.0f,  0,   0, 0,   0,   0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Direction 3 is passed, yet every kind here must come out with Direction 0, so these
        // kinds ignore the direction argument.
        SpawnSprite(c.code, 5, 6, 3, 0, 0, 0);
        const Sprite& s = Sprites(1);
        EXPECT_EQ(c.frame, s.Frame);
        EXPECT_EQ(c.health, s.Health);
        EXPECT_EQ(c.segmentHealth, s.SegmentHealth);
        EXPECT_EQ(c.size, s.Size);
        EXPECT_EQ(c.speed, s.Speed);
        EXPECT_EQ(c.damage, s.Damage);
        EXPECT_EQ(c.gap, s.SegmentGap);
        EXPECT_EQ(c.trail, s.TrailLength);
        EXPECT_EQ(c.loot, s.LootGroup);
        EXPECT_EQ(c.hostile, s.Hostile);
        EXPECT_EQ(c.stage, s.Stage);
        EXPECT_EQ(0, s.Direction) << "these never face a way at spawn";
        EXPECT_EQ(0.0f, s.MoveX);
        EXPECT_EQ(0.0f, s.MoveY);
        // Frees slot 1 so that every case lands there.
        RemoveSprite(1);
    }
}

// SnakeSlots rows 1 and 3 are taken beforehand, so RBurw must get row 2 and then FSnak row 4.
// After that all four rows are taken.
TEST_F(SpawnTest, ASnakeTakesTheLowestFreeTrailRowAndAFifthIsNotSpawned) {
    SnakeSlots(1) = 1;
    SnakeSlots(3) = 1;
    SpawnSprite("RBurw", 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(2, Sprites(1).SnakeNum);
    EXPECT_EQ(1, SnakeSlots(2));
    SpawnSprite("FSnak", 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(4, Sprites(2).SnakeNum);

    // All four rows in use: play goes on without the fifth body.
    EXPECT_EQ(0u, RaisedCode([] { SpawnSprite("BBurw", 0, 0, 0, 0, 0, 0); }));
    // The refused snake leaves the sprite slot inactive and its name blank, and raises code 0
    // rather than a full-table code.
    EXPECT_EQ(0, Sprites(3).Active) << "the sprite slot is not taken";
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(1, SnakeSlots(row));
    EXPECT_TRUE(Sprites(3).Name == FixedText<5>{});
}

// ---------------------------------------------------------------- shots

struct ShotCase {
    // direction, value and master are the fourth, fifth and seventh arguments passed to
    // SpawnSprite; the remaining columns are the expected fields of the projectile.
    const char* code;
    float direction, value, master;
    int dir, damage, size, speed, shieldClass, stage, frame, fromPlayer;
    float moveX, moveY;
};

// clang-format off
const ShotCase kShotCases[] = {
    // code    dir val mst   dir dmg size spd shield stage frame from  moveX   moveY
    {"PindR",  3,  0,  0,    3,  1,  12,  10, 0,     0,    0,    0,    0,      10},
    {"PindR",  4,  0,  0,    4,  1,  12,  10, 0,     0,    0,    0,   -10,      0},
    {"PindR",  0,  0,  0,    0,  1,  12,  10, 0,     0,    0,    0,    0,      0},
    {"FireB",  2,  0,  0,    0,  1,  12,   6, 1,     0,    0,    0,    0,      0},
    {"RBoom",  1,  0,  1,    1,  1,  10,   6, 0,     1,    1,    1,    0,     -6},
    {"BBoom",  2,  7,  0,    2,  2,  10,   6, 0,     1,    1,    0,    6,      0},
    {"RArro",  2,  0,  0,    2,  2,   6,   8, 0,     0,    2,    0,    8,      0},
    {"BArro",  1,  0,  1,    1,  4,   6,   8, 0,     0,    3,    1,    0,     -8},
    {"GArro",  3,  0,  1,    3,  0,   6,   8, 0,     0,    1,    1,    0,      8},
    {"Magic",  4,  0,  1,    4,  4,  23,   8, 1,     0,    0,    1,   -8,      0},
    {"RSwor",  3,  0,  0,    3,  2,  12,  10, 1,     0,    0,    0,    0,     10},
    {"BSwor",  4,  0,  0,    4,  4,  12,  10, 1,     0,    0,    0,  -10,      0},
    {"Flame",  2,  0,  1,    2,  1,  20,   1, 0,     0,    1,    1,    1,      0},
    {"Flame",  0,  0,  0,    0,  1,  20,   1, 0,     0,    1,    0,    0,      0},
    {"Water",  3,  0,  0,    0,  0,  23,   0, 0,     0,    1,    0,    0,      0},
    {"Wand",   0,  0,  1,    4,  0,   0,   0, 0,     0,    0,    0,    0,      0},
};
// clang-format on

TEST_F(SpawnTest, ShotsStartWithTheirValuesInTheLowestFreeSlot) {
    // This is set again inside the loop, because ResetGlobals clears it; the Wand row takes its
    // direction, 4, from the hero.
    Player.Direction = 4;
    for (const ShotCase& c : kShotCases) {
        SCOPED_TRACE(std::string(c.code) + " dir " + std::to_string(c.direction));
        ResetGlobals();
        SetStartValues();
        Player.Direction = 4;
        // Two busy slots put the shot in slot 3, and the check on slot 4 proves that exactly one
        // projectile was made.
        Occupy(Projectiles, 2);
        SpawnSprite(c.code, 40, 50, c.direction, c.value, 0, c.master);
        const Projectile& p = Projectiles(3);
        ASSERT_EQ(1, p.Active);
        EXPECT_EQ(0, Projectiles(4).Active);
        // Pads the table code to five characters, so "Wand" is expected as "Wand ".
        EXPECT_EQ(std::string(c.code) + std::string(5 - std::string(c.code).size(), ' '), p.Name.Str());
        EXPECT_EQ(40.0f, p.XPos);
        EXPECT_EQ(50.0f, p.YPos);
        EXPECT_EQ(c.dir, p.Direction);
        EXPECT_EQ(c.damage, p.Damage);
        EXPECT_EQ(c.size, p.Size);
        EXPECT_EQ(c.speed, p.Speed);
        EXPECT_EQ(c.shieldClass, p.ShieldClass);
        EXPECT_EQ(c.stage, p.Stage);
        EXPECT_EQ(c.frame, p.Frame);
        EXPECT_EQ(c.fromPlayer, p.FromPlayer);
        EXPECT_EQ(c.moveX, p.MoveX);
        EXPECT_EQ(c.moveY, p.MoveY);
    }
}

// Each spawn here takes the next projectile slot, 1 to 6, because nothing is removed in between.
TEST_F(SpawnTest, ShotDetails) {
    // The flame counts one tile of travel; the boomerang links itself to its thrower.
    SpawnSprite("Flame", 0, 0, 2, 0, 0, 1);
    EXPECT_EQ(46, Projectiles(1).Counter);
    EXPECT_EQ(6, Projectiles(1).MaxDelay);

    // The boomerang's value argument, 7, is the thrower's sprite slot. The thrower records the
    // projectile slot (2) in BoomerangSlot, and the projectile keeps 7 in MobControl.
    Sprites(7).Active = 1;
    SpawnSprite("BBoom", 0, 0, 3, 7, 0, 0);
    EXPECT_EQ(2, Sprites(7).BoomerangSlot);
    EXPECT_EQ(7.0f, Projectiles(2).MobControl);
    EXPECT_EQ(3, Projectiles(2).MaxDelay);
    SpawnSprite("RBoom", 0, 0, 3, 0, 0, 1);  // the hero's: slot 0 holds the link, harmlessly
    EXPECT_EQ(3, Sprites(0).BoomerangSlot);
    EXPECT_EQ(0.0f, Projectiles(3).MobControl);
    // A thrower number that names no slot links nothing and raises nothing.
    SpawnSprite("RBoom", 0, 0, 3, 900, 0, 0);
    // Value 900 is beyond the sprite table, yet the boomerang is still made in slot 4.
    EXPECT_EQ(1, Projectiles(4).Active);

    // The magic bolt takes the hero's size at the moment it is fired.
    Player.SpriteSize = 30;
    SpawnSprite("Magic", 0, 0, 1, 0, 0, 0);
    // The kShotCases row expects 23 for Magic after SetStartValues. Here a hero size of 30 gives
    // 30, so the size is read from Player.SpriteSize when the bolt is fired.
    EXPECT_EQ(30, Projectiles(5).Size);

    // The wand swing is stored with a blank and locks both attacks.
    SpawnSprite("Wand", 0, 0, 0, 0, 0, 1);
    // The caller passed "Wand" without the blank; the stored name is padded.
    EXPECT_EQ("Wand ", Projectiles(6).Name.Str());
    EXPECT_EQ(1, Player.PrimaryAttacking);
    EXPECT_EQ(1, Player.SecondaryAttacking);
    EXPECT_EQ(16, Projectiles(6).MaxDelay);
}

// SWate goes to the Specials table and Flowing Water to Projectiles. With every special slot busy
// SWate raises 94, while Water still spawns because its table has room.
TEST_F(SpawnTest, TheWaterfallIsASpecialAndFlowingWaterAProjectile) {
    SpawnSprite("SWate", 1, 2, 0, 0, 0, 0);
    const Special& s = Specials(1);
    EXPECT_EQ(1, s.Active);
    EXPECT_EQ(1, s.Frame);
    EXPECT_EQ(1, s.AnimationDelay);
    EXPECT_EQ(2, s.MaxDelay);
    EXPECT_EQ(23, s.Size);
    EXPECT_EQ(0, Projectiles(1).Active);

    Occupy(Specials, kSlots);
    EXPECT_EQ(94u, RaisedCode([] { SpawnSprite("SWate", 0, 0, 0, 0, 0, 0); }));
    SpawnSprite("Water", 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(1, Projectiles(1).Active);
}

// ---------------------------------------------------------------- composite objects

TEST_F(SpawnTest, FourSparksFillTheFourLowestFreeSlots) {
    // Slot 2 is busy, so the four sparks must take slots 1, 3, 4 and 5, skipping the gap.
    Sprites(2).Active = 1;
    const std::string log = Logged(3, [] { SpawnSprite("Spark", 300, 400, 0, 0, 0, 0); });
    const int slots[] = {1, 3, 4, 5};
    // Spark k faces direction k+1 and steps 3 on each axis diagonally: 1 goes up-left, 2 up-right,
    // 3 down-right, 4 down-left.
    const float steps[4][2] = {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const Sprite& s = Sprites(slots[k]);
        EXPECT_EQ("Spark", s.Name.Str());
        EXPECT_EQ(k + 1, s.Direction);
        EXPECT_EQ(300.0f, s.XPos);
        EXPECT_EQ(400.0f, s.YPos);
        EXPECT_EQ(steps[k][0], s.MoveX);
        EXPECT_EQ(steps[k][1], s.MoveY);
        EXPECT_EQ(19, s.MaxCount);
        EXPECT_EQ(12, s.Size);
        EXPECT_EQ(1, s.Health);
        EXPECT_EQ(0, s.Hostile);
        EXPECT_EQ(0.0f, s.Damage);
    }
    EXPECT_EQ(0, Sprites(6).Active);
    // The four sparks produce one log line between them, not one per spark.
    EXPECT_EQ("World -> Spawning spark sprite\n", log);
}

TEST_F(SpawnTest, SparksThatRunOutOfSlotsKeepThoseMade) {
    // Leaves only slots 49 and 50 free, so two sparks fit and the third raises 98; the two already
    // made stay live.
    Occupy(Sprites, kSlots - 2);
    EXPECT_EQ(98u, RaisedCode([] { SpawnSprite("Spark", 0, 0, 0, 0, 0, 0); }));
    EXPECT_EQ(1, Sprites(49).Active);
    EXPECT_EQ(1, Sprites(50).Active);
    EXPECT_EQ(2, Sprites(50).Direction);
}

TEST_F(SpawnTest, TheFireballFanIsThreeFireballsAndOneLogLine) {
    // Projectile slot 2 is busy and slot 3 holds a stale MoveX, so the three fireballs must take
    // slots 1, 3 and 4 and clear that MoveX.
    Projectiles(2).Active = 1;
    Projectiles(3).MoveX = 9;  // a slot switched off by Active only
    const std::string log = Logged(3, [] { SpawnSprite("TFire", 10, 20, 0, 0, 0, 0); });
    const int slots[] = {1, 3, 4};
    // The fan spreads the three fireballs by MoveY -1, 0 and 1, with no horizontal motion.
    const float fan[] = {-1, 0, 1};
    for (int k = 0; k < 3; ++k) {
        const Projectile& p = Projectiles(slots[k]);
        EXPECT_EQ("FireB", p.Name.Str());
        EXPECT_EQ(fan[k], p.MoveY);
        EXPECT_EQ(0.0f, p.MoveX) << "nothing left from the slot's last occupant";
        EXPECT_EQ(6, p.Speed);
        EXPECT_EQ(1, p.ShieldClass);
    }
    EXPECT_EQ("World -> Spawning TFire facing direction: 0\n", log);
}

// FleuM gives one core record plus one record for each of the four heads, five live sprites in
// all, and no second core.
TEST_F(SpawnTest, TheFleurakCoreNeverSpawnsAsAHead) {
    SpawnSprite("FleuM", 500, 400, 0, 0, 0, 0);
    EXPECT_EQ(1u, SlotsNamed(Sprites, "FleuM").size());
    for (const char* head : {"FleuN", "FleuE", "FleuS", "FleuW"}) EXPECT_EQ(1u, SlotsNamed(Sprites, head).size()) << head;
    EXPECT_EQ(5, CountLive(Sprites));
}

// All eight pieces go to the Specials table; the composite code itself leaves no record.
TEST_F(SpawnTest, SevenCloudsAndAFlash) {
    SpawnSprite("7Clou", 500, 400, 0, 0, 0, 0);
    EXPECT_EQ(7u, SlotsNamed(Specials, "Cloud").size());
    EXPECT_EQ(1u, SlotsNamed(Specials, "Flash").size());
    EXPECT_EQ(0u, SlotsNamed(Specials, "7Clou").size());
}

// ---------------------------------------------------------------- the hero's weapon slots

TEST_F(SpawnTest, TheSwordThrustStartsAheadOfTheHero) {
    // With the hero at 500,400 the thrust starts 12 pixels ahead along his facing and moves 3 per
    // step that way. Facing 0 leaves it on the spot with no motion.
    struct Case {
        int facing;
        float x, y, moveX, moveY;
    };
    const Case cases[] = {{1, 500, 388, 0, -3}, {2, 512, 400, 3, 0}, {3, 500, 412, 0, 3},
                          {4, 488, 400, -3, 0}, {0, 500, 400, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        Player.Direction = static_cast<int16>(c.facing);
        Player.PrimarySelected = 2;
        Weapons(1).Active = 0;
        // The trailing 3, 9, 9, 9 arguments are ignored; only the hero's facing and the position
        // count.
        SpawnSprite("Sword", 500, 400, 3, 9, 9, 9);
        const Sprite& w = Weapons(1);
        EXPECT_EQ(1, w.Active);
        EXPECT_EQ(c.facing, w.Direction);
        EXPECT_EQ(c.x, w.XPos);
        EXPECT_EQ(c.y, w.YPos);
        EXPECT_EQ(c.moveX, w.MoveX);
        EXPECT_EQ(c.moveY, w.MoveY);
        EXPECT_EQ(2, w.Frame);
        EXPECT_EQ(2, w.MaxCount);
        EXPECT_EQ(12.0f, w.Speed);
    }
    // The thrust lives in Weapons(1), outside the three counted tables, so nothing else was made.
    EXPECT_EQ(0, LiveObjects());
}

// A non-zero Counter on Weapons(1) marks a thrust under way. A second Sword is then refused
// without a log line.
TEST_F(SpawnTest, ABusyWeaponSlotRefusesQuietly) {
    Player.Direction = 1;
    SpawnSprite("Sword", 500, 400, 0, 0, 0, 0);
    Weapons(1).Counter = 1;
    Player.Direction = 3;
    // Of the three calls only the first FlyingSword logs, and its line reports direction 1.
    const std::string log = Logged(3, [] {
        SpawnSprite("Sword", 10, 10, 0, 0, 0, 0);
        SpawnSprite("FlyingSword", 10, 10, 0, 0, 0, 0);  // slot 2 is free
        SpawnSprite("FlyingSword", 20, 20, 0, 0, 0, 0);  // now it is not
    });
    EXPECT_EQ(1, Weapons(1).Direction) << "the thrust under way is untouched";
    EXPECT_EQ(1, Weapons(1).Counter);
    EXPECT_EQ("World -> Spawning sword projectile facing direction: 1\n", log);
    // The beam takes its way from the thrust, not from the hero.
    const Sprite& beam = Weapons(2);
    EXPECT_EQ(1, beam.Direction);
    EXPECT_EQ(10.0f, beam.XPos);
    EXPECT_EQ(-10.0f, beam.MoveY);
    EXPECT_EQ(0.0f, beam.MoveX);
    EXPECT_EQ(0, beam.Frame);
    EXPECT_EQ(0, beam.Size);
}

// The bomb lives in Weapons(3). A second one resets Counter and Stage and moves to the new
// position, so a half-run fuse does not carry over.
TEST_F(SpawnTest, ABombWhileOneIsOutStartsAfresh) {
    Player.Direction = 2;
    SpawnSprite("Bomb", 100, 100, 0, 0, 0, 0);
    Weapons(3).Counter = 30;
    Weapons(3).Stage = 1;
    Player.PrimaryAttacking = 0;
    SpawnSprite("Bomb", 200, 150, 4, 0, 0, 0);
    const Sprite& b = Weapons(3);
    EXPECT_EQ(1, b.Active);
    EXPECT_EQ(0, b.Counter);
    EXPECT_EQ(0, b.Stage);
    EXPECT_EQ(200.0f, b.XPos);
    EXPECT_EQ(150.0f, b.YPos);
    EXPECT_EQ(2, b.Direction) << "the hero's facing, not the argument";
    EXPECT_EQ(50, b.MaxCount);
    EXPECT_EQ(23, b.Size);
    // The flag cleared above is set again, and the secondary attack is locked as well.
    EXPECT_EQ(1, Player.PrimaryAttacking);
    EXPECT_EQ(1, Player.SecondaryAttacking);
}

// ---------------------------------------------------------------- slots, codes, logs

TEST_F(SpawnTest, ANewObjectInheritsNothingFromTheSlotsLastOccupant) {
    // A removal keeps a few fields; none of them may reach the next object.
    Sprites(1).Active = 1;
    // These two values are set before and after the removal, so the spawn below must clear them
    // whatever the removal keeps.
    Sprites(1).Counter2 = 44;
    Sprites(1).MaxCount2 = 45;
    RemoveSprite(1);
    Sprites(1).Counter2 = 44;  // as a removal that keeps them would leave it
    Sprites(1).MaxCount2 = 45;
    SpawnSprite("Skiv ", 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(0, Sprites(1).Counter2);
    // MaxCount2 is 30, Skiv's own value, not the stale 45.
    EXPECT_EQ(30, Sprites(1).MaxCount2);

    // The first sword: a cloud (Damage 4) once lived in the slot. Were its
    // Damage kept, the sword would ask for sword kind 4 and never be taken.
    SpawnSprite("Cloud", 0, 0, 0, 12, 0, 1);
    // The cloud's value 12 is stored as Extra and its Damage is 4; both are planted again after
    // the removal to test the clearing.
    ASSERT_EQ(4, Specials(1).Damage);
    RemoveSpecial(1);
    Specials(1).Damage = 4;
    Specials(1).Extra = 12;
    SpawnSprite("P-Swo", 0, 0, 0, 66, 0, 0);
    EXPECT_EQ(0, Specials(1).Damage);
    EXPECT_EQ(0, Specials(1).Extra);
    // The value argument, 66, becomes Master.
    EXPECT_EQ(66, Specials(1).Master);

    // A stale Speed and MoveX must not survive: the fireball sets its own speed, 6, and a zero
    // motion.
    Projectiles(1).Speed = 9;
    Projectiles(1).MoveX = 9;
    SpawnSprite("FireB", 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(0.0f, Projectiles(1).MoveX);
    EXPECT_EQ(6, Projectiles(1).Speed);
}

TEST_F(SpawnTest, CodesAreComparedExactly) {
    // Covers a code that is too short, one with the wrong case, one that is too long, an empty
    // code, and names that are known only in their longer or unpadded form, such as "Flyin" and
    // "Sword ".
    for (const char* code : {"Gel", "Wand ", "rpind", "Rope", "Trap", "Gel   ", "", "Flyin", "Sword "}) {
        SCOPED_TRACE(code);
        const std::string log = Logged(1, [&] { SpawnSprite(code, 0, 0, 1, 0, 0, 0); });
        EXPECT_EQ(0, LiveObjects());
        EXPECT_EQ(0, Weapons(1).Active + Weapons(2).Active + Weapons(3).Active);
        EXPECT_EQ("World -> Unknown sprite code \"" + std::string(code) + "\", nothing spawned\n", log);
        // At debug level 0 the same unknown code logs nothing.
        EXPECT_EQ("", Logged(0, [&] { SpawnSprite(code, 0, 0, 1, 0, 0, 0); }));
    }
}

// Each case gives the lowest debug level at which its line appears. Below that the log must be
// empty, and from that level up the log must start with the line.
TEST_F(SpawnTest, EachLogLineAtItsOwnDebugLevel) {
    struct Case {
        const char* code;
        float direction;
        int fromLevel;
        const char* line;
    };
    const Case cases[] = {
        {"RPind", 0, 2, "World -> Spawning RPind facing direction:"},  // direction drawn: checked by prefix
        {"Trap ", 0, 2, "World -> Spawning Trap  facing direction: 0\n"},
        {"Fairy", 0, 1, "World -> Spawning Fairy item drop\n"},
        {"SWate", 0, 2, "World -> Spawning SWate facing direction: 0\n"},
        {"Flame", 3, 2, "World -> Spawning Flame facing direction: 3\n"},
        {"PindR", 4, 3, "World -> Spawning PindR facing direction: 4\n"},
        {"RSwor", 1, 3, "World -> Spawning RSwor facing direction: 1\n"},
        {"Wand", 0, 3, "World -> Spawning Wand facing direction: 2\n"},
        {"MBloc", 0, 1, "World -> Spawning special sprite MBloc\n"},
        {"P-Key", 0, 1, "World -> Spawning sprite P-Key\n"},
    };
    Player.Direction = 2;
    for (const Case& c : cases) {
        for (int level = 0; level <= 3; ++level) {
            SCOPED_TRACE(std::string(c.code) + " at " + std::to_string(level));
            ResetGlobals();
            SetStartValues();
            Player.Direction = 2;
            const std::string log = Logged(level, [&] { SpawnSprite(c.code, 0, 0, c.direction, 0, 0, 0); });
            if (level >= c.fromLevel) {
                // rfind with position 0 only matches at the start, so this is a prefix test. It
                // lets the RPind line end with a drawn direction.
                EXPECT_EQ(0u, log.rfind(c.line, 0)) << log;
            } else {
                EXPECT_EQ("", log);
            }
        }
    }
}

TEST_F(SpawnTest, FullTablesStopPlayWithTheirErrors) {
    // Forty-nine busy slots leave only slot 50 free. Mub fills it, and then Rope and Heart, which
    // both go to the sprite table, raise 98.
    Occupy(Sprites, kSlots - 1);
    SpawnSprite("Mub  ", 0, 0, 0, 0, 0, 0);
    EXPECT_EQ("Mub  ", Sprites(50).Name.Str());
    EXPECT_EQ(98u, RaisedCode([] { SpawnSprite("Rope ", 0, 0, 0, 0, 0, 0); }));
    EXPECT_EQ(98u, RaisedCode([] { SpawnSprite("Heart", 0, 0, 0, 0, 0, 0); }));

    Occupy(Projectiles, kSlots);
    EXPECT_EQ(93u, RaisedCode([] { SpawnSprite("Magic", 0, 0, 1, 0, 0, 0); }));
    // BGTre with value 173 needs a projectile slot, so a full projectile table raises 93 for it as
    // for Magic.
    EXPECT_EQ(93u, RaisedCode([] { SpawnSprite("BGTre", 0, 0, 0, 173, 0, 0); }));

    Occupy(Specials, kSlots);
    EXPECT_EQ(94u, RaisedCode([] { SpawnSprite("Switc", 0, 0, 0, 87, 0, 0); }));

    // The weapon slots need no free table slot.
    SpawnSprite("Sword", 0, 0, 0, 0, 0, 0);
    // All three object tables are full now, yet the sword still spawns into Weapons(1).
    EXPECT_EQ(1, Weapons(1).Active);
}

// ---------------------------------------------------------------- zones

class ZoneSpawnTest : public SpawnTest {
protected:
    // Writes a grid value at column x, row y.
    static void Cell(int x, int y, int id) { SpawnMatrix(x, y) = static_cast<int16>(id); }
    // The centre of a cell is the field origin plus whole tiles for the cells before it, plus half
    // a tile minus 1. In the overworld cell 1,1 comes out at 22 and 222.
    static float CentreX(int x) { return Game.FieldLeft + Game.TileWidth * (x - 1) + (Game.TileWidth / 2 - 1); }
    static float CentreY(int y) { return Game.FieldTop + Game.TileHeight * (y - 1) + (Game.TileHeight / 2 - 1); }
};

TEST_F(ZoneSpawnTest, AnOverworldZoneFillsItselfFromItsGrid) {
    // The overworld grid is 23 by 13 cells; ids with no code, terrain codes and dungeon-only codes
    // must spawn nothing.
    Cell(1, 1, 16);        // "Rope "
    Cell(3, 2, 54);        // "P-Key", keeps its id
    Cell(4, 2, 70);        // "KOssi", Value 0
    Cell(5, 2, 1);         // the hero's arrival mark
    Cell(6, 2, 46);        // an id without a code
    Cell(7, 2, 86);        // a dungeon tile code: nothing outdoors
    Cell(8, 2, 170);       // a bombable rock
    Cell(9, 2, 173);       // a burnable tree
    Cell(10, 2, 120);      // plain terrain
    Cell(23, 13, 72);      // "Guy" in the last cell
    SpawnZoneSprites(0);

    EXPECT_EQ("Rope ", Sprites(1).Name.Str());
    EXPECT_EQ(22.0f, Sprites(1).XPos);
    EXPECT_EQ(222.0f, Sprites(1).YPos);
    EXPECT_EQ("KOssi", Sprites(2).Name.Str());
    EXPECT_EQ(CentreX(4), Sprites(2).XPos);
    EXPECT_EQ(2, CountLive(Sprites));

    EXPECT_EQ("P-Key", Specials(1).Name.Str());
    EXPECT_EQ(54, Specials(1).Master);
    EXPECT_EQ(CentreX(3), Specials(1).XPos);
    EXPECT_EQ(CentreY(2), Specials(1).YPos);
    // Rocks go to the highest special slot and burnable trees to the highest projectile slot, away
    // from the lowest-first slots that movable objects take.
    EXPECT_EQ("BExRo", Specials(kSlots).Name.Str()) << "rocks take the highest slot";
    EXPECT_EQ(CentreX(8), Specials(kSlots).XPos);
    EXPECT_EQ("Guy  ", Specials(2).Name.Str());
    // Value 72 must give Guy with frame 1.
    EXPECT_EQ(1, Specials(2).Frame) << "the merchant's picture, not the old woman's";
    EXPECT_EQ(3, CountLive(Specials));

    EXPECT_EQ("BGTre", Projectiles(kSlots).Name.Str());
    EXPECT_EQ(1, CountLive(Projectiles));
}

// Passing 1 marks the zone as cleared. Ordinary enemies and the boss stay away, while the
// key-carrying Ossifar, fires, waterfall, hearts and fixed objects still come.
TEST_F(ZoneSpawnTest, AClearedZoneKeepsItsEnemiesAway) {
    Cell(1, 1, 16);   // enemy
    Cell(2, 1, 45);   // boss
    Cell(3, 1, 70);   // the key-carrying Ossifar comes anyway
    Cell(4, 1, 79);   // standing fire
    Cell(5, 1, 31);   // flame
    Cell(6, 1, 32);   // waterfall
    Cell(7, 1, 53);   // heart container
    Cell(8, 1, 76);   // hidden heart: no id kept
    Cell(9, 1, 170);  // fixed object
    SpawnZoneSprites(1);

    EXPECT_TRUE(SlotsNamed(Sprites, "Rope ").empty());
    EXPECT_TRUE(SlotsNamed(Sprites, "Vrask").empty());
    EXPECT_EQ(1u, SlotsNamed(Sprites, "KOssi").size());
    EXPECT_EQ(1u, SlotsNamed(Sprites, "KFire").size());
    EXPECT_EQ(1u, SlotsNamed(Projectiles, "Flame").size());
    EXPECT_EQ(1u, SlotsNamed(Specials, "SWate").size());
    ASSERT_EQ(1u, SlotsNamed(Specials, "P-Hea").size());
    // The heart container keeps its grid id, 53, as Master; the hidden heart keeps 0.
    EXPECT_EQ(53, Specials(SlotsNamed(Specials, "P-Hea")[0]).Master);
    ASSERT_EQ(1u, SlotsNamed(Specials, "HHear").size());
    EXPECT_EQ(0, Specials(SlotsNamed(Specials, "HHear")[0]).Master);
    EXPECT_EQ(1u, SlotsNamed(Specials, "BExRo").size());

    // The tables are not cleared, so this uncleared pass adds to them and must bring the Rope
    // back.
    SpawnZoneSprites(0);
    EXPECT_EQ(1u, SlotsNamed(Sprites, "Rope ").size());
}

TEST_F(ZoneSpawnTest, ADungeonRoomPlacesItsFixedObjectsAtCellCentres) {
    // Switches to a dungeon room, whose grid is 12 by 7 cells, with the dungeon field origin and
    // tile size.
    SetZone(CurrentZone, 2, 3);
    DungeonView();
    Cell(1, 1, 86);    // stairs
    Cell(2, 1, 87);    // floor switch: highest slot
    Cell(3, 1, 85);    // plain dungeon tile
    Cell(4, 1, 93);    // +13: no row
    Cell(5, 1, 170);   // an overworld code: nothing indoors
    Cell(12, 7, 96);   // gargoyle, last cell
    Cell(6, 4, 30);    // a trap
    SpawnZoneSprites(0);

    ASSERT_EQ("Stair", Specials(1).Name.Str());
    // Pins the centre of cell 1,1 in this view at 123 + 769/24 - 1 (about 154.04) by 306 + 361/14
    // - 1 (about 330.79), which CentreX and CentreY must match.
    EXPECT_FLOAT_EQ(123 + 769.0f / 24 - 1, Specials(1).XPos);
    EXPECT_FLOAT_EQ(306 + 361.0f / 14 - 1, Specials(1).YPos);
    EXPECT_EQ(CentreX(1), Specials(1).XPos);
    // The floor switch takes the highest special slot, and the gargoyle the next low one after the
    // stairs.
    EXPECT_EQ("Switc", Specials(kSlots).Name.Str());
    EXPECT_EQ("Garg2", Specials(2).Name.Str());
    EXPECT_EQ(CentreX(12), Specials(2).XPos);
    EXPECT_EQ(CentreY(7), Specials(2).YPos);
    EXPECT_EQ(3, CountLive(Specials));
    EXPECT_EQ(0, CountLive(Projectiles));
    // A trap is a sprite, so the trap cell adds to the sprite table rather than the specials.
    EXPECT_EQ("Trap ", Sprites(1).Name.Str());
    EXPECT_EQ(CentreX(6), Sprites(1).XPos);
    EXPECT_EQ(CentreY(4), Sprites(1).YPos);
}

TEST_F(ZoneSpawnTest, DarkAndFullImageZonesHaveNoFixedObjects) {
    // Zone types 3, 4 and 5 drop the stairs and the rock, but the enemy still spawns.
    for (int type : {3, 4, 5}) {
        SCOPED_TRACE(type);
        SetZone(CurrentZone, type, 1);
        Cell(1, 1, 86);
        Cell(2, 1, 170);
        Cell(3, 1, 16);
        SpawnZoneSprites(0);
        EXPECT_EQ(0, CountLive(Specials) + CountLive(Projectiles));
        EXPECT_EQ(1, CountLive(Sprites));
        ClearTables();
    }
}

// The Zuvorn's id at 6,2 takes its head count from cell 6,3. Values 0 and -4 give 1 head, 3 gives
// 3, and 12 gives 8, so the count is kept within 1 to 8.
TEST_F(ZoneSpawnTest, TheZuvornReadsItsHeadsFromTheCellBelowAndTheGridKeepsThem) {
    SetZone(CurrentZone, 2, 5);
    DungeonView();
    struct Case {
        int below, heads;
    };
    for (const Case c : {Case{0, 1}, Case{3, 3}, Case{12, 8}, Case{-4, 1}}) {
        SCOPED_TRACE(c.below);
        Cell(6, 2, 41);
        Cell(6, 3, c.below);
        SpawnZoneSprites(0);
        EXPECT_EQ(1u, SlotsNamed(Sprites, "ZuvoM").size());
        EXPECT_EQ(static_cast<std::size_t>(c.heads), SlotsNamed(Sprites, "ZuvoH").size());
        // The head-count cell spawns nothing of its own, so the live count is exactly the core
        // plus its heads.
        EXPECT_EQ(1 + c.heads, CountLive(Sprites)) << "the head count cell spawns nothing";
        // Kept for a save of the zone while the boss lives.
        EXPECT_EQ(c.below, SpawnMatrix(6, 3));
        ClearTables();
    }
    // In a cleared zone the boss stays away, and its head count is still no object.
    Cell(6, 3, 31);
    SpawnZoneSprites(1);
    EXPECT_EQ(0, CountLive(Sprites) + CountLive(Projectiles));
}

TEST_F(ZoneSpawnTest, AFullTableLeavesTheZonePartlyFilled) {
    // Only slot 50 is free: the Rope at cell 1,1 fills it, the next cell raises 98, and the Rope
    // stays live.
    Occupy(Sprites, kSlots - 1);
    Cell(1, 1, 16);
    Cell(2, 1, 17);
    EXPECT_EQ(98u, RaisedCode([] { SpawnZoneSprites(0); }));
    EXPECT_EQ("Rope ", Sprites(kSlots).Name.Str());
}

}  // namespace
