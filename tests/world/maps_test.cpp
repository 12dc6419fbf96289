// Zone files: the reader's field rules, the writer's exact bytes, the
// neighbour write-back, refused names and a write that fails half-way.
// Every test works in a fresh temporary folder with its own World.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Global.h"
#include "platform/platform_fixture.h"
#include "world/Maps.h"
#include "world/Tiles.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode, so the "\r\n" pairs the writer puts out reach the test as
// they are; a missing file gives an empty string, because the failed stream passes on no
// characters.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Binary mode keeps every "\r\n" exactly as given, and an existing file is truncated before it is
// written, so each Put replaces the whole zone.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Splits on "\r\n" only, so any text after the last pair is dropped: "a\r\nb" gives {"a"}, and a
// file with LF line ends gives no lines at all.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each search starts just past the two-byte separator of the line before.
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}

// Ends every line with "\r\n", the last one too, so Lines(Join(v)) == v for any lines that hold no
// "\r\n".
std::string Join(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// A grid row as the writer prints it.
std::string Row(const std::vector<int>& cells) {
    // Each cell is printed as "%3d " (right-aligned to three places, then a space), so a 12-cell
    // room row is 48 bytes and a 23-cell screen row is 92; a wider value pushes past the three
    // places, as 1000 gives "1000 ".
    std::string row;
    for (int c : cells) {
        // Sixteen bytes hold any int with its sign, the trailing space and the terminator, so
        // snprintf never cuts a field.
        char field[16];
        std::snprintf(field, sizeof field, "%3d ", c);
        row += field;
    }
    return row;
}
// All ground: "  0 " once per column.
std::string ZeroRow(int columns) { return Row(std::vector<int>(static_cast<std::size_t>(columns), 0)); }

// A dungeon room exactly as the writer prints it: doors north 2, east 0,
// south 1, west 0; objects, tiles and padded texts.
std::vector<std::string> RoomLines() {
    return {
        " 2 ",
        " 3 ",
        " 2 ",
        " 0 ",
        " 2  0  1  0 ",
        " 1 ",
        "Room2   ",
        "NULL    ",
        "Return  ",
        "NULL    ",
        Row({82, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 83}),
        Row({0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 96, 0}),
        Row({0, 0, 81, 0, 0, 0, 0, 0, 0, 81, 0, 0}),
        Row({0, 0, 0, 0, 0, 54, 0, 0, 0, 0, 0, 0}),
        ZeroRow(12),
        ZeroRow(12),
        Row({82, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 83}),
        "NULL    ",
        "Level-3         ",
    };
}

// An overworld screen: the given rows (all zero when empty), the given exits.
std::vector<std::string> OverworldLines(std::vector<std::string> exits = {"NULL    ", "NULL    ", "NULL    ",
                                                                          "NULL    "}) {
    std::vector<std::string> lines = {" 1 ", " 1 ", " 1 ", " 0 "};
    // Callers pass exactly four exits; with any other count, every line after them would shift and
    // the grid rows would land elsewhere.
    lines.insert(lines.end(), exits.begin(), exits.end());
    for (int y = 1; y <= 13; ++y) lines.push_back(ZeroRow(23));
    // The 8-character text between the grid and the 16-character area name, as in a room.
    lines.push_back("NULL    ");
    lines.push_back("NULL            ");
    return lines;
}

class MapsTest : public PlatformTest {
protected:
    // Resets the globals first, so that no test sees values another test left behind; the screen
    // size set here is what the play field checks rely on, since the field's right and bottom come
    // out as 1023 and 767.
    void SetUp() override {
        PlatformTest::SetUp();
        ResetGlobals();
        Game.ScreenWidth = 1024;
        Game.ScreenHeight = 768;
        Game.TileBase = 80;
        Game.MapExtension = ".qlz";
        Player.SpriteSize = 23;
        // Gives the timer and the screen image objects of their own before anything is loaded,
        // since the play-field setup switches MagruskTimer.
        MagruskTimer = EventTimerNew();
        ScreenImage = ImageNew(64, 64);
        CurrentZone.Name = "NULL";

        // The old working folder is kept so that TearDown can return to it before it deletes this
        // test's folder.
        oldDir_ = fs::current_path();
        // The process id keeps the folder apart from that of any other test run going on at the
        // same time.
        dir_ = fs::temp_directory_path() / ("quenholt_maps_" + std::to_string(::getpid()));
        // Clears anything a crashed earlier run with the same id left behind, so every test starts
        // with an empty World.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "World");
        // The code under test opens relative "World\\..." paths, so they now resolve inside this
        // folder.
        fs::current_path(dir_);
    }
    // Leaves the temporary folder before deleting it, so later tests run in a folder that still
    // exists.
    void TearDown() override {
        fs::current_path(oldDir_);
        fs::remove_all(dir_);
        PlatformTest::TearDown();
    }

    // The forward-slash path on disk for what the game traces as "World\\<name>.qlz".
    fs::path Zone(const std::string& name) const { return dir_ / "World" / (name + ".qlz"); }
    void Put(const std::string& name, const std::string& bytes) const { WriteBytes(Zone(name), bytes); }
    std::string Get(const std::string& name) const { return ReadBytes(Zone(name)); }

    // Takes the name by value because LoadZone rewrites the name it is given (see
    // TheNameIsCompletedAndTraced); mode 1 loads into CurrentZone and SpawnMatrix, and mode 0
    // loads into NextZone and NextMatrix.
    static void Load(std::string name, float mode) { LoadZone(name, mode); }

    fs::path dir_, oldDir_;
};

// ---- the reader

TEST_F(MapsTest, NumberFieldsFollowTheDataFileRules) {
    // Fields are rounded half to even: 7.5 gives 8, 6.5 gives 6, 2.5 gives 2 and 0.5 gives 0.
    // Spaces around a field, a plus sign and an exponent are all accepted, so 1.865E2 is 186.5,
    // which rounds to the even 186.
    struct Case {
        const char* field;
        int value;
    } cases[] = {
        {"7.5", 8}, {"6.5", 6}, {"2.5", 2}, {"0.5", 0}, {"   5   ", 5}, {"+3", 3}, {"1E2", 100}, {"1.865E2", 186},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = OverworldLines();
        // Putting one field and a space before 22 zero cells keeps the row at 23 cells, so the
        // rows after it still line up.
        lines[8] = c.field + std::string(" ") + ZeroRow(22);  // the first cell
        Put("Z", Join(lines));
        // Mode 0, so the value is checked in NextMatrix.
        Load("Z", 0);
        EXPECT_EQ(NextMatrix(1, 1), c.value) << "field \"" << c.field << "\"";
        EXPECT_EQ(NextMatrix(2, 1), 0) << "the next field is unaffected";
    }
}

// Each case expects one code: 6 for a number outside what its field can hold, 62 for a file that
// ends before all its fields are read, and 53 for a file that is not there.
TEST_F(MapsTest, ReaderErrors) {
    struct Case {
        const char* what;
        std::string bytes;  // "" writes no file at all
        std::uint32_t code;
    };
    std::vector<std::string> tooLarge = OverworldLines(), tooSmall = OverworldLines(), hugeCell = OverworldLines();
    tooLarge[2] = "32768";
    tooSmall[2] = "-32769";
    hugeCell[10] = "1E400";
    std::vector<std::string> shortFile = OverworldLines();
    // Fifteen lines keep the header, the exits and 7 of the 13 rows.
    shortFile.resize(15);  // ends in the middle of the grid
    std::vector<std::string> noName = OverworldLines();
    // Drops the 16-character area name, which is the last line.
    noName.pop_back();
    const Case cases[] = {
        {"music above 16 bits", Join(tooLarge), 6},
        {"music below 16 bits", Join(tooSmall), 6},
        {"cell beyond a double", Join(hugeCell), 6},
        {"file ends in the grid", Join(shortFile), 62},
        {"file ends before the area name", Join(noName), 62},
        {"empty file", "\r\n", 62},
        {"missing file", "", 53},
    };
    for (const Case& c : cases) {
        // Removing a path that is not there does nothing, so every case starts without the file,
        // and the "missing file" case really has none.
        fs::remove(Zone("Z"));
        if (!c.bytes.empty()) Put("Z", c.bytes);
        // RaisedCode gives the code the call raised, and 0 when it raised none.
        EXPECT_EQ(RaisedCode([] { Load("Z", 1); }), c.code) << c.what;
    }
    // No error above left its file open: the next load goes through.
    Put("Z", Join(OverworldLines()));
    // A reader that kept a failed file open would make this good load fail too.
    EXPECT_EQ(RaisedCode([] { Load("Z", 1); }), 0u);
}

// A zone's lines with one field replaced: an overworld screen's or a dungeon
// room's, or an overworld screen's made another type.
std::vector<std::string> OverworldWith(std::size_t line, const std::string& field) {
    std::vector<std::string> lines = OverworldLines();
    lines[line] = field;
    return lines;
}
std::vector<std::string> RoomWith(std::size_t line, const std::string& field) {
    std::vector<std::string> lines = RoomLines();
    lines[line] = field;
    return lines;
}
// Only the type changes, and the layout stays an overworld screen's, so types 3, 4 and 5 are
// checked with a 23 by 13 grid after 4 exits.
std::vector<std::string> ScreenOfType(const char* type, std::size_t line, const std::string& field) {
    std::vector<std::string> lines = OverworldWith(line, field);
    lines[0] = type;
    return lines;
}
// A grid row holding one cell, the rest ground.
std::string RowWith(int columns, int column, int value) {
    std::vector<int> cells(static_cast<std::size_t>(columns), 0);
    // Columns are counted from 1, as in the grid.
    cells[static_cast<std::size_t>(column - 1)] = value;
    return Row(cells);
}
// Where the first grid row lies in each layout: after 4 header lines and 4 exits on a screen, and
// after 6 header lines and 4 exits in a room.
constexpr std::size_t kFirstScreenRow = 8, kFirstRoomRow = 10;

// A number field that is not one number from end to end (text, an empty line,
// letters after the digits), or a number that no zone can hold (a type, a
// subtype, a track, a loop, a door or a cell the game cannot draw or play),
// comes from a damaged file: error 75 naming the zone, in every way a zone is
// read, before anything of it is taken. It is never read as 0, as its leading
// digits, or as a value that draws garbage and is written back for good.
TEST_F(MapsTest, ADamagedFieldRefusesTheZone) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
    };
    std::string flippedRow = ZeroRow(23), controlRow = ZeroRow(23);
    // Each cell takes four bytes with its digit third, so byte 42 (4 × 10 + 2) is the digit of the
    // eleventh cell.
    flippedRow[42] = 'p';      // "  0 " becomes "  p "
    // Byte 17 (4 × 4 + 1) is the second byte of the fifth cell, the space just before its digit.
    controlRow[17] = '\x01';  // "  0 " becomes " \x01" "0 "
    // The room-cell case changes bytes 20 and 21 of " 54 " so that the field reads "5#4". The
    // second group of cases pairs with EveryValueAZoneCanHoldLoads, each sitting one step past an
    // edge that loads there.
    const Case cases[] = {
        {"text for the music", OverworldWith(2, "abc")},
        {"an empty line for the type", OverworldWith(0, "")},
        {"letters after the digits", OverworldWith(3, "12abc")},
        {"a cell turned into a letter", OverworldWith(kFirstScreenRow + 6, flippedRow)},
        {"a control byte before a cell's digit", OverworldWith(kFirstScreenRow + 12, controlRow)},
        {"a room's door not a number", RoomWith(4, " 2  0  1  O ")},
        {"a room's open condition not a number", RoomWith(5, " l ")},
        {"a room's cell not a number",
         RoomWith(kFirstRoomRow + 3, Row({0, 0, 0, 0, 0, 54, 0, 0, 0, 0, 0, 0}).replace(20, 2, "5#"))},

        {"zone type 7", OverworldWith(0, " 7 ")},
        {"zone type 6", OverworldWith(0, " 6 ")},
        {"zone type 0", OverworldWith(0, " 0 ")},
        {"zone type -1", OverworldWith(0, "-1 ")},
        {"sub-type 99", OverworldWith(1, " 99 ")},
        {"a room without a palette", RoomWith(1, " 0 ")},
        {"a full-image room of sub-type 0", ScreenOfType(" 5 ", 1, " 0 ")},
        {"a room beyond the palettes", RoomWith(1, " 19 ")},
        {"a cave of sub-type 19", ScreenOfType(" 3 ", 1, " 19 ")},
        {"a full-image room without its picture", ScreenOfType(" 5 ", 1, " 3 ")},
        {"music 11", OverworldWith(2, " 11 ")},
        {"music -1, a command", OverworldWith(2, "-1 ")},
        {"ambient loop 9", OverworldWith(3, " 9 ")},
        {"ambient loop 5", OverworldWith(3, " 5 ")},
        {"ambient -1", OverworldWith(3, "-1 ")},
        {"a cell of -5", OverworldWith(kFirstScreenRow + 4, RowWith(23, 7, -5))},
        {"a cell of 999", OverworldWith(kFirstScreenRow, RowWith(23, 1, 999))},
        {"a tile past the overworld's", OverworldWith(kFirstScreenRow + 12, RowWith(23, 23, 188))},
        {"the hidden lake tile in a cave", ScreenOfType(" 3 ", kFirstScreenRow, RowWith(23, 2, 187))},
        {"a spawn id that makes nothing", OverworldWith(kFirstScreenRow + 2, RowWith(23, 5, 46))},
        {"the last id below the tiles, which makes nothing", OverworldWith(kFirstScreenRow, RowWith(23, 3, 80))},
        {"a door of 9", RoomWith(4, " 2  0  9  0 ")},
        {"a door of 8", RoomWith(4, " 8  0  1  0 ")},
        {"a door of -1", RoomWith(4, " 2  0  1 -1 ")},
        {"open condition 3", RoomWith(5, " 3 ")},
        {"open condition -1", RoomWith(5, "-1 ")},
        {"a room's cell of 999", RoomWith(kFirstRoomRow + 6, RowWith(12, 12, 999))},
        {"a room's cell of -5", RoomWith(kFirstRoomRow + 1, RowWith(12, 4, -5))},
        {"an overworld tile in a room", RoomWith(kFirstRoomRow + 2, RowWith(12, 1, 97))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put("Z", Join(c.lines));
        // The same current-zone type is set for every case, so each neighbour load meets the same
        // current zone.
        CurrentZone.ZoneType = 1;
        for (float mode : {1.0f, 0.0f}) {
            // Cleared before each load, so the trace checked next can only come from this load.
            Game.SubData = "";
            // A 7 planted in both grids shows that nothing of the refused file reached either one,
            // whichever mode was used.
            SpawnMatrix(6, 4) = 7;
            NextMatrix(6, 4) = 7;
            EXPECT_EQ(75u, RaisedCode([mode] { Load("Z", mode); })) << "mode " << mode;
            // The trace keeps the backslash form of the path on every platform.
            EXPECT_EQ("World\\Z.qlz", Game.SubData.Trimmed());
            EXPECT_EQ(7, SpawnMatrix(6, 4)) << "the grid as it was";
            EXPECT_EQ(7, NextMatrix(6, 4)) << "the next grid as it was";
        }
        Game.SubData = "";
        // The third way a zone is read; the neighbour's own grid is not checked here.
        EXPECT_EQ(75u, RaisedCode([] { LoadNeighborZone("Z", 2); })) << "as a neighbour";
        EXPECT_EQ("World\\Z.qlz", Game.SubData.Trimmed());
    }
}

