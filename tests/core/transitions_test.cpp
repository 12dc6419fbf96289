// Zone transitions on the headless back end: how many steps each kind shows,
// where it leaves the hero, which zone becomes current, and the music rule.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/Transitions.h"
#include "objects/player/Footing.h"
#include "platform/platform_fixture.h"
#include "sound/Audio.h"
#include "world/Environment.h"
#include "world/Maps.h"

namespace fs = std::filesystem;

namespace {

struct Cell {
    int x, y, value;
};

struct ZoneFile {
    std::string name;
    int type = 1;
    int subType = 3;  // overworld 3: plain water background, no tile images needed
    int bgm = 1;
    int ambient = 0;
    std::vector<Cell> cells;
    std::string doors = "0 0 0 0";  // a dungeon room's, north to west
};

constexpr float kDungeonTileW = 769.0f / 12;
constexpr float kDungeonTileH = 361.0f / 7;

class TransitionsTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ResetGlobals();
        Game.ScreenWidth = 1024;
        Game.ScreenHeight = 768;
        Game.TileBase = 80;
        Player.SpriteSize = 23;
        Player.Direction = 3;
        CreateLayers();
        FillImageTables();

        previous_ = fs::current_path();
        std::string tmpl = (fs::temp_directory_path() / "qh-transitions-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        fs::create_directory(dir_ / "World");
        fs::current_path(dir_);
        Transition.StepsShown = 0;
    }

    void TearDown() override {
        FileCloseAll();
        fs::current_path(previous_);
        fs::remove_all(dir_);
        PlatformTest::TearDown();
    }

    static void CreateLayers() {
        for (Handle* layer : {&ScreenImage, &SpriteLayer, &TopLayer, &ComposeImage, &MapLayer, &CollisionImage,
                              &HudLayer, &WaterLayer, &NextMapImage, &DebugImage})
            *layer = ImageNew(1024, 768);
        PanelImage = ImageNew(1024, 500);
        ScreenSet(ScreenImage);
    }

    // Every picture a zone may be drawn with, as one small stand-in.
    static void FillImageTables() {
        Handle tile = ImageNew(8, 8);
        OverworldTiles.Fill(tile);
        DungeonTiles.Fill(tile);
        DoorImages.Fill(tile);
        DungeonBackImages.Fill(tile);
        RoomImages.Fill(tile);
        WaterfallImages.Fill(tile);
        PlayerImages.Fill(tile);
    }

    // A zone file in the game's format: header, doors for a dungeon room, the
    // four exits, the grid, the secret zone and the area name.
    static void WriteZone(const ZoneFile& file) {
        const bool room = file.type == 2;
        const int w = room ? 12 : 23, h = room ? 7 : 13;
        std::vector<int> grid(static_cast<std::size_t>(w * h), 0);
        for (const Cell& c : file.cells) grid[static_cast<std::size_t>((c.y - 1) * w + (c.x - 1))] = c.value;

        std::ofstream f(fs::path("World") / (file.name + ".qlz"), std::ios::binary);
        auto line = [&](const std::string& text) { f << text << "\r\n"; };
        line(std::to_string(file.type));
        line(std::to_string(file.subType));
        line(std::to_string(file.bgm));
        line(std::to_string(file.ambient));
        if (room) {
            line(file.doors);
            line("0");
        }
        for (int i = 0; i < 4; ++i) line("NULL");
        for (int y = 0; y < h; ++y) {
            std::string row;
            for (int x = 0; x < w; ++x) row += std::to_string(grid[static_cast<std::size_t>(y * w + x)]) + " ";
            line(row);
        }
        line("NULL");
        line("NULL");
    }

    // Writes the zone and makes it the current one, as a loaded game would.
    static void Enter(const ZoneFile& file) {
        WriteZone(file);
        std::string name = file.name;
        LoadZone(name, 1);
    }

