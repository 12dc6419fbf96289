// The error handler: the whole report for a fixed state against its golden
// copy, the forms of the error line, the report that is never left half
// written, the message on the screen page, the error screen's keys, and the
// explanation a code gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/layers_fixture.h"
#include "core/scratch_dir.h"
#include "diagnostics/Error.h"
#include "platform/silent_wav.h"
#include "sound/Audio.h"
#include "errors_internal.h"
#include "world/Maps.h"
#include "headless.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The report's lines without their CR LF; a line end that is not CR LF fails.
std::vector<std::string> Lines(const std::string& report) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < report.size()) {
        const std::size_t lf = report.find('\n', from);
        EXPECT_NE(std::string::npos, lf) << "the last line has no end";
        if (lf == std::string::npos) break;
        EXPECT_TRUE(lf > from && report[lf - 1] == '\r') << "line " << lines.size() + 1 << " ends without CR";
        lines.push_back(report.substr(from, lf - 1 - from));
        from = lf + 1;
    }
    return lines;
}

// The (1-based) column at which text stands in line, or 0.
std::size_t ColumnOf(const std::string& line, const std::string& text) {
    const std::size_t at = line.find(text);
    return at == std::string::npos ? 0 : at + 1;
}

class ErrorReportTest : public LayersTest {
protected:
    void SetUp() override {
        LayersTest::SetUp();
        ErrorTrap(DumpError);
    }

    // Enters the handler as the trap does for an error raised at file:line,
    // with Esc typed after `escAt` passes of the error screen.
    static void Fail(std::uint32_t code, const char* file, int line, int escAt = 1) {
        headless::ScriptKey(escAt, 27, true);
        try {
            errors::Dispatch(PlatformError{code, file, line});
        } catch (const ProgramExit&) {
        }
    }

    // A fresh back end, records and layers, for the next case of a table.
    void Restart() {
        LayersTest::TearDown();
        SetUp();
    }

    std::string Report() const { return ReadFile(dir_.Path("Error.txt")); }

    // Enters the handler as Fail does with no report to be written, and
    // returns what the console said instead.
    std::string FailWithoutReport(std::uint32_t code) {
        std::filesystem::remove(dir_.Path("Error.txt"));
        dir_.Block("Error.txt");
        testing::internal::CaptureStderr();
        Fail(code, "Maps.cpp", 10);
        const std::string console = testing::internal::GetCapturedStderr();
        dir_.Unblock("Error.txt");
        return console;
    }

