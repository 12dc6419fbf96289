// The program's start-up and the main loop's pass: the order and texts of the
// start-up, the user file, the input priorities, the attack pace, the
// play-time clock and the money counter.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Global.h"
#include "core/Main.h"
#include "core/game_folder.h"
#include "core/layers_fixture.h"
#include "core/page_rows.h"
#include "core/scratch_dir.h"
#include "core/write_protected.h"
#include "sound/Audio.h"
#include "headless.h"
#include "platform/platform_fixture.h"

namespace {

// ---------------------------------------------------------------- start-up

class StartUpTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ResetGlobals();
        folder_.Write("Data/User.txt", "Tester\r\n");
    }
    void TearDown() override {
        SetDebugLevelForTools(0);
        ResetGlobals();
        PlatformTest::TearDown();
    }
    GameFolder folder_;
};

TEST_F(StartUpTest, StartsTheRecordsTheWindowAndTheEngine) {
    folder_.Write("Error.txt", "an old report");
    StartUp();
    EXPECT_FALSE(folder_.Exists("Error.txt"));
    EXPECT_EQ("Quenholt v1.2", headless::Title());
    EXPECT_EQ("Tester         ", Game.UserName.Str());
    EXPECT_EQ(1, Game.OnlineScores);
    EXPECT_EQ(3, GameNumber);
    EXPECT_FALSE(ServerHost.empty());
    EXPECT_EQ(0, Game.ServerConnected);
    for (const FixedText<8>* name : {&CurrentZone.ExitNorth, &CurrentZone.ExitEast, &CurrentZone.ExitSouth,
                                     &CurrentZone.ExitWest, &CurrentZone.SecretZone})
        EXPECT_EQ("NULL", name->Trimmed());
    EXPECT_EQ("NULL", CurrentZone.Name.Trimmed());

    // The engine's start values; the main loop opens with the title screen.
    EXPECT_EQ(1, Game.ShowTitle);
    EXPECT_EQ(1, Game.ShowMenu);
    EXPECT_EQ(1, Game.RedrawHUD);
    EXPECT_EQ(1, Game.LoopEnabled);
    EXPECT_EQ(500, Game.PanelHeight);
    EXPECT_EQ(-300, Game.PanelTop);
    EXPECT_EQ(std::string(8, ' '), Game.ZoneName.Str());
    EXPECT_EQ(1, Player.MovementEnabled);
    EXPECT_EQ(10, WaterAnimation.Period);
    EXPECT_EQ(WallClockSecond(), LastSecond);

    // No save file: the new-game hero.
    EXPECT_EQ(3, Player.Direction);
    EXPECT_EQ(6.0f, float{Player.Health});
    EXPECT_EQ(6, Player.MaxHealth);
    EXPECT_EQ(-1, Player.Bombs);
    EXPECT_EQ(1, Player.Ring);
    EXPECT_EQ(1.0f, float{Player.DamageFactor});
    EXPECT_EQ(0, Player.PlayTime);

    // Eleven layers; the first is the shown page.
    EXPECT_EQ(ScreenImage, ScreenGet());
    for (Handle layer : {ScreenImage, SpriteLayer, TopLayer, ComposeImage, MapLayer, CollisionImage, HudLayer,
                         WaterLayer, NextMapImage, DebugImage}) {
        EXPECT_EQ(1024, ImageWidth(layer));
        EXPECT_EQ(768, ImageHeight(layer));
    }
    EXPECT_EQ(1024, ImageWidth(PanelImage));
    EXPECT_EQ(500, ImageHeight(PanelImage));

    // Seven timers, made in the order of their events, none switched on at
    // debug level 0; the fonts in their three sizes.
    const int timers[] = {AttackTimer, FpsTimer, MagruskTimer, BubbleTimer, MoneyTimer, PotionTimer, GameOverTimer};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(timers[0] + i, timers[i]);
        EXPECT_FALSE(EventTimerOn(timers[i]));
    }
    EXPECT_EQ(16, FontHeight(Game.FontSmall));
    EXPECT_EQ(24, FontHeight(Game.FontLarge));
    EXPECT_EQ(20, FontHeight(Game.FontMedium));
    EXPECT_EQ(0, PadSetup.Enabled);
}