// The edges of what the game draws and plays load, in every way a zone is read.
TEST_F(MapsTest, EveryValueAZoneCanHoldLoads) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
    };
    // The edges, from the cases that are refused: sub-type 18 loads and 19 does not, track 10 and
    // not 11, loop 4 and not 5, spawn ids 2 to 79 and not 80, tiles 81 to 187 on a screen and not
    // 188, door 7 and not 8, condition 2 and not 3, and a room tile up to 96 but not 97.
    const Case cases[] = {
        {"a stone ground", OverworldWith(1, " 2 ")},
        {"the water behind the screen for its ground", OverworldWith(1, " 9 ")},
        {"the same, numbered 0", OverworldWith(1, " 0 ")},
        {"a dark one", OverworldWith(1, " 18 ")},
        {"the last room palette", RoomWith(1, " 9 ")},
        {"the last dark room palette", RoomWith(1, " 18 ")},
        {"a cave's ninth sub-type", ScreenOfType(" 3 ", 1, " 9 ")},
        {"a shop", ScreenOfType(" 4 ", 1, " 1 ")},
        {"the second full-room picture", ScreenOfType(" 5 ", 1, " 2 ")},
        {"no music of its own", OverworldWith(2, " 0 ")},
        {"the last track", OverworldWith(2, " 10 ")},
        {"the last ambient loop", OverworldWith(3, " 4 ")},
        {"the hero's arrival", OverworldWith(kFirstScreenRow, RowWith(23, 1, 1))},
        {"the first spawn id", OverworldWith(kFirstScreenRow, RowWith(23, 1, 2))},
        {"the last spawn id", OverworldWith(kFirstScreenRow, RowWith(23, 1, 79))},
        {"the first tile", OverworldWith(kFirstScreenRow, RowWith(23, 1, 81))},
        {"the last overworld tile", ScreenOfType(" 3 ", kFirstScreenRow, RowWith(23, 1, 186))},
        {"the lake's hidden stairs", OverworldWith(kFirstScreenRow, RowWith(23, 1, 187))},
        {"the last door kind", RoomWith(4, " 7  0  1  0 ")},
        {"the last open condition", RoomWith(5, " 2 ")},
        {"the last dungeon tile", RoomWith(kFirstRoomRow, RowWith(12, 1, 96))},
    };
    // Each value must load in all three ways: as the current zone, as the next one and as a
    // neighbour.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put("Z", Join(c.lines));
        CurrentZone.ZoneType = 1;
        EXPECT_EQ(0u, RaisedCode([] { Load("Z", 1); }));
        EXPECT_EQ(0u, RaisedCode([] { Load("Z", 0); }));
        EXPECT_EQ(0u, RaisedCode([] { LoadNeighborZone("Z", 2); }));
    }
}