    // A state that shows every kind of item: numbers of each sign and
    // notation, a live, a removed and a never-used slot, fixed-length texts.
    static void FixedState() {
        Game.SubData = "Mob#: 7";
        Game.AlphaEffect = 120;
        Game.ShowStairs = 1;
        Game.Lockdown = -1;
        Player.Attacking = 1;
        Player.PrimarySelected = 1;
        Player.SwordDamage = 2;
        Player.SecondarySelected = 4;
        Player.Health = 5.5f;
        Player.MaxHealth = 6;
        Weapons(1).Active = 1;
        Weapons(1).Frame = 2;
        Weapons(1).Direction = 3;
        Player.XPos = 512;
        Player.YPos = 384.5f;
        Player.Direction = 3;
        Player.MovementEnabled = 1;
        Player.MovementSpeed = 2.5f;
        Player.CheckOffset = 10;
        Player.AnimationEnabled = 1;
        Player.AnimationDelay = 0.5f;
        Player.MaxDelay = 8;
        Player.Frame = 1;
        Player.Counter = -3;
        Player.IsHurt = 0.1f;
        Player.SpriteSize = 23;
        Player.Zirels = 255;
        Player.Keys = 1;
        Player.Bombs = 8;
        Player.HalvorinPieces = 3;
        Player.HaveBoomerang = 1;

        ActiveFile = "World\\Start32.qlz";
        CurrentZone.Name = "Meadow";
        CurrentZone.DoorNorth = 1;
        CurrentZone.DoorWest = -1;
        CurrentZone.ExitNorth = "Cave1";
        CurrentZone.ExitEast = "Start33";
        CurrentZone.ExitSouth = "NULL";
        CurrentZone.ExitWest = "Start31";
        CurrentZone.SecretZone = "NULL";
        CurrentZone.BGM = 1;
        CurrentZone.SubType = 1;
        CurrentZone.OpenCondition = 2;
        SpawnMatrix(1, 1) = 5;
        SpawnMatrix(2, 1) = 120;
        SpawnMatrix(23, 13) = 999;

        Sprite& live = Sprites(1);
        live.Name = "Orbix";
        live.Active = 1;
        live.Direction = 2;
        live.Size = 23;
        live.XPos = 0.5f;
        live.YPos = -0.25f;
        live.MoveX = 1e7f;
        live.MoveY = -2.5f;
        live.Health = 12;
        live.AnimationDelay = 4;
        live.MaxDelay = 9;
        live.Angle = 1.5e-8f;
        live.ControlLoc = 384;
        live.Stunned = -1;
        Sprites(2).Name = "-Orbi";  // removed: the code's last character gives way to the "-"
        Specials(1).Name = "Block";
        Specials(1).Active = 1;
        Specials(1).XPos = 138.25f;
        Specials(1).MaxCount = 16;
        Projectiles(1).Name = "Arrow";
        Projectiles(1).Active = 1;
        Projectiles(1).MoveY = -8;
        Projectiles(1).MobControl = 3;
        ClearedZones(1) = "Start32";
        ClearedZones(2) = "";
        SnakeSlots(1) = 3;
        SnakeSlots(4) = 1;
        SegX(1, 1) = 100.5f;
        SegY(1, 1) = 200;
        SegX(4, 120) = -0.75f;
    }

    ScratchDir dir_;
};