// An old report that cannot be deleted stays, and the console says so; the
// game starts all the same.
TEST_F(StartUpTest, AnOldReportThatCannotBeDeletedIsNoReasonToStop) {
    folder_.Write("Error.txt", "an old report");
    testing::internal::CaptureStderr();
    std::uint32_t code = 0;
    {
        WriteProtected readOnly(folder_.Path(""));
        code = RaisedCode(StartUp);
    }
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(0u, code);
    EXPECT_EQ("an old report", folder_.Read("Error.txt"));
    EXPECT_NE(std::string::npos, console.find("Error.txt of an earlier run could not be deleted (error 70: "
                                              "Permission denied); starting all the same."))
        << console;
    EXPECT_EQ("Tester         ", Game.UserName.Str());
    EXPECT_EQ(1, Game.ShowTitle) << "the engine start-up ran to its end";
}

TEST_F(StartUpTest, PrintsItsLinesOnThePages) {
    const Handle startPage = ScreenGet();  // the page the platform shows before the game's own
    // Freed once a page of the game's own has been handed over: read as that happens.
    bool initializingShown = false;
    headless::OnPresentDo([&] {
        if (ImageSerial(startPage) != 0) initializingShown = RowShows(startPage, 1, "Engine -> Initializing.");
    });
    StartUp();
    // Its only safe point may be the wait for the score server, which a busy
    // machine can skip (the refusal is in by the first step): the next pass
    // hands the page over then.
    ScreenPresentWhenDue();
    EXPECT_TRUE(initializingShown);
    EXPECT_EQ(0u, ImageSerial(startPage)) << "the start page's memory goes back once the game shows its own";
    EXPECT_TRUE(RowShows(ScreenImage, 1, "Engine -> Loading sprites."));
    ImageSetDest(ScreenImage);
    const int next = TextCursorRow();
    EXPECT_TRUE(RowShows(ScreenImage, next - 3, "Connecting to score server..."));
    EXPECT_TRUE(RowShows(ScreenImage, next - 2, "Could not connect to server.."));
    EXPECT_TRUE(RowShows(ScreenImage, next - 1, "Engine -> Done."));
    EXPECT_FALSE(RowShows(ScreenImage, next - 1, "Engine -> Done"));  // the comparison does tell texts apart
}

// A damaged save, or a played world, set aside is said among the start-up
// lines, and their page stays shown long enough to read it before anything
// covers it; a start with nothing set aside holds nothing up.
TEST_F(StartUpTest, WhatIsSetAsideIsSaidAndLeftOnThePageToBeRead) {
    struct Case {
        const char* what;
        const char* save;  // "" for none
        bool played;       // World differs from NewWorld
        const char* line;  // "" for none
    };
    const Case cases[] = {
        {"no save, the zones as built", "", false, ""},
        {"a damaged save", "only a few bytes", false,
         "Engine -> Save file damaged (only 16 of 128 bytes), kept as Data/Save.bad; starting a new game."},
        {"no save, a played world", "", true,
         "Engine -> The played zones are kept as World.old; the new game begins on the zones as built."},
    };
    std::filesystem::copy(folder_.Path("World"), folder_.Path("NewWorld"));
    const std::string start = folder_.Read("World/Start32.qlz");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.save != '\0') folder_.Write("Data/Save.qls", c.save);
        if (c.played) folder_.Write("World/Start32.qlz", start + "a change of play");
        const int before = headless::Frame();
        StartUp();
        const int held = headless::Frame() - before;
        ImageSetDest(ScreenImage);
        bool said = false;
        for (int row = 1; row < TextCursorRow(); ++row) said = said || RowShows(ScreenImage, row, c.line);
        if (*c.line == '\0') {
            EXPECT_LT(held, 4 * 60) << "nothing to read: no hold";
            continue;
        }
        EXPECT_GE(held, 4 * 60) << "four seconds of the main loop's passes";
        EXPECT_TRUE(said);
        EXPECT_FALSE(folder_.Exists("Data/Save.qls"));
        EXPECT_EQ(start, folder_.Read("World/Start32.qlz")) << "the zones as built";
    }
    EXPECT_TRUE(folder_.Exists("Data/Save.bad"));
    EXPECT_EQ(start + "a change of play", folder_.Read("World.old/Start32.qlz"));
}

