#include <gtest/gtest.h>

#include "core/Frame.h"
#include "objects/items/Items.h"
#include "objects/items/items_fixture.h"

namespace {

class RelicItemTest : public ItemsTest {
protected:
    // A dungeon room "Test" whose secret zone is the overworld zone "Above1",
    // which holds a key; the relic piece lies in cell (4, 3).
    void SetUp() override {
        ItemsTest::SetUp();
        WriteOverworld("Above1");
        DungeonRoom();
        CurrentZone.Name = "Level-1";
        CurrentZone.SubType = 1;
        CurrentZone.SecretZone = "Above1";
        SpawnMatrix(4, 3) = 67;
        SaveZone();
        Player.MaxHealth = 12;
        Player.Health = 3;
        Player.HalvorinPieces = 2;
    }
    static void WriteOverworld(const char* name) {
        const Zone kept = CurrentZone;
        const ZoneGrid keptGrid = SpawnMatrix;
        CurrentZone = Zone{};
        CurrentZone.Name = name;
        CurrentZone.ZoneType = 1;
        CurrentZone.SubType = 1;
        CurrentZone.BGM = 1;
        CurrentZone.SpriteLimitX = 23;
        CurrentZone.SpriteLimitY = 13;
        for (FixedText<8>* exit : {&CurrentZone.ExitNorth, &CurrentZone.ExitEast, &CurrentZone.ExitSouth,
                                   &CurrentZone.ExitWest, &CurrentZone.SecretZone})
            *exit = "NULL";
        SpawnMatrix.Fill(0);
        SpawnMatrix(10, 6) = 54;
        ActiveFile = std::string("World\\") + name + ".qlz";
        SaveZone();
        CurrentZone = kept;
        SpawnMatrix = keptGrid;
        ActiveFile = "World\\Test.qlz";
    }
    static Special& PutRelic(int slot) {
        Special& relic = PutSpecial(slot, "P-Hal", 4, 3, 0);
        relic.XPos = Game.ScreenWidth / 2.0f;
        relic.Size = 19;
        relic.MaxDelay = 10;
        relic.Frame = 1;
        return relic;
    }
    static int Count(std::string_view name) {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i) n += Specials(i).Active == 1 && Specials(i).Name == name ? 1 : 0;
        return n;
    }
};

TEST_F(RelicItemTest, TheCeremonyHoldsFadesWaitsForTheTuneAndReturnsToTheOverworld) {
    Special& relic = PutRelic(5);
    TakeHalvorin(5);
    EXPECT_EQ(ColorRgb(60, 0, 5), CollisionAt(512 + 23, relic.YPos - 23));
    relic.Stage = 1;
    TakeHalvorin(5);
    EXPECT_EQ(2, relic.Stage);
    EXPECT_EQ(5, Player.Frame);  // both hands up
    // The relic tune plays on until the test stops it.
    MusicHandle = SoundOpen("effect.wav");
    SoundLoop(MusicHandle);
    for (int i = 0; i < 59; ++i) TakeHalvorin(5);
    EXPECT_EQ(2, relic.Stage);
    TakeHalvorin(5);
    EXPECT_EQ(3, relic.Stage);  // 60 frames held up
    ImageSetDest(MapLayer);
    DrawLine(0, 0, 10, 10, ColorRgb(200, 40, 40), LineMode::BoxFill);
    for (int i = 0; i < 10; ++i) TakeHalvorin(5);
    EXPECT_EQ(4, relic.Stage);  // 10 frames of fading
    const Colour grey = Pixel(MapLayer, 5, 5);
    EXPECT_EQ(ColorRed(grey), ColorGreen(grey));
    EXPECT_EQ(ColorGreen(grey), ColorBlue(grey));
    for (int i = 0; i < 20; ++i) TakeHalvorin(5);
    EXPECT_EQ(4, relic.Stage);  // waiting for the tune's end
    SoundStop(MusicHandle);
    TakeHalvorin(5);
    EXPECT_EQ(5, relic.Stage);
    TakeHalvorin(5);  // the return
    EXPECT_EQ(3, Player.HalvorinPieces);
    EXPECT_EQ(12.0f, Player.Health);
    EXPECT_EQ(1, Player.Frame);
    EXPECT_EQ(1, Player.MovementEnabled);
    EXPECT_EQ(1, CurrentZone.ZoneType);
    EXPECT_EQ("Above1", CurrentZone.Name.Trimmed());
    EXPECT_EQ("Above1", Game.ZoneName.Trimmed());  // where a cave up there leads back to
    EXPECT_EQ(1, Count("P-Key"));  // the zone's objects are there
    EXPECT_EQ(0, Count("P-Hal"));
    const PlayerState saved = Saved();
    EXPECT_EQ(3, saved.HalvorinPieces);
    EXPECT_EQ(12.0f, saved.Health);
    std::string room = "Test";
    LoadZone(room, 1);
    EXPECT_EQ(0, SpawnMatrix(4, 3));  // never again in that room
}

