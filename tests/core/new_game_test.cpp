// A game that begins without a readable save begins on the zones as built
// (NewWorld): the played ones are kept aside, never lost, and a start cut
// short on the way leaves the next one a save and a world that belong
// together.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/Save.h"
#include "core/full_disk.h"
#include "core/page_rows.h"
#include "core/scratch_dir.h"
#include "core/start_up_page.h"
#include "core/write_protected.h"

namespace {

namespace fs = std::filesystem;
using FolderFiles = std::map<std::string, std::vector<unsigned char>>;

std::vector<unsigned char> Text(const std::string& text) { return {text.begin(), text.end()}; }

// The zones as the build made them, and a world played from them: a zone as
// play rewrote it, and the journal of a change cut short.
const FolderFiles kBuiltZones = {
    {"Cave.qlz", Text(std::string(400, 'c'))},
    {"Start32.qlz", Text(std::string(500, 's'))},
    {"Vale.qlz", Text(std::string(300, 'v'))},
};
FolderFiles PlayedZones() {
    FolderFiles played = kBuiltZones;
    played["Cave.qlz"] = Text(std::string(400, 'e'));  // the sword taken
    played["Zones.jnl"] = Text("Vale\r\n");
    return played;
}

const std::string kDamagedSaveLine =
    "Engine -> Save file damaged (only 60 of 128 bytes), kept as Data\\Save.bad; starting a new game.";
const std::string kKeptWorldLine =
    "Engine -> The played zones are kept as World.old; the new game begins on the zones as built.";

class NewGameTest : public StartUpPageTest {
protected:
    void SetUp() override {
        StartUpPageTest::SetUp();
        Put("NewWorld", kBuiltZones);
        Put("World", PlayedZones());
    }

    void Put(const std::string& folder, const FolderFiles& files) const {
        fs::remove_all(dir.Path(folder));
        fs::create_directories(dir.Path(folder));
        for (const auto& [name, bytes] : files) dir.Write(folder + "/" + name, bytes);
    }
    FolderFiles Files(const std::string& folder) const {
        FolderFiles files;
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(dir.Path(folder), ec))
            files[e.path().filename().string()] = dir.Read(folder + "/" + e.path().filename().string());
        return files;
    }
    void DamageSave() const { dir.Write("Data/Save.qls", std::vector<unsigned char>(60, 7)); }

    // A start without a readable save has ended on the zones as built, the
    // played ones and the damaged save kept whole, and nothing half made.
    void ExpectBegunAnew() const {
        EXPECT_EQ(kBuiltZones, Files("World"));
        EXPECT_EQ(PlayedZones(), Files("World.old"));
        EXPECT_EQ(std::vector<unsigned char>(60, 7), dir.Read("Data/Save.bad"));
        EXPECT_FALSE(dir.Exists("Data/Save.qls"));
        EXPECT_FALSE(dir.Exists("World.tmp"));
        EXPECT_EQ(kBuiltZones, Files("NewWorld")) << "only read";
    }

    ScratchDir dir;
};

// The player's case: the sword taken, the save cut to 60 bytes. The new game
// finds the sword where the build put it, and the page says where the played
// zones and the damaged save went.
TEST_F(NewGameTest, ADamagedSaveBeginsOnTheZonesAsBuiltAndSaysWhereThePlayedOnesAre) {
    DamageSave();
    LoadGame();
    ExpectBegunAnew();
    EXPECT_TRUE(StartedAnew());
    EXPECT_EQ(-1, Player.Bombs) << "a new hero";
    EXPECT_TRUE(RowShows(ScreenImage, 1, kDamagedSaveLine));
    EXPECT_TRUE(RowShows(ScreenImage, 2, kKeptWorldLine));
}

