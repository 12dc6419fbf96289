// A game that begins without a readable save begins on the zones as built
// (NewWorld): the played ones are kept aside, never lost, and a start cut
// short on the way leaves the next one a save and a world that belong
// together.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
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
    "Engine -> Save file damaged (only 60 of 128 bytes), kept as Data/Save.bad; starting a new game.";
const std::string kKeptWorldLine =
    "Engine -> The played zones are kept as World.old; the new game begins on the zones as built.";
const std::string kNoWorldKeptLine =
    "Engine -> No zones in World: the played zones are kept as World.old; the new game begins on the zones as built.";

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

    // The page shows these lines from its top, and no other.
    static void ExpectLines(const std::vector<std::string>& lines) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(RowShows(ScreenImage, static_cast<int>(i) + 1, lines[i])) << lines[i];
        ImageSetDest(ScreenImage);
        EXPECT_EQ(static_cast<int>(lines.size()) + 1, TextCursorRow()) << "no other line";
    }

    // A start without a readable save has ended on the zones as built, the
    // played ones and the damaged save kept whole, and nothing half made.
    void ExpectBegunAnew() const {
        EXPECT_EQ(kBuiltZones, Files("World"));
        EXPECT_EQ(PlayedZones(), Files("World.old"));
        if (fs::is_regular_file(fs::symlink_status(dir.Path("Data/Save.bad"))))
            EXPECT_EQ(std::vector<unsigned char>(60, 7), dir.Read("Data/Save.bad"));
        else
            ADD_FAILURE() << "no damaged save kept as Data/Save.bad";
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
        ExpectLines(c.lines);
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
// written: the first rename; a full disk: in the middle of the copy, the
// played world kept; a Data folder that cannot be written: after the new
// world is in) raises its error and leaves the played zones whole, in World
// or kept, beside the damaged save. The next start finishes what it began:
// the zones as built, the played ones and the save kept, never a new world
// beside a readable save; and its page says where the played zones are.
TEST_F(NewGameTest, AStartCutShortAtAnyStepIsFinishedByTheNext) {
    // Where the cut leaves the worlds.
    enum class Cut { BeforeAnything, WithoutWorld, WithNewWorld };
    struct Case {
        const char* what;
        std::function<std::uint32_t()> start;
        Cut cut;
        std::string worldLine;  // what the start that finishes says of the world
    };
    const auto start = [] { LoadGame(); };
    const Case cases[] = {
        {"a game folder that cannot be written",
         [&] {
             WriteProtected readOnly(dir.Path(""));
             return RaisedCode(start);
         },
         Cut::BeforeAnything, kKeptWorldLine},
        {"a full disk",
         [&] {
             FullDisk full(64);
             return RaisedCode(start);
         },
         Cut::WithoutWorld, kNoWorldKeptLine},
        {"a Data folder that cannot be written",
         [&] {
             fs::permissions(dir.Path(""), fs::perms::all);  // the game folder itself can be
             WriteProtected readOnly(dir.Path("Data"));
             return RaisedCode(start);
         },
         Cut::WithNewWorld, kKeptWorldLine},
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

        StartAfresh();
        LoadGame();
        ExpectBegunAnew();
        EXPECT_FALSE(dir.Exists("World1.old")) << "the world a cut start put in was the built one: not kept";
        EXPECT_FALSE(dir.Exists("World1.tmp")) << "the draft a cut start left was the game's own";
        ExpectLines({kDamagedSaveLine, c.worldLine});
    }
}

// A folder of the test's own outside the game folder, which no start may
// change, and which links in the game folder point into.
class Outside {
public:
    Outside() {
        std::string pattern = (fs::temp_directory_path() / "quenholt-outside-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
        fs::create_directory(root_ / "Folder");
        Write("Folder/Start32.qlz", "someone else's file named as a zone");
        Write("Folder/Notes.txt", "notes");
        Write("File.qlz", "a file of someone else's");
    }
    ~Outside() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    Outside(const Outside&) = delete;
    Outside& operator=(const Outside&) = delete;

    fs::path Path(const std::string& relative) const { return root_ / relative; }
    // Each name under the folder, a link as its target, a file with its bytes.
    std::map<std::string, std::string> Contents() const { return Describe(root_); }

    static std::map<std::string, std::string> Describe(const fs::path& at) {
        std::map<std::string, std::string> seen;
        const fs::file_status status = fs::symlink_status(at);
        if (fs::is_symlink(status)) {
            seen[""] = "link to " + fs::read_symlink(at).string();
        } else if (fs::is_regular_file(status)) {
            std::ifstream in(at, std::ios::binary);
            seen[""] = "file: " + std::string(std::istreambuf_iterator<char>(in), {});
        } else if (fs::is_directory(status)) {
            seen[""] = "folder";
            for (const fs::directory_entry& e : fs::directory_iterator(at))
                for (const auto& [name, what] : Describe(e.path()))
                    seen[e.path().filename().string() + "/" + name] = what;
        } else if (fs::exists(status)) {
            seen[""] = "other";
        }
        return seen;
    }

private:
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }
    fs::path root_;
};

// Whatever stands under a name the start-up uses (the draft World.tmp, the
// kept World.old, the damaged save's Data/Save.bad) and is not what the game
// leaves there is kept whole under the next free name and said on the page;
// the start goes on to the new world, keeps the played zones and the damaged
// save, and changes nothing a link points to. Only the game's own draft,
// copies of the built zones whole or cut short, is removed.
TEST_F(NewGameTest, WhatStandsInTheStartsWayIsKeptAsideAndTheStartGoesOn) {
    enum class Plant { File, Folder, LinkToFile, LinkToFolder, Dangling, FolderWithLink, OwnDraft };
    struct Case {
        const char* name;
        Plant plant;
        const char* keptAs;  // "" when it is removed as the game's own
        const char* line;    // the page's third line, "" for none
    };
    const char* const draftAside = "World1.tmp";
    const Case cases[] = {
        {"World.tmp", Plant::File, draftAside,
         "Engine -> World.tmp was a file, not the game's draft: kept as World1.tmp."},
        {"World.tmp", Plant::Folder, draftAside,
         "Engine -> World.tmp was a folder, not the game's draft: kept as World1.tmp."},
        {"World.tmp", Plant::FolderWithLink, draftAside,
         "Engine -> World.tmp was a folder, not the game's draft: kept as World1.tmp."},
        {"World.tmp", Plant::LinkToFile, draftAside,
         "Engine -> World.tmp was a link, not the game's draft: kept as World1.tmp."},
        {"World.tmp", Plant::LinkToFolder, draftAside,
         "Engine -> World.tmp was a link, not the game's draft: kept as World1.tmp."},
        {"World.tmp", Plant::Dangling, draftAside,
         "Engine -> World.tmp was a link, not the game's draft: kept as World1.tmp."},
        {"World.tmp", Plant::OwnDraft, "", ""},
        {"World.old", Plant::File, "World1.old", "Engine -> World.old was a file, not a folder: kept as World1.old."},
        {"World.old", Plant::LinkToFile, "World1.old",
         "Engine -> World.old was a link, not a folder: kept as World1.old."},
        {"World.old", Plant::LinkToFolder, "World1.old",
         "Engine -> World.old was a link, not a folder: kept as World1.old."},
        {"World.old", Plant::Dangling, "World1.old",
         "Engine -> World.old was a link, not a folder: kept as World1.old."},
        {"Data/Save.bad", Plant::Folder, "Data/Save1.bad",
         "Engine -> Data/Save.bad was a folder, not a file: kept as Data/Save1.bad."},
        {"Data/Save.bad", Plant::LinkToFile, "Data/Save1.bad",
         "Engine -> Data/Save.bad was a link, not a file: kept as Data/Save1.bad."},
        {"Data/Save.bad", Plant::LinkToFolder, "Data/Save1.bad",
         "Engine -> Data/Save.bad was a link, not a file: kept as Data/Save1.bad."},
        {"Data/Save.bad", Plant::Dangling, "Data/Save1.bad",
         "Engine -> Data/Save.bad was a link, not a file: kept as Data/Save1.bad."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SCOPED_TRACE(c.name);
        StartAfresh();
        for (const char* left :
             {"World.old", "World1.old", "World.tmp", "World1.tmp", "Data/Save.bad", "Data/Save1.bad"})
            fs::remove_all(dir.Path(left));
        Put("World", PlayedZones());
        DamageSave();
        const Outside outside;
        const std::map<std::string, std::string> outsideBefore = outside.Contents();
        const fs::path planted = dir.Path(c.name);
        switch (c.plant) {
        case Plant::File: dir.Write(c.name, Text("a file of the player's")); break;
        case Plant::Folder:
            // Named as a zone, but not a copy of the built one: perhaps played.
            Put(c.name, {{"Cave.qlz", Text(std::string(400, 'e'))}, {"Notes.txt", Text("the player's")}});
            break;
        case Plant::FolderWithLink:
            fs::create_directory(planted);
            fs::create_symlink(outside.Path("File.qlz"), planted / "Cave.qlz");
            break;
        case Plant::LinkToFile: fs::create_symlink(outside.Path("File.qlz"), planted); break;
        case Plant::LinkToFolder: fs::create_directory_symlink(outside.Path("Folder"), planted); break;
        case Plant::Dangling: fs::create_symlink(outside.Path("Gone"), planted); break;
        case Plant::OwnDraft:
            Put(c.name, {{"Cave.qlz", Text(std::string(400, 'c'))}, {"Vale.qlz", Text(std::string(120, 'v'))}});
            break;
        }
        const std::map<std::string, std::string> plantedBefore = Outside::Describe(planted);

        EXPECT_EQ(0u, RaisedCode([] { LoadGame(); })) << "the start goes on";
        ExpectBegunAnew();
        EXPECT_EQ(outsideBefore, outside.Contents()) << "nothing outside the game folder changes";
        if (*c.keptAs != '\0') {
            EXPECT_EQ(plantedBefore, Outside::Describe(dir.Path(c.keptAs))) << "kept whole";
        } else {
            EXPECT_FALSE(dir.Exists(draftAside));
        }
        std::vector<std::string> lines = {kDamagedSaveLine, kKeptWorldLine};
        if (*c.line != '\0') lines.push_back(c.line);
        ExpectLines(lines);
        EXPECT_TRUE(StartedAnew());
    }
}

}  // namespace