// The real program starts with the title and prints the start-up's lines
// once it is left; the menu follows at once. The damaged save's line stays
// on the shown page four seconds before the menu covers it.
TEST_F(StartUpTest, ADamagedSaveIsLeftToBeReadAlsoThroughTheRealStart) {
    folder_.Write("Data/Save.qls", "only a few bytes");
    const std::string line =
        "Engine -> Save file damaged (only 16 of 128 bytes), kept as Data/Save.bad; starting a new game.";
    constexpr int kKeyEnter = 13;
    headless::ScriptKey(5, kKeyEnter, true);
    headless::ScriptKey(10, kKeyEnter, false);
    // Once the line is found, the band of pixels it shows in as it stood
    // then: a change there is the line covered.
    std::size_t from = 0;
    std::vector<Colour> band;
    double shownAt = -1, coveredAt = -1;  // virtual seconds
    constexpr double kGiveUpAt = 60;      // a line never shown or never covered ends the run, not the test's time
    headless::OnPresentDo([&] {
        if (headless::Now() > kGiveUpAt) headless::CloseWindow();
        const Handle page = ScreenGet();
        if (coveredAt >= 0 || ScreenImage == 0 || page != ScreenImage) return;
        const Colour* pixels = ImagePixels(page);
        if (band.empty()) {
            for (int row = 1; row <= 20 && band.empty(); ++row) {
                if (!RowShows(page, row, line)) continue;
                ImageSetDest(page);
                const std::size_t cell = static_cast<std::size_t>(FontHeight(FontGet())) * ImageWidth(page);
                from = static_cast<std::size_t>(row - 1) * cell;
                band.assign(pixels + from, pixels + from + cell);
                shownAt = headless::Now();
            }
        } else if (!std::equal(band.begin(), band.end(), pixels + from)) {
            coveredAt = headless::Now();
            headless::CloseWindow();
        }
    });
    EXPECT_EQ(0, PlatformRun(0, nullptr, Main));
    ASSERT_FALSE(band.empty()) << "the line never reached the shown page";
    ASSERT_GE(coveredAt, 0) << "the menu never covered it";
    // Shown from the first present after it was printed: a pass late at most.
    EXPECT_GE(coveredAt - shownAt, 4 - 1 / 60.0) << "four seconds to read it";
    EXPECT_TRUE(folder_.Exists("Data/Save.bad"));
}

TEST_F(StartUpTest, LogsTheLoadersInOrderAtDebugLevelOne) {
    SetDebugLevelForTools(1);
    testing::internal::CaptureStderr();
    StartUp();
    const std::string log = testing::internal::GetCapturedStderr();
    const char* order[] = {"Engine -> Initializing.", "Engine -> Loading sprites.",
                           "Engine -> Loading Overworld tile set", "Engine -> Loading door sprites",
                           "Engine -> Loading SFX.", "Engine -> Building loot table.", "Engine -> Done."};
    std::size_t at = 0;
    for (const char* line : order) {
        const std::size_t found = log.find(line, at);
        ASSERT_NE(std::string::npos, found) << line << " missing or out of order in:\n" << log;
        at = found;
    }
    // The score server's lines go on the page whatever the level.
    EXPECT_EQ(std::string::npos, log.find("Connecting to score server"));
    EXPECT_TRUE(EventTimerOn(FpsTimer));
}

TEST_F(StartUpTest, TheBoardNameIsTheUserFilesFirstField) {
    struct Case {
        const char* file;
        const char* name;  // 15 characters
        int16 online;
    };
    const Case cases[] = {
        {"EDITME\r\n", "EDITME         ", 0},
        {"EDITME   , more\r\n", "EDITME         ", 0},
        {"  \tEDITME\r\n", "EDITME         ", 0},
        {"\" EDITME\"\r\n", " EDITME        ", 1},
        {"editme\r\n", "editme         ", 1},
        {"Ann, Bob\r\n", "Ann            ", 1},
        {"\"Ann, Bob\"\r\n", "Ann, Bob       ", 1},
        {"AVeryLongBoardName\r\nsecond line\r\n", "AVeryLongBoardN", 1},
    };
    for (const Case& c : cases) {
        ResetGlobals();
        headless::Stop();
        headless::Start();
        folder_.Write("Data/User.txt", c.file);
        StartUp();
        EXPECT_EQ(c.name, Game.UserName.Str()) << c.file;
        EXPECT_EQ(c.online, Game.OnlineScores) << c.file;
    }
}