// The whole file for the fixed state, byte for byte, and what it holds.
TEST_F(ErrorReportTest, TheWholeReportForAFixedState) {
    FixedState();
    Fail(97, "/src/core/Main.cpp", 65);

    const std::string report = Report();
    const std::string golden =
        ReadFile(std::filesystem::path(QUENHOLT_SOURCE_DIR) / "tests/diagnostics/error_report.golden");
    EXPECT_TRUE(report == golden) << "the report differs from tests/diagnostics/error_report.golden";

    const std::vector<std::string> lines = Lines(report);
    ASSERT_EQ(363u + 13, lines.size()) << "an overworld zone adds its 13 matrix rows";
    EXPECT_EQ("Error Timestamp 01-01-2024 : 12:00:00", lines[0]);
    EXPECT_EQ("Error Code: 97 in source file: Main on line: 65 ", lines[2]);
    EXPECT_EQ("Intentional error to cause a dump", lines[3]);
    EXPECT_EQ("Sub Data: Mob#: 7" + std::string(8, ' '), lines[5]);
    EXPECT_EQ("Lockdown: -1 ", lines[8]);
    EXPECT_EQ("Health: 5.5  /  Max Health: 6 ", lines[18]);
    EXPECT_EQ("Attack: 1     Active: 1     Frame: 2      Direction: 3 ", lines[19]);
    EXPECT_EQ("Position: 512 : 384.5 ", lines[23]);
    EXPECT_EQ("Animation Delay: .5 Of Max Delay: 8 ", lines[31]);
    EXPECT_EQ("Is Hurt: .1 ", lines[35]);
    EXPECT_EQ("ActiveFile$: World\\Start32.qlz", lines[59]);
    EXPECT_EQ(" 1             0             0            -1 ", lines[60]) << "doors north, east, south, west";
    EXPECT_EQ("Cave1         Start33       NULL          Start31 ", lines[61]);
    EXPECT_EQ("Name: Meadow          ", lines[62]);

    // The spawn matrix: 23 cells of "### " per row.
    EXPECT_EQ("Spawn Matrix", lines[73]);
    std::string firstRow = "  5 120 ";
    for (int x = 3; x <= 23; ++x) firstRow += "  0 ";
    EXPECT_EQ(firstRow, lines[74]);
    EXPECT_EQ(92u, lines[86].size());
    EXPECT_EQ("999 ", lines[86].substr(88));
    EXPECT_EQ("", lines[87]);

    // A sprite line: labels in their print zones, the extra empty zone
    // before "Max Delay:", the single-precision forms.
    const std::string& sprite = lines[89];
    EXPECT_EQ("Sprite Dump", lines[88]);
    EXPECT_EQ(0u, sprite.find("Sprite: 1     Name:Orbix    Active: 1     Direction: 2  Size: 23 "));
    for (const char* item : {"XPos: .5 ", "YPos:-.25 ", "MoveX: 1E+07 ", "MoveY:-2.5 ", "Angle: 1.5E-08 ",
                             "ControlLoc: 384 ", "Stunned:-1 "})
        EXPECT_NE(0u, ColumnOf(sprite, item)) << item;
    const std::size_t delay = ColumnOf(sprite, "Animation Delay: 4 ");
    ASSERT_NE(0u, delay);
    EXPECT_EQ(1u, delay % 14) << "every item starts a print zone";
    EXPECT_EQ(delay + 42, ColumnOf(sprite, "Max Delay: 9 ")) << "one empty zone between";
    EXPECT_EQ(sprite.size(), ColumnOf(sprite, "Stunned:-1 ") + 10) << "the line ends after Stunned";

    // A removed slot and a never-used one: the code as stored, NULs and all.
    EXPECT_EQ(0u, lines[90].find("Sprite: 2     Name:-Orbi    Active: 0 "));
    EXPECT_EQ(0u, lines[91].find(std::string("Sprite: 3     Name:") + std::string(5, '\0') + "    Active: 0 "));

    EXPECT_EQ("Special Dump", lines[140]);
    EXPECT_EQ(0u, lines[141].find("Sprite: 1     Name:Block    Active: 1 "));
    EXPECT_NE(0u, ColumnOf(lines[141], "XPos: 138.25 "));
    EXPECT_EQ("Projectile Dump", lines[192]);
    EXPECT_NE(0u, ColumnOf(lines[193], "Xpos: 0 "));
    EXPECT_NE(0u, ColumnOf(lines[193], "MobControl: 3 "));

    EXPECT_EQ("Cleared Array Dump", lines[244]);
    EXPECT_EQ("Start32 ", lines[245]);
    EXPECT_EQ("        ", lines[246]);
    EXPECT_EQ(std::string(8, '\0'), lines[247]);
    EXPECT_EQ("Segment Data", lines[254]);
    EXPECT_EQ(" 3                           0                           0                           1 ", lines[255]);
    EXPECT_EQ(0u, lines[256].find("X1: 100.5     Y1: 200       X2: 0         Y2: 0 "));
    EXPECT_EQ("X1: 0         Y1: 0         X2: 0         Y2: 0         "
              "X3: 0         Y3: 0         X4:-.75       Y4: 0 ",
              lines.back());

    EXPECT_FALSE(dir_.Exists("Error.tmp"));
}

// Before any zone the matrix has no rows; a dungeon room has 7 rows of 12.
TEST_F(ErrorReportTest, TheSpawnMatrixHasOneLinePerZoneRow) {
    struct Case {
        const char* what;
        int columns, rows;
        std::size_t lines;
    };
    for (const Case& c : {Case{"no zone", 0, 0, 363}, Case{"dungeon room", 12, 7, 370}}) {
        Restart();
        CurrentZone.SpriteLimitX = static_cast<int16>(c.columns);
        CurrentZone.SpriteLimitY = static_cast<int16>(c.rows);
        Fail(97, "Main.cpp", 65);
        const std::vector<std::string> lines = Lines(Report());
        ASSERT_EQ(c.lines, lines.size()) << c.what;
        EXPECT_EQ("Spawn Matrix", lines[73]) << c.what;
        for (int row = 1; row <= c.rows; ++row) EXPECT_EQ(48u, lines[73 + row].size()) << c.what;
        EXPECT_EQ("", lines[74 + c.rows]) << c.what;
        EXPECT_EQ("Sprite Dump", lines[75 + c.rows]) << c.what;
    }
}

