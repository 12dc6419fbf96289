// The content tool run as the build runs it, on small sources written for each
// case: broken sources stop it with the file and line of the mistake, and good
// ones give the same bytes every time.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/tool_run.h"
#include "headless.h"
#include "platform.h"
#include "platform/png_io.h"
#include "sprites/SpawnIds.h"

namespace fs = std::filesystem;

namespace {

// Fixture for running the tool binary from the shell on sources written into a fresh directory
// tree. Sources go under root_/content, builds write to root_/<game>, and Bytes reads anything
// under root_ back for comparison.
class ContentToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pid and the test's name go into the path, so concurrent test processes and different
        // tests never share a tree.
        root_ = fs::temp_directory_path() /
                ("quenholt_content_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever an earlier run left at the same path, so no test sees sources or outputs
        // it did not write.
        fs::remove_all(root_);
        fs::create_directories(root_ / "content");
    }
    // Removes sources and built output alike, so nothing carries over to the next test.
    void TearDown() override { fs::remove_all(root_); }

    // The path is relative to root_/content. Missing parent directories are created, so a case can
    // name "world/x.zone" in an empty tree.
    void Write(const std::string& rel, const std::string& text) {
        fs::path p = root_ / "content" / rel;
        fs::create_directories(p.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any build reads it.
        std::ofstream(p) << text;
    }

    // Room1's neighbours, so that its exits name zones that exist.
    void WriteNeighbours() {
        // kRoom's exits name Room2 and Room0, and the tool refuses exits to zones no source makes.
        // Each neighbour is a valid type-2 zone of 7 rows of 12 cells, using only '.' and '@',
        // which dungeon.legend defines.
        for (const std::string name : {"Room0", "Room2"})
            Write("world/" + name + ".zone", "zone " + name +
                                                 "\ntype 2\nsubtype 1\ngrid\n"
                                                 "............\n............\n............\n.....@......\n"
                                                 "............\n............\n............\nend\n");
    }

    // Both paths are single-quoted for the shell. The output directory defaults to root_/game, and
    // flags are passed through as they are.
    ToolRun Build(const std::string& game = "game", const std::string& flags = "") {
        return Run("build '" + (root_ / "content").string() + "' '" + (root_ / game).string() + "' " + flags);
    }

    // The zone sources of content/world into <root>/world.
    ToolRun World() { return Run("world '" + (root_ / "content" / "world").string() + "' '" + (root_ / "world").string() + "'"); }

    // QUENHOLT_CONTENT_TOOL names the tool binary. "2>&1" merges stderr into the captured output,
    // so error messages can be searched in run.output.
    ToolRun Run(const std::string& args) {
        std::string cmd = std::string("'") + QUENHOLT_CONTENT_TOOL + "' " + args + " 2>&1";
        ToolRun run;
        FILE* pipe = ::popen(cmd.c_str(), "r");
        // If the shell cannot be started, the ToolRun is returned as default-constructed, with no
        // output.
        if (!pipe) return run;
        char buf[512];
        while (std::fgets(buf, sizeof buf, pipe)) run.output += buf;
        int raw = ::pclose(pipe);
        // A tool killed by a signal gets status -1, which no test's expected 0 or 1 can match.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return run;
    }

    // The path is relative to root_, not to content. A missing file leaves the stream failed and
    // yields an empty vector.
    std::vector<char> Bytes(const std::string& rel) {
        std::ifstream in(root_ / rel, std::ios::binary);
        return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    fs::path root_;
};

// Three palette characters: '.' transparent, K given in hex and R as a decimal triple. The key
// colour 248,56,0 used below is R.
const char* kPalette =
    "palette p\n"
    "  .  transparent\n"
    "  K  #101010\n"
    "  R  248,56,0\n"
    "end\n";

// A font of 2 x 3 cells, 2 of them above the baseline, and a letter gap.
const char* kFontHead =
    "font F\n"
    "  family F\n"
    "  style Bold\n"
    "  grid 2x3\n"
    "  advance 3\n"
    "  ascent 2\n";

// The output must match exactly: the ids in FreeSpawnIds order, one space before each, then a
// newline.
TEST_F(ContentToolTest, IdsListsTheFreeSpawnIds) {
    const ToolRun run = Run("ids");
    EXPECT_EQ(0, run.status);
    std::string expected = "free spawn ids:";
    for (int id : FreeSpawnIds()) expected.append(" ").append(std::to_string(id));
    EXPECT_EQ(expected + "\n", run.output);
}

TEST_F(ContentToolTest, MistakesAreReportedWithFileAndLine) {
    struct Case {
        const char* what;
        const char* file;
        std::string text;
        std::string expected;  // part of the message
    };
    // A whole scale may overhang the image by less than a cell (see the 5x3 test below). Falling
    // short, as 4x4 for a 5x4 image, is an error. So is overhanging a 2x2 image by a full 2-pixel
    // cell.
    const std::vector<Case> cases = {
        {"short grid row", "images/a.pxl",
         std::string(kPalette) + "image A 4x2\n  palette p\n  grid 4x2\n  KKKK\n  KKK\nend\n",
         "a.pxl:10: error: grid row 2 has 3 characters, expected 4"},
        {"character in no palette", "images/a.pxl",
         std::string(kPalette) + "image A 2x2\n  palette p\n  grid 2x2\n  KK\n  KZ\nend\n",
         "a.pxl:10: error: column 2: character 'Z'"},
        {"key colour missing", "images/a.pxl",
         std::string(kPalette) + "image A 2x2\n  palette p\n  grid 2x2\n  KK\n  KK\n  key 248,56,0\nend\n",
         "a.pxl:11: error: image A holds no opaque pixel of key colour"},
        {"images made from each other", "images/a.pxl",
         "image A 2x2\n  from B\nend\nimage B 2x2\n  from A\nend\n", "in a circle"},
        {"unknown generator", "images/a.pxl", "image A 2x2\n  proc nothing_like_it\nend\n",
         "a.pxl:2: error: no generator named nothing_like_it"},
        {"generator argument nobody reads", "images/a.pxl", "image A 2x2\n  proc solid colour=#FF0000 color=1\nend\n",
         "takes no argument color="},
        {"image defined twice", "images/a.pxl",
         std::string(kPalette) + "image A 1x1\n  palette p\n  grid 1x1\n  K\nend\nimage A 1x1\n  from A\nend\n",
         "a.pxl:11: error: image A is already defined at"},
        {"whole scale falling short", "images/a.pxl",
         std::string(kPalette) + "image A 5x4\n  palette p\n  grid 2x2 scale 2\n  KK\n  KK\nend\n",
         "a.pxl:8: error: image A: grid 2x2 at scale 2 is 4x4, the image is 5x4"},
        {"whole scale overhanging a full cell", "images/a.pxl",
         std::string(kPalette) + "image A 2x2\n  palette p\n  grid 2x2 scale 2\n  KK\n  KK\nend\n",
         "grid 2x2 at scale 2 is 4x4, the image is 2x2"},
        {"sound that clips", "sounds/s.sfx", "sound S mp3\n  length 0.1\n  voice square vol 2\nend\n",
         "s.sfx:1: error: sound S clips"},
        {"loop that does not join", "sounds/s.sfx", "sound S mp3\n  length 1\n  loop\n  voice sine vol 0.5->0\nend\n",
         "s.sfx:4: error: in a loop"},
        {"bar line inside a bar", "music/m.mus",
         "track M\n  bar 1\n  voice a square\n    C4/4 C4/4 C4/4 |\nend\n", "m.mus:4: error: bar line at beat 4"},
        {"loop points off the bar lines", "music/m.mus",
         "track M\n  bar 2\n  intro 1\n  loop 2\n  points 2 5\n  voice a square\n    C4/1\nend\n",
         "m.mus:1: error: track M: the loop runs from 2.0000 to 6.0000 s"},
        {"body that does not divide the loop", "music/m.mus",
         "track M\n  bar 1\n  loop 4\n  voice a square\n    C4/1 | C4/1 | C4/1 |\nend\n",
         "m.mus:4: error: voice a: its body of 3.0000 bars does not divide the loop of 4 bars"},
        {"unknown note", "music/m.mus", "track M\n  bar 1\n  voice a square\n    H4/4\nend\n",
         "m.mus:4: error: 'H4' is not a note"},
        {"glyph row of another width", "font/f.glyphs",
         std::string(kFontHead) + "  glyph missing\n    XX\n    X\n    XX\nend\n",
         "f.glyphs:9: error: a glyph row is 2 characters of '.' and 'X'"},
        {"glyph short of rows", "font/f.glyphs",
         std::string(kFontHead) + "  glyph missing\n    XX\n    XX\n  glyph A\n    XX\nend\n",
         "f.glyphs:10: error: the glyph 'missing' needs 3 rows"},
        {"no glyph for characters the font lacks", "font/f.glyphs",
         std::string(kFontHead) + "  glyph A\n    XX\n    XX\n    XX\nend\n", "f.glyphs:1: error: font 'F' needs a 'missing' glyph"},
        {"glyph drawn twice", "font/f.glyphs",
         std::string(kFontHead) + "  glyph U+0041\n    XX\n    XX\n    XX\n  glyph A\n    XX\n    XX\n    XX\nend\n",
         "f.glyphs:11: error: the glyph 'A' is drawn twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The content tree is wiped each time round, so every build sees only this case's file.
        fs::remove_all(root_ / "content");
        Write(c.file, c.text);
        ToolRun run = Build();
        // A mistake in a source must end the build with status 1 exactly, not merely with some
        // non-zero status.
        EXPECT_EQ(run.status, 1);
        // A substring match, so the directory before the file name does not matter.
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    }
}

// Two builds of the same sources into separate directories must produce identical bytes. The
// sources cover every output kind: PNG, MP3, WAV, TTF and the manifest.
TEST_F(ContentToolTest, SameSourcesGiveTheSameFiles) {
    Write("images/a.pxl", std::string(kPalette) +
                              "image A 5x3\n  palette p\n  grid 3x2\n  KR.\n  .RK\n  key 248,56,0\nend\n"
                              "image B 3x5\n  from A\n  rotate 90\n  swap 248,56,0 0,0,188\nend\n");
    Write("sounds/s.sfx", "sound S mp3\n  length 0.2\n  voice noise freq 8000 vol 0.3->0\nend\n"
                          "sound L mp3\n  length 1\n  loop\n  voice saw freq 101 vol 0.2 vibrato 3.3 0.5\nend\n"
                          "sound W wav\n  length 0.05\n  voice square freq 1000 vol 0.2\nend\n");
    Write("music/m.mus", "track M\n  bar 1\n  lead 0.1\n  intro 1\n  loop 2\n  points 1.1 3.1\n"
                         "  voice a square\n    intro\n    C4/2 E4/2 |\n    body\n    G4/4 C5+E5+G5/4 r/2 |\n"
                         "  voice d drums\n    k/8 h/8 s/8 h/8 k/4 s/4 |\nend\n");
    Write("font/f.glyphs", std::string(kFontHead) + "  glyph missing\n    XX\n    XX\n    XX\nend\n");
    ASSERT_EQ(Build("one").status, 0);
    ASSERT_EQ(Build("two").status, 0);
    for (const char* file : {"Images/A.png", "Images/B.png", "Sounds/S.mp3", "Sounds/L.mp3", "Sounds/W.wav",
                             "Music/M.mp3", "Data/F.ttf", "Data/manifest.txt"}) {
        SCOPED_TRACE(file);
        std::vector<char> one = Bytes(std::string("one/") + file);
        // Guards against both files being missing, since two empty vectors would compare equal.
        EXPECT_FALSE(one.empty());
        EXPECT_EQ(one, Bytes(std::string("two/") + file));
    }
    std::vector<char> manifest = Bytes("one/Data/manifest.txt");
    std::string text(manifest.begin(), manifest.end());
    // A records its key colour in the manifest. B, made from A and given a colour swap, records
    // none, and its size is 3x5 because A was rotated by 90 degrees.
    EXPECT_NE(text.find("image Images/A.png 5x3 248,56,0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("image Images/B.png 3x5\n"), std::string::npos) << text;
    // Durations are written to three decimals: the loop's "length 1" becomes 1.000 and W's 0.05
    // becomes 0.050.
    EXPECT_NE(text.find("loop Sounds/L.mp3 1.000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("sound Sounds/W.wav 0.050\n"), std::string::npos) << text;
    EXPECT_NE(text.find("font Data/F.ttf 2x3\n"), std::string::npos) << text;
    // One bar of lead-in and intro, two of loop, two of tail.
    EXPECT_NE(text.find("music Music/M.mp3 5.100 loop 1.1 3.1\n"), std::string::npos) << text;
}

// At a whole scale every grid cell is N x N pixels and the overhang is cut
// from the right and bottom, so sprites of odd sizes keep square pixels.
TEST_F(ContentToolTest, AGridAtAWholeScaleKeepsSquarePixels) {
    // A 3x2 grid at scale 2 covers 6x4 pixels. For the 5x3 image this drops the last pixel column
    // and the last pixel row. Row 0 is K,R,. doubled, "KKRR..", cut to "KKRR.". Row 2 is the top
    // of grid row ".RK", "..RRKK", cut to "..RRK".
    Write("images/a.pxl", std::string(kPalette) + "image A 5x3\n  palette p\n  grid 3x2 scale 2\n  KR.\n  .RK\nend\n");
    ASSERT_EQ(Build("one").status, 0);
    int w = 0, h = 0;
    std::vector<std::uint32_t> argb;
    ASSERT_TRUE(ReadPng((root_ / "one/Images/A.png").string(), w, h, argb));
    ASSERT_EQ(w, 5);
    ASSERT_EQ(h, 3);
    const char* expected[] = {"KKRR.", "KKRR.", "..RRK"};
    // Pixels are ARGB with alpha in the top byte. Zero alpha reads as '.', RGB 0x101010 as K, and
    // any other colour as R.
    auto cell = [](std::uint32_t c) { return (c >> 24) == 0 ? '.' : (c & 0xFFFFFF) == 0x101010 ? 'K' : 'R'; };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            // Pixels are stored row by row, 5 to a row.
            EXPECT_EQ(cell(argb[static_cast<std::size_t>(y) * 5 + x]), expected[y][x]);
        }
}

// The TrueType file the tool makes of a font source, drawn by the game's text
// printing: each cell of a glyph is a block of pixels, as many a cell as the
// line fits into the pixel height, the line in the middle of the character
// cell; a wider character cell widens the blocks as far as leaves a block
// between letters. No pixel is smoothed.
TEST_F(ContentToolTest, AFontSourceIsDrawnInWholeBlocks) {
    // The 'missing' glyph is solid. A's three rows X., .X and XX differ from one another, so a
    // misplaced block shows up.
    Write("font/f.glyphs", std::string(kFontHead) + "  glyph missing\n    XX\n    XX\n    XX\n"
                                                    "  glyph A\n    X.\n    .X\n    XX\nend\n");
    ToolRun run = Build();
    ASSERT_EQ(run.status, 0) << run.output;
    // wideCell is the character cell width passed to FontLoad, with 0 for the font's own width.
    struct Case {
        int pixelHeight, wideCell;
        int cellW, blockW, blockH, top;  // the glyph's first row, in the character cell
    };
    // The cell widths follow from "advance 3": three blocks, so 3 x blockW. At height 11 blocks
    // are 11/3 = 3 pixels, so the cell is 9 wide. At height 5 the 3-pixel line leaves 2 spare
    // rows, so top is 1. At cell width 14 two columns of 6 take 12 and leave 2, one block's
    // height. At 13 that would leave 1, so blocks stay 4 wide.
    const Case cases[] = {
        {6, 0, 6, 2, 2, 0},   // a line of 3 cells in 6 pixels: 2 x 2 blocks
        {9, 0, 9, 3, 3, 0},   // 3 x 3
        {11, 0, 9, 3, 3, 0},  // 3 x 3, the 2 pixels left over are less than a block
        {10, 0, 9, 3, 3, 0},
        {12, 0, 12, 4, 4, 0},
        {14, 0, 12, 4, 4, 0},
        {8, 0, 6, 2, 2, 0},   // 2 pixels left over, less than a block on each side
        {5, 0, 3, 1, 1, 1},   // 2 blocks left over: the line moves down by one
        {6, 11, 11, 4, 2, 0}, // an 11-pixel cell: blocks twice as wide, a block of 2 between letters
        {6, 13, 13, 4, 2, 0}, // 13: three times would leave no gap
        {6, 14, 14, 6, 2, 0},
    };
    // The headless platform must be running before FontLoad and any drawing, and is stopped after
    // the last case.
    headless::Start();
    for (const Case& c : cases) {
        SCOPED_TRACE("height " + std::to_string(c.pixelHeight) + ", cell " + std::to_string(c.wideCell));
        const Handle font = FontLoad((root_ / "game/Data/F.ttf").string(), c.pixelHeight, "MONOSPACE, BOLD", c.wideCell);
        ASSERT_GT(font, 0);
        EXPECT_EQ(FontWidth(font), c.cellW);
        EXPECT_EQ(FontHeight(font), c.pixelHeight);
        // The page holds exactly two character cells. Printing "AA" also checks that the second
        // letter starts cellW pixels in.
        const Handle page = ImageNew(2 * c.cellW, c.pixelHeight);
        ImageSetDest(page);
        ImageClear();
        FontSet(font);
        TextSetColor(ColorRgb(255, 255, 255));
        TextPrint("AA", false);
        const int top = c.top;
        const char* rows[] = {"X.", ".X", "XX"};
        // Every pixel is compared against the expected one. Ink is opaque white, and all else is
        // the opaque black left by ImageClear.
        for (int y = 0; y < c.pixelHeight; ++y)
            for (int x = 0; x < 2 * c.cellW; ++x) {
                // gx of 2 or more falls in the gap between letters. For example, at height 9, x =
                // 4 gives gx = 4/3 = 1, and on row 0 rows[0][1] is '.', so the pixel stays black.
                const int gx = (x % c.cellW) / c.blockW, gy = (y - top) / c.blockH;
                // The y >= top test is needed because integer division truncates toward zero. With
                // top 1, y = 0 would give gy = 0 and wrongly count as ink.
                const bool ink = y >= top && gy < 3 && gx < 2 && rows[gy][gx] == 'X';
                const Colour want = ink ? 0xFFFFFFFFu : 0xFF000000u;
                ASSERT_EQ(ImagePixels(page)[y * 2 * c.cellW + x], want) << "pixel " << x << "," << y;
            }
    }
    headless::Stop();
}

// B is built, then its source is dropped. The rebuild must delete B.png but keep Mine.png, a file
// in the output that no build of the tool made.
TEST_F(ContentToolTest, FilesNoLongerMadeAreRemovedAndOthersKept) {
    Write("images/a.pxl", std::string(kPalette) + "image A 1x1\n  palette p\n  grid 1x1\n  K\nend\n"
                                                  "image B 1x1\n  from A\nend\n");
    ASSERT_EQ(Build().status, 0);
    std::ofstream(root_ / "game/Images/Mine.png") << "not the tool's";
    Write("images/a.pxl", std::string(kPalette) + "image A 1x1\n  palette p\n  grid 1x1\n  K\nend\n");
    ASSERT_EQ(Build().status, 0);
    EXPECT_TRUE(fs::exists(root_ / "game/Images/A.png"));
    EXPECT_FALSE(fs::exists(root_ / "game/Images/B.png"));
    EXPECT_TRUE(fs::exists(root_ / "game/Images/Mine.png"));
}

// A valid type-2 room that tests edit. Its lines: zone 1, type 2, subtype 3, music 5, ambient 6,
// doors 7, open 8, exits 9, secret 10, legend 12, grid rows 14 to 20.
const char* kRoom =
    "zone Room1\n"
    "type 2\n"
    "subtype 3\n"
    "dark\n"
    "music 2\n"
    "ambient 0\n"
    "doors 2 0 1 0\n"
    "open 1\n"
    "exits Room2 NULL Room0 NULL\n"
    "secret NULL\n"
    "area Level-1\n"
    "legend a 54\n"
    "grid\n"
    "G..........G\n"
    "............\n"
    "............\n"
    ".....a......\n"
    "............\n"
    "............\n"
    "G....@.....G\n"
    "end\n";

// The text after '#' in the legend is not part of G's meaning.
TEST_F(ContentToolTest, AZoneSourceBecomesTheGamesZoneFile) {
    Write("world/dungeon.legend", ". 0\n@ 1\nG tile 2  # gargoyle\n");
    Write("world/Room1.zone", kRoom);
    WriteNeighbours();
    ToolRun run = World();
    ASSERT_EQ(0, run.status) << run.output;
    const std::vector<char> bytes = Bytes("world/Room1.qlz");
    // Names are padded to 8 characters and the area to 16. Each grid cell is right-aligned in
    // three columns and followed by a space. Every line ends in CRLF. G's "tile 2" is written as
    // 82.
    const std::string expected =
        " 2 \r\n 12 \r\n 2 \r\n 0 \r\n 2  0  1  0 \r\n 1 \r\n"
        "Room2   \r\nNULL    \r\nRoom0   \r\nNULL    \r\n"
        " 82   0   0   0   0   0   0   0   0   0   0  82 \r\n"
        "  0   0   0   0   0   0   0   0   0   0   0   0 \r\n"
        "  0   0   0   0   0   0   0   0   0   0   0   0 \r\n"
        "  0   0   0   0   0  54   0   0   0   0   0   0 \r\n"
        "  0   0   0   0   0   0   0   0   0   0   0   0 \r\n"
        "  0   0   0   0   0   0   0   0   0   0   0   0 \r\n"
        " 82   0   0   0   0   1   0   0   0   0   0  82 \r\n"
        "NULL    \r\nLevel-1         \r\n";
    EXPECT_EQ(expected, std::string(bytes.begin(), bytes.end()));
}

TEST_F(ContentToolTest, ZoneSourceMistakesAreReportedWithFileAndLine) {
    struct Case {
        const char* what;
        std::string from, to;  // a change to the good room
        std::string expected;  // part of the message
    };
    const std::vector<Case> cases = {
        {"short row", "............\n.....a", "...........\n.....a", "Room1.zone:16: error: the row has 11 cells"},
        {"missing row", "G....@.....G\nend", "end", "the grid has 6 rows; this zone type has 7"},
        {"unknown character", ".....a......", ".....z......", "no legend gives 'z' a meaning"},
        {"name differs from file", "zone Room1", "zone Room9", "the zone is called \"Room9\" but its file \"Room1\""},
        {"exit is no zone name", "exits Room2", "exits ../etc", "\"../etc\" is not a zone name"},
        {"door without exit", "doors 2 0 1 0", "doors 2 3 1 0", "a door on a side without an exit"},
        // Values the game's zone loader would refuse stop the build where they are written.
        {"subtype out of range", "subtype 3", "subtype 10", "Room1.zone:3: error: subtype 10 is outside 1 to 9"},
        {"subtype below a room's palettes", "subtype 3", "subtype 0", "Room1.zone:3: error: subtype 0 is outside 1 to 9"},
        {"no zone type", "type 2", "type 7", "Room1.zone:2: error: 7 is no zone type"},
        {"music past the last track", "music 2", "music 11", "Room1.zone:5: error: 11 is outside 0 to 10"},
        {"ambient loop the game lacks", "ambient 0", "ambient 5", "Room1.zone:6: error: 5 is outside 0 to 4"},
        {"door kind the game lacks", "doors 2 0 1 0", "doors 2 0 9 0", "Room1.zone:7: error: 9 is outside 0 to 7"},
        {"open condition the game lacks", "open 1", "open 3", "Room1.zone:8: error: 3 is outside 0 to 2"},
        {"tile past the room's tile set", "legend a 54", "legend a tile 17",
         "Room1.zone:17: error: 'a' (column 6, in Room1) is tile 17, which no zone of type 2 holds"},
        {"negative cell", "legend a 54", "legend a -5",
         "Room1.zone:17: error: 'a' (column 6, in Room1) is cell value -5, which no zone of type 2 holds"},
        {"unknown key", "ambient 0", "ambiance 0", "unknown key \"ambiance\""},
        {"grid not closed", "\nend\n", "\n", "the grid is not closed by \"end\""},
        {"exit to no zone", "exits Room2 NULL Room0", "exits Room2 NULL Room9",
         "Room1.zone:9: error: the south exit of Room1 names \"Room9\", which no source makes"},
        {"secret to no zone", "secret NULL", "secret Cellar",
         "Room1.zone:10: error: the secret of Room1 names \"Cellar\", which no source makes"},
        {"spawn id of no object", "legend a 54", "legend a 46", "Room1.zone:12: error: spawn id 46 makes no object"},
        {"unknown object code", "legend a 54", "legend a P-Kye", "Room1.zone:12: error: \"P-Kye\" is no object's code"},
    };
    for (const Case& c : cases) {
        std::string text = kRoom;
        const std::size_t at = text.find(c.from);
        // Without this check, a `from` that no longer matched kRoom would test the unchanged,
        // valid room.
        ASSERT_NE(std::string::npos, at) << c.what;
        text.replace(at, c.from.size(), c.to);
        fs::remove_all(root_ / "content" / "world");
        // The legend and neighbours are rewritten after the wipe, so only the edited room is
        // wrong.
        Write("world/dungeon.legend", ". 0\n@ 1\nG tile 2\n");
        Write("world/Room1.zone", text);
        WriteNeighbours();
        ToolRun run = World();
        // Any non-zero status is accepted here, unlike the exact 1 for image, sound, music and
        // font mistakes.
        EXPECT_NE(0, run.status) << c.what;
        EXPECT_NE(std::string::npos, run.output.find(c.expected)) << c.what << ": " << run.output;
    }
}

// A legend, the zone's own or the shared one, may name an object by its code
// in the game's spawn-id table, without the code's trailing blanks.
TEST_F(ContentToolTest, ALegendNamingAnObjectBuildsWhatItsNumberBuilds) {
    // Each case names the same object both by number and by code.
    struct Case {
        const char* number;
        const char* code;
        bool inLegendFile;  // else in the zone's header
    };
    // The first two cases set 'a' in the zone's header, the last two in the shared dungeon.legend.
    const Case cases[] = {{"54", "P-Key", false}, {"38", "Kryg", false}, {"16", "Rope", true}, {"72", "Guy", true}};
    // Sources and outputs are both cleared, so a failed build cannot leave an older Room1.qlz for
    // Bytes to read.
    const auto build = [&](const Case& c, const char* value) {
        fs::remove_all(root_ / "content" / "world");
        fs::remove_all(root_ / "world");
        std::string room = kRoom, legend = ". 0\n@ 1\nG tile 2\n";
        const std::string own = std::string("legend a ") + value + "\n";
        if (c.inLegendFile) {
            // The room's own legend line is dropped, so the only meaning of 'a' comes from the
            // legend file.
            room.replace(room.find("legend a 54\n"), std::string("legend a 54\n").size(), "");
            legend += std::string("a ") + value + "\n";
        } else {
            room.replace(room.find("legend a 54\n"), std::string("legend a 54\n").size(), own);
        }
        Write("world/dungeon.legend", legend);
        Write("world/Room1.zone", room);
        WriteNeighbours();
        const ToolRun run = World();
        EXPECT_EQ(0, run.status) << value << ": " << run.output;
        return Bytes("world/Room1.qlz");
    };
    for (const Case& c : cases) {
        const std::vector<char> byNumber = build(c, c.number);
        const std::vector<char> byCode = build(c, c.code);
        EXPECT_FALSE(byNumber.empty()) << c.code;
        EXPECT_EQ(byNumber, byCode) << c.code;
        // The number appears in the grid padded by spaces, showing the code was resolved to that
        // number.
        EXPECT_NE(std::string::npos, std::string(byCode.begin(), byCode.end()).find(std::string(" ") + c.number + " "))
            << c.code;
    }
}

// "check" runs the world checker on built zone files: the world the build
// made is sound, and a copy with a room taken away is not.
TEST_F(ContentToolTest, CheckFindsTheBuiltWorldSoundAndABrokenCopyNot) {
    // QUENHOLT_WORLD_DIR holds the zone files built for the game.
    ToolRun run = Run(std::string("check '") + QUENHOLT_WORLD_DIR + "'");
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("no problems")) << run.output;

    fs::copy(QUENHOLT_WORLD_DIR, root_ / "broken");
    // Removing L1-6 breaks L1-5's north exit, so the world can no longer be finished.
    fs::remove(root_ / "broken" / "L1-6.qlz");
    run = Run("check '" + (root_ / "broken").string() + "'");
    EXPECT_EQ(1, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("L1-5: the north exit names \"L1-6\", which does not exist"))
        << run.output;
    EXPECT_NE(std::string::npos, run.output.find("not finishable")) << run.output;

    // "nothing" is never created, so the checker finds no zone files and must fail.
    run = Run("check '" + (root_ / "nothing").string() + "'");
    EXPECT_EQ(1, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("no zone files")) << run.output;
}

}  // namespace