// A run of the real program whose user file is missing or empty ends in the
// error handler before the engine start-up, on a page of its own (no layers
// exist yet), and Esc ends it.
TEST_F(StartUpTest, AMissingOrEmptyUserFileEndsInTheErrorReport) {
    struct Case {
        bool present;
        const char* code;
    };
    for (const Case c : {Case{false, "Error Code: 53 "}, Case{true, "Error Code: 62 "}}) {
        ResetGlobals();
        headless::Config config;
        config.frameBudget = 50;
        headless::Stop();
        headless::Start(config);
        std::filesystem::remove(folder_.Path("Data/User.txt"));
        if (c.present) folder_.Write("Data/User.txt", "");
        bool told = false;
        headless::OnFrameDo(3, [&told] {
            const Handle page = ScreenGet();
            told = page > 0 && RowShows(page, 1, "Error Dumped to Error.txt");
        });
        headless::ScriptKey(5, 27, true);
        EXPECT_EQ(0, PlatformRun(0, nullptr, Main));  // Esc ended it through ProgramEnd
        EXPECT_LT(headless::Frame(), 50);
        EXPECT_EQ(0, SpriteLayer) << "the engine start-up never ran";
        EXPECT_TRUE(told) << "a page of its own says where the error went";
        const std::string report = folder_.Read("Error.txt");
        EXPECT_NE(std::string::npos, report.find(c.code)) << report;
        EXPECT_NE(std::string::npos, report.find("\r\nSub Data: User.txt       \r\n")) << "the file is named";
        EXPECT_EQ(std::string::npos, report.find("\r\n\r\n\r\nSub Data:")) << "an explanation: " << report;
    }
}

// A tile, room, door, background or font file that is missing or is not what
// it says ends the start-up with its error and its name, before anything
// draws with it.
TEST_F(StartUpTest, AnUnusableTileDoorBackgroundOrFontFileEndsStartUpNamingIt) {
    folder_.OwnImages();
    struct Case {
        const char* file;
        bool damaged;  // else missing
        std::uint32_t code;
        const char* name;
    };
    const Case cases[] = {
        {"Images/Dirt.png", false, 53, "Dirt.png"},                // overworld tile
        {"Images/FloorSwitch.png", false, 53, "FloorSwitch.png"},  // dungeon tile
        {"Images/Tunnel.png", false, 53, "Tunnel.png"},            // room
        {"Images/LockedE.png", false, 53, "LockedE.png"},          // door
        {"Images/DungTop.png", false, 53, "DungTop.png"},          // background
        {"Data/Glyphon.ttf", false, 53, "Glyphon.ttf"},
        {"Images/DSand.png", true, 75, "DSand.png"},
        {"Images/OpenNTop.png", true, 75, "OpenNTop.png"},
        {"Data/Glyphon.ttf", true, 75, "Glyphon.ttf"},
    };
    for (const Case& c : cases) {
        ResetGlobals();
        headless::Stop();
        headless::Start();
        const std::filesystem::path file = folder_.Path(c.file), kept = file.string() + ".kept";
        std::filesystem::rename(file, kept);  // a link is moved, never the build's file behind it
        if (c.damaged) folder_.Write(c.file, "\x89PNG\r\n\x1a\n and no more");
        EXPECT_EQ(c.code, RaisedCode(StartUp)) << c.file;
        EXPECT_EQ(c.name, Game.SubData.Trimmed()) << c.file;
        std::filesystem::remove(file);
        std::filesystem::rename(kept, file);
    }
}

// ---------------------------------------------------------------- the pass

class PassTest : public LayersTest {
protected:
    void SetUp() override {
        LayersTest::SetUp();
        CreateTimers();
        for (int i = 1; i <= 4; ++i) WaterImages(i) = ImageNew(8, 8);
        Player.XPos = 500;
        Player.YPos = 480;
        Player.MovementEnabled = 1;
        LastSecond = WallClockSecond();
    }

    // Keys held from the next pass on.
    static void Hold(std::initializer_list<int> codes, bool down = true) {
        for (int code : codes) headless::ScriptKey(headless::Frame(), code, down);
    }
    static void Release(std::initializer_list<int> codes) { Hold(codes, false); }

    // Passes of the main loop; returns the frames they took (1 each, unless a
    // screen of its own ran).
    static int Passes(int n) {
        const int before = headless::Frame();
        for (int i = 0; i < n; ++i) MainLoopPass();
        return headless::Frame() - before;
    }

    static int ActiveSpecials() {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i) n += Specials(i).Active == 1;
        return n;
    }

    ScratchDir scratch_;
};