// An error outside the main program file names its file and its line there;
// a code without an explanation leaves the fourth line empty.
TEST_F(ErrorReportTest, TheErrorLineNamesTheSourceFile) {
    struct Case {
        std::uint32_t code;
        const char* file;
        int line;
        const char* errorLine;
        const char* explanation;
    };
    const Case cases[] = {
        {53, "/src/world/Maps.cpp", 120, "Error Code: 53 in source file: Maps.cpp on line: 120 ", "File not found."},
        {70, "/src/core/Save.cpp", 7, "Error Code: 70 in source file: Save.cpp on line: 7 ", ""},
        {9, "Main.cpp", 300, "Error Code: 9 in source file: Main on line: 300 ",
         "Subscript out of range: An array's upper or lower dimensioned boundary has been exceeded."},
    };
    for (const Case& c : cases) {
        Restart();
        Fail(c.code, c.file, c.line);
        const std::vector<std::string> lines = Lines(Report());
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(c.errorLine, lines[2]);
        EXPECT_EQ(c.explanation, lines[3]);
    }
}

// A fault while the report is written leaves no report at all, never half of
// one, and the error screen still follows; so does a report that cannot take
// its name.
TEST_F(ErrorReportTest, AFaultWhileWritingLeavesNoHalfReport) {
    CurrentZone.SpriteLimitX = 40;  // past the grid: the matrix rows fail halfway through the report
    CurrentZone.SpriteLimitY = 2;
    Fail(97, "Main.cpp", 65, 3);
    EXPECT_FALSE(dir_.Exists("Error.txt"));
    EXPECT_FALSE(dir_.Exists("Error.tmp"));
    EXPECT_EQ(3, headless::Frame()) << "the error screen ran until Esc";

    Restart();
    dir_.Block("Error.txt");
    Fail(97, "Main.cpp", 65, 3);
    EXPECT_FALSE(dir_.Exists("Error.tmp"));
    EXPECT_EQ(3, headless::Frame());
    dir_.Unblock("Error.txt");
}

// The screen page says where the report went, at its text cursor.
TEST_F(ErrorReportTest, TheScreenPageSaysTheReportWasDumped) {
    const std::size_t pixels = std::size_t{1024} * 768;
    const std::vector<std::uint32_t> before(ImagePixels(ScreenImage), ImagePixels(ScreenImage) + pixels);
    ImageSetDest(ScreenImage);
    const int cell = FontHeight(FontGet());
    TextLocate(5, 1);
    // Which text rows differ from before, once the error screen runs.
    std::vector<bool> changed(768 / cell + 1, false);
    headless::OnFrameDo(1, [&] {
        const std::uint32_t* px = ImagePixels(ScreenImage);
        for (std::size_t i = 0; i < pixels; ++i)
            if (px[i] != before[i]) changed[i / 1024 / cell] = true;
    });
    Fail(97, "Main.cpp", 65, 3);
    EXPECT_EQ(ScreenImage, ScreenGet());
    EXPECT_TRUE(changed[4]) << "the line stands at the cursor";
    EXPECT_EQ(1, std::count(changed.begin(), changed.end(), true));
}

// The zone's music stops before the report is written: the error screen,
// which may stand for as long as the player takes to read it, is silent.
TEST_F(ErrorReportTest, TheErrorScreenIsSilent) {
    std::filesystem::create_directory(dir_.Path("Music"));
    WriteSilentWav(dir_.Path("Music/Overworld.mp3").string(), 60);
    PlayMusic(1);
    ASSERT_TRUE(SoundPlaying(MusicHandle));
    bool playing = true;
    headless::OnFrameDo(2, [&] { playing = MusicHandle != 0 && SoundPlaying(MusicHandle); });
    Fail(97, "Main.cpp", 65, 3);
    EXPECT_FALSE(playing);
}