    // What a caller does before a scroll: the next zone is loaded first.
    static void Scroll(const ZoneFile& next, int kind) {
        WriteZone(next);
        std::string name = next.name;
        LoadZone(name, 0);
        ChangeZone(name, kind);
    }

    static void Change(const ZoneFile& next, int kind) {
        WriteZone(next);
        std::string name = next.name;
        ChangeZone(name, kind);
    }

    static float OverX(int col) { return 46.0f * static_cast<float>(col - 1) + 23; }
    static float OverY(int row) { return 200 + 46.0f * static_cast<float>(row - 1) + 23; }

    fs::path dir_, previous_;
};

const ZoneFile kOverworld{"Over", 1, 3, 1, 0, {}};
const ZoneFile kRoom{"Room", 2, 1, 2, 0, {}};

// ---------------------------------------------------------------- step counts

struct StepCase {
    const char* what;
    ZoneFile from;
    ZoneFile to;
    int kind;
    bool callerLoads;  // the scrolls: the caller loads the next zone
    int steps;
};

TEST_F(TransitionsTest, EveryKindShowsItsNumberOfSteps) {
    const ZoneFile over2{"Over2", 1, 3, 1, 0, {}};
    const ZoneFile room2{"Room2", 2, 1, 2, 0, {}};
    const ZoneFile cave{"Cave", 3, 1, 3, 0, {}};
    const StepCase cases[] = {
        {"north out of a room", kRoom, room2, 1, true, 114},
        {"north out of the overworld", kOverworld, over2, 1, true, 111},
        {"south out of a room", kRoom, room2, 3, true, 114},
        {"south out of the overworld", kOverworld, over2, 3, true, 111},
        {"east", kOverworld, over2, 2, true, 205},
        {"west", kRoom, room2, 4, true, 205},
        {"stairs down from the overworld", kOverworld, room2, 5, false, 87 + 172},
        {"stairs up from a room", kRoom, over2, 5, false, 172 + 87},
        {"fade out", kOverworld, kOverworld, 6, false, 51},
        {"fade in", kOverworld, kOverworld, 7, false, 51},
        {"fade and reload", kRoom, over2, 8, false, 6 + 6},
        {"lake", kOverworld, cave, 9, false, 87 + 172},
        {"restart", kOverworld, over2, 10, false, 172},
        {"no kind", kOverworld, over2, 0, true, 0},
        {"beyond the kinds", kOverworld, over2, 11, false, 0},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        Enter(c.from);
        Transition.StepsShown = 0;
        if (c.callerLoads) Scroll(c.to, c.kind);
        else Change(c.to, c.kind);
        EXPECT_EQ(Transition.StepsShown, c.steps);
    }
}

TEST_F(TransitionsTest, StepsArePacedAndTimerHandlersRunBetweenThem) {
    static int fired;
    fired = 0;
    const int timer = EventTimerNew();
    EventTimerSet(timer, 0.1, [] { ++fired; });
    EventTimerSwitch(timer, TimerSwitch::On);

    Enter(kOverworld);
    const double start = headless::Now();
    Change(ZoneFile{"Over2", 1, 3, 1, 0, {}}, kRestart);
    const double took = headless::Now() - start;

    EXPECT_NEAR(took, 172 / kTransitionStepRate, 0.05);
    EXPECT_GE(fired, 4);
}

// A step that comes late (the machine was busy for 0.2 s) restarts the
// rhythm: the steps after it keep their pace instead of rushing to catch up.
TEST_F(TransitionsTest, AStepThatComesLateRestartsTheRhythm) {
    Enter(kOverworld);
    bool held = false;
    headless::OnPresentDo([&] {
        if (held) return;
        held = true;
        headless::Advance(0.2);
    });
    const double start = headless::Now();
    Change(ZoneFile{"Over2", 1, 3, 1, 0, {}}, kRestart);
    const double took = headless::Now() - start;
    headless::OnPresentDo(nullptr);
    ASSERT_TRUE(held);
    EXPECT_NEAR(took, 172 / kTransitionStepRate + 0.2, 0.05);
}