// A stored text is trimmed of spaces and tabs, cut to 8 characters and padded with spaces to 8.
// Double quotes hold a text together, commas included, and whatever follows the closing quote is
// dropped.
TEST_F(MapsTest, TextFieldsAreTrimmedCutAndPadded) {
    struct Case {
        const char* field;
        const char* stored;  // 8 characters
    } cases[] = {
        {"Wood31", "Wood31  "},     {"  Wood31  \t", "Wood31  "}, {"NULL", "NULL    "},
        {"NULL    ", "NULL    "},   {"", "        "},             {"LongerName12", "LongerNa"},
        {"\"A, B\"", "A, B    "},   {"\" x \" junk", " x      "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = OverworldLines();
        lines[4] = c.field;  // the north exit
        Put("Z", Join(lines));
        Load("Z", 0);
        EXPECT_EQ(NextZone.ExitNorth.Str(), c.stored) << "field \"" << c.field << "\"";
        EXPECT_EQ(NextZone.ExitEast.Str(), "NULL    ") << "the next field is unaffected";
    }
}

// The cell fields run to 1 + 47 + 24 + 12 = 84, that is 7 rows of 12, so rows are taken by
// counting fields and not by line ends.
TEST_F(MapsTest, CommasAndSloppyLayoutReadLikeTheWrittenFile) {
    // Header on one line with commas, a room's cells split anyhow, LF line
    // ends, unpadded texts: only the order of the fields counts.
    std::string sloppy = "2,3, 2 ,0\n2 0 1 0\n1\nRoom2\nNULL\nReturn\nNULL\n82";
    std::vector<int> cells = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 83, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 96, 0,
                              0, 0,  81, 0, 0, 0, 0, 0, 0, 81, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 0, 0, 0};
    for (int c : cells) sloppy += "," + std::to_string(c);
    sloppy += "\n";
    for (int i = 0; i < 24; ++i) sloppy += "0 ";
    sloppy += "\n82,0,0,0,0,1,0,0,0,0,0,83\nNULL\nLevel-3\n";
    Put("Room", sloppy);
    std::string name = "Room";
    // LoadZone rewrites the name it is given, so it gets a named variable.
    LoadZone(name, 1);
    // Saving after the load writes the fields in the writer's own layout, which is why the result
    // must equal RoomLines byte for byte.
    SaveZone();
    EXPECT_EQ(Get("Room"), Join(RoomLines()));
}