// A report that cannot be written (a full disk, a folder the game cannot
// write) is not said to be dumped: the page says so and where the error is
// instead, and the console holds the error itself.
TEST_F(ErrorReportTest, AReportThatCannotBeWrittenIsNotSaidToBeDumped) {
    const std::size_t pixels = std::size_t{1024} * 768;
    ImageSetDest(ScreenImage);
    TextLocate(5, 1);
    const Handle expected = ImageCopy(ScreenImage);
    ImageSetDest(expected);
    TextLocate(5, 1);
    TextPrint("Error.txt could not be written: Path/File access error");
    TextPrint("The error is on the console, the terminal the game was started from.");
    Game.SubData = "World\\L1.qlz";

    bool shown = false;
    headless::OnFrameDo(1, [&] {
        shown = std::equal(ImagePixels(ScreenImage), ImagePixels(ScreenImage) + pixels, ImagePixels(expected));
    });
    dir_.Block("Error.txt");
    testing::internal::CaptureStderr();
    Fail(53, "Maps.cpp", 120, 3);
    const std::string console = testing::internal::GetCapturedStderr();
    dir_.Unblock("Error.txt");

    EXPECT_TRUE(shown) << "the page says the report could not be written, in the rows at its cursor";
    EXPECT_FALSE(dir_.Exists("Error.tmp"));
    EXPECT_NE(std::string::npos,
              console.find("Error 53 in source file Maps.cpp on line 120: File not found. (Sub Data: World\\L1.qlz)\n"))
        << console;
    EXPECT_EQ(3, headless::Frame()) << "the error screen ran until Esc";
}