// The display takes a new picture about every 1/62 s, while the steps come
// every 1/240 s: each picture goes to it the moment it may, so none is held
// back past a frame by the steps' own rhythm, nor by the work between a
// transition's parts (the load between the two fades, say).
TEST_F(TransitionsTest, PicturesGoToTheDisplayAFrameApart) {
    const ZoneFile over2{"Over2", 1, 3, 1, 0, {}};
    const ZoneFile room2{"Room2", 2, 1, 2, 0, {}};
    const StepCase cases[] = {
        {"east", kOverworld, over2, 2, true, 0},
        {"north out of a room", kRoom, room2, 1, true, 0},
        {"stairs down from the overworld", kOverworld, room2, 5, false, 0},
        {"stairs up from a room", kRoom, over2, 5, false, 0},
        {"fade and reload", kRoom, over2, 8, false, 0},
        {"fade out", kOverworld, kOverworld, 6, false, 0},
    };
    std::vector<double> handed;
    headless::OnPresentDo([&] { handed.push_back(headless::Now()); });
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        Enter(c.from);
        handed.clear();
        if (c.callerLoads) Scroll(c.to, c.kind);
        else Change(c.to, c.kind);
        ASSERT_GE(handed.size(), 3u);
        double longest = 0;
        for (std::size_t i = 1; i < handed.size(); ++i) longest = std::max(longest, handed[i] - handed[i - 1]);
        EXPECT_LE(longest, 1.0 / 60);
    }
    headless::OnPresentDo(nullptr);
}

// The last step of a scroll leaves the next zone a few pixels short of its
// place: by the end of the counter, plus 15 pixels in the direction of travel
// for a horizontal scroll out of the overworld.
TEST_F(TransitionsTest, ScrollShowsTheNextZoneWhereItsCounterEnds) {
    struct Case {
        int kind;
        int fromType;
        float dx, dy;
    };
    const Case cases[] = {
        {kScrollNorth, 1, 0, 551 - 553}, {kScrollEast, 1, 4 - 15, 0}, {kScrollSouth, 1, 0, 218 - 215},
        {kScrollWest, 1, 15 - 4, 0},     {kScrollNorth, 3, 0, 566 - 568}, {kScrollEast, 3, 4, 0},
        {kScrollSouth, 3, 0, 203 - 200}, {kScrollWest, 3, -4, 0},
    };
    const Handle red = ImageNew(8, 8);
    ImageSetDest(red);
    DrawLine(0, 0, 7, 7, ColorRgb(255, 0, 0), LineMode::BoxFill);
    OverworldTiles(50) = red;
    ImageSetDest(WaterLayer);
    ImageClear();  // opaque, so each step starts from a clean picture
    // Cell (12, 7) of the next zone covers x 505..551 and y 475..521.
    const ZoneFile next{"Beyond", 1, 3, 1, 0, {{12, 7, 80 + 50}}};
    auto isRed = [](float x, float y) {
        ImageSetSource(ScreenImage);
        return PixelRead(x, y) == ColorRgb(255, 0, 0);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " from type " + std::to_string(c.fromType));
        Enter(ZoneFile{"Here", c.fromType, 1, 1, 0, {}});
        Player.XPos = 100;
        Player.YPos = 300;
        Scroll(next, c.kind);
        EXPECT_TRUE(isRed(505 + c.dx + 2, 498 + c.dy));
        EXPECT_TRUE(isRed(551 + c.dx - 2, 498 + c.dy));
        EXPECT_TRUE(isRed(528 + c.dx, 475 + c.dy + 2));
        EXPECT_TRUE(isRed(528 + c.dx, 521 + c.dy - 2));
        EXPECT_FALSE(isRed(505 + c.dx - 3, 498 + c.dy));
        EXPECT_FALSE(isRed(551 + c.dx + 3, 498 + c.dy));
        EXPECT_FALSE(isRed(528 + c.dx, 475 + c.dy - 3));
        EXPECT_FALSE(isRed(528 + c.dx, 521 + c.dy + 3));
    }
}