// A bare name, a name with folder and extension, a padded name and a name with its extension all
// become the same "World\\Start32.qlz".
TEST_F(MapsTest, TheNameIsCompletedAndTraced) {
    Put("Start32", Join(OverworldLines()));
    for (std::string given : {"Start32", "World\\Start32.qlz", "  Start32  ", "Start32.qlz"}) {
        std::string name = given;
        LoadZone(name, 0);
        EXPECT_EQ(name, "World\\Start32.qlz") << given;
        // The trace keeps only the first 15 characters, so the path shows up cut short after ".q".
        EXPECT_EQ(Game.SubData.Str(), "World\\Start32.q");
    }
}

TEST_F(MapsTest, ModeChoosesTheInstanceAndOnlyTheCurrentZoneSetsTheFile) {
    std::vector<std::string> lines = RoomLines();
    lines[2] = " 4 ";  // music 4 is played, and kept, as track 10
    Put("Room", Join(lines));
    // Mode 0 must not touch ActiveFile, which SaveZone later takes as its path.
    Load("Room", 0);
    EXPECT_EQ(NextZone.BGM, 4) << "a next zone keeps its music as stored";
    // Row 2, column 11 of RoomLines.
    EXPECT_EQ(NextMatrix(11, 2), 96);
    EXPECT_EQ(ActiveFile, "");
    Load("Room", 1);
    EXPECT_EQ(CurrentZone.BGM, 10);
    // Row 2, column 2 of RoomLines, now in the current grid.
    EXPECT_EQ(SpawnMatrix(2, 2), 4);
    EXPECT_EQ(ActiveFile, "World\\Room.qlz");
    SaveZone();
    EXPECT_EQ(Lines(Get("Room"))[2], " 10 ");
}

TEST_F(MapsTest, RoomHeaderFieldsLandInMemoryOrder) {
    Put("Room", Join(RoomLines()));
    Load("Room", 1);
    EXPECT_EQ(CurrentZone.ZoneType, 2);
    EXPECT_EQ(CurrentZone.SubType, 3);
    EXPECT_EQ(CurrentZone.BlackoutMap, 0);
    EXPECT_EQ(CurrentZone.DoorNorth, 2);
    EXPECT_EQ(CurrentZone.DoorEast, 0);
    EXPECT_EQ(CurrentZone.DoorSouth, 1);
    EXPECT_EQ(CurrentZone.DoorWest, 0);
    EXPECT_EQ(CurrentZone.OpenCondition, 1);
    EXPECT_EQ(CurrentZone.SpriteLimitX, 12);
    EXPECT_EQ(CurrentZone.SpriteLimitY, 7);
    EXPECT_EQ(CurrentZone.ExitSouth.Str(), "Return  ");
    EXPECT_EQ(CurrentZone.Name.Str(), "Level-3         ");
    EXPECT_EQ(SpawnMatrix(6, 4), 54);
}

TEST_F(MapsTest, ASmallRoomLeavesTheRestOfALargerGrid) {
    std::vector<std::string> lines = OverworldLines();
    // Every cell of the screen is 99, so any cell the room leaves alone still shows it.
    for (int y = 0; y < 13; ++y) lines[8 + static_cast<std::size_t>(y)] = Row(std::vector<int>(23, 99));
    Put("Big", Join(lines));
    Put("Room", Join(RoomLines()));
    Load("Big", 1);
    Load("Room", 1);
    // Column 12, row 7 is the room's last cell; column 13 and row 8 lie just outside it and keep
    // the screen's 99.
    EXPECT_EQ(SpawnMatrix(12, 7), 83);
    EXPECT_EQ(SpawnMatrix(13, 1), 99);
    EXPECT_EQ(SpawnMatrix(1, 8), 99);
    EXPECT_EQ(SpawnMatrix(23, 13), 99);
    // The grid is indexed from 1, so column 0 and row 0 stay 0 even after a full screen has been
    // loaded.
    EXPECT_EQ(SpawnMatrix(0, 0), 0) << "cells outside the zone are never read";
}

TEST_F(MapsTest, AFailedReadLeavesTheGridAsItWas) {
    Put("Room", Join(RoomLines()));
    Load("Room", 1);
    std::vector<std::string> lines = RoomLines();
    // The first grid row becomes all 54s, so a partly read grid would show up in cell (1,1).
    lines[10] = Row(std::vector<int>(12, 54));
    lines.resize(13);
    // Three rows and one extra field, then the file ends in the middle of the fourth row, which
    // gives error 62.
    Put("Broken", Join(lines) + " 5 ");
    EXPECT_EQ(RaisedCode([] { Load("Broken", 1); }), 62u);
    // Still the 82 of the Room loaded before; row 4 still holds its 0, and the header's exit too
    // is unchanged.
    EXPECT_EQ(SpawnMatrix(1, 1), 82);
    EXPECT_EQ(SpawnMatrix(1, 4), 0);
    EXPECT_EQ(CurrentZone.ExitNorth.Str(), "Room2   ");
}

// ---- the writer

TEST_F(MapsTest, ARoomRoundTripsByteForByte) {
    Put("Room", Join(RoomLines()));
    Load("Room", 1);
    SaveZone();
    EXPECT_EQ(Get("Room"), Join(RoomLines()));
    // 12 cells × 4 bytes each.
    EXPECT_EQ(Lines(Get("Room"))[10].size(), 48u);
}

// The zone files that the content tool builds from content/world must be
// exactly what the game itself writes.
TEST_F(MapsTest, TheBuiltZonesRoundTripByteForByte) {
    // The built zone files sit in a "world" folder beside the game folder named by
    // QUENHOLT_GAME_DIR.
    const fs::path source = fs::path(QUENHOLT_GAME_DIR).parent_path() / "world";
    int count = 0;
    for (const auto& entry : fs::directory_iterator(source)) {
        if (entry.path().extension() != ".qlz") continue;
        ++count;
        std::string bytes = ReadBytes(entry.path());
        std::string bare = entry.path().stem().string();
        // A file whose name the loader would refuse stops this test at once, rather than failing
        // later as a refused load.
        ASSERT_TRUE(IsZoneName(bare)) << bare;
        Put(bare, bytes);
        std::string name = bare;
        LoadZone(name, 1);
        SaveZone();
        EXPECT_EQ(Get(bare), bytes) << bare;
        // 19 lines for a room (type 2) and 23 for every other type, as the two layouts give.
        EXPECT_EQ(Lines(bytes).size(), CurrentZone.ZoneType == 2 ? 19u : 23u) << bare;
    }
    // Guards against an empty or misplaced folder that would let the loop pass without checking
    // anything.
    EXPECT_GE(count, 6);
}