// The piece is the hero's before the room forgets it: whichever write fails,
// it is in the room or in the save.
TEST_F(RelicItemTest, APieceIsNeverLostToAFailedWrite) {
    PutRelic(5).Stage = 5;
    dir_.Block("Data/Save.tmp");
    EXPECT_NE(0u, RaisedCode([] { TakeHalvorin(5); }));
    dir_.Unblock("Data/Save.tmp");
    EXPECT_EQ(67, GridOnFile()(4, 3));

    Player.HalvorinPieces = 2;
    SpawnMatrix(4, 3) = 67;
    PutRelic(5).Stage = 5;
    dir_.Block("World/Test.tmp");
    EXPECT_NE(0u, RaisedCode([] { TakeHalvorin(5); }));
    EXPECT_EQ(3, Saved().HalvorinPieces);
}

// A piece taken again (its room's write failed) adds nothing past the eighth,
// which a save may not hold.
TEST_F(RelicItemTest, ThereIsNoNinthPiece) {
    Player.HalvorinPieces = 8;
    PutRelic(5).Stage = 5;
    TakeHalvorin(5);
    EXPECT_EQ(8, Player.HalvorinPieces);
    EXPECT_EQ(8, Saved().HalvorinPieces);
}

TEST_F(RelicItemTest, TheRaisedRelicGoesWithTheBossesCry) {
    struct Case {
        int master;
        bool cry;
        bool stays;
    };
    for (const Case c : {Case{0, false, false}, Case{0, true, true}, Case{1, false, true}}) {
        SCOPED_TRACE(c.master);
        if (c.cry)
            SoundPlay(SoundHandles(items::kVrakn));
        else
            SoundStop(SoundHandles(items::kVrakn));
        Special& relic = PutSpecial(6, "L-Hal", 5, 5, 0);
        relic.Master = static_cast<int16>(c.master);
        relic.MaxDelay = 10;
        relic.Frame = 1;
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        TakeHalvorin(6);
        EXPECT_EQ(c.stays ? 1 : 0, Specials(6).Active);
        EXPECT_EQ(ColorRgb(0, 0, 0), CollisionAt(relic.XPos, relic.YPos));  // nothing to touch
    }
}

TEST_F(RelicItemTest, TheRelicShimmersBetweenItsTwoPictures) {
    Special& relic = PutRelic(5);
    std::vector<int> frames;
    for (int i = 0; i < 30; ++i) {
        TakeHalvorin(5);
        frames.push_back(relic.Frame);
    }
    EXPECT_EQ(1, frames[8]);
    EXPECT_EQ(2, frames[9]);  // the first picture shows 9 frames after the spawn
    EXPECT_EQ(2, frames[18]);
    EXPECT_EQ(1, frames[19]);  // then each shows 10
}

TEST_F(RelicItemTest, TouchingTheBossesRelicClearsTheRoom) {
    Special& relic = PutSpecial(7, "Halp ", 5, 5, 0);
    PutSprite(2, "Halph", 0, 0).Hostile = 1;
    PutSpecial(9, "Cloud", 2, 2);
    UpdateBossHalvorin(7);
    EXPECT_EQ(ColorRgb(60, 0, 7), CollisionAt(relic.XPos + 23, relic.YPos + 23));
    relic.Stage = 1;
    UpdateBossHalvorin(7);
    EXPECT_TRUE(Played(items::kItem));
    EXPECT_EQ(0, Specials(7).Active);
    EXPECT_EQ(0, Specials(9).Active);
    EXPECT_EQ(0, Sprites(2).Active);
}

}  // namespace