// ---------------------------------------------------------------- the zone made current

TEST_F(TransitionsTest, CommitMakesTheNextZoneCurrent) {
    Enter(kOverworld);
    ZoneFile room{"Cellar", 2, 4, 6, 2, {{3, 2, 81}, {12, 7, 45}}};
    WriteZone(room);
    std::string name = "Cellar";
    ChangeZone(name, kStairs);

    EXPECT_EQ(name, "World\\Cellar.qlz");
    EXPECT_EQ(ActiveFile, "World\\Cellar.qlz");
    EXPECT_EQ(CurrentZone.ZoneType, 2);
    EXPECT_EQ(CurrentZone.SubType, 4);
    EXPECT_EQ(CurrentZone.AmbientSound, 2);
    EXPECT_EQ(CurrentZone.SpriteLimitX, 12);
    EXPECT_EQ(CurrentZone.SpriteLimitY, 7);
    EXPECT_EQ(SpawnMatrix(3, 2), 81);
    EXPECT_EQ(SpawnMatrix(12, 7), 45);
    EXPECT_EQ(Game.RedrawHUD, 1);
    EXPECT_EQ(ImageGetDest(), SpriteLayer);
}

TEST_F(TransitionsTest, ScrollCommitsTheZoneTheCallerLoaded) {
    Enter(kOverworld);
    Scroll(ZoneFile{"East1", 1, 3, 1, 0, {{7, 7, 12}}}, kScrollEast);
    EXPECT_EQ(ActiveFile, "World\\East1.qlz");
    EXPECT_EQ(SpawnMatrix(7, 7), 12);
}

TEST_F(TransitionsTest, MissingZoneFileRaisesAndLeavesTheCurrentZone) {
    Enter(kOverworld);
    std::string name = "Nowhere";
    EXPECT_EQ(RaisedCode([&] { ChangeZone(name, kStairs); }), 53u);
    EXPECT_EQ(ActiveFile, "World\\Over.qlz");
}

// ---------------------------------------------------------------- music

struct MusicCase {
    int kind;
    int nextBgm;
    int expected;  // the track playing afterwards
};

TEST_F(TransitionsTest, OnlyStairsReloadLakeAndRestartChangeTheTrack) {
    const MusicCase cases[] = {
        {1, 5, 2}, {2, 5, 2}, {3, 5, 2}, {4, 5, 2}, {6, 5, 2}, {7, 5, 2},
        {5, 5, 5}, {8, 5, 5}, {9, 5, 5}, {10, 5, 5},
        {5, 4, 10}, {8, 4, 10}, {9, 4, 10}, {10, 4, 10},
    };
    for (const MusicCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.kind)) + " bgm " + std::to_string(c.nextBgm));
        Enter(ZoneFile{"Here", 1, 3, 2, 0, {}});
        ASSERT_EQ(Game.MusicTrack, 2);
        const ZoneFile next{"There", 3, 1, c.nextBgm, 0, {}};
        const bool fade = c.kind == kFadeOut || c.kind == kFadeIn;
        if (c.kind <= kScrollWest) Scroll(next, c.kind);
        else if (fade) Change(ZoneFile{"Here", 1, 3, 2, 0, {}}, c.kind);
        else Change(next, c.kind);
        EXPECT_EQ(Game.MusicTrack, c.expected);
    }
}

TEST_F(TransitionsTest, TrackFourBecomesTenEvenForAScroll) {
    Enter(kOverworld);
    Scroll(ZoneFile{"Dark", 1, 3, 4, 0, {}}, kScrollNorth);
    EXPECT_EQ(CurrentZone.BGM, 10);
    EXPECT_EQ(Game.MusicTrack, 1);  // the scroll leaves the old track playing
}

// ---------------------------------------------------------------- where the hero ends