TEST_F(MapsTest, OverworldRoundTripWithEveryKindOfCell) {
    std::vector<std::string> lines = OverworldLines({"Wood31  ", "Lake42  ", "NULL    ", "NULL    "});
    // Mixes the hero's arrival, spawn ids, tiles up to the hidden stairs, and 0, in one row.
    lines[8] = Row({93, 93, 93, 0, 1, 2, 79, 81, 186, 187, 170, 41, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 93});
    lines[lines.size() - 2] = "Cave32  ";
    Put("Start32", Join(lines));
    Load("Start32", 1);
    SaveZone();
    EXPECT_EQ(Get("Start32"), Join(lines));
    // 23 cells × 4 bytes each.
    EXPECT_EQ(Lines(Get("Start32"))[8].size(), 92u);
    // Cells 7 to 10 start at byte 6 × 4 = 24 and take 4 × 4 = 16 bytes.
    EXPECT_EQ(Lines(Get("Start32"))[8].substr(24, 16), " 79  81 186 187 ");
}

// The writer prints any cell so that it reads back as the same number: one
// that no zone holds is then refused as such, never read as another.
TEST_F(MapsTest, CellsOfAnyWidthAreWrittenWhole) {
    // Only the first row's first five cells change, so those are all the reload can refuse.
    Put("Start32", Join(OverworldLines()));
    Load("Start32", 1);
    SpawnMatrix(1, 1) = 1000;
    SpawnMatrix(2, 1) = -100;
    SpawnMatrix(3, 1) = 32767;
    SpawnMatrix(4, 1) = -1;
    SpawnMatrix(5, 1) = -99;
    SaveZone();
    // 1000 and -100 take five bytes each, 32767 takes six, and -1, -99 and 0 take four each: 5 + 5
    // + 6 + 4 + 4 + 4 = 28.
    EXPECT_EQ(Lines(Get("Start32"))[8].substr(0, 28), "1000 -100 32767  -1 -99   0 ");
    // The cells read back as the very numbers written, so the reload hits the out-of-range 1000
    // and refuses the zone with 75.
    EXPECT_EQ(RaisedCode([] { Load("Start32", 1); }), 75u);
}

// Stored 12 loads as sub-type 3 with BlackoutMap 1, and the writer adds the 9 back on save.
TEST_F(MapsTest, ADarkZoneIsStoredNineHigher) {
    std::vector<std::string> lines = RoomLines();
    lines[1] = " 12 ";
    Put("Room", Join(lines));
    Load("Room", 1);
    EXPECT_EQ(CurrentZone.SubType, 3);
    EXPECT_EQ(CurrentZone.BlackoutMap, 1);
    SaveZone();
    EXPECT_EQ(Lines(Get("Room"))[1], " 12 ");
    EXPECT_EQ(CurrentZone.SubType, 3) << "the offset exists only in the file";

    // 9 is the highest stored value that stays lit.
    lines[1] = " 9 ";
    Put("Room", Join(lines));
    Load("Room", 1);
    EXPECT_EQ(CurrentZone.SubType, 9);
    EXPECT_EQ(CurrentZone.BlackoutMap, 0);
}

// A room's objects draw its tiles before the room is drawn: loading it, as the
// current or the next zone, makes its palette; a dark room's too.
TEST_F(MapsTest, LoadingARoomMakesItsPalette) {
    const struct {
        const char* subType;
        float mode;
        int palette;
    } cases[] = {{" 3 ", 1, 3}, {" 5 ", 0, 5}, {" 16 ", 1, 7}};
    for (const auto& c : cases) {
        // Emptied for each case, so a palette made by an earlier case cannot show up as this
        // one's.
        DungeonTiles = {};
        // The only image placed before loading is the one at (5, 1).
        DungeonTiles(5, 1) = ImageNew(2, 2);
        std::vector<std::string> lines = RoomLines();
        lines[1] = c.subType;
        Put("Room", Join(lines));
        Load("Room", c.mode);
        // Only the room's own palette row may hold an image: stored 16 is dark sub-type 7, so row
        // 7.
        for (int p = 2; p <= 10; ++p)
            EXPECT_EQ(DungeonTiles(5, p) != 0, p == c.palette) << c.subType << " palette " << p;
    }
}

// Memory keeps each door, but on save a door on a side whose exit is "NULL" is written as 0.
TEST_F(MapsTest, ADoorOnASideWithoutExitIsStoredAsNoDoor) {
    Put("Room", Join(RoomLines()));
    Load("Room", 1);
    CurrentZone.DoorWest = 3;   // the west exit is "NULL"
    CurrentZone.DoorEast = 5;   // so is the east one
    CurrentZone.DoorSouth = 4;  // the south exit names a zone
    SaveZone();
    // North keeps its 2 and south takes the new 4, while east and west are written as 0 even
    // though memory holds 5 and 3.
    EXPECT_EQ(Lines(Get("Room"))[4], " 2  0  4  0 ");
    EXPECT_EQ(CurrentZone.DoorWest, 3) << "memory keeps the field";
}

// A name without its folder gets "World\\" put in front before writing, and ActiveFile is
// rewritten to the full form.
TEST_F(MapsTest, SaveZoneTakesItsPathFromActiveFile) {
    Put("Room", Join(RoomLines()));
    Load("Room", 1);
    ActiveFile = "Room.qlz";  // without its folder
    SaveZone();
    EXPECT_EQ(ActiveFile, "World\\Room.qlz");
    EXPECT_EQ(Get("Room"), Join(RoomLines()));
    // Nothing is written next to the World folder under the bare name.
    EXPECT_FALSE(fs::exists(dir_ / "Room.qlz"));
}

// ---- play field

