/*
 * Checks the lying upgrade pickups, each run by its own Take function once per frame. While lying,
 * a pickup is drawn and painted into the collision image with its slot in the blue part. Setting
 * Stage to 1 stands for the touch; the next call starts a 200-frame hold-up (Stage 2, MaxCount
 * 200, Frame 4, fanfare), and the 200th counted call grants the upgrade. The grant clears the
 * pickup's spawn-grid cell and the same cell in the zone file, and saves the player. Other tests
 * cover a second touch, upgrades never lowered, twin ids, an id missing from the grid, the
 * boomerang's box and the heart container's cap.
 */
#include <gtest/gtest.h>

#include <functional>

#include "objects/items/Items.h"
#include "objects/items/items_fixture.h"

namespace {

class UpgradePickupTest : public ItemsTest {
protected:
    // Touch, then run the pickup's frames until the one that grants it.
    static int FramesToGrant(void (*take)(int), int slot) {
        Specials(slot).Stage = 1;
        int frames = 0;
        while (Specials(slot).Active == 1 && frames < 1000) {
            take(slot);
            ++frames;
        }
        return frames;
    }
};

// The same Take function can serve two codes, such as TakeBoomerang for "P-Bom" and "P-BBo"; the
// code decides the grade granted.
struct UpgradeCase {
    const char* code;
    int spawnId;
    void (*take)(int);
    std::function<bool(const PlayerState&)> granted;
};

TEST_F(UpgradePickupTest, EachUpgradeIsGrantedStruckFromTheZoneAndSaved) {
    const UpgradeCase cases[] = {
        {"P-Bow", 51, TakeBow, [](const PlayerState& p) { return p.HaveBow == 1; }},
        {"P-SAr", 57, TakeSilverArrow, [](const PlayerState& p) { return p.HaveSilverArrow == 1; }},
        {"P-Boo", 49, TakeBook, [](const PlayerState& p) { return p.HaveBook == 1; }},
        {"P-Bom", 50, TakeBoomerang, [](const PlayerState& p) { return p.HaveBoomerang == 1; }},
        {"P-BBo", 59, TakeBoomerang, [](const PlayerState& p) { return p.HaveBoomerang == 2; }},
        {"P-BCa", 47, TakeCandle, [](const PlayerState& p) { return p.HaveCandle == 1; }},
        {"P-RCa", 64, TakeCandle, [](const PlayerState& p) { return p.HaveCandle == 2; }},
        {"P-Flu", 63, TakeFlute, [](const PlayerState& p) { return p.HaveFlute == 1; }},
        {"P-Hea", 53, TakeHeartContainer,
         [](const PlayerState& p) { return p.MaxHealth == 8 && p.Health == 8; }},
        {"P-Lad", 55, TakeLadder, [](const PlayerState& p) { return p.HaveLadder == 1; }},
        {"P-Raf", 62, TakeRaft, [](const PlayerState& p) { return p.HaveRaft == 1; }},
        {"P-BRi", 48, TakeRing, [](const PlayerState& p) { return p.Ring == 2 && p.DamageFactor == 0.5f; }},
        {"P-RRi", 65, TakeRing, [](const PlayerState& p) { return p.Ring == 3 && p.DamageFactor == 0.25f; }},
        {"P-Mwa", 61, TakeWand, [](const PlayerState& p) { return p.HaveWand == 1; }},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(c.code);
        SetStartValues();
        Player.XPos = 500;
        Player.YPos = 480;
        // A low health makes the heart container's refill visible: it expects MaxHealth and Health
        // both at 8.
        Player.Health = 3;
        SpawnMatrix.Fill(0);
        SpawnMatrix(4, 3) = static_cast<int16>(c.spawnId);
        PutSpecial(7, c.code, 4, 3, c.spawnId);
        // The touch frame's call starts the hold-up; 200 more calls grant.
        EXPECT_EQ(201, FramesToGrant(c.take, 7));
        EXPECT_TRUE(c.granted(Player));
        EXPECT_EQ(0, SpawnMatrix(4, 3));
        EXPECT_TRUE(c.granted(Saved()));
        // The zone file's grid is cleared too, not only the grid in memory.
        EXPECT_EQ(0, GridOnFile()(4, 3));
        EXPECT_EQ(1, Player.Frame);  // the pose is over
        EXPECT_EQ(1, Game.RedrawHUD);
    }
}

TEST_F(UpgradePickupTest, TheHoldUpStartsTheFrameAfterTheTouchWithoutCounting) {
    Special& bow = PutSpecial(3, "P-Bow", 5, 5, 51);
    TakeBow(3);
    // Without a touch, the lying pickup only draws itself and paints its slot colour, here blue 3,
    // reaching 23 pixels out.
    EXPECT_EQ(0, bow.Stage);  // lying: drawn and painted only
    EXPECT_EQ(ColorRgb(60, 0, 3), CollisionAt(bow.XPos + 23, bow.YPos - 23));
    bow.Stage = 1;
    TakeBow(3);
    EXPECT_EQ(2, bow.Stage);
    // The touch frame does not count, so 200 further calls are needed.
    EXPECT_EQ(0, bow.Counter);
    EXPECT_EQ(200, bow.MaxCount);
    EXPECT_EQ(4, Player.Frame);  // the hero holds it up
    EXPECT_TRUE(Played(items::kFanfare));
    // After 199 counted calls the bow still lies ungranted; the next call grants it.
    for (int i = 0; i < 199; ++i) TakeBow(3);
    EXPECT_EQ(1, bow.Active);
    EXPECT_EQ(0, Player.HaveBow);
    TakeBow(3);
    EXPECT_EQ(0, Specials(3).Active);
    EXPECT_EQ(1, Player.HaveBow);
}

TEST_F(UpgradePickupTest, ATouchDuringTheHoldUpDoesNotStartItAgain) {
    Special& book = PutSpecial(3, "P-Boo", 5, 5, 49);
    book.Stage = 1;
    TakeBook(3);
    // The touch call and 50 counted calls.
    for (int i = 0; i < 50; ++i) TakeBook(3);
    Hush();
    // The normal total is 200 counted calls; 50 + 1 + 150 would be 201, so the re-touch call
    // itself adds no count.
    book.Stage = 1;  // the hero's probe meets it again above his head
    TakeBook(3);
    EXPECT_FALSE(Played(items::kFanfare));
    EXPECT_EQ(2, book.Stage);
    int more = 0;
    while (Specials(3).Active == 1 && more < 1000) {
        TakeBook(3);
        ++more;
    }
    EXPECT_EQ(150, more);  // the count went on from where it was
}

// Each case checks that a lower pickup keeps a higher grade, and that a higher one still raises.
// The player is not reset between cases, and slot 9 and id 47 serve every code, since the Take
// function and the code decide the grant.
TEST_F(UpgradePickupTest, APickupNeverLowersWhatTheHeroHas) {
    struct Case {
        const char* code;
        void (*take)(int);
        std::function<void()> before;
        std::function<bool()> kept;
    };
    const Case cases[] = {
        {"P-BCa", TakeCandle, [] { Player.HaveCandle = 2; }, [] { return Player.HaveCandle == 2; }},
        {"P-Bom", TakeBoomerang, [] { Player.HaveBoomerang = 2; }, [] { return Player.HaveBoomerang == 2; }},
        {"P-BRi", TakeRing,
         [] {
             Player.Ring = 3;
             Player.DamageFactor = 0.25f;
         },
         [] { return Player.Ring == 3 && Player.DamageFactor == 0.25f; }},
        {"P-BCa", TakeCandle, [] { Player.HaveCandle = 0; }, [] { return Player.HaveCandle == 1; }},
        {"P-RRi", TakeRing, [] { Player.Ring = 2; }, [] { return Player.Ring == 3 && Player.DamageFactor == 0.25f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        c.before();
        PutSpecial(9, c.code, 2, 2, 47);
        FramesToGrant(c.take, 9);
        EXPECT_TRUE(c.kept());
    }
}

// Both pickups carry id 53, yet only the taken one's cell (8, 6) is cleared, in memory and on
// file.
TEST_F(UpgradePickupTest, OfTwoPickupsWithOneIdTheTakenOnesCellIsCleared) {
    SpawnMatrix(3, 2) = 53;
    SpawnMatrix(8, 6) = 53;
    PutSpecial(1, "P-Hea", 3, 2, 53);
    PutSpecial(2, "P-Hea", 8, 6, 53);
    FramesToGrant(TakeHeartContainer, 2);
    EXPECT_EQ(53, SpawnMatrix(3, 2));
    EXPECT_EQ(0, SpawnMatrix(8, 6));
    const ZoneGrid onFile = GridOnFile();
    EXPECT_EQ(53, onFile(3, 2));
    EXPECT_EQ(0, onFile(8, 6));
}

// Id 63 is in no cell of the grid, so the zone file is not written, while the save still gets the
// flute.
TEST_F(UpgradePickupTest, WithItsIdGoneFromTheGridOnlyTheUpgradeIsSaved) {
    PutSpecial(1, "P-Flu", 3, 2, 63);
    FramesToGrant(TakeFlute, 1);
    EXPECT_FALSE(ZoneWritten());
    EXPECT_EQ(1, Saved().HaveFlute);
}

TEST_F(UpgradePickupTest, TheBoomerangsBoxIsTwiceItsPicture) {
    Special& b = PutSpecial(4, "P-Bom", 10, 6, 50);
    // Size 12: the collision box reaches twice that, 24 pixels, while the picture reaches 12.
    b.Size = 12;
    TakeBoomerang(4);
    EXPECT_EQ(ColorRgb(60, 0, 4), CollisionAt(b.XPos + 24, b.YPos + 24));
    EXPECT_EQ(ColorRgb(0, 0, 0), CollisionAt(b.XPos + 25, b.YPos));
    EXPECT_EQ(items::PictureColour(), Pixel(SpriteLayer, static_cast<int>(b.XPos + 12), static_cast<int>(b.YPos)));
    // At x + 14 the picture's pixel has a zero top byte, so nothing was drawn past 12.
    EXPECT_EQ(0u, Pixel(SpriteLayer, static_cast<int>(b.XPos + 14), static_cast<int>(b.YPos)) >> 24);
}

// A container taken twice (its zone write failed after the save) must not
// raise the maximum beyond what a save may hold.
TEST_F(UpgradePickupTest, TheHeartContainerRefillsAndStopsAtTheWorldsMost) {
    struct Case {
        int16 before, after;
    };
    // From 28 the maximum rises to 30; at 30 it stays 30. In both cases health is refilled to the
    // new maximum.
    for (const Case c : {Case{28, 30}, Case{30, 30}}) {
        Player.MaxHealth = c.before;
        Player.Health = 1;
        PutSpecial(1, "P-Hea", 3, 2, 53);
        FramesToGrant(TakeHeartContainer, 1);
        EXPECT_EQ(c.after, Player.MaxHealth) << c.before;
        EXPECT_EQ(c.after, Player.Health) << c.before;
    }
}

}  // namespace