TEST_F(TransitionsTest, ScrollsMoveTheHeroAndHoldHimAtTheEdge) {
    struct Case {
        int kind;
        ZoneFile from;
        float x, y;          // start
        float endX, endY;    // end
    };
    // Each arrives where he can stand: in a room, in its open door's gap.
    const Case cases[] = {
        {kScrollNorth, kOverworld, 500, 220, 500, 768 - (23 + 25)},     // 220 + 111 * 5 held at 720
        {kScrollNorth, kRoom, 500, 100, 500, 100 + 114 * 5},             // 670: not held
        {kScrollSouth, kOverworld, 500, 700, 500, 23 + 225},             // held at 248
        {kScrollEast, kOverworld, 1000, 400, 23 + 25, 400},
        {kScrollWest, kRoom, 20, 488, 1024 - (23 + 25), 488},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Enter(c.from);
        Player.XPos = c.x;
        Player.YPos = c.y;
        Scroll(ZoneFile{"Beyond", c.from.type, c.from.subType, 1, 0, {}, "1 1 1 1"}, c.kind);
        EXPECT_FLOAT_EQ(Player.XPos, c.endX);
        EXPECT_FLOAT_EQ(Player.YPos, c.endY);
    }
}

// An arrival where he cannot stand (a room whose door there is shut) ends on
// its nearest ground in the same call, before a key can move him.
TEST_F(TransitionsTest, AnArrivalWhereHeCannotStandEndsOnGroundAtOnce) {
    Enter(kRoom);
    Player.XPos = 500;
    Player.YPos = 100;
    Scroll(ZoneFile{"Beyond", 2, 1, 1, 0, {}}, kScrollNorth);
    EXPECT_FLOAT_EQ(500, Player.XPos);
    EXPECT_FLOAT_EQ(667 - 23, Player.YPos) << "at the field's south wall, not in it at 670";
    EXPECT_TRUE(HeroStandsAt(Player.XPos, Player.YPos));
}

TEST_F(TransitionsTest, StairsDownFromTheOverworldKeepTheReturnPointAndFaceAway) {
    Enter(kOverworld);
    Player.XPos = 300;
    Player.YPos = 400;
    Change(ZoneFile{"Cellar", 2, 1, 2, 0, {{2, 4, 1}}}, kStairs);

    EXPECT_FLOAT_EQ(Player.ReturnX, 300);
    EXPECT_FLOAT_EQ(Player.ReturnY, 400);
    EXPECT_FLOAT_EQ(Player.XPos, 123 + kDungeonTileW * 1 + kDungeonTileW / 2);
    EXPECT_FLOAT_EQ(Player.YPos, 306 + kDungeonTileH * 3 + kDungeonTileH / 2);
    EXPECT_EQ(Player.Direction, 2);  // left of centre: faces east
}

TEST_F(TransitionsTest, StairsUpFromARoomPutTheHeroBelowTheCaveTileRising) {
    Enter(kRoom);
    Change(ZoneFile{"Upstair", 1, 3, 1, 0, {{10, 5, 80 + 31}}}, kStairs);

    // Cave tile (10, 5) centre (437, 407), snapped to (437, 372.5), 60 down,
    // then 257 opening steps of 0.1 up.
    EXPECT_FLOAT_EQ(Player.XPos, 437);
    EXPECT_NEAR(Player.YPos, 372.5f + 60 - 25.7f, 0.01);
    EXPECT_EQ(Player.Direction, 3);
}

TEST_F(TransitionsTest, StairsOutOfAnInteriorReturnToTheKeptPoint) {
    for (int type : {3, 4, 5}) {
        SCOPED_TRACE(type);
        Enter(ZoneFile{"Inside", type, 1, 3, 0, {}});
        Player.ReturnX = 300;
        Player.ReturnY = 400;
        Change(ZoneFile{"Outside", 1, 3, 1, 0, {{10, 5, 80 + 31}}}, kStairs);
        EXPECT_FLOAT_EQ(Player.XPos, 300);
        EXPECT_NEAR(Player.YPos, 420 - 25.7f, 0.01);
    }
}