TEST_F(PassTest, MovementTakesTheFirstHeldInputOnly) {
    struct Case {
        std::vector<int> keys;
        std::int8_t axisX, axisY;
        float dx, dy;
        int16 direction;
    };
    const Case cases[] = {
        {{'W', 'S'}, 0, 0, 0, -4, 1},        // north before south
        {{'s', 'A', 'D'}, 0, 0, 0, 4, 3},    // a letter by its lower-case code too
        {{'A', 'D'}, 0, 0, -4, 0, 4},
        {{'D'}, 0, 0, 4, 0, 2},
        {{}, 0, -1, 0, -4, 1},               // the controller's axis byte 255 is up
        {{}, 1, 1, 0, 4, 3},                 // south is tested before east
        {{'E'}, 1, 0, 4, 0, 2},
    };
    for (const Case& c : cases) {
        Player.XPos = 500;
        Player.YPos = 480;
        Player.Direction = 3;
        Pad.AxisX = c.axisX;
        Pad.AxisY = c.axisY;
        for (int k : c.keys) headless::ScriptKey(headless::Frame(), k, true);
        EXPECT_EQ(1, Passes(1));
        EXPECT_EQ(500 + c.dx, float{Player.XPos}) << c.keys.size();
        EXPECT_EQ(480 + c.dy, float{Player.YPos}) << c.keys.size();
        EXPECT_EQ(c.direction, Player.Direction);
        for (int k : c.keys) headless::ScriptKey(headless::Frame(), k, false);
    }
}

TEST_F(PassTest, AMovementInputKeepsTabFromOpeningTheItemSelection) {
    Hold({'W', 9});
    EXPECT_EQ(1, Passes(1));
    EXPECT_EQ(476, float{Player.YPos});

    // Without the movement Tab opens it, and it runs passes of its own.
    Release({'W'});
    EXPECT_GT(Passes(1), 1);
    EXPECT_EQ(0, Game.PanelOffset);
}

TEST_F(PassTest, TabOpensTheItemSelectionOnlyBelowInputLockTwo) {
    Game.InputLock = 2;
    Player.AnimationEnabled = 1;
    Hold({9});
    EXPECT_EQ(1, Passes(1));
    EXPECT_EQ(0, Player.AnimationEnabled) << "nothing held that counts: the walk animation stops";
    Release({9});

    Pad.ButtonStart = -1;  // the controller's Start opens it whatever the lock
    EXPECT_GT(Passes(1), 1);
    EXPECT_EQ(2, Game.InputLock) << "the selection gives the lock back";
}

TEST_F(PassTest, HeldMovementWithMovementOffDoesNothingAtAll) {
    Player.MovementEnabled = 0;
    Player.AnimationEnabled = 1;
    Hold({'W'});
    Passes(1);
    EXPECT_EQ(480, float{Player.YPos});
    EXPECT_EQ(1, Player.AnimationEnabled);

    // Nothing held: the walk animation stops.
    Release({'W'});
    Passes(1);
    EXPECT_EQ(0, Player.AnimationEnabled);
}

TEST_F(PassTest, TheInputLockIgnoresThePlayerUntilItsTimerEndsIt) {
    const int timer = EventTimerFor(EventInputLock);
    EXPECT_EQ(timer, EventTimerFor(EventInputLock)) << "one timer, taken once and reused";
    Game.InputLock = 1;
    EventTimerSwitch(timer, TimerSwitch::On);
    Hold({'W'});
    Passes(30);
    EXPECT_EQ(480, float{Player.YPos});
    EXPECT_EQ(1, Game.InputLock);
    Passes(31);  // the lock ends a second after it was set
    EXPECT_EQ(0, Game.InputLock);
    EXPECT_FALSE(EventTimerOn(timer));
    EXPECT_LT(float{Player.YPos}, 480);
}