TEST_F(MapsTest, SetupZoneViewByType) {
    // The cases run in order: types 0 and -1 follow the type-2 case and keep its field, which
    // shows that only types 1, 2, 3 and 5 set one here. For a room, 892 - 123 = 769 wide and 667 -
    // 306 = 361 high, split into 12 by 7 tiles.
    struct Case {
        float type;
        int left, top, right, bottom;
        float tileW, tileH;
    } cases[] = {
        {1, 0, 200, 1023, 767, 46, 46},
        {3, 0, 200, 1023, 767, 46, 46},
        {5, 0, 200, 1023, 767, 46, 46},
        {2, 123, 306, 892, 667, 769.0f / 12, 361.0f / 7},
        {0, 123, 306, 892, 667, 769.0f / 12, 361.0f / 7},  // unchanged from the room before
        {-1, 123, 306, 892, 667, 769.0f / 12, 361.0f / 7},
    };
    // Every flag and the timer is set again before each call, so each case shows that the call
    // itself clears them.
    for (const Case& c : cases) {
        Game.Lockdown = 1;
        Game.ShopReady = 1;
        Game.ShopItem2 = 7;
        Game.ShowStairs = 1;
        Player.TimeFreeze = Player.CandleUsed = Player.IsInsideRoom = Player.SecondaryAttacking =
            Player.FluteUsed = 1;
        EventTimerSwitch(MagruskTimer, TimerSwitch::On);
        // A room gets its 12 by 7 size and every other type 23 by 13.
        SetupZoneView(c.type, c.type == 2 ? 12 : 23, c.type == 2 ? 7 : 13);
        EXPECT_EQ(Game.FieldLeft, c.left) << c.type;
        EXPECT_EQ(Game.FieldTop, c.top) << c.type;
        EXPECT_EQ(Game.FieldRight, c.right) << c.type;
        EXPECT_EQ(Game.FieldBottom, c.bottom) << c.type;
        EXPECT_EQ(Game.TileWidth, c.tileW) << c.type;
        EXPECT_EQ(Game.TileHeight, c.tileH) << c.type;
        // Only a room clears ShowStairs.
        EXPECT_EQ(Game.ShowStairs, c.type == 2 ? 0 : 1) << c.type;
        EXPECT_EQ(Game.Lockdown, 0);
        EXPECT_EQ(Game.ShopReady, 0);
        EXPECT_EQ(Game.ShopItem2, 0);
        EXPECT_EQ(Player.TimeFreeze + Player.CandleUsed + Player.IsInsideRoom + Player.SecondaryAttacking +
                      Player.FluteUsed,
                  0);
        EXPECT_FALSE(EventTimerOn(MagruskTimer));
    }
    // Fixes the float quotients the room cases compare against, about 64.08 and 51.57.
    EXPECT_FLOAT_EQ(769.0f / 12, 64.083336f);
    EXPECT_FLOAT_EQ(361.0f / 7, 51.57143f);
}

// Lockdown starts at -1 so that the reset to 0 can be seen.
TEST_F(MapsTest, LoadingANextZoneAlreadySetsItsPlayField) {
    Put("Room", Join(RoomLines()));
    Game.Lockdown = -1;
    Load("Room", 0);
    EXPECT_EQ(Game.FieldLeft, 123);
    EXPECT_EQ(Game.Lockdown, 0);
}

// Types 1 and anything above 2 get a screen's 23 by 13; type 2 and the values 0 and -1 get a
// room's 12 by 7.
TEST_F(MapsTest, SetZoneSizeByType) {
    for (int type : {-1, 0, 1, 2, 3, 4, 5}) {
        CurrentZone.ZoneType = static_cast<int16>(type);
        SetZoneSize();
        bool screen = type == 1 || type > 2;
        EXPECT_EQ(CurrentZone.SpriteLimitX, screen ? 23 : 12) << type;
        EXPECT_EQ(CurrentZone.SpriteLimitY, screen ? 13 : 7) << type;
    }
}

// ---- neighbours

class MapsNeighborTest : public MapsTest {
protected:
    // Every neighbour test starts with Room as the current zone: exits named, the area name
    // "Level-3", and lit.
    void SetUp() override {
        MapsTest::SetUp();
        Put("Room", Join(RoomLines()));
        Load("Room", 1);
    }
};

TEST_F(MapsNeighborTest, WriteBackChangesOnlyTheFacingDoorAndTheBackLink) {
    std::vector<std::string> other = RoomLines();
    other[1] = " 12 ";  // dark, and written back as stored
    other[4] = " 0  1  2  0 ";
    other[8] = "Room";  // south exit, unpadded
    other[17] = "Secret";
    Put("Room2", Join(other));

    // Loading keeps the stored 12, and the dark offset is not split off for a neighbour.
    LoadNeighborZone("Room2", 1);
    EXPECT_EQ(NeighborZone.SubType, 12);
    EXPECT_EQ(NeighborZone.DoorSouth, 2);
    SaveNeighborZone("Room2", 1, 1);

    std::vector<std::string> expected = RoomLines();
    expected[1] = " 12 ";
    expected[4] = " 0  1  1  0 ";  // south, the side facing back, now open
    expected[8] = "Room";          // the back-link, written bare
    expected[17] = "Secret  ";
    EXPECT_EQ(Get("Room2"), Join(expected));
    EXPECT_EQ(NeighborZone.DoorSouth, 2) << "the record itself is not changed";
}

TEST_F(MapsNeighborTest, EachDirectionWritesItsFacingSide) {
    struct Case {
        float direction;
        std::size_t doorField;  // position on the door line
        std::size_t exitLine;
    } cases[] = {{1, 2, 8}, {2, 3, 9}, {3, 0, 6}, {4, 1, 7}};
    // Direction 1 faces south, 2 west, 3 north and 4 east: the door field and the exit line of the
    // neighbour's side that faces back.
    for (const Case& c : cases) {
        Put("Room2", Join(RoomLines()));
        LoadNeighborZone("Room2", c.direction);
        SaveNeighborZone("Room2", c.direction, 5);
        std::vector<std::string> lines = Lines(Get("Room2"));
        std::vector<std::string> expected = RoomLines();
        // Door fields are three bytes each, so field k starts at byte 3k.
        expected[4].replace(c.doorField * 3, 3, " 5 ");
        expected[c.exitLine] = "Room";
        EXPECT_EQ(lines, expected) << "direction " << c.direction;
    }
}

TEST_F(MapsNeighborTest, ANameWithTheExtensionInAnyCaseGetsNoSecondOne) {
    Put("Room2", Join(RoomLines()));
    LoadNeighborZone("Room2.QLZ", 3);
    EXPECT_EQ(NeighborZone.DoorNorth, 2) << "the existing file was read";
    SaveNeighborZone("Room2.QLZ", 3, 1);
    EXPECT_EQ(Lines(Get("Room2"))[6], "Room");
    EXPECT_FALSE(fs::exists(dir_ / "World" / "Room2.QLZ.qlz"));
}

// A missing neighbour is made up in memory as a lit room, type 2 and sub-type 3, with music 2 and
// ambient 0.
TEST_F(MapsNeighborTest, AMissingNeighbourIsMadeUpAndTakesTheAreaName) {
    CurrentZone.BlackoutMap = 1;  // a dark room: the new one is lit
    LoadNeighborZone("New1", 2);
    EXPECT_FALSE(fs::exists(Zone("New1"))) << "nothing is written by loading";
    EXPECT_EQ(NeighborZone.ZoneType, 2);
    EXPECT_EQ(NeighborZone.SubType, 3);
    EXPECT_EQ(NeighborZone.BGM, 2);
    EXPECT_EQ(NeighborZone.AmbientSound, 0);
    EXPECT_EQ(NeighborZone.Name.Str(), "NULL            ");
    // Direction 2 faces west: the west door is written as 5 and the west exit as "Room".
    SaveNeighborZone("New1", 2, 5);

    // The made-up room is written with the current zone's area name "Level-3", not the "NULL" it
    // held in memory.
    std::vector<std::string> expected = {" 2 ", " 3 ", " 2 ", " 0 ", " 0  0  0  5 ", " 0 ",
                                         "NULL    ", "NULL    ", "NULL    ", "Room"};
    for (int y = 0; y < 7; ++y) expected.push_back(ZeroRow(12));
    expected.push_back("NULL    ");
    expected.push_back("Level-3         ");
    EXPECT_EQ(Get("New1"), Join(expected));
}