// The trace names a file whole in the report's line and on the console, while
// its field keeps the first 15 characters; a trace set after it shows as it is.
TEST_F(ErrorReportTest, TheTraceNamesAFileWhole) {
    struct Case {
        const char* what;
        void (*trace)();
        const char* field;  // SubData, 15 characters
        std::string line;   // the report's line
    };
    const Case cases[] = {
        {"a zone's path", [] { TraceFile("World\\Start32.qlz"); }, "World\\Start32.q",
         "Sub Data: World\\Start32.qlz"},
        {"a short path, padded", [] { TraceFile("Data\\Save.qls"); }, "Data\\Save.qls  ",
         "Sub Data: Data\\Save.qls  "},
        {"another trace after the path",
         [] {
             TraceFile("World\\Start32.qlz");
             Game.SubData = "Drawing Tile#: 999";
         },
         "Drawing Tile#: ", "Sub Data: Drawing Tile#: "},
        {"cleared", [] { TraceFile(""); }, "               ", "Sub Data: " + std::string(15, ' ')},
        {"a zone cut short, loaded",
         [] {
             TraceFile("Data\\Save.qls");
             std::ofstream("World/Start32.qlz", std::ios::binary) << " 1 \r\n";
             std::string name = "Start32";
             try {
                 LoadZone(name, 1);
             } catch (const PlatformError&) {
             }
         },
         "World\\Start32.q", "Sub Data: World\\Start32.qlz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        c.trace();
        EXPECT_EQ(c.field, Game.SubData.Str());
        Fail(75, "Maps.cpp", 10);
        EXPECT_EQ(c.line, Lines(Report()).at(5));
    }

    Restart();
    TraceFile("World\\Beyond.qlz");
    const std::string console = FailWithoutReport(62);
    EXPECT_NE(std::string::npos, console.find("(Sub Data: World\\Beyond.qlz)\n")) << console;
}

// A step names its files while it works; once done it leaves the trace as it
// found it, and a step that an error cuts short leaves its file named.
TEST_F(ErrorReportTest, AFileTraceLastsAsLongAsItsStep) {
    Game.SubData = " 3";
    {
        FileTrace trace("World\\RoomA.tmp");
        EXPECT_EQ("World\\RoomA.tmp", Game.SubData.Trimmed());
        trace.Name("World\\RoomA.qlz");
        EXPECT_EQ("World\\RoomA.qlz", Game.SubData.Trimmed());
    }
    EXPECT_EQ(" 3", Game.SubData.Trimmed());

    try {
        FileTrace outer("World\\Zones.jnl");
        {
            FileTrace inner("World\\Beyond.qlz");
        }
        EXPECT_EQ("World\\Zones.jnl", Game.SubData.Trimmed()) << "a nested step done";
        outer.Name("World\\Beyond.qlz");
        ErrorRaise(kErrorFileAccess);
    } catch (const PlatformError&) {
    }
    EXPECT_EQ("World\\Beyond.ql", Game.SubData.Str());
    const std::string console = FailWithoutReport(75);
    EXPECT_NE(std::string::npos, console.find("(Sub Data: World\\Beyond.qlz)\n")) << console;
}

// Each function key shows its layer until another is pressed; first match
// wins, and Esc with a function key ends the program.
TEST_F(ErrorReportTest, TheFunctionKeysShowTheLayers) {
    struct Step {
        int frame;
        std::vector<int> down, up;
        Handle* shown;
    };
    const int f1 = KeyF(1), f2 = KeyF(2), f3 = KeyF(3), f4 = KeyF(4), f5 = KeyF(5);
    const Handle page = ScreenImage;
    ScreenSet(MapLayer);  // the page shown when the error happened
    const Step steps[] = {
        {2, {}, {}, &MapLayer},  // nothing pressed yet: the page shown before stays
        {4, {f2}, {}, &CollisionImage},
        {6, {}, {f2}, &CollisionImage},  // stays after the key is let go
        {8, {f3}, {}, &NextMapImage},
        {10, {f1}, {f3}, &ScreenImage},
        {12, {f3}, {}, &ScreenImage},  // F1 and F3 held: F1 wins
        {14, {f4}, {f1, f3}, &MapLayer},
        {16, {f5}, {f4}, &SpriteLayer},
        {18, {f2}, {f5}, &CollisionImage},
    };
    std::vector<std::string> wrong;
    for (const Step& s : steps) {
        for (int code : s.down) headless::ScriptKey(s.frame - 1, code, true);
        for (int code : s.up) headless::ScriptKey(s.frame - 1, code, false);
        headless::OnFrameDo(s.frame, [&s, &wrong] {
            if (ScreenGet() != *s.shown) wrong.push_back("frame " + std::to_string(s.frame));
        });
    }
    headless::ScriptKey(20, f4, true);
    const std::vector<std::uint32_t> bottomBefore(ImagePixels(CollisionImage) + std::size_t{1024} * 700,
                                                  ImagePixels(CollisionImage) + std::size_t{1024} * 768);
    Fail(97, "Main.cpp", 65, 20);
    EXPECT_TRUE(wrong.empty()) << wrong.front();
    EXPECT_EQ(20, headless::Frame()) << "Esc ended it in its pass, whatever else was held";
    EXPECT_EQ(CollisionImage, ScreenGet()) << "F4 held with Esc does not switch";
    const std::vector<std::uint32_t> bottomAfter(ImagePixels(CollisionImage) + std::size_t{1024} * 700,
                                                 ImagePixels(CollisionImage) + std::size_t{1024} * 768);
    EXPECT_NE(bottomBefore, bottomAfter) << "\"Press any key to continue\" on the collision image";
    EXPECT_EQ(page, ScreenImage);
}

// ---------------------------------------------------------------- explanations

// What the explanations are for: the report's line under the error line,
// and the console's line when no report could be written. A code the game
// does not explain leaves the report's line empty, and the console gives the
// platform's own text.
TEST_F(ErrorReportTest, AKnownCodeIsExplainedAndAnUnknownOneIsNot) {
    const struct {
        std::uint32_t code;
        const char* report;
        const char* console;
    } cases[] = {
        {53, "File not found.", "File not found."},
        {258, "Zero or bad handle values cannot be used by the Vexal procedure creating the error.",
         "Zero or bad handle values cannot be used by the Vexal procedure creating the error."},
        {70, "", "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Restart();
        Fail(c.code, "Maps.cpp", 10);
        const std::vector<std::string> lines = Lines(Report());
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(c.report, lines[3]);
        Restart();
        const std::string console = FailWithoutReport(c.code);
        EXPECT_NE(std::string::npos, console.find("Error " + std::to_string(c.code) +
                                                  " in source file Maps.cpp on line 10: " + c.console + "\n"))
            << console;
    }
}

}  // namespace