TEST_F(TransitionsTest, StairsOutOfACaveOfSubtypeTwoUseTheCaveTile) {
    Enter(ZoneFile{"Passage", 3, 2, 3, 0, {}});
    Player.ReturnX = 300;
    Change(ZoneFile{"Outside", 1, 3, 1, 0, {{10, 5, 80 + 31}}}, kStairs);
    // Mode 3 into an overworld zone: the cave tile, like a room.
    EXPECT_FLOAT_EQ(Player.XPos, 437);
}

TEST_F(TransitionsTest, LakeLeavesTheHeroStillUntilPlaced) {
    Enter(kOverworld);
    Player.XPos = 500;
    Player.YPos = 400;
    Change(ZoneFile{"Lakebed", 3, 1, 3, 0, {{20, 3, 1}}}, kLake);
    EXPECT_FLOAT_EQ(Player.XPos, OverX(20));
    EXPECT_FLOAT_EQ(Player.YPos, OverY(3));
    EXPECT_EQ(Player.Direction, 4);  // right of centre: faces west
}

TEST_F(TransitionsTest, FadeAndReloadPutsTheHeroOnTheArrivalCell) {
    Enter(kRoom);
    Change(ZoneFile{"Back", 1, 3, 1, 0, {{4, 6, 1}}}, kFadeReload);
    EXPECT_FLOAT_EQ(Player.XPos, OverX(4));
    EXPECT_FLOAT_EQ(Player.YPos, OverY(6));
    EXPECT_EQ(Game.AlphaEffect, 0);
}

TEST_F(TransitionsTest, RestartFromNothingLeavesTheHeroToTheCaller) {
    Player.XPos = 111;
    Player.YPos = 333;
    Change(ZoneFile{"Start32", 1, 3, 1, 0, {{12, 7, 1}}}, kRestart);
    EXPECT_FLOAT_EQ(Player.XPos, 111);
    EXPECT_FLOAT_EQ(Player.YPos, 333);
    PlacePlayerOnCode(1, 1);
    EXPECT_FLOAT_EQ(Player.XPos, OverX(12));
    EXPECT_FLOAT_EQ(Player.YPos, OverY(7));
}

// A game played before leaves water over the whole water layer; the band of
// the status bar shows none of it while the curtains open.
TEST_F(TransitionsTest, TheCurtainsShowNoWaterOverTheStatusBar) {
    const Colour water = ColorRgb(30, 60, 200);
    std::fill(ImagePixels(WaterLayer), ImagePixels(WaterLayer) + 1024 * 768, water);
    for (int kind : {kRestart, kStairs}) {
        SCOPED_TRACE(kind);
        Enter(kOverworld);
        Change(ZoneFile{"Start32", 1, 3, 1, 0, {{12, 7, 1}}}, kind);
        for (int y : {0, 100, 198}) EXPECT_NE(water, ImagePixels(ScreenImage)[y * 1024 + 500]) << y;
    }
}

