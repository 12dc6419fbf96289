#include <gtest/gtest.h>

#include <string>

#include "core/Global.h"
#include "core/Loot.h"
#include "sprites/Kill.h"
#include "sprites/sprites_fixture.h"
#include "world/Maps.h"
#include "world/grid_on_file.h"

namespace {

class KillTest : public SpritesTest {
protected:
    void SetUp() override {
        SpritesTest::SetUp();
        CurrentZone.Name = "Test";
        CurrentZone.BGM = 1;
        ActiveFile = "World\\Test.qlz";
        ImageSetDest(ScreenImage);
        BuildLootTable();
        // The fixture's silent effect, also for "Kill" and an ambient loop.
        SoundHandles(kKillSound) = SoundOpen("silence.wav");
        AmbientHandles(1) = SoundOpen("silence.wav");
        // The final boss's death draws the pose it dies in.
        for (int n = 1; n <= 5; ++n) VraskonImages(n) = ImageNew(4, 4);
    }

    static Sprite& Dying(int slot, const char* name) {
        Sprite& s = PutSprite(slot, name, 240, 420);
        s.Health = 0;
        s.Frame = 1;
        return s;
    }
    static void Kill(int slot) { KillSprite(slot); }
    static bool Freed(int slot) { return Sprites(slot).Active == 0 && Sprites(slot).Name.chars[0] == '-'; }
    // The slot of the first live sprite with that code, or 0.
    static int Find(const char* name) {
        for (int i = 1; i <= Game.SlotCount; ++i)
            if (Sprites(i).Active == 1 && Sprites(i).Name == std::string_view(name)) return i;
        return 0;
    }
    static void Quiet() {
        Hush();
        SoundStop(SoundHandles(kKillSound));
    }
};

TEST_F(KillTest, OrdinaryKillSoundsRollsAndLeavesAPuff) {
    Dying(6, "Rope ");
    SoundLoop(AmbientHandles(1));
    Kill(6);
    EXPECT_TRUE(Freed(6));
    EXPECT_EQ("-Rope", Sprites(6).Name.Str());
    EXPECT_TRUE(Played(kKillSound));
    EXPECT_FALSE(Played(kBossHitSound));
    EXPECT_TRUE(SoundPlaying(AmbientHandles(1)));  // the zone's ambience goes on
    EXPECT_EQ(1, Game.LootRow);
    const int puff = Find("Death");
    ASSERT_EQ(1, puff);  // the lowest free slot
    EXPECT_EQ(240, Sprites(puff).XPos);
    EXPECT_EQ(420, Sprites(puff).YPos);
}

TEST_F(KillTest, LootRowRunsOneToTenOnOrdinaryKillsOnly) {
    for (int kill = 1; kill <= 10; ++kill) {
        Dying(20, "Rope ");
        Kill(20);
    }
    EXPECT_EQ(10, Game.LootRow);  // the tenth kill drops from row 10
    for (const char* boss : {"Thurg", "Kryg ", "FleuM", "FleuE", "ZuvoM", "MVesk", "Veska", "RYove", "Vrask"}) {
        Dying(20, boss).LootGroup = 1;
        Kill(20);
        EXPECT_EQ(10, Game.LootRow) << boss;
    }
    Dying(20, "Rope ");
    Kill(20);
    EXPECT_EQ(1, Game.LootRow);  // the eleventh ordinary kill: row 1 again
}

TEST_F(KillTest, ALootDropLandsWhereTheSpriteDied) {
    Game.LootRow = 2;  // the kill rolls on row 3: group 2 gives a clock
    for (std::uint32_t seed = 1;; ++seed) {
        RandomSeed(seed);
        if (100 * RandomNext() <= 50) {
            RandomSeed(seed);
            break;
        }
    }
    Dying(7, "Ossif").LootGroup = 2;
    Kill(7);
    const int drop = Find("Clock");
    ASSERT_NE(0, drop);
    EXPECT_EQ(240, Sprites(drop).XPos);
    EXPECT_EQ(420, Sprites(drop).YPos);
}

// Each boss stops the ambience and leaves its zone for good; a main boss
// cries as it goes, the final boss dies silently over many passes.
TEST_F(KillTest, BossKillDeletesItsSpawnIdAndStopsTheAmbience) {
    struct Case {
        const char* code;
        int16 id;
        bool mainBoss;
    };
    for (const Case c : {Case{"Kryg ", 38, true}, Case{"Thurg", 39, true}, Case{"FleuM", 40, true},
                         Case{"Veska", 42, true}, Case{"BYove", 44, true}, Case{"Vrask", 45, false}}) {
        SpawnMatrix(4, 6) = c.id;
        Quiet();
        SoundLoop(AmbientHandles(1));
        Dying(9, c.code);
        Kill(9);
        EXPECT_EQ(c.mainBoss, Played(kBossHitSound)) << c.code;
        EXPECT_FALSE(SoundPlaying(AmbientHandles(1))) << c.code;
        EXPECT_FALSE(Played(kKillSound)) << c.code;
        EXPECT_EQ(c.mainBoss, Freed(9)) << c.code;
        EXPECT_EQ(c.mainBoss, Find("Death") != 0) << c.code;  // no puff for the final boss
        EXPECT_EQ(0, SpawnMatrix(4, 6)) << c.code;
        EXPECT_EQ(0, GridOnFile()(4, 6)) << c.code;  // (reading the zone back sets its own ambience)
        for (int i = 1; i <= Game.SlotCount; ++i) Sprites(i) = Sprite{};
    }
}

TEST_F(KillTest, EachLostSegmentRestoresHealthAndTheLastFreesTheTrailRow) {
    SnakeSlots(2) = 1;
    Sprite& snake = Dying(5, "FSnak");
    snake.SnakeNum = 2;
    snake.Segments = 6;
    snake.SegmentHealth = 2;
    for (int lost = 1; lost <= 6; ++lost) {
        Quiet();
        Kill(5);
        ASSERT_EQ(1, snake.Active) << lost;
        EXPECT_EQ(6 - lost, snake.Segments);
        EXPECT_EQ(2, snake.Health);
        EXPECT_EQ(lost, Game.LootRow);  // every segment is a kill of its own
        EXPECT_TRUE(Played(kKillSound));
        EXPECT_EQ(0, Find("Death"));
        EXPECT_EQ(1, SnakeSlots(2));
        snake.Health = 0;
    }
    Kill(5);
    EXPECT_TRUE(Freed(5));
    EXPECT_EQ(0, SnakeSlots(2));
    EXPECT_NE(0, Find("Death"));
}

// A waking Tovak keeps a ground tile number where snakes keep their row.
TEST_F(KillTest, ATovakNeverTouchesTheTrailRows) {
    for (int16 held : {int16(19), int16(20), int16(3)}) {
        SnakeSlots(3) = 1;
        Dying(8, "Tovak").SnakeNum = held;
        Kill(8);
        EXPECT_TRUE(Freed(8)) << held;
        EXPECT_EQ(1, SnakeSlots(3)) << held;
    }
}

TEST_F(KillTest, ZuvornHeadIsCutOffWhileItsBodyLives) {
    Sprite& body = PutSprite(3, "ZuvoM", 512, 300, 46);
    body.Health = 2;
    body.Speed = 1.5f;
    Sprite& head = Dying(7, "ZuvoH");
    head.ControlLoc = 3;
    Kill(7);
    EXPECT_EQ(1, head.Active);
    EXPECT_EQ(1, head.Health);
    EXPECT_EQ(2, head.Stage);
    EXPECT_TRUE(Played(kBossHitSound));
    EXPECT_TRUE(Played(kKillSound));
    EXPECT_EQ(0, Game.LootRow);
    EXPECT_EQ(2, body.Health);

    body.Health = 1;  // the last point of health still keeps it alive
    head.Health = 0;
    Kill(7);
    EXPECT_EQ(1, head.Active);
    EXPECT_EQ(0, Game.LootRow);

    body.Health = 0;  // the body is dying too: the head dies as an ordinary kill
    head.Health = 0;
    Kill(7);
    EXPECT_TRUE(Freed(7));
    EXPECT_EQ(1, Game.LootRow);
    EXPECT_EQ(-1, body.Health);
    EXPECT_EQ(static_cast<float>(1.5 * 1.4), body.Speed);
}

TEST_F(KillTest, EachFleurakHeadWeakensAndSpeedsUpTheCore) {
    Sprite& core = PutSprite(1, "FleuM", 500, 400, 69);
    core.Health = 4;
    core.Speed = 1;
    float speed = 1;
    int slot = 2;
    for (const char* name : {"FleuN", "FleuE", "FleuS", "FleuW"}) {
        Dying(slot, name).ControlLoc = 1;
        Kill(slot);
        speed = static_cast<float>(static_cast<double>(speed) * 1.4);
        EXPECT_TRUE(Freed(slot)) << name;
        EXPECT_EQ(5 - slot, core.Health) << name;
        EXPECT_EQ(speed, core.Speed) << name;
        ++slot;
    }
    EXPECT_EQ(0, Game.LootRow);  // heads are bosses' parts: no loot
}

// A part whose owner is gone leaves whatever took the owner's slot alone.
TEST_F(KillTest, AStaleOwnerSlotIsNeverChanged) {
    for (const char* part : {"ZuvoH", "FleuS", "MVesk", "SOrbi"}) {
        Sprite& heart = PutSprite(4, "Heart", 100, 300);
        heart.Health = 3;
        heart.Speed = 2;
        heart.Segments = 5;
        Dying(9, part).ControlLoc = 4;
        Kill(9);
        EXPECT_TRUE(Freed(9)) << part;  // not cut off: the body it names is no Zuvorn
        EXPECT_EQ(3, heart.Health) << part;
        EXPECT_EQ(2.0f, heart.Speed) << part;
        EXPECT_EQ(5, heart.Segments) << part;
    }
    for (float loc : {0.0f, -3.0f, 51.0f, 1e9f}) {  // names no slot at all
        Dying(9, "ZuvoH").ControlLoc = loc;
        Kill(9);
        EXPECT_TRUE(Freed(9)) << loc;
    }
}

TEST_F(KillTest, SatellitesCountDownTheirOrbix) {
    PutSprite(2, "Orbix", 500, 400).Segments = 8;
    Dying(3, "SOrbi").ControlLoc = 2;
    Kill(3);
    EXPECT_EQ(7, Sprites(2).Segments);
    EXPECT_TRUE(Freed(3));
}

TEST_F(KillTest, TheLastSmallVeskadarEndsTheAmbience) {
    // The big one has split and gone; its small ones still name its slot.
    Dying(6, "MVesk").ControlLoc = 2;
    PutSprite(7, "MVesk", 100, 100).ControlLoc = 2;
    Sprites(7).Health = 8;
    SoundLoop(AmbientHandles(1));
    Kill(6);
    EXPECT_TRUE(SoundPlaying(AmbientHandles(1)));
    Sprites(7).Health = 0;
    Kill(7);
    EXPECT_FALSE(SoundPlaying(AmbientHandles(1)));

    // While the big one lives it counts them in its health.
    PutSprite(2, "Veska", 500, 400).Health = 2;
    SoundLoop(AmbientHandles(1));
    Dying(6, "MVesk").ControlLoc = 2;
    Kill(6);
    EXPECT_EQ(1, Sprites(2).Health);
    EXPECT_TRUE(SoundPlaying(AmbientHandles(1)));
    Dying(6, "MVesk").ControlLoc = 2;
    Kill(6);
    EXPECT_EQ(0, Sprites(2).Health);
    EXPECT_FALSE(SoundPlaying(AmbientHandles(1)));
}

TEST_F(KillTest, OnlyTheHoldersDeathLetsTheHeroGo) {
    PutSprite(1, "Gulpo", 300, 300).Health = 4;
    Player.GulporumLocked = 1;
    Dying(5, "Rope ");
    Kill(5);
    EXPECT_EQ(1, Player.GulporumLocked);  // another sprite died: still held
    Sprites(1).Health = 0;
    Kill(1);
    EXPECT_EQ(0, Player.GulporumLocked);
}

TEST_F(KillTest, ZuvornBodyTakesItsHeadsAlong) {
    Dying(3, "ZuvoM").Master = 0;
    for (int slot : {5, 6}) PutSprite(slot, "ZuvoH", 512, 400).ControlLoc = 3;
    PutSprite(7, "ZuvoH", 512, 400).ControlLoc = 12;  // another body's head
    PutSprite(8, "P-Bm4", 100, 100).Master = 3;       // a drop whose spawn id equals the slot
    Sprites(8).Health = 1;
    Kill(3);
    EXPECT_TRUE(Freed(3));
    EXPECT_TRUE(Freed(5));
    EXPECT_TRUE(Freed(6));
    EXPECT_EQ(1, Sprites(7).Active);
    EXPECT_EQ(1, Sprites(8).Active);
}

TEST_F(KillTest, KeyOssifarLeavesItsKeyInTheWorld) {
    SpawnMatrix(6, 3) = 70;
    Dying(4, "KOssi");
    Kill(4);
    EXPECT_TRUE(Freed(4));
    EXPECT_EQ(54, SpawnMatrix(6, 3));
    EXPECT_EQ(54, GridOnFile()(6, 3));  // the key, not the Ossifar, comes back
    EXPECT_NE(0, Find("Death"));
    int key = 0;
    for (int i = 1; i <= Game.SlotCount; ++i)
        if (Specials(i).Active == 1 && Specials(i).Name == "P-Key") key = i;
    ASSERT_NE(0, key);
    EXPECT_EQ(240, Specials(key).XPos);
    EXPECT_EQ(420, Specials(key).YPos);
    EXPECT_EQ(54, Specials(key).Master);
}

}  // namespace