// A screen next to a room is read whole from its file, and no edge of the current zone is copied
// into it.
TEST_F(MapsNeighborTest, ANeighbourOfAnotherTypeIsLoadedButNotJoined) {
    Put("Field", Join(OverworldLines()));
    // Set in advance, so the 0 seen afterwards shows that the grid was filled from the file.
    NeighborMatrix(1, 1) = 7;
    LoadNeighborZone("Field", 1);
    EXPECT_EQ(NeighborZone.ZoneType, 1);
    EXPECT_EQ(NeighborZone.SpriteLimitX, 23);
    EXPECT_EQ(NeighborMatrix(1, 1), 0);
}

// For each direction, the current zone's edge cell (cx, cy) must land in the neighbour's facing
// edge cell (nx, ny): going north, row 1 here becomes row 13 there.
TEST_F(MapsTest, OverworldNeighboursShareTheirEdge) {
    struct Case {
        float direction;
        int nx, ny;  // a neighbour cell of the edge
        int cx, cy;  // the current zone's cell it takes
    } cases[] = {
        {1, 5, 13, 5, 1}, {2, 1, 6, 23, 6}, {3, 5, 1, 5, 13}, {4, 23, 6, 1, 6},
    };
    Put("Here", Join(OverworldLines()));
    for (const Case& c : cases) {
        // Reloading here wipes the 114 placed by the case before, and placing There again gives a
        // fresh all-zero file.
        Load("Here", 1);
        SpawnMatrix(c.cx, c.cy) = 114;
        Put("There", Join(OverworldLines()));
        LoadNeighborZone("There", c.direction);
        EXPECT_EQ(NeighborMatrix(c.nx, c.ny), 114) << "direction " << c.direction;
        // Exactly one 114 shows that the cell landed on the edge and nowhere else.
        int edgeCount = 0;
        for (int x = 1; x <= 23; ++x)
            for (int y = 1; y <= 13; ++y) edgeCount += NeighborMatrix(x, y) == 114;
        EXPECT_EQ(edgeCount, 1) << "direction " << c.direction;
    }
}

// ---- names that never become paths

TEST_F(MapsTest, NamesThatAreNotBareZoneNamesAreRefused) {
    // Each bad name is refused with 52 by all four entry points before any path is built:
    // separators, "..", a drive, a space, more than 8 characters, an empty or blank name, a second
    // extension, a byte outside ASCII and a control character.
    const char* bad[] = {
        "..\\Data\\Save", "../x", "a/b", "World\\..\\x", "Wood 31", "TooLong12", "", "   ", "x.qlz.qlz", "Caf\xe9",
        "World\\", "C:x", "-\t-",
    };
    // A Data folder exists, so a name that led there would have a place to write.
    fs::create_directories(dir_ / "Data");
    for (const char* name : bad) {
        std::string given = name;
        EXPECT_EQ(RaisedCode([&] { LoadZone(given, 1); }), 52u) << "load \"" << name << "\"";
        EXPECT_EQ(RaisedCode([&] { LoadNeighborZone(name, 1); }), 52u) << "neighbour \"" << name << "\"";
        EXPECT_EQ(RaisedCode([&] { SaveNeighborZone(name, 1, 1); }), 52u) << "save neighbour \"" << name << "\"";
        // SaveZone takes its path from ActiveFile, so the bad name is put there.
        ActiveFile = name;
        EXPECT_EQ(RaisedCode([] { SaveZone(); }), 52u) << "save \"" << name << "\"";
    }
    // Not one regular file is left anywhere in the test folder, World included, after all four
    // calls for every name.
    std::size_t files = 0;
    for (auto it = fs::recursive_directory_iterator(dir_); it != fs::recursive_directory_iterator(); ++it)
        files += it->is_regular_file();
    EXPECT_EQ(files, 0u) << "nothing was written anywhere";
    // "../x" would resolve to this spot next to the test folder.
    EXPECT_FALSE(fs::exists(dir_.parent_path() / "x.qlz"));

    // Letters, digits, hyphens and underscores of up to 8 characters are accepted, a single digit
    // too.
    for (const char* good : {"Start32", "L1-2", "a_b", "ABCDEFGH", "9"}) EXPECT_TRUE(IsZoneName(good)) << good;
}

TEST_F(MapsTest, AZoneCalledNullIsNeverWritten) {
    Put("Room", Join(RoomLines()));
    Load("Room", 1);
    // A neighbour named "NULL" is made up in memory without any file being looked for.
    LoadNeighborZone("NULL", 4);
    EXPECT_EQ(NeighborZone.ExitNorth.Str(), "NULL    ") << "made up in memory";
    // Neither the bare nor the padded form writes a file.
    SaveNeighborZone("NULL", 4, 5);
    SaveNeighborZone("NULL    ", 4, 5);
    // Nor does SaveZone with "NULL" as its path, and it does not fall back on the Room that was
    // loaded either.
    ActiveFile = "World\\NULL.qlz";
    SaveZone();
    EXPECT_FALSE(fs::exists(Zone("NULL")));
    EXPECT_EQ(Get("Room"), Join(RoomLines()));
}

// Even with a file called NULL.qlz present, a neighbour named NULL is made up rather than read.
TEST_F(MapsTest, ANullFileIsNeverReadAsANeighbour) {
    Put("Room", Join(RoomLines()));
    Put("NULL", Join(OverworldLines()));
    Load("Room", 1);
    LoadNeighborZone("NULL", 1);
    // The file holds a type 1 screen; type 2 shows that it was made up from the current room.
    EXPECT_EQ(NeighborZone.ZoneType, 2) << "made up like the current room, not read";
}

// ---- whole or not at all