// What a start does to the world, by the save it finds and the world beside
// it. Only a start without a readable save changes the world, and only when
// the world is not already the built one: a fresh install moves nothing.
TEST_F(NewGameTest, OnlyAStartWithoutAReadableSaveLeavesAPlayedWorld) {
    struct Case {
        const char* what;
        const char* save;          // "none", "damaged" or "sound"
        bool played;               // else World holds the zones as built
        bool newWorld;             // the game folder has NewWorld
        bool keepWorld;            // a tool keeps the world it gave
        bool kept;                 // the played world goes to World.old
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"no save, a played world", "none", true, true, false, true, {kKeptWorldLine}},
        {"no save, the world as built: a fresh install", "none", false, true, false, false, {}},
        {"a damaged save, the world as built", "damaged", false, true, false, false, {kDamagedSaveLine}},
        {"a sound save, a played world", "sound", true, true, false, false, {}},
        {"no save, no NewWorld", "none", true, false, false, false, {}},
        {"a damaged save, no NewWorld", "damaged", true, false, false, false,
         {kDamagedSaveLine,
          "Engine -> No zones as built in NewWorld: the new game plays on the zones in World."}},
        {"no save, a tool's own world", "none", true, true, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAfresh();
        const FolderFiles world = c.played ? PlayedZones() : kBuiltZones;
        Put("World", world);
        fs::remove_all(dir.Path("World.old"));
        fs::remove_all(dir.Path("NewWorld"));
        if (c.newWorld) Put("NewWorld", kBuiltZones);
        fs::remove(dir.Path("Data/Save.bad"));
        fs::remove(dir.Path("Data/Save.qls"));
        if (std::string(c.save) == "damaged") DamageSave();
        if (std::string(c.save) == "sound") {
            Player.Zirels = 12;
            SaveGame("Test");
            Player.Zirels = 0;
        }
        Tools.KeepWorld = c.keepWorld;

        LoadGame();
        EXPECT_EQ(c.kept ? kBuiltZones : world, Files("World"));
        EXPECT_EQ(c.kept, dir.Exists("World.old"));
        if (c.kept) {
            EXPECT_EQ(PlayedZones(), Files("World.old"));
        }
        EXPECT_EQ(std::string(c.save) == "sound" ? 12 : 0, Player.Zirels);
        EXPECT_EQ(!c.lines.empty(), StartedAnew());
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_TRUE(RowShows(ScreenImage, static_cast<int>(i) + 1, c.lines[i])) << c.lines[i];
        ImageSetDest(ScreenImage);
        EXPECT_EQ(static_cast<int>(c.lines.size()) + 1, TextCursorRow()) << "no other line";
    }
}

// Each played world is kept: the latest as World.old, the earlier ones moved
// on to the first free numbered name, never overwritten.
TEST_F(NewGameTest, AnEarlierKeptWorldMovesOn) {
    Put("World2.old", {{"Other.qlz", Text("kept by hand")}});
    std::vector<FolderFiles> played;
    for (char mark : {'1', '2', '3'}) {
        FolderFiles world = PlayedZones();
        world["Vale.qlz"] = Text(std::string(300, mark));
        Put("World", world);
        played.push_back(world);
        LoadGame();
        EXPECT_EQ(kBuiltZones, Files("World"));
        EXPECT_EQ(world, Files("World.old"));
    }
    EXPECT_EQ(played[0], Files("World1.old"));
    EXPECT_EQ((FolderFiles{{"Other.qlz", Text("kept by hand")}}), Files("World2.old"));
    EXPECT_EQ(played[1], Files("World3.old"));
    EXPECT_FALSE(dir.Exists("World4.old"));
}

// A start cut short at each of its steps (a game folder that cannot be
// written: the first rename; a leftover draft in the way: after the played
// world is kept; a full disk: in the middle of the copy; a folder in the
// damaged save's place: after the new world is in) raises its error and
// leaves the played zones whole, in World or kept, beside the damaged save.
// The next start finishes what it began: the zones as built, the played
// ones and the save kept, never a new world beside a readable save.
TEST_F(NewGameTest, AStartCutShortAtAnyStepIsFinishedByTheNext) {
    // Where the cut leaves the worlds.
    enum class Cut { BeforeAnything, WithoutWorld, WithNewWorld };
    struct Case {
        const char* what;
        std::function<std::uint32_t()> start;
        Cut cut;
    };
    const auto start = [] { LoadGame(); };
    const Case cases[] = {
        {"a game folder that cannot be written",
         [&] {
             WriteProtected readOnly(dir.Path(""));
             return RaisedCode(start);
         },
         Cut::BeforeAnything},
        {"a draft in the way",
         [&] {
             dir.Block("World.tmp");
             const std::uint32_t code = RaisedCode(start);
             dir.Unblock("World.tmp");
             return code;
         },
         Cut::WithoutWorld},
        {"a full disk",
         [&] {
             FullDisk full(64);
             return RaisedCode(start);
         },
         Cut::WithoutWorld},
        {"a folder in the damaged save's place",
         [&] {
             dir.Block("Data/Save.bad");
             const std::uint32_t code = RaisedCode(start);
             dir.Unblock("Data/Save.bad");
             return code;
         },
         Cut::WithNewWorld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* left : {"World.old", "World1.old", "World.tmp", "Data/Save.bad", "Data/Save1.bad"})
            fs::remove_all(dir.Path(left));
        Put("World", PlayedZones());
        DamageSave();

        EXPECT_NE(0u, c.start());
        if (c.cut == Cut::BeforeAnything) {
            EXPECT_EQ(PlayedZones(), Files("World"));
            EXPECT_FALSE(dir.Exists("World.old"));
        } else {
            EXPECT_EQ(PlayedZones(), Files("World.old")) << "kept whole";
            EXPECT_EQ(c.cut == Cut::WithNewWorld, dir.Exists("World"));
            if (c.cut == Cut::WithNewWorld) {
                EXPECT_EQ(kBuiltZones, Files("World"));
            }
        }
        EXPECT_EQ(std::vector<unsigned char>(60, 7), dir.Read("Data/Save.qls")) << "the damaged save stays to the last";

        LoadGame();
        ExpectBegunAnew();
        EXPECT_FALSE(dir.Exists("World1.old")) << "the world a cut start put in was the built one: not kept";
    }
}

}  // namespace