TEST_F(PassTest, APrimaryInputKeepsTheSecondaryFromBeingTested) {
    // The bait is the one item that stays in its table here, so its uses can be counted.
    struct Case {
        int16 sword;
        float x;  // inside or outside the play field
        bool attacks;
    };
    const Case cases[] = {
        {0, 500, false},  // no sword: nothing, and the secondary is not tested either
        {1, 500, true},
        {1, 5, false},    // a sword, but the hero is outside the play field
    };
    for (const Case& c : cases) {
        for (int i = 1; i <= kSlots; ++i) Specials(i) = Special{};
        Weapons(1) = Sprite{};
        Player.PrimaryAttacking = 0;
        Player.MovementEnabled = 1;
        Game.AttackLatch = 0;
        EventTimerSwitch(AttackTimer, TimerSwitch::Off);
        Player.HaveFood = 1;
        Player.SecondarySelected = 6;
        Player.PrimarySelected = c.sword;
        Player.XPos = c.x;
        Hold({'E', 'Q'});
        Passes(1);
        EXPECT_EQ(0, ActiveSpecials()) << c.sword << " " << c.x;
        EXPECT_EQ(c.attacks, Player.PrimaryAttacking == 1) << c.sword << " " << c.x;
        EXPECT_EQ(c.attacks ? 1 : 0, Game.AttackLatch);
        EXPECT_EQ(c.attacks, EventTimerOn(AttackTimer));
        Release({'E', 'Q'});
        Passes(1);
    }
}

TEST_F(PassTest, APrimaryAttackOutsideThePlayFieldLeavesTheAnimation) {
    Player.PrimarySelected = 1;
    Player.XPos = 5;
    Player.AnimationEnabled = 1;
    Hold({'E', 'W'});  // the movement keeps the animation from being cleared there
    Player.MovementEnabled = 0;
    Passes(1);
    EXPECT_EQ(1, Player.AnimationEnabled);
    Player.XPos = 500;
    Player.YPos = 480;
    Passes(1);
    EXPECT_EQ(0, Player.AnimationEnabled) << "inside, the primary input stops the walk animation";
}

TEST_F(PassTest, AHeldAttackRepeatsEveryQuarterSecond) {
    Player.PrimarySelected = 1;
    Hold({'E'});
    std::vector<int> attacks;  // passes at which a sword thrust began
    int16 was = 0;
    for (int pass = 1; pass <= 120; ++pass) {
        Passes(1);
        if (Player.PrimaryAttacking == 1 && was == 0) attacks.push_back(pass);
        was = Player.PrimaryAttacking;
    }
    ASSERT_GE(attacks.size(), 7u);
    EXPECT_EQ(1, attacks[0]);
    for (std::size_t i = 1; i < attacks.size(); ++i) {
        EXPECT_GE(attacks[i] - attacks[i - 1], 15) << "0.25 s at 60 passes a second";
        EXPECT_LE(attacks[i] - attacks[i - 1], 16);
    }

    // While another part holds the latch, nothing starts.
    Game.AttackLatch = 1;
    EventTimerSwitch(AttackTimer, TimerSwitch::Off);
    Passes(30);
    const std::size_t before = attacks.size();
    for (int pass = 1; pass <= 60; ++pass) {
        Passes(1);
        if (Player.PrimaryAttacking == 1 && was == 0) attacks.push_back(pass);
        was = Player.PrimaryAttacking;
    }
    EXPECT_EQ(before, attacks.size());
}

TEST_F(PassTest, ThePlayTimeCountsSecondsInWhichAPassRan) {
    Passes(60 * 3 + 30);  // 3.5 s
    EXPECT_EQ(3, Player.PlayTime);

    // A long pause between passes adds one second only.
    BusyFor(5);
    Passes(1);
    EXPECT_EQ(4, Player.PlayTime);

    Game.ClockStopped = 1;
    Passes(120);
    EXPECT_EQ(4, Player.PlayTime);

    // Back on: the first pass in another second counts it at once.
    Game.ClockStopped = 0;
    Passes(1);
    EXPECT_EQ(5, Player.PlayTime);
}

TEST_F(PassTest, ThePlayTimeStopsAtTheLargestValueInsteadOfTurningNegative) {
    Player.PlayTime = 32766;
    Passes(60 * 3);
    EXPECT_EQ(32767, Player.PlayTime);
}

TEST_F(PassTest, AFinishedMoneyChangeIsSavedOnce) {
    Player.Zirels = 10;
    Game.CashPending = 3;
    Passes(1);
    EXPECT_EQ(1, Game.CashTimerOn);
    EXPECT_TRUE(EventTimerOn(MoneyTimer));
    Passes(30);  // 0.07 s a unit
    EXPECT_EQ(13, Player.Zirels);
    EXPECT_EQ(0, Game.CashPending);
    EXPECT_EQ(0, Game.CashTimerOn);
    EXPECT_FALSE(EventTimerOn(MoneyTimer));
    const std::vector<unsigned char> save = scratch_.Read("Data/Save.qls");
    ASSERT_EQ(128u, save.size());
    int16 saved = 0;
    std::memcpy(&saved, save.data() + offsetof(PlayerState, Zirels), sizeof saved);
    EXPECT_EQ(13, saved);

    std::filesystem::remove(scratch_.Path("Data/Save.qls"));
    Passes(30);
    EXPECT_FALSE(scratch_.Exists("Data/Save.qls")) << "one save per finished change";

    // Money going out works the same way.
    Game.CashPending = -2;
    Passes(30);
    EXPECT_EQ(11, Player.Zirels);
    EXPECT_TRUE(scratch_.Exists("Data/Save.qls"));
}

