#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/Collide.h"
#include "core/Objects.h"
#include "core/layers_fixture.h"
#include "core/scratch_dir.h"
#include "objects/player/Kovi.h"
#include "objects/scenery/Scenery.h"
#include "platform/silent_wav.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Sprites.h"
#include "world/Maps.h"
#include "world/grid_on_file.h"

namespace {

constexpr int kSecretSound = 16;
constexpr int kStairsTile = 6, kHiddenTile = 9;

Colour StairsPicture() { return ColorRgb(60, 6, 66); }

// A dungeon room "Room" whose file lies in a scratch folder, its secret zone
// "Below" beside it.
class StairTest : public LayersTest {
protected:
    void SetUp() override {
        LayersTest::SetUp();
        // The room's floor and tiles: all the drawing of a doorless room needs.
        const Handle tile = ImageNew(8, 8);
        DungeonTiles.Fill(tile);
        DungeonBackImages.Fill(tile);
        const Handle stairs = ImageNew(8, 8);
        Fill(stairs, StairsPicture());
        for (int palette = 1; palette <= 10; ++palette) DungeonTiles(kStairsTile, palette) = stairs;
        WriteSilentWav(dir_.Path("effect.wav").string(), 2);
        SoundHandles(kSecretSound) = SoundOpen("effect.wav");

        WriteBelow();
        DungeonRoom();
        CurrentZone.Name = "Room";
        CurrentZone.SubType = 1;
        CurrentZone.BGM = 1;
        CurrentZone.SecretZone = "Below";
        Game.ZoneName = "Room";
        ActiveFile = "World\\Room.qlz";
        ReturnZone = "NULL";
    }

    // The secret zone under the room: an empty dark screen leading back.
    static void WriteBelow() {
        std::ofstream f("World/Below.qlz", std::ios::binary);
        auto line = [&](const std::string& text) { f << text << "\r\n"; };
        for (const char* l : {"3", "1", "1", "0", "RoomReturn", "NULL", "NULL", "NULL"}) line(l);
        for (int y = 0; y < 13; ++y) {
            std::string row;
            for (int x = 0; x < 23; ++x) row += "0 ";
            line(row);
        }
        line("NULL");
        line("NULL");
    }

    static float CellX(int column) { return Game.FieldLeft + Game.TileWidth * (column - 1) + (Game.TileWidth / 2 - 1); }
    static float CellY(int row) { return Game.FieldTop + Game.TileHeight * (row - 1) + (Game.TileHeight / 2 - 1); }

    // Hidden stairs on a cell of the grid and of the saved room, as a visit spawns them.
    static void HideStairs(int column, int row) {
        SpawnMatrix(column, row) = static_cast<int16>(Game.TileBase + kHiddenTile);
        SaveZone();
        SpawnSprite("HStai", CellX(column), CellY(row), 0, static_cast<float>(Game.TileBase + kHiddenTile), 0, 0);
    }

    // The room left and entered again: set up from its file, its objects spawned.
    static void Revisit() {
        ClearAllObjects();
        std::string name = "Room";
        LoadZone(name, 1);
        SetZoneSize();
        SetupZoneView(CurrentZone.ZoneType, CurrentZone.SpriteLimitX, CurrentZone.SpriteLimitY);
        EXPECT_EQ(0, Game.ShowStairs) << "the secret is to be solved again";
        SpawnZoneSprites(0);
    }

    static int Count(std::string_view code) {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i) n += Specials(i).Active == 1 && Specials(i).Name == code ? 1 : 0;
        return n;
    }

    ScratchDir dir_;
};