// A write that runs into a full disk half-way leaves the zone's file as it
// was, names the file that failed in the trace and leaves nothing behind or
// open: the next write goes through, and leaves the trace as it found it.
TEST_F(MapsTest, AWriteThatFailsHalfWayLeavesTheOldFile) {
    // A symlink to /dev/full at the temporary path makes the write of that file fail with no space
    // left, and the case then checks error 61, the trace, the old file and the cleanup.
    struct Case {
        const char* what;
        const char* zone;  // the file written, through its temporary file
        void (*write)();
    };
    const Case cases[] = {
        {"the current zone", "Room", [] { SaveZone(); }},
        {"a neighbour", "Room2", [] { SaveNeighborZone("Room2", 1, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put("Room", Join(RoomLines()));
        Put("Room2", Join(RoomLines()));
        Load("Room", 1);
        LoadNeighborZone("Room2", 1);
        // Changes the current zone, so a successful write makes the file differ from RoomLines.
        CurrentZone.DoorNorth = 1;
        const fs::path temp = dir_ / "World" / (std::string(c.zone) + ".tmp");
        // The name of the temporary file is the zone's name with ".tmp" in place of ".qlz".
        fs::create_symlink("/dev/full", temp);
        Game.SubData = " 1";  // a door's colour, as unlocking it traces it

        EXPECT_EQ(RaisedCode(c.write), 61u);
        EXPECT_EQ("World\\" + std::string(c.zone) + ".tmp", Game.SubData.Trimmed());
        EXPECT_EQ(Get(c.zone), Join(RoomLines()));
        // symlink_status looks at the link itself; exists(temp) would follow the link to
        // /dev/full, which is always there.
        EXPECT_FALSE(fs::exists(fs::symlink_status(temp))) << "the temporary file is gone";

        // Set again, so the check after the good write shows that a write without error leaves the
        // trace alone.
        Game.SubData = " 1";
        c.write();
        EXPECT_NE(Get(c.zone), Join(RoomLines()));
        EXPECT_FALSE(fs::exists(temp));
        EXPECT_EQ(" 1", Game.SubData.Trimmed());
    }
}

// A zone whose file cannot take the new one's name (a folder in its place)
// is an error that names that file, and leaves no temporary file behind.
TEST_F(MapsTest, AWriteWhoseRenameFailsNamesTheZonesFile) {
    Put("Room", Join(RoomLines()));
    Load("Room", 1);
    fs::remove(Zone("Room"));
    fs::create_directories(Zone("Room") / "in-the-way");
    EXPECT_NE(0u, RaisedCode([] { SaveZone(); }));
    EXPECT_EQ("World\\Room.qlz", Game.SubData.Trimmed());
    EXPECT_FALSE(fs::exists(dir_ / "World" / "Room.tmp"));
}

// Both sides of a passage as one change: once both are ready and the journal
// names them, a game that ends on either final rename has the change finished
// by the next load of any zone, both sides as they are now.
TEST_F(MapsNeighborTest, AChangeCutShortOnEitherFinalRenameIsFinishedByTheNextLoad) {
    for (const char* blocked : {"Room2", "Room"}) {  // the neighbour's rename comes first
        SCOPED_TRACE(blocked);
        Put("Room", Join(RoomLines()));
        Put("Room2", Join(RoomLines()));
        Put("Other", Join(OverworldLines()));
        Load("Room", 1);
        LoadNeighborZone("Room2", 1);
        // A change to the current zone, so both files differ from what was loaded.
        CurrentZone.DoorNorth = 1;
        // A folder in place of the file makes that zone's final rename fail.
        fs::remove(Zone(blocked));
        fs::create_directories(Zone(blocked) / "in-the-way");

        EXPECT_NE(0u, RaisedCode([] { SaveZoneAndNeighbor("Room2", 1, 1); }));
        // "World\\Room2.qlz" fills all 15 characters of the trace, and "World\\Room.qlz" takes 14.
        EXPECT_EQ(Game.SubData, FixedText<15>("World\\" + std::string(blocked) + ".qlz"));
        // With the folder gone, the rename the journal waits for can now be carried out.
        fs::remove_all(Zone(blocked));

        // The next zone to load is a third one, which shows that any load carries out the journal.
        Load("Other", 0);
        ASSERT_TRUE(fs::is_regular_file(Zone("Room")) && fs::is_regular_file(Zone("Room2"))) << "both sides are there";
        EXPECT_EQ(Lines(Get("Room"))[4], " 1  0  1  0 ");
        EXPECT_EQ(Lines(Get("Room2"))[8], "Room") << "the back-link beyond";
        for (const char* left : {"Room.new", "Room2.new", "Zones.jnl"})
            EXPECT_FALSE(fs::exists(dir_ / "World" / left)) << left;
    }
}

// A damaged or hand-edited journal may name anything: the names that are a
// zone's are finished, the others passed over, and no file outside World is
// renamed, made or changed, whichever way its path is written.
TEST_F(MapsTest, AJournalNamingPathsOutsideWorldTouchesNothingThere) {
    // Room.new is ready in World, while the journal also names paths outside it in both slash
    // styles. After a load, Room must be finished and the .new file and the journal gone, while
    // every file outside World keeps its bytes.
    Put("Other", Join(OverworldLines()));
    const std::string ready = Join(RoomLines());
    WriteBytes(dir_ / "World" / "Room.new", ready);
    fs::create_directories(dir_ / "Data");
    fs::create_directories(dir_ / "Outside");
    WriteBytes(dir_ / "Data" / "Something.new", "kept as it is\r\n");
    WriteBytes(dir_ / "Data" / "Save.new", "a save\r\n");
    // A .qlz file lies where a "..\\Data\\Save" entry would lead, so any wrong rename there would
    // show up.
    WriteBytes(dir_ / "Data" / "Save.qlz", "not a zone\r\n");
    WriteBytes(dir_ / "Outside" / "Far.new", "far\r\n");
    WriteBytes(dir_ / "World" / "Zones.jnl",
               "..\\Data\\Something\r\nRoom\r\n..\\Data\\Save\r\n../Outside/Far\r\n..\\Outside\\Far\r\n");
    auto outsideWorld = [&] {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& e : fs::recursive_directory_iterator(dir_)) {
            const fs::path rel = fs::relative(e.path(), dir_);
            // The first part of the relative path tells which files belong to World and so are
            // left out.
            if (*rel.begin() == "World" || !e.is_regular_file()) continue;
            files.emplace_back(rel.string(), ReadBytes(e.path()));
        }
        // Sorted, because the directory iterator gives no fixed order.
        std::sort(files.begin(), files.end());
        return files;
    };
    const auto before = outsideWorld();

    // Loaded as the next zone, so the journal is carried out without any current zone being
    // written.
    Load("Other", 0);
    EXPECT_EQ(before, outsideWorld());
    EXPECT_EQ(ready, Get("Room")) << "the zone the journal names is finished";
    EXPECT_FALSE(fs::exists(dir_ / "World" / "Room.new"));
    EXPECT_FALSE(fs::exists(dir_ / "World" / "Zones.jnl"));
}

TEST_F(MapsTest, NoWorldFolderIsAPathErrorAndWritesNothing) {
    Put("Room", Join(RoomLines()));
    Load("Room", 1);
    // With no World folder, the save has nowhere to put its temporary file.
    fs::remove_all(dir_ / "World");
    EXPECT_EQ(RaisedCode([] { SaveZone(); }), 76u);
    // Not even the World folder is made again.
    EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