// A purchase: the price counts down while the item is held up. Until the item
// is granted, no save holds the lower money without the item.
TEST_F(PassTest, APriceIsSavedOnlyWithTheItemItBought) {
    Player.Zirels = 10;
    Game.CashPending = -3;
    Specials(4).Active = 1;
    Specials(4).Name = "ISold";
    Passes(40);
    EXPECT_EQ(7, Player.Zirels);
    EXPECT_EQ(0, Game.CashPending);
    EXPECT_FALSE(scratch_.Exists("Data/Save.qls")) << "the money alone was saved";

    Specials(4).Active = 0;  // granted, and saved with the item
    Passes(1);
    EXPECT_TRUE(scratch_.Exists("Data/Save.qls"));
    EXPECT_EQ(0, Game.CashTimerOn);
}

TEST_F(PassTest, EscAsksForTheMenuAndSkipsTheDebugKeys) {
    Game.DebugLevel = 1;
    Hold({27, KeyF(6)});
    Passes(1);
    EXPECT_EQ(1, Game.ShowMenu);
    EXPECT_EQ(6.0f, float{Player.Health}) << "F6 was not taken";
}

TEST_F(PassTest, DebugKeysShowLayersOnlyAtADebugLevel) {
    Hold({KeyF(2)});
    Passes(1);
    EXPECT_EQ(ScreenImage, ScreenGet()) << "debug level 0";
    Game.DebugLevel = 1;
    Passes(1);
    EXPECT_EQ(CollisionImage, ScreenGet());
    Release({KeyF(2)});
    Passes(3);
    EXPECT_EQ(CollisionImage, ScreenGet()) << "a layer stays shown until F1";
    Hold({KeyF(1)});
    Passes(1);
    EXPECT_EQ(ScreenImage, ScreenGet());
    Release({KeyF(1)});

    Hold({KeyF(12)});
    EXPECT_EQ(97u, RaisedCode([] { Passes(1); }));
}

TEST_F(PassTest, TheHurtCoolDownCountsOnlyPassesWithoutContact) {
    Game.HurtCooldown = 5;
    Passes(2);
    EXPECT_EQ(3, Game.HurtCooldown);
    Game.ContactThisFrame = 1;
    Passes(1);
    EXPECT_EQ(3, Game.HurtCooldown);
    EXPECT_EQ(0, Game.ContactThisFrame) << "reset at the end of every pass";
}

TEST_F(PassTest, TheLowHealthBeepPlaysAtTwoHalfHeartsOrLessButAboveNone) {
    std::filesystem::create_directory_symlink(std::filesystem::path(QUENHOLT_GAME_DIR) / "Sounds",
                                              scratch_.Path("Sounds"));
    LoadSounds();
    const Handle beep = SoundHandles(21);
    ASSERT_GT(beep, 0);
    for (const float health : {2.25f, 0.0f, -1.0f, 2.0f, 0.25f}) {
        SoundStop(beep);
        Player.Health = health;
        Passes(1);
        EXPECT_EQ(health > 0 && health <= 2, SoundPlaying(beep)) << health;
    }
    // It starts again as soon as it has ended.
    headless::Advance(SoundLength(beep) + 0.05);
    EXPECT_FALSE(SoundPlaying(beep));
    Passes(1);
    EXPECT_TRUE(SoundPlaying(beep));
}

TEST_F(PassTest, CountsFramesAndReleasesTheSelectionLatch) {
    FrameCount = 32767;
    Game.SelectLatch = 1;
    Hold({'1'});
    Passes(1);
    EXPECT_EQ(1, Game.SelectLatch);
    EXPECT_EQ(-32768, FrameCount) << "a 16-bit count";
    Release({'1'});
    Passes(1);
    EXPECT_EQ(0, Game.SelectLatch);
}

}  // namespace