TEST_F(StairTest, HiddenStairsWaitForTheSecretThenBecomeStairsInTheGridAndTheFile) {
    HideStairs(3, 2);
    HideStairs(10, 6);
    const int hidden = Game.TileBase + kHiddenTile, stairs = Game.TileBase + kStairsTile;
    for (int frame = 0; frame < 5; ++frame) UpdateSpecials();
    EXPECT_EQ(2, Count("HStai"));
    EXPECT_EQ(0, Count("Stair"));
    EXPECT_EQ(hidden, GridOnFile("Room")(3, 2));
    EXPECT_NE(StairsPicture(), Pixel(MapLayer, static_cast<int>(CellX(3)), static_cast<int>(CellY(2))));

    Game.ShowStairs = 1;
    UpdateSpecials();
    // Both in the same frame. The first new trigger lands above the slots being
    // visited and is painted at once; the second takes the slot the first
    // hidden stairs freed, below, and is painted from the next frame on.
    EXPECT_EQ(0, Count("HStai"));
    EXPECT_EQ(2, Count("Stair"));
    EXPECT_EQ("Stair", Specials(3).Name.Str());
    EXPECT_EQ("Stair", Specials(1).Name.Str());
    EXPECT_TRUE(SoundPlaying(SoundHandles(kSecretSound)));
    const Colour trigger = ColorRgb(Collide::Exit, 0, Collide::HoleBlue);
    EXPECT_EQ(trigger, Collision(static_cast<int>(CellX(3)), static_cast<int>(CellY(2))));
    EXPECT_NE(trigger, Collision(static_cast<int>(CellX(10)), static_cast<int>(CellY(6))));
    UpdateSpecials();
    for (const auto& [column, row] : {std::pair{3, 2}, std::pair{10, 6}}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(stairs, SpawnMatrix(column, row));
        EXPECT_EQ(stairs, GridOnFile("Room")(column, row)) << "saved";
        const int x = static_cast<int>(CellX(column)), y = static_cast<int>(CellY(row));
        EXPECT_EQ(StairsPicture(), Pixel(MapLayer, x, y)) << "the map shows the stairs' tile";
        EXPECT_EQ(trigger, Collision(x, y));
    }
}

TEST_F(StairTest, TheTriggerCoversTheCellLessOnePixelEachSide) {
    SpawnSprite("Stair", CellX(5), CellY(4), 0, static_cast<float>(Game.TileBase + kStairsTile), 0, 0);
    Fill(CollisionImage, ColorRgb(0, 0, 0));
    UpdateSpecials();
    const Special& s = Specials(1);
    EXPECT_EQ(31, s.HalfWidth);
    EXPECT_EQ(25, s.HalfHeight);
    const Colour trigger = ColorRgb(Collide::Exit, 0, Collide::HoleBlue);
    const int x = static_cast<int>(CellX(5)), y = static_cast<int>(CellY(4));
    EXPECT_EQ(trigger, Collision(x - 31, y - 25));
    EXPECT_EQ(trigger, Collision(x + 31, y + 25));
    EXPECT_EQ(ColorRgb(0, 0, 0), Collision(x - 33, y));
    EXPECT_EQ(ColorRgb(0, 0, 0), Collision(x, y + 27));
}

TEST_F(StairTest, RevealedStairsLeadDownIntoTheSecretZone) {
    HideStairs(6, 4);
    Game.ShowStairs = 1;
    UpdateSpecials();
    Fill(CollisionImage, ColorRgb(0, 0, 0));
    UpdateSpecials();  // the stairs alone paint their trigger
    Player.XPos = CellX(6);
    Player.YPos = CellY(4) + 10;
    Player.Direction = 1;
    Player.MovementEnabled = 1;
    HandlePlayerContact();
    EXPECT_EQ("World\\Below.qlz", ActiveFile);
    EXPECT_EQ("Room", ReturnZone);
}

TEST_F(StairTest, StairsRevealedOnceComeBackAsStairsAtTheNextVisit) {
    HideStairs(6, 4);
    Game.ShowStairs = 1;
    UpdateSpecials();
    Revisit();
    EXPECT_EQ(1, Count("Stair"));
    EXPECT_EQ(0, Count("HStai"));
}

// The zone file is the only write: when it fails the file keeps the hidden
// stairs whole, and the next visit offers the secret again.
TEST_F(StairTest, AFailedZoneWriteLeavesTheHiddenStairsInTheFile) {
    HideStairs(6, 4);
    Game.ShowStairs = 1;
    dir_.Block("World/Room.tmp");
    EXPECT_NE(0u, RaisedCode([] { UpdateSpecials(); }));
    dir_.Unblock("World/Room.tmp");
    EXPECT_EQ(Game.TileBase + kHiddenTile, GridOnFile("Room")(6, 4));
    Revisit();
    EXPECT_EQ(1, Count("HStai"));
    EXPECT_EQ(0, Count("Stair"));
}

}  // namespace