// Shown steps skip pictures but never the last: the curtains end open on the
// page, only the one-pixel column at the left edge left of them. The water
// beneath an overworld zone covers what earlier steps drew.
TEST_F(TransitionsTest, TheCurtainsEndOnTheirLastPicture) {
    const Colour curtain = ColorRgb(1, 1, 1);
    std::fill(ImagePixels(WaterLayer), ImagePixels(WaterLayer) + 1024 * 768, ColorRgb(30, 60, 200));
    const ZoneFile over2{"Over2", 1, 3, 1, 0, {}};
    const struct {
        const char* what;
        ZoneFile from;
        int kind;
    } cases[] = {
        {"stairs up", kRoom, kStairs},
        {"restart", kOverworld, kRestart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Enter(c.from);
        Change(over2, c.kind);
        EXPECT_EQ(curtain, ImagePixels(ScreenImage)[400 * 1024 + 0]);
        EXPECT_NE(curtain, ImagePixels(ScreenImage)[400 * 1024 + 1]);
    }
}

// Outside the overworld the water layer's memory goes back to the system; the
// frame it held shows again under the curtains of the stairs back up, as if it
// had been kept. A scroll between rooms meanwhile leaves it given back.
TEST_F(TransitionsTest, TheWaterLeftBehindShowsAgainOnTheWayBackUp) {
    const Colour water = ColorRgb(30, 60, 200);
    for (int frame = 1; frame <= 4; ++frame) {
        const Handle picture = ImageNew(1024, 768);
        std::fill(ImagePixels(picture), ImagePixels(picture) + 1024 * 768, frame == 3 ? water : ColorRgb(0, 0, 0));
        WaterImages(frame) = picture;
    }
    Enter(kOverworld);
    DrawWater(3);
    Change(kRoom, kStairs);
    Scroll(ZoneFile{"Room2", 2, 1, 2, 0, {}}, kScrollEast);
    EXPECT_EQ(0u, ImagePixels(WaterLayer)[400 * 1024 + 500]) << "kept in a room";
    Change(ZoneFile{"Over2", 1, 3, 1, 0, {}}, kStairs);
    EXPECT_EQ(water, ImagePixels(WaterLayer)[400 * 1024 + 500]);
    EXPECT_EQ(water, ImagePixels(ScreenImage)[700 * 1024 + 50]);  // far from the hero's shadow
}

// ---------------------------------------------------------------- fades

// Most steps of a fade are never composed; the page still ends as the fade
// does: the field shaded to nearly black, then as it was.
TEST_F(TransitionsTest, FadesShadeTheFieldAndBack) {
    const Colour water = ColorRgb(30, 60, 200);
    std::fill(ImagePixels(WaterLayer), ImagePixels(WaterLayer) + 1024 * 768, water);
    const auto field = [] { return ImagePixels(ScreenImage)[500 * 1024 + 500]; };
    Enter(kOverworld);
    std::string name = "Over";
    ChangeZone(name, kFadeOut);
    EXPECT_EQ(Game.AlphaEffect, 250);
    EXPECT_LE(field() & 0xFF, 8u) << std::hex << field();
    ChangeZone(name, kFadeIn);
    EXPECT_EQ(Game.AlphaEffect, 0);
    EXPECT_EQ(field(), water);
}

TEST_F(TransitionsTest, FadeDoesNotBringBackAnObjectDeletedForGood) {
    Enter(kOverworld);
    Scroll(ZoneFile{"Dark", 1, 3, 1, 0, {{5, 5, 30}}}, kScrollEast);
    ASSERT_EQ(NextMatrix(5, 5), 30);
    SpawnMatrix(5, 5) = 0;  // deleted for good since the zone was entered
    for (int kind : {kFadeOut, kFadeIn}) {
        std::string name = "Dark";
        ChangeZone(name, kind);
        EXPECT_EQ(SpawnMatrix(5, 5), 0);
        EXPECT_EQ(NextMatrix(5, 5), 0);
        EXPECT_EQ(ActiveFile, "World\\Dark.qlz");
    }
}

// ---------------------------------------------------------------- placement procedures

TEST_F(TransitionsTest, PlacePlayerOnCodeFindsTheCodeCellOrTheLastArrivalCell) {
    struct Case {
        const char* what;
        int type;
        std::vector<Cell> cells;
        int code;
        float x, y;
    };
    const Case cases[] = {
        {"arrival cell before the code cell", 1, {{3, 1, 1}, {5, 2, 111}}, 111, OverX(5), OverY(2)},
        {"code cell before an arrival cell", 1, {{5, 2, 111}, {3, 4, 1}}, 111, OverX(5), OverY(2)},
        {"two arrival cells: the later one", 1, {{3, 1, 1}, {9, 8, 1}}, 1, OverX(9), OverY(8)},
        {"full-image room: 5 right of centre", 5, {{4, 4, 1}}, 1, OverX(4) + 5, OverY(4)},
        {"no match: screen centre", 1, {{4, 4, 40}}, 1, 512, 384},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enter(ZoneFile{"Grid", c.type, 1, 1, 0, c.cells});
        PlacePlayerOnCode(c.code, 1);
        EXPECT_FLOAT_EQ(Player.XPos, c.x);
        EXPECT_FLOAT_EQ(Player.YPos, c.y);
    }
}

TEST_F(TransitionsTest, PlacePlayerOnCodeSearchesTheNextZoneUnlessAskedForTheCurrent) {
    Enter(ZoneFile{"Here", 1, 3, 1, 0, {{2, 2, 1}}});
    WriteZone(ZoneFile{"There", 1, 3, 1, 0, {{8, 8, 1}}});
    std::string name = "There";
    LoadZone(name, 0);
    PlacePlayerOnCode(1, 0);
    EXPECT_FLOAT_EQ(Player.XPos, OverX(8));
    PlacePlayerOnCode(1, 1);
    EXPECT_FLOAT_EQ(Player.XPos, OverX(2));
}

TEST_F(TransitionsTest, PlacePlayerAfterTransitionByTheTwoZoneTypes) {
    struct Case {
        int nextType;
        int mode;
        float x, y;
        int direction;
    };
    // The next zone holds an arrival cell at (2, 2) and, unless it is a room,
    // whose tiles are the dungeon's, a cave tile at (6, 6).
    const Case cases[] = {
        {2, 1, 123 + kDungeonTileW * 1.5f, 306 + kDungeonTileH * 1.5f, 1},
        {1, 2, OverX(6), OverY(6), 3},
        {3, 1, OverX(2), OverY(2), 1},
        {1, 3, OverX(6), OverY(6), 3},
        {1, 4, 50, 60, 0},     // redraws the current zone only
        {4, 1, 512, 700, 1},
        {5, 1, 512, 700, 1},
        {2, 2, 50, 60, 0},     // no row: nothing
        {1, 1, 50, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nextType) + "/" + std::to_string(c.mode));
        std::vector<Cell> cells = {{2, 2, 1}};
        if (c.nextType != 2) cells.push_back({6, 6, 111});
        WriteZone(ZoneFile{"Next", c.nextType, 1, 1, 0, cells});
        std::string name = "Next";
        LoadZone(name, 0);
        Player.XPos = 50;
        Player.YPos = 60;
        Player.Direction = 0;
        PlacePlayerAfterTransition(c.mode);
        EXPECT_FLOAT_EQ(Player.XPos, c.x);
        EXPECT_FLOAT_EQ(Player.YPos, c.y);
        EXPECT_EQ(Player.Direction, c.direction);
    }
}

TEST_F(TransitionsTest, FaceAwayFromEdgeComparesStrictly) {
    struct Case {
        float x, y;
        int direction;
    };
    const Case cases[] = {
        {361.9f, 300, 2}, {362, 300, 3}, {662, 300, 3}, {662.1f, 300, 4},
        {500, 568, 3},    {500, 568.5f, 1}, {100, 700, 2}, {900, 700, 4},
    };
    for (const Case& c : cases) {
        Player.XPos = c.x;
        Player.YPos = c.y;
        FaceAwayFromEdge();
        EXPECT_EQ(Player.Direction, c.direction) << c.x << "," << c.y;
    }
}

TEST_F(TransitionsTest, SnapPlayerToGridAlignsToTheCellOfTheZoneLoadedLast) {
    Enter(kOverworld);
    Player.XPos = 440;  // column 9
    Player.YPos = 400;  // (400 + 15 - 200) / 46: row 4
    SnapPlayerToGrid();
    EXPECT_FLOAT_EQ(Player.XPos, 46 * 9 + 23);
    EXPECT_FLOAT_EQ(Player.YPos, 200 + 46 * 4 - 11.5f);
}

}  // namespace
