// The world checker: small worlds written here, sound and broken, prove each
// rule of the checker; WorldCheck.RealWorldIsFinishable runs it on the zones
// the build made from content/world.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/Global.h"
#include "core/Main.h"
#include "core/scratch_dir.h"
#include "platform/platform_fixture.h"
#include "world/Maps.h"
#include "sprites/SpawnIds.h"
#include "worldcheck/climb.h"
#include "worldcheck/opening.h"
#include "worldcheck/squeeze.h"
#include "worldcheck/world_model.h"

namespace fs = std::filesystem;
using namespace worldcheck;

namespace {

// A zone to write: its grid as characters, read through the default legend
// of its type and its own legend.
struct Fx {
    // Base of the zone's file name; Put writes it as "World/<name>.qlz" under the working
    // directory, while Write loads from the scratch folder's World, so both must be the same
    // folder for the zone to be found.
    std::string name;
    // Type 2 is a room: only then does Put write the door and open lines, and only then does
    // DefaultValue read cells through the room legend. Every other type, including the 3, 4 and 5
    // the tests set, uses the screen legend.
    int type = 1;
    std::vector<std::string> rows;
    // "NULL" is written as it stands and means no exit on that side. A room's "Return" names no
    // file: it sends the hero back the way he came.
    std::array<std::string, 4> exits{"NULL", "NULL", "NULL", "NULL"};  // north, east, south, west
    // Door kinds, per side in the same order as the exits; zero means no door. The cases use 1 for
    // open, 2 for locked, 3 for shutters, 4 for a wall to bomb and 7 for a passage that closes
    // behind. Put writes them for rooms only.
    std::array<int, 4> doors{};
    // The room's shutter rule, written for rooms only. The cases read 0 as never closing, 1 as
    // opening once cleared and 2 as shutting on entry and opening only by force.
    int open = 0;
    // Names the zone that a hole or stairs in this zone lead to; a room holding a relic piece also
    // sends the hero here.
    std::string secret = "NULL";
    // For level rooms this is "Level-N"; for shops the gate cases use "1" (sells bombs) or "2"
    // (sells food).
    std::string area = "NULL";
    // Per-zone characters, looked up before DefaultValue, so a case can place any id, even one no
    // default names, such as a negative cell.
    std::map<char, int> legend;
    int subtype = 1;

    // Coordinates start at 1, with x the column and y the row, so Set(23, 13) is the last cell of
    // a screen and Set(12, 7) the last cell of a room.
    void Set(int x, int y, char c) { rows[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)] = c; }
};

// Gives the file value of a grid character. '.' and '@' are the same in every type; every other
// character comes from the room map for type 2 and from the screen map otherwise.
int DefaultValue(int type, char c) {
    static const std::map<char, int> common = {{'.', 0}, {'@', 1}};
    static const std::map<char, int> screen = {
        {'#', 80 + 34}, {'H', 80 + 31}, {'X', 80 + 65}, {'R', 80 + 90}, {'T', 80 + 93}, {'D', 80 + 96},
        {'~', 80 + 56}, {'L', 80 + 97}, {'Y', 80 + 106}, {'s', 80 + 1}};
    static const std::map<char, int> room = {{'#', 80 + 1}, {'W', 80 + 4}, {'S', 80 + 6},  {'o', 80 + 7},
                                             {'P', 80 + 8}, {'h', 80 + 9}, {'Q', 80 + 10}, {'K', 80 + 11},
                                             {'k', 80 + 12}};
    // Checked first, so a type's own map cannot redefine '.' or '@'.
    if (common.count(c)) return common.at(c);
    const auto& own = type == 2 ? room : screen;
    if (own.count(c)) return own.at(c);
    // A character that neither map knows fails the test without stopping it, and its cell is
    // written as 0, so the file still loads.
    ADD_FAILURE() << "no value for '" << c << "'";
    return 0;
}

// A screen is 23 columns by 13 rows, all free; it keeps the default type 1 until a caller changes
// it.
Fx Screen(const std::string& name) {
    Fx f;
    f.name = name;
    f.rows.assign(13, std::string(23, '.'));
    return f;
}
// A room is 12 columns by 7 rows.
Fx Room(const std::string& name) {
    Fx f;
    f.name = name;
    f.type = 2;
    f.rows.assign(7, std::string(12, '.'));
    return f;
}
// A room of a level: the area names the level.
Fx LevelRoom(const std::string& name, const std::string& area) {
    // Starts as a plain room, so doors and exits are all empty until a case sets them.
    Fx f = Room(name);
    f.area = area;
    return f;
}

// Writes the zone file in the layout the game and the content tool write
// (doors without exits kept, as a hand-made file may have them).
void Put(const Fx& f) {
    // Binary mode keeps the "\r\n" endings exactly as written; trunc lets a second Put of the same
    // name replace the first.
    std::ofstream out("World/" + f.name + ".qlz", std::ios::binary | std::ios::trunc);
    // Every line of the file, header and grid alike, ends in CR LF.
    auto line = [&](const std::string& text) { out << text << "\r\n"; };
    // The header always has four lines (type, subtype, music, a fourth 0); the door and open lines
    // follow for rooms only.
    line(std::to_string(f.type));
    line(std::to_string(f.subtype));
    line("0");  // no music
    line("0");
    if (f.type == 2) {
        std::string doors;
        // Each kind is padded by a space on each side, so Hall's {1, 0, 1, 0} becomes " 1  0  1  0
        // ".
        for (int d : f.doors) doors += " " + std::to_string(d) + " ";
        line(doors);
        line(std::to_string(f.open));
    }
    // The four exits always follow, in the order north, east, south, west.
    for (const std::string& e : f.exits) line(e);
    // Writes one line per grid row and one field per cell.
    for (const std::string& row : f.rows) {
        std::string text;
        for (char c : row) {
            // An own legend entry wins over the default for the same character.
            const auto own = f.legend.find(c);
            char field[16];
            // Each field is right-aligned to three places and followed by a space: 114 gives "114
            // ", 0 gives "  0 " and -3 gives " -3 ". A full int with its space and terminator
            // still fits the 16 bytes.
            std::snprintf(field, sizeof field, "%3d ", own != f.legend.end() ? own->second : DefaultValue(f.type, c));
            text += field;
        }
        line(text);
    }
    // Secret and area close the file, after the grid.
    line(f.secret);
    line(f.area);
}

using Zones = std::map<std::string, Fx>;

// A sound little world: Start32 (a hole down to Hall, east to East1), Hall
// (a dungeon room left by Return, north door to Goal), Goal.
Zones SmallWorld() {
    // The hole 'H' sits at (12,4) with Start32's arrival cell just below it at (12,5). Top rows
    // are walled on both screens, East1 is joined at the side, Hall's north door leads to Goal and
    // its south door is left by Return.
    Zones w;
    Fx start = Screen("Start32");
    start.Set(12, 4, 'H');
    start.Set(12, 5, '@');
    // Start32's north exit is "NULL"; its top row is walled, as is East1's.
    for (int x = 1; x <= 23; ++x) start.Set(x, 1, '#');
    start.exits[1] = "East1";
    // The hole at (12,4) leads down to Hall.
    start.secret = "Hall";
    w["Start32"] = start;

    Fx east = Screen("East1");
    // East1 names Start32 back on its west side, so the link check finds the east edge link
    // two-sided.
    east.exits[3] = "Start32";
    for (int x = 1; x <= 23; ++x) east.Set(x, 1, '#');
    w["East1"] = east;

    Fx hall = Room("Hall");
    // Hall's arrival cell, where the hero lands coming down Start32's hole.
    hall.Set(6, 6, '@');
    // North and south are open doors (kind 1); the other sides have none.
    hall.doors = {1, 0, 1, 0};
    hall.exits = {"Goal", "NULL", "Return", "NULL"};
    w["Hall"] = hall;

    Fx goal = Room("Goal");
    // Goal's only door faces Hall's north door, with the same kind 1, as the door check needs.
    goal.doors = {0, 0, 1, 0};
    goal.exits = {"NULL", "NULL", "Hall", "NULL"};
    w["Goal"] = goal;
    return w;
}

// Each test gets its own scratch folder and freshly reset game globals before any zone is written
// or loaded.
class WorldCheck : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        scratch_ = std::make_unique<ScratchDir>();
        // Globals are reset before SetStartValues so that the start values are not wiped again
        // afterwards.
        ResetGlobals();
        SetStartValues();
        Game.DebugLevel = 0;
        ScreenImage = ImageNew(64, 64);
    }
    void TearDown() override {
        // Torn down in the reverse order of SetUp: the scratch folder goes before the platform.
        scratch_.reset();
        PlatformTest::TearDown();
    }

    // Writes every zone, then loads every zone file in the folder, not only those just written. A
    // file from an earlier case, such as "Lost" or "Shop", would still be loaded unless the folder
    // is cleared first.
    World Write(const Zones& zones) {
        for (const auto& [name, f] : zones) Put(f);
        return LoadWorld(ZoneFilesIn(scratch_->Path("World").string()));
    }

    // The small sound world with a change, alone in the World folder.
    World WriteChanged(const std::function<void(Zones&)>& change) {
        // Empties the World folder so that zones added by an earlier case do not stay and draw
        // complaints of their own.
        fs::remove_all(scratch_->Path("World"));
        fs::create_directory(scratch_->Path("World"));
        Zones zones = SmallWorld();
        // The change edits the sound world before anything is written, so a case that breaks a
        // zone file still gets it written and loaded.
        change(zones);
        return Write(zones);
    }

    std::unique_ptr<ScratchDir> scratch_;
};

// Indents each complaint by two spaces, one per line, for failure messages; an empty list gives
// "".
std::string Lines(const std::vector<std::string>& complaints) {
    std::string out;
    for (const std::string& c : complaints) out += "  " + c + "\n";
    return out;
}

bool Mentions(const std::vector<std::string>& complaints, const std::string& text) {
    for (const std::string& c : complaints)
        if (c.find(text) != std::string::npos) return true;
    return false;
}

using Check = std::function<std::vector<std::string>(const World&)>;
// Each check takes a loaded world and returns its complaints; the start zone is bound to "Start32"
// where a check needs one.
const Check kLinks = CheckLinks;
const Check kReach = [](const World& w) { return CheckReachable(w, "Start32"); };
const Check kArrivals = CheckArrivals;
const Check kIds = CheckIds;
// Returns nothing: the complaints for files the game refuses come from World::loadErrors, which
// BrokenWorldsAreNamed puts first in its list.
const Check kLoad = [](const World&) { return std::vector<std::string>{}; };  // what LoadWorld names
const Check kInside = CheckInsideZones;
const Check kLevelChecks = CheckLevels;
const Check kWaysOut = [](const World& w) { return CheckWaysOut(w, "Start32"); };

// Every check but the level checks must find nothing, and the explorer must reach all four zones.
TEST_F(WorldCheck, ASoundSmallWorldHasNoComplaint) {
    const World w = Write(SmallWorld());
    // Stops here if any file failed to load, since the later counts would then mean nothing.
    ASSERT_TRUE(w.loadErrors.empty()) << Lines(w.loadErrors);
    // Four, because "Return" and "NULL" name no file.
    ASSERT_EQ(4u, w.zones.size());
    for (const Check& check : {kLinks, kReach, kArrivals, kIds, kInside, kWaysOut}) {
        const auto complaints = check(w);
        EXPECT_TRUE(complaints.empty()) << Lines(complaints);
    }
    const Outcome o = Explore(w, "Start32");
    EXPECT_EQ((std::set<std::string>{"Start32", "East1", "Hall", "Goal"}), o.zonesReached) << o.summary;
}

// A file holding only its type line fails to load alone: it is named in loadErrors, and the four
// sound zones still load.
TEST_F(WorldCheck, AZoneFileThatDoesNotLoadIsNamed) {
    Write(SmallWorld());
    // Written directly rather than through Put, so the file ends after its first line.
    std::ofstream(scratch_->Path("World/Broken.qlz")) << "1\r\n";
    // Loaded again, because the Write above ran before Broken.qlz existed.
    const World w = LoadWorld(ZoneFilesIn(scratch_->Path("World").string()));
    EXPECT_TRUE(Mentions(w.loadErrors, "Broken: the zone file does not load")) << Lines(w.loadErrors);
    EXPECT_EQ(4u, w.zones.size());
}

// The last tile of each tile set, and the fixed objects' tiles beyond a
// screen's, load and draw no complaint.
TEST_F(WorldCheck, EveryTileAZoneCanHoldIsNoComplaint) {
    // East1 gets the two values the test's comment calls the last of a screen's tiles, and Goal, a
    // room, gets 80 + 16.
    Zones zones = SmallWorld();
    zones["East1"].legend = {{'a', 80 + 106}, {'b', 80 + 107}};
    zones["East1"].Set(3, 3, 'a');
    zones["East1"].Set(5, 3, 'b');
    zones["Goal"].legend = {{'a', 80 + 16}};
    zones["Goal"].Set(3, 3, 'a');
    const World w = Write(zones);
    EXPECT_TRUE(w.loadErrors.empty()) << Lines(w.loadErrors);
    // Only CheckIds is run here; loadErrors must also be empty, so the game would have accepted
    // these cells.
    const auto complaints = CheckIds(w);
    EXPECT_TRUE(complaints.empty()) << Lines(complaints);
}

// A room of the given type under a hole in East1, left through Return on
// side returnSide (0 north .. 3 west), with its arrival cell at (ax, ay).
void UnderEast1Hole(Zones& w, const std::string& name, int type, int returnSide, int ax, int ay) {
    // Built as a screen and then retyped, so the grid stays 23 by 13 for any type, and its
    // characters keep the screen legend unless the type is 2.
    Fx room = Screen(name);
    room.type = type;
    // returnSide counts from 0 here, unlike EndRoom, which counts doors from 1.
    room.exits[static_cast<std::size_t>(returnSide)] = "Return";
    room.Set(ax, ay, '@');
    w[name] = room;
    // Replaces East1's secret and adds its hole at (5,5), with East1's arrival cell at (5,6) below
    // it.
    w["East1"].secret = name;
    w["East1"].Set(5, 5, 'H');
    w["East1"].Set(5, 6, '@');
}

// Goal entered from Hall by a passage that closes behind the hero.
void ClosesBehind(Zones& w) { w["Goal"].doors[2] = 7; }

// A room east of Goal through a door of the given kind on both sides.
void RoomEastOfGoal(Zones& w, int door) {
    // Both sides get the same kind and name each other, so the link checks raise nothing about
    // this pair.
    Fx side = Room("Side");
    side.doors[3] = door;
    side.exits[3] = "Goal";
    w["Side"] = side;
    w["Goal"].doors[1] = door;
    w["Goal"].exits[1] = "Side";
}

// Goal shuts its shutter on entry and opens only by force.
void ShutsOnEntry(Zones& w) {
    // Shuts on entry (open 2), with shutters (kind 3) on the south door, Goal's only way back to
    // Hall.
    w["Goal"].open = 2;
    w["Goal"].doors[2] = 3;
}

// Goal shuts on entry; the block that slides once below its switch, on
// which the hero can stand to push the block off it.
void BlockBelowASwitch(Zones& w) {
    ShutsOnEntry(w);
    // The switch 'o' at (6,3) has the block 'P' directly below it at (6,4): pushing the block up
    // sets it on the switch, and standing on it lets the hero push it down off again.
    w["Goal"].Set(6, 3, 'o');
    w["Goal"].Set(6, 4, 'P');
}

// Stairs of the given kind at (x, y) in Goal down to a cellar left by Return,
// which brings the hero back to Goal's arrival cell (3,5).
void CellarUnderGoal(Zones& w, char stairs, int x, int y) {
    // A type 3 screen left south by Return, with its own arrival at (12,11).
    Fx cellar = Screen("Cellar");
    cellar.type = 3;
    cellar.exits[2] = "Return";
    cellar.Set(12, 11, '@');
    w["Cellar"] = cellar;
    w["Goal"].secret = "Cellar";
    w["Goal"].Set(x, y, stairs);
    // Goal gets an arrival cell at (3,5) so that Return from the cellar has somewhere to land.
    w["Goal"].Set(3, 5, '@');
}

// Broken worlds: each a small change to the sound one, and the complaint it must draw.
TEST_F(WorldCheck, BrokenWorldsAreNamed) {
    // Names the case, changes the sound world, picks the check to run, and gives text that some
    // complaint must contain.
    struct Case {
        const char* what;
        std::function<void(Zones&)> change;
        Check check;
        std::string complaint;
    };
    const std::vector<Case> cases = {
        {"one-sided edge link", [](Zones& w) { w["East1"].exits[3] = "NULL"; }, kLinks,
         "Start32: the east exit leads to East1, whose west exit names \"NULL\", not Start32"},
        {"edge cells that do not line up",
         [](Zones& w) {
             // Walls East1's west column at rows 5 to 7, facing Start32's free cells (23,5) to
             // (23,7), which the complaint names.
             for (int y = 5; y <= 7; ++y) w["East1"].Set(1, y, '#');
         },
         kLinks, "Start32: walkable east edge cells (23,5) (23,6) (23,7) face walls in East1"},
        {"an exit to a zone that does not exist", [](Zones& w) { w["Start32"].exits[2] = "Nowhere"; }, kLinks,
         "Start32: the south exit names \"Nowhere\", which does not exist"},
        {"a secret that does not exist", [](Zones& w) { w["Start32"].secret = "Nowhere"; }, kLinks,
         "Start32: the secret names \"Nowhere\""},
        {"an exit onto a walled edge",
         [](Zones& w) {
             // With the whole west column of East1 walled, its exit to Start32 has no walkable
             // cell.
             for (int y = 1; y <= 13; ++y) w["East1"].Set(1, y, '#');
         },
         kLinks, "East1: the west exit names Start32 but no cell of that edge is walkable"},
        {"a locked door facing an open one", [](Zones& w) { w["Hall"].doors[0] = 2; }, kLinks,
         "Hall: the north door (kind 2) faces kind 1 on the south side of Goal"},
        {"a bombable wall facing a locked door",
         [](Zones& w) {
             // Both sides change, so the kinds differ (4 against 2) and neither side is the sound
             // kind 1.
             w["Hall"].doors[0] = 4;
             w["Goal"].doors[2] = 2;
         },
         kLinks, "Hall: the north door (kind 4) faces kind 2"},
        {"a door without an exit name",
         [](Zones& w) { w["Goal"].doors[1] = 1; }, kLinks, "Goal: the east door (kind 1) has no exit name"},
        {"an exit without a door",
         [](Zones& w) { w["Goal"].exits[1] = "Hall"; }, kLinks, "Goal: the east exit names Hall but there is no door"},
        {"a one-sided door", [](Zones& w) { w["Goal"].exits[2] = "Start32"; }, kLinks,
         "Hall: the north door leads to Goal, whose south exit names \"Start32\", not Hall"},
        {"a zone nothing leads to", [](Zones& w) { w["Lost"] = Screen("Lost"); }, kReach,
         "Lost: cannot be reached from Start32"},
        {"a secret zone without an arrival cell", [](Zones& w) { w["Hall"].Set(6, 6, '.'); }, kArrivals,
         "Hall: has 0 arrival cells, needs exactly one (the secret of Start32)"},
        {"two arrival cells", [](Zones& w) { w["Hall"].Set(3, 3, '@'); }, kArrivals, "Hall: has 2 arrival cells"},
        {"the way back from a Return without an arrival cell", [](Zones& w) { w["Start32"].Set(12, 5, '.'); },
         kArrivals, "Start32: has 0 arrival cells, needs exactly one (Return from Hall leads back here)"},
        {"an arrival cell in a wall of a shop",
         [](Zones& w) { UnderEast1Hole(w, "Shop", 4, 2, 12, 3); },
         kArrivals, "Shop (12,3): the arrival cell is not walkable"},
        {"a full-image room entered by a hole",
         [](Zones& w) { UnderEast1Hole(w, "Loot", 5, 0, 5, 10); },
         kArrivals, "Loot (12,11): entered by a hole from the overworld, the hero lands here at (512, 700), which is a wall"},
        {"a level room with another area", [](Zones& w) { w["L1-4"] = LevelRoom("L1-4", "Level-2"); },
         kArrivals, "L1-4: area is \"Level-2\", should be \"Level-1\""},
        // A cell that no zone can hold makes a damaged zone, which the game refuses whole.
        {"an id without an object", [](Zones& w) { w["Goal"].legend['z'] = 46, w["Goal"].Set(3, 3, 'z'); }, kLoad,
         "Goal: the game refuses the zone file as damaged (error 75)"},
        {"a tile the room type does not have", [](Zones& w) { w["Goal"].legend['z'] = 80 + 20, w["Goal"].Set(4, 2, 'z'); },
         kLoad, "Goal: the game refuses the zone file as damaged (error 75)"},
        {"a negative cell", [](Zones& w) { w["East1"].legend['z'] = -3, w["East1"].Set(2, 2, 'z'); }, kLoad,
         "East1: the game refuses the zone file as damaged (error 75)"},
        {"a dried lake's stairs in a cave",
         [](Zones& w) { UnderEast1Hole(w, "Cave", 3, 2, 12, 10), w["Cave"].Set(4, 4, 'Z'), w["Cave"].legend['Z'] = 80 + 107; },
         kLoad, "Cave: the game refuses the zone file as damaged (error 75)"},
        {"an item twice in one zone",
         [](Zones& w) {
             // The same id placed twice in one zone; the complaint names the second cell, (3,2).
             w["Goal"].legend['a'] = 54;
             w["Goal"].Set(2, 2, 'a');
             w["Goal"].Set(3, 2, 'a');
         },
         kIds, "Goal (3,2): key (id 54) is in this zone twice"},
        {"five snakes and worms in one zone",
         [](Zones& w) {
             // The comma operator chains the three legend entries. Three 'f' cells (ids 9) plus
             // 'r' (8) and 'b' (18) make the five of the complaint, one over the four spawned.
             w["East1"].legend['f'] = 9, w["East1"].legend['r'] = 8, w["East1"].legend['b'] = 18;
             for (int x = 2; x <= 4; ++x) w["East1"].Set(x, 2, 'f');
             w["East1"].Set(5, 2, 'r');
             w["East1"].Set(6, 2, 'b');
         },
         kIds, "East1: 5 snakes and worms, at most 4 are spawned"},
        {"an arrival cell cut off from the exit",
         [](Zones& w) {
             // Row 5 walled full width cuts Hall's arrival at (6,6) off from the north door on row
             // 1.
             for (int x = 1; x <= 12; ++x) w["Hall"].Set(x, 5, '#');
         },
         kInside, "Hall: the north exit is not joined to the arrival cell (6,6) by walkable cells"},
        {"a room that shuts on entry with only a switch",
         [](Zones& w) { w["Goal"].open = 2, w["Goal"].Set(3, 3, 'o'); }, kInside,
         "Goal: shuts on entry, and no push block opens it for good"},
        {"a door cell in a wall", [](Zones& w) { w["Goal"].Set(7, 7, '#'); }, kInside,
         "Goal (7,7): the south door's cell is not free"},
        {"a hole walled in",
         [](Zones& w) {
             for (const auto& [x, y] : std::vector<std::pair<int, int>>{{11, 4}, {13, 4}, {11, 5}, {13, 5}, {12, 3}})
                 w["Start32"].Set(x, y, '#');
             w["Start32"].Set(12, 5, '#');
             w["Start32"].Set(12, 8, '@');
         },
         kInside, "Start32: the way down at (12,4) is not joined to the arrival cell (12,8)"},
        {"a level without its boss",
         [](Zones& w) { w["L1"] = LevelRoom("L1", "Level-1"); },
         kLevelChecks, "level 1: no room holds its boss Kryg (id 38)"},
        {"a relic piece leading into a dungeon",
         [](Zones& w) {
             // A level room whose relic piece (id 67) sends the hero to Hall, a dungeon room,
             // where the level check wants an overworld screen.
             Fx room = LevelRoom("L1-2", "Level-1");
             room.legend['r'] = 67;
             room.Set(4, 4, 'r');
             room.secret = "Hall";
             w["L1-2"] = room;
         },
         kLevelChecks, "L1-2 (4,4): the relic piece's room has secret \"Hall\", not an overworld screen"},
        {"a level that no screen leads to",
         [](Zones& w) { w["L4"] = LevelRoom("L4", "Level-4"); },
         kLevelChecks, "level 4: no overworld screen has L4 as its secret"},
        // Ways out in every state a visit leaves a zone in.
        {"a passage that closes behind into a room with no other way", ClosesBehind, kWaysOut,
         "Goal: shut in for good (in by the south door, the south door closed behind him)"},
        {"a passage that closes behind into a room whose relic piece is taken",
         [](Zones& w) {
             // The relic piece, once taken, sends him to Start32, but the complaint shows that
             // this does not count as a way out of Goal.
             ClosesBehind(w);
             w["Goal"].legend['r'] = 67;
             w["Goal"].Set(4, 4, 'r');
             w["Goal"].secret = "Start32";
         },
         kWaysOut, "Goal: shut in for good (in by the south door, the relic piece at (4,4) taken, the south door closed behind him)"},
        {"a room that opens once cleared, no foes, its relic piece walled in",
         [](Zones& w) {
             // Open 1 with no foes would reopen the shutters, yet the complaint still finds him
             // shut in; the relic piece at (4,4) is ringed by walls on all four sides, so it
             // cannot be taken.
             w["Goal"].open = 1;
             w["Goal"].doors[2] = 3;
             w["Goal"].legend['r'] = 67;
             w["Goal"].Set(4, 4, 'r');
             w["Goal"].secret = "Start32";
             for (const auto& [x, y] : {std::pair{3, 4}, std::pair{5, 4}, std::pair{4, 3}, std::pair{4, 5}})
                 w["Goal"].Set(x, y, '#');
         },
         kWaysOut, "Goal: shut in for good (in by the south door, the south door shut by the lock-down)"},
        {"a passage that closes behind, the other door locked and the keys spent",
         [](Zones& w) {
             // Hall's one key (id 54) opens Hall's north door... no: it is the only key on the
             // way, and the locked east door of Goal still wants one after it is spent.
             ClosesBehind(w);
             RoomEastOfGoal(w, 2);
             w["Hall"].legend['k'] = 54;
             w["Hall"].Set(3, 3, 'k');
         },
         kWaysOut, "Goal: shut in for good (in by the south door, the east door locked, no key left, the south door closed behind him)"},
        {"a passage that closes behind, the other way a wall to bomb and the bombs spent",
         [](Zones& w) {
             ClosesBehind(w);
             RoomEastOfGoal(w, 4);
             w["Hall"].legend['b'] = 77;  // hidden bombs
             w["Hall"].Set(3, 3, 'b');
         },
         kWaysOut,
         "Goal: shut in for good (in by the south door, the east wall not bombed, no bomb left, the south door closed behind "
         "him)"},
        {"a passage that closes behind, the other door across water and the ladder not needed to come in",
         [](Zones& w) {
             // Far, north of Goal, is joined by open doors on both sides; row 3 of Goal is water
             // from wall to wall, and the only ladder lies back on Start32.
             ClosesBehind(w);
             Fx far = Room("Far");
             far.doors[2] = 1;
             far.exits[2] = "Goal";
             w["Far"] = far;
             w["Goal"].doors[0] = 1;
             w["Goal"].exits[0] = "Far";
             for (int x = 1; x <= 12; ++x) w["Goal"].Set(x, 3, 'W');
             w["Start32"].legend['l'] = 55;
             w["Start32"].Set(3, 8, 'l');
         },
         kWaysOut, "Goal: shut in for good (in by the south door, without the ladder, the south door closed behind him)"},
        {"a screen he falls into without the raft, left only by a raft ride",
         [](Zones& w) {
             // Isle is a type 1 screen under East1's hole, with Return to the south and its
             // arrival at (12,3). Rows 6 and 7 are water across the whole width, with docks at
             // (12,6) and (12,7), and the raft (id 62) lies on Start32.
             UnderEast1Hole(w, "Isle", 1, 2, 12, 3);
             for (int x = 1; x <= 23; ++x) w["Isle"].Set(x, 6, '~'), w["Isle"].Set(x, 7, '~');
             w["Isle"].Set(12, 6, 'D');
             w["Isle"].Set(12, 7, 'D');
             w["Start32"].legend['r'] = 62;
             w["Start32"].Set(3, 11, 'r');
         },
         kWaysOut, "Isle: shut in for good (in at (12,3), without the raft)"},
        {"a room that shuts on entry, its block that slides once pushed off its switch", BlockBelowASwitch, kWaysOut,
         "Goal: shut in for good (in by the south door, the block that slides once at (6,4) gone to (6,5), the switch at (6,3) "
         "let go, the south door shut by the lock-down)"},
        {"a room that shuts on entry, its repeatable block pushed where it never reaches the switch again",
         [](Zones& w) {
             // The left column is walled, with the repeatable block 'Q' at (3,4) and the switch
             // two cells right at (5,4). Pushed left into (2,4) the block is against the wall and
             // can no longer be moved back; the expected text stops before the row.
             ShutsOnEntry(w);
             for (int y = 1; y <= 7; ++y) w["Goal"].Set(1, y, '#');
             w["Goal"].Set(3, 4, 'Q');
             w["Goal"].Set(5, 4, 'o');
         },
         kWaysOut, "Goal: shut in for good (in by the south door, the block at (3,4) pushed to (2,"},
        {"a block that slides once pushed into the only doorway",
         [](Zones& w) {
             // The once-sliding block at (6,6), with walls at (7,6) and (8,7) round it, can be
             // pushed down into (6,7), next to the south door.
             w["Goal"].Set(6, 6, 'P');
             w["Goal"].Set(7, 6, '#');
             w["Goal"].Set(8, 7, '#');
         },
         kWaysOut, "Goal: shut in for good (in by the south door, the block that slides once at (6,6) gone to (6,7))"},
        {"more repeatable blocks than their ways can be followed",
         [](Zones& w) {
             // Blocks at x = 3, 6 and 9 on rows 3 and 5 give six repeatable blocks, whose placings
             // pass the checker's bound of 50000.
             for (int x = 3; x <= 10; x += 3) w["Goal"].Set(x, 3, 'Q'), w["Goal"].Set(x, 5, 'Q');
         },
         kWaysOut, "Goal: its push blocks can stand in more than 50000 ways, too many to prove a way out from each"},
        {"a passage that closes behind into a room whose stairs lead only back into it",
         [](Zones& w) { ClosesBehind(w), CellarUnderGoal(w, 'S', 9, 2); }, kWaysOut,
         "Goal: shut in for good (in by the south door, the south door closed behind him): the way down to Cellar leads "
         "only back here, where he is shut in again"},
    };
    // Each case starts from a fresh World folder, through WriteChanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const World w = WriteChanged(c.change);
        // Load errors go first, so the kLoad cases find their "error 75" text here.
        std::vector<std::string> complaints = w.loadErrors;  // a zone that does not load is named there
        // The check's own complaints follow, moved out of the temporary vector that the check
        // returned.
        for (std::string& complaint : c.check(w)) complaints.push_back(std::move(complaint));
        EXPECT_TRUE(Mentions(complaints, c.complaint)) << "expected: " << c.complaint << "\ngot:\n" << Lines(complaints);
    }
}

// Rooms that shut, and the way out each keeps: no complaint, and a note of
// why when the way is down and back.
TEST_F(WorldCheck, ARoomThatShutsKeepsAWayOut) {
    // Every case must draw no complaint from CheckWaysOut; note holds the one note expected, or ""
    // when none may be written.
    struct Case {
        const char* what;
        std::function<void(Zones&)> change;
        std::string note;  // "" for none
    };
    const std::vector<Case> cases = {
        {"a passage that closes behind, and another door", [](Zones& w) { ClosesBehind(w), RoomEastOfGoal(w, 1); }, ""},
        {"the block that slides once, walled in but below, pushed only onto its switch",
         [](Zones& w) {
             // The walls at (5,3), (7,3) and (6,2) ring the switch, and those at (5,4) and (7,4)
             // flank the block, so the block at (6,4) can only be pushed up onto the switch at
             // (6,3).
             BlockBelowASwitch(w);
             for (const auto& [x, y] : {std::pair{5, 3}, std::pair{7, 3}, std::pair{6, 2}, std::pair{5, 4}, std::pair{7, 4}})
                 w["Goal"].Set(x, y, '#');
         },
         ""},
        {"a passage that closes behind, and stairs down to a cave that leads on",
         [](Zones& w) {
             // The same cellar as in the broken case, but it now leads on east to East1, so the
             // stairs are a way out.
             ClosesBehind(w), CellarUnderGoal(w, 'S', 9, 2);
             w["Cellar"].exits = {"NULL", "East1", "NULL", "NULL"};
         },
         ""},
        {"the block pushed off its switch, and hidden stairs down and back",
         [](Zones& w) { BlockBelowASwitch(w), CellarUnderGoal(w, 'h', 2, 2); },
         "Goal: shut for the visit (in by the south door, the block that slides once at (6,4) gone to (6,5), the switch at "
         "(6,3) let go, the south door shut by the lock-down); the stairs at (2,2) lead down to Cellar and back, where the "
         "room starts again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const World w = WriteChanged(c.change);
        std::vector<std::string> notes;
        // Passing &notes asks CheckWaysOut to report rooms it proves open only by a way down and
        // back.
        const auto complaints = CheckWaysOut(w, "Start32", &notes);
        EXPECT_TRUE(complaints.empty()) << Lines(complaints);
        // An empty note means no note at all may appear; otherwise it must be the only one, word
        // for word.
        if (c.note.empty())
            EXPECT_TRUE(notes.empty()) << Lines(notes);
        else
            EXPECT_EQ(std::vector<std::string>{c.note}, notes);
    }
}

// Gates on the way from Hall to Goal (or from Start32 down to Hall), and what opens them.
TEST_F(WorldCheck, TheExplorerOpensGatesOnlyWithWhatTheyNeed) {
    // A screen east of Start32 with a hole down to a shop of the given area.
    auto addShop = [](Zones& w, const std::string& area) {
        // A type 4 screen reached by a new hole in East1 at (5,5). The area selects what it sells:
        // "1" bombs and "2" food, as the cases use them.
        Fx shop = Screen("Shop");
        shop.type = 4;
        shop.area = area;
        shop.exits[2] = "Return";
        shop.Set(12, 11, '@');
        w["Shop"] = shop;
        w["East1"].secret = "Shop";
        w["East1"].Set(5, 5, 'H');
        w["East1"].Set(5, 6, '@');
    };
    // Picks the next unused letter: the first item in a zone gets 'a', the second 'b', and so on,
    // so that several ids can share one zone.
    auto item = [](Fx& zone, int id, int x, int y) {
        const char c = static_cast<char>('a' + zone.legend.size());
        zone.legend[c] = id;
        zone.Set(x, y, c);
    };
    // Both sides locked (kind 2), so the doors agree and only a key opens the way.
    auto lockedGoal = [](Zones& w) {
        w["Hall"].doors[0] = 2;
        w["Goal"].doors[2] = 2;
    };
    auto bombableGoal = [](Zones& w) {
        w["Hall"].doors[0] = 4;
        w["Goal"].doors[2] = 4;
    };
    // Hall's north door a shutter of a room with the given open rule.
    auto shutterHall = [](Zones& w, int open) {
        w["Hall"].doors[0] = 3;
        w["Hall"].open = open;
    };
    // Water across Hall between the arrival cell and the north door, rows wide.
    auto waterHall = [](Zones& w, int rows) {
        for (int y = 3; y < 3 + rows; ++y)
            for (int x = 1; x <= 12; ++x) w["Hall"].Set(x, y, 'W');
    };
    // Start32's hole cut off from its arrival cell by a row of cells.
    auto cutHole = [](Zones& w, char c) {
        // Row 7 and the east column above it are walled, as is East1's west column, so there is no
        // way round by East1. The arrival moves from (12,5) to (12,10), and the gate c at (12,7)
        // is the only way up to the hole.
        for (int x = 1; x <= 23; ++x) w["Start32"].Set(x, 7, '#');
        for (int y = 1; y <= 7; ++y) w["Start32"].Set(23, y, '#'), w["East1"].Set(1, y, '#');
        w["Start32"].Set(12, 5, '.');
        w["Start32"].Set(12, 10, '@');
        w["Start32"].Set(12, 7, c);
    };
    // Stairs in Hall down to a cellar, ringed by water one cell wide.
    auto cellarBehindWater = [](Zones& w) {
        // The stairs at (3,3) in Hall are ringed by the 3 by 3 square of water from (2,2) to
        // (4,4), one cell wide.
        Fx cellar = Screen("Cellar");
        cellar.type = 3;
        cellar.exits[2] = "Return";
        cellar.Set(12, 11, '@');
        w["Cellar"] = cellar;
        Fx& hall = w["Hall"];
        hall.secret = "Cellar";
        for (int y = 2; y <= 4; ++y)
            for (int x = 2; x <= 4; ++x) hall.Set(x, y, 'W');
        hall.Set(3, 3, 'S');
    };
    // Hidden stairs in Hall down to a cellar, and what may show them.
    auto hiddenCellar = [](Zones& w, char shower) {
        // Hidden stairs 'h' at (2,2). The shower is placed at (4,3) unless '.' is passed, which
        // places nothing.
        Fx cellar = Screen("Cellar");
        cellar.type = 3;
        cellar.exits[2] = "Return";
        cellar.Set(12, 11, '@');
        w["Cellar"] = cellar;
        w["Hall"].secret = "Cellar";
        w["Hall"].Set(2, 2, 'h');
        if (shower != '.') w["Hall"].Set(4, 3, shower);
    };
    // zone is the zone whose reaching is tested; reached says whether Explore must reach it.
    struct Case {
        const char* what;
        std::function<void(Zones&)> change;
        std::string zone;  // reached or not
        bool reached;
    };
    const std::vector<Case> cases = {
        {"locked door, no key", lockedGoal, "Goal", false},
        {"locked door, a key in the room before it", [&](Zones& w) { lockedGoal(w), item(w["Hall"], 54, 3, 3); }, "Goal", true},
        {"locked door, the key behind it", [&](Zones& w) { lockedGoal(w), item(w["Goal"], 54, 3, 3); }, "Goal", false},
        {"locked door, the master key", [&](Zones& w) { lockedGoal(w), item(w["Hall"], 60, 3, 3); }, "Goal", true},
        {"locked door, a key Ossifar without a sword", [&](Zones& w) { lockedGoal(w), item(w["Hall"], 70, 3, 3); },
         "Goal", false},
        {"locked door, a key Ossifar and a sword",
         [&](Zones& w) { lockedGoal(w), item(w["Hall"], 70, 3, 3), item(w["Hall"], 66, 4, 3); }, "Goal", true},
        {"bombable wall, no bombs", bombableGoal, "Goal", false},
        {"bombable wall, shop 1 sells bombs", [&](Zones& w) { bombableGoal(w), addShop(w, "1"); }, "Goal", true},
        {"bombable wall, shop 2 sells none", [&](Zones& w) { bombableGoal(w), addShop(w, "2"); }, "Goal", false},
        {"bombable wall, hidden bombs in a cleared room",
         [&](Zones& w) { bombableGoal(w), item(w["Hall"], 77, 3, 3), item(w["Hall"], 66, 4, 3); }, "Goal", true},
        {"shutters that never close", [&](Zones& w) { shutterHall(w, 0); }, "Goal", true},
        {"shutters of an empty room", [&](Zones& w) { shutterHall(w, 1); }, "Goal", true},
        {"shutters, an enemy and no sword", [&](Zones& w) { shutterHall(w, 1), item(w["Hall"], 19, 3, 3); }, "Goal", false},
        {"shutters, an enemy and a sword",
         [&](Zones& w) { shutterHall(w, 1), item(w["Hall"], 19, 3, 3), item(w["Hall"], 66, 4, 4); }, "Goal", true},
        {"shutters that need force, no switch", [&](Zones& w) { shutterHall(w, 2); }, "Goal", false},
        {"shutters that need force, a floor switch alone", [&](Zones& w) { shutterHall(w, 2), w["Hall"].Set(3, 3, 'o'); },
         "Goal", false},
        {"shutters that need force, a block that slides once", [&](Zones& w) { shutterHall(w, 2), w["Hall"].Set(3, 3, 'P'); },
         "Goal", true},
        {"shutters that need force, a sliding block alone", [&](Zones& w) { shutterHall(w, 2), w["Hall"].Set(3, 3, 'Q'); },
         "Goal", false},
        {"shutters that need force, a sliding block and a switch",
         [&](Zones& w) { shutterHall(w, 2), w["Hall"].Set(3, 3, 'Q'), w["Hall"].Set(4, 3, 'o'); }, "Goal", true},
        {"shutters that need force, a block that slides once but is stuck in a corner",
         [&](Zones& w) { shutterHall(w, 2), w["Hall"].Set(1, 1, 'P'); }, "Goal", false},
        {"shutters that need force, a block that slides once, an enemy and no sword",
         [&](Zones& w) { shutterHall(w, 2), w["Hall"].Set(3, 3, 'P'), item(w["Hall"], 19, 8, 3); }, "Goal", false},
        {"shutters that need force, a block that slides once, an enemy and a sword",
         [&](Zones& w) {
             // The comma operator runs the setters in order: the enemy (id 19) at (8,3) and the
             // sword (id 66) at (9,5).
             shutterHall(w, 2), w["Hall"].Set(3, 3, 'P'), item(w["Hall"], 19, 8, 3), item(w["Hall"], 66, 9, 5);
         },
         "Goal", true},
        {"shutters that need force, a sliding block that cannot reach the switch",
         [&](Zones& w) { shutterHall(w, 2), w["Hall"].Set(1, 3, 'Q'), w["Hall"].Set(2, 2, 'o'); }, "Goal", false},
        {"shutters that need force, a sliding block pushed twice onto the switch",
         [&](Zones& w) { shutterHall(w, 2), w["Hall"].Set(3, 3, 'Q'), w["Hall"].Set(3, 1, 'o'); }, "Goal", true},
        {"hidden stairs, nothing to show them", [&](Zones& w) { hiddenCellar(w, '.'); }, "Cellar", false},
        {"hidden stairs, a floor switch", [&](Zones& w) { hiddenCellar(w, 'o'); }, "Cellar", true},
        {"hidden stairs, a block that slides once", [&](Zones& w) { hiddenCellar(w, 'P'); }, "Cellar", true},
        {"hidden stairs, a sliding block alone", [&](Zones& w) { hiddenCellar(w, 'Q'); }, "Cellar", false},
        {"a door that closes behind", [&](Zones& w) { w["Goal"].doors[2] = 7, w["Hall"].Set(6, 6, '.'), w["Hall"].Set(6, 2, '@'); },
         "Goal", true},
        {"water one cell wide, no ladder", [&](Zones& w) { waterHall(w, 1); }, "Goal", false},
        {"water one cell wide, the ladder", [&](Zones& w) { waterHall(w, 1), item(w["Hall"], 55, 3, 6); }, "Goal", true},
        {"water two cells wide, the ladder", [&](Zones& w) { waterHall(w, 2), item(w["Hall"], 55, 3, 6); }, "Goal", false},
        {"stairs ringed by water, no ladder", cellarBehindWater, "Cellar", false},
        {"stairs ringed by water, the ladder", [&](Zones& w) { cellarBehindWater(w), item(w["Hall"], 55, 9, 6); },
         "Cellar", true},
        {"the boss's shutters, Thurg and only a sword",
         [&](Zones& w) { shutterHall(w, 1), item(w["Hall"], 39, 3, 3), item(w["Hall"], 66, 4, 4); }, "Goal", false},
        {"the boss's shutters, Thurg and bombs",
         [&](Zones& w) { shutterHall(w, 1), item(w["Hall"], 39, 3, 3), addShop(w, "1"); }, "Goal", true},
        {"a bombable rock over the way down, no bombs", [&](Zones& w) { cutHole(w, 'R'); }, "Hall", false},
        {"a bombable rock as the way down, bombs",
         [&](Zones& w) {
             // Clearing the hole at (12,4) leaves the rock at (12,7) as the way down; the arrival
             // moves to (12,8), just below the rock.
             cutHole(w, 'R');
             w["Start32"].Set(12, 4, '.');
             w["Start32"].Set(12, 10, '.');
             w["Start32"].Set(12, 8, '@');
             addShop(w, "1");
         },
         "Hall", true},
        {"a burnable tree, no candle",
         [&](Zones& w) { cutHole(w, '#'), w["Start32"].Set(12, 4, 'T'), w["Start32"].Set(12, 4, '#'), w["Start32"].Set(12, 9, 'T'); },
         "Hall", false},
        {"a burnable tree, the blue candle",
         [&](Zones& w) {
             cutHole(w, '#'), w["Start32"].Set(12, 4, '#'), w["Start32"].Set(12, 9, 'T'), item(w["Start32"], 47, 3, 11);
         },
         "Hall", true},
        {"a burnable tree, the blue candle, no cell two away in line to burn it from",
         [&](Zones& w) {
             // From the tree at (12,9), the cells two away in line are (10,9), (14,9), (12,7) and
             // (12,11). Walls at (11,9) and (13,9) block the row, (12,7) is already wall from
             // cutHole, and (12,11) is walled here.
             cutHole(w, '#'), w["Start32"].Set(12, 4, '#'), w["Start32"].Set(12, 9, 'T'), item(w["Start32"], 47, 3, 11);
             for (const auto& [x, y] : {std::pair{11, 9}, std::pair{13, 9}, std::pair{12, 11}}) w["Start32"].Set(x, y, '#');
         },
         "Hall", false},
        {"the hungry Grumb, no food",
         [&](Zones& w) { w["Start32"].Set(12, 5, '.'), w["Start32"].Set(12, 10, '@'), item(w["Start32"], 78, 3, 6); },
         "Hall", false},
        {"the hungry Grumb, shop 2 sells food",
         [&](Zones& w) {
             // Start32's arrival moves to (12,10). The Grumb (id 78) at (3,6) blocks the way, and
             // shop 2's food is the only food.
             w["Start32"].Set(12, 5, '.'), w["Start32"].Set(12, 10, '@'), item(w["Start32"], 78, 3, 6), addShop(w, "2");
         },
         "Hall", true},
        {"water with a raft dock, no raft",
         [&](Zones& w) {
             // Rows 7 and 8 are water across the screen; the one dock at (12,8) on its own is not
             // enough.
             cutHole(w, '~');
             for (int x = 1; x <= 23; ++x) w["Start32"].Set(x, 7, '~'), w["Start32"].Set(x, 8, '~');
             w["Start32"].Set(12, 8, 'D');
         },
         "Hall", false},
        {"water with a raft dock, the raft",
         [&](Zones& w) {
             cutHole(w, '~');
             for (int x = 1; x <= 23; ++x) w["Start32"].Set(x, 7, '~'), w["Start32"].Set(x, 8, '~');
             w["Start32"].Set(12, 8, 'D');
             // A second dock at (12,7) completes the crossing, and the raft (id 62) lies at
             // (3,11), on the arrival's side.
             w["Start32"].Set(12, 7, 'D');
             item(w["Start32"], 62, 3, 11);
         },
         "Hall", true},
        {"a lake, no flute",
         [&](Zones& w) { cutHole(w, '#'), w["Start32"].Set(12, 4, 'L'), w["Start32"].Set(12, 9, 'Y'); }, "Hall", false},
        {"a lake, the flute",
         [&](Zones& w) {
             // The lake 'L' replaces the hole at (12,4), and 'Y' at (12,9) is the cell the flute
             // (id 63) is used from.
             cutHole(w, '#'), w["Start32"].Set(12, 4, 'L'), w["Start32"].Set(12, 9, 'Y'), item(w["Start32"], 63, 3, 11);
         },
         "Hall", true},
        {"a statue in the only way", [&](Zones& w) { cutHole(w, 's'); }, "Hall", false},
    };
    // The World folder is cleared by hand here, then the sound world is changed and written as in
    // WriteChanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(scratch_->Path("World"));
        fs::create_directory(scratch_->Path("World"));
        Zones zones = SmallWorld();
        c.change(zones);
        const World w = Write(zones);
        // Every gate world must load, so a false "not reached" cannot come from a refused file.
        ASSERT_TRUE(w.loadErrors.empty()) << Lines(w.loadErrors);
        const Outcome o = Explore(w, "Start32");
        // count(...) == 1 turns set membership into the bool that the case expects.
        EXPECT_EQ(c.reached, o.zonesReached.count(c.zone) == 1) << o.summary;
    }
}

// The swords wait for the hero's health: each heart container is two more.
TEST_F(WorldCheck, SwordsNeedTheirMaxHealth) {
    // hearts counts the heart containers (id 53) lying in Goal; swords lists the sword ids lying
    // there; owned is the set of those the explorer must end up holding.
    struct Case {
        int hearts;
        std::vector<int> swords;  // ids lying in Hall
        std::set<int> owned;
    };
    const std::vector<Case> cases = {
        {1, {66, 68}, {66}},              // 8 health: not yet the white sword
        {2, {66, 68}, {66, 68}},          // 10
        {2, {68}, {}},                    // the white sword wants the wooden one first
        {8, {58}, {}},                    // 22
        {9, {58}, {58}},                  // 24
        {12, {58, 69}, {58, 69}},         // 30
        {11, {58, 69}, {58}},             // 28
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hearts << " hearts");
        fs::remove_all(scratch_->Path("World"));
        fs::create_directory(scratch_->Path("World"));
        Zones zones = SmallWorld();
        Fx& goal = zones["Goal"];
        goal.legend['h'] = 53;
        // Hearts go along Goal's row 3 from x = 1; twelve exactly fill the 12-wide room. The
        // comments in the cases read health as 6 plus 2 per heart: 1 heart gives 8 and 12 give 30.
        for (int i = 0; i < c.hearts; ++i) goal.Set(1 + i, 3, 'h');  // one id per cell is enough for the explorer
        for (std::size_t i = 0; i < c.swords.size(); ++i) {
            // Swords take 'm', 'n' and on, in row 5 from x = 3, so they never share a cell with
            // the hearts in row 3.
            const char ch = static_cast<char>('m' + i);
            goal.legend[ch] = c.swords[i];
            goal.Set(3 + static_cast<int>(i), 5, ch);
        }
        const World w = Write(zones);
        const Outcome o = Explore(w, "Start32");
        std::set<int> swords;
        // Keeps only the four sword ids from everything the explorer holds, so that keys and
        // hearts do not enter the comparison.
        for (int id : {66, 68, 58, 69})
            if (o.items.count(id)) swords.insert(id);
        EXPECT_EQ(c.owned, swords) << o.summary;
    }
}

// A whole game in three rooms: eight relic pieces, the old man, Vrask and the
// princess; each missing piece of the way is named.
TEST_F(WorldCheck, TheEndingNeedsThePiecesTheOldManVraskAndThePrincess) {
    auto finished = [] {
        // Hall's legend is replaced whole: eight relic pieces along row 2 from x 2 to 9, the sword
        // at (3,4), id 51 at (4,4) and the silver arrow 'a' at (5,4).
        Zones w = SmallWorld();
        Fx& hall = w["Hall"];
        hall.legend = {{'r', 67}, {'s', 66}, {'b', 51}, {'a', 57}};
        for (int x = 2; x <= 9; ++x) hall.Set(x, 2, 'r');
        hall.Set(3, 4, 's');
        hall.Set(4, 4, 'b');
        hall.Set(5, 4, 'a');
        hall.secret = "Start32";  // where the relic pieces send the hero
        Fx& goal = w["Goal"];
        // Goal's legend is replaced whole as well; 'p' at (6,1) is the princess, whom the "no
        // princess" case clears.
        goal.legend = {{'m', 73}, {'v', 45}, {'p', 75}};
        goal.Set(3, 2, 'm');
        goal.Set(10, 5, 'v');
        goal.Set(6, 1, 'p');
        return w;
    };
    struct Case {
        const char* what;
        std::function<void(Zones&)> change;
        std::string missing;  // "" when the game can be finished
    };
    const std::vector<Case> cases = {
        {"all there", [](Zones&) {}, ""},
        {"a piece short", [](Zones& w) { w["Hall"].Set(9, 2, '.'); }, "only 7 of the eight relic pieces reached"},
        {"a piece short, so the old man stays", [](Zones& w) { w["Hall"].Set(9, 2, '.'); }, "the old man was not passed"},
        {"no silver arrow", [](Zones& w) { w["Hall"].Set(5, 4, '.'); },
         "Vrask was not reached with the bow, the silver arrow and a sword"},
        {"no silver arrow, so no princess", [](Zones& w) { w["Hall"].Set(5, 4, '.'); }, "the princess was not reached"},
        {"no princess", [](Zones& w) { w["Goal"].Set(6, 1, '.'); }, "the princess was not reached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(scratch_->Path("World"));
        fs::create_directory(scratch_->Path("World"));
        Zones zones = finished();
        c.change(zones);
        const World w = Write(zones);
        const Outcome o = Explore(w, "Start32");
        // The finished world must leave missing empty; a broken case needs only its own line among
        // the others.
        if (c.missing.empty())
            EXPECT_TRUE(o.missing.empty()) << Lines(o.missing) << o.summary;
        else
            EXPECT_TRUE(Mentions(o.missing, c.missing)) << Lines(o.missing) << o.summary;
    }
}

// ---------------------------------------------------------------- the climb

constexpr int kRundo = GridId("Rundo"), kRedVoskar = GridId("RVosk"), kBlueVoskar = GridId("BVosk");
constexpr int kWispo = GridId("Wispo"), kOssifar = GridId("Ossif"), kRedMagrusk = GridId("RMagr");
constexpr int kFireSnake = GridId("FSnak"), kBladeTrap = GridId("Trap "), kFlame = GridId("Flame");
constexpr int kRedPindrel = GridId("RPind"), kSkrae = GridId("Skrae"), kHeartContainer = GridId("P-Hea");
constexpr int kZuvorn = GridId("ZuvoM"), kRelicPiece = GridId("P-Hal"), kKeyPickup = GridId("P-Key");
// The dungeon tile that carries a fire-spitting gargoyle statue.
constexpr int kGargoyleTile = 15;

// The values come from the game's spawner, not from a table of the checker's:
// a shot by its own damage, a segmented body as all its segments.
TEST_F(WorldCheck, EnemyValuesAreTheSpawnedOnes) {
    // Values are read straight from the spawner's ids, with no world loaded.
    const EnemyValues rundo = ValuesOf(kRundo), magrusk = ValuesOf(kRedMagrusk), snake = ValuesOf(kFireSnake);
    EXPECT_EQ(7, rundo.health);
    EXPECT_EQ(4, rundo.damage);
    EXPECT_EQ(0, rundo.shot);
    EXPECT_EQ(2, magrusk.damage);
    EXPECT_EQ(4, magrusk.shot);  // the bolt: two hearts
    // The Red Magrusk's Hit is 4, its bolt rather than its touch of 2.
    EXPECT_EQ(4, magrusk.Hit());
    EXPECT_EQ(1, ValuesOf(kRedPindrel).shot);
    EXPECT_EQ(12, snake.health);            // six segments of 2
    EXPECT_EQ(1, ValuesOf(kFlame).damage);  // a fire of the zone's own is a shot that stands
    EXPECT_TRUE(ValuesOf(kSkrae).flies);
    // Type 2 names a room, so the gargoyle tile is read from the room's tile set.
    EXPECT_EQ(1, TileValuesOf(2, Game.TileBase + kGargoyleTile).shot);
    EXPECT_EQ(0, TileValuesOf(2, Game.TileBase + 1).Hit());  // a plain block
    // kStrongHealth falls between the two: a Wispo counts as strong and a Red Voskar does not.
    EXPECT_GE(ValuesOf(kWispo).health, kStrongHealth);
    EXPECT_LT(ValuesOf(kRedVoskar).health, kStrongHealth);
}

// Two levels, their rooms, and what stands in each; what the climb says
// about the second. Nothing joins the levels to the start: the hero has his
// three hearts in both.
TEST_F(WorldCheck, TheClimbMayNotFall) {
    using Rooms = std::vector<std::vector<int>>;
    struct Case {
        const char* what;
        Rooms first, second;    // the enemies of each room of L1 and of L2
        std::string complaint;  // "" for none about level 2
    };
    // The two rooms of the spike case: four Red Voskars in level 1 against five in level 2.
    const std::vector<int> fourVoskars(4, kRedVoskar), fiveVoskars(5, kRedVoskar);
    const std::vector<Case> cases = {
        {"the same", {{kRedVoskar}}, {{kRedVoskar}}, ""},
        {"rising within the spike", {fourVoskars}, {{kBlueVoskar, kRedVoskar, kRedVoskar, kRedVoskar}}, ""},
        {"health falls", {{kBlueVoskar, kBlueVoskar}}, {{kRedVoskar, kRedVoskar}},
         "level 2: enemy health per room falls from level 1"},
        {"the highest damage falls", {{kRedVoskar}}, {{kOssifar, kOssifar}}, "level 2: the highest damage falls from level 1"},
        {"a bolt counts by its damage", {{kRedMagrusk}}, {{kRedVoskar, kRedVoskar}},
         "level 2: the highest damage falls from level 1"},
        {"a body counts whole", {{kFireSnake}}, {{kBlueVoskar}}, "level 2: enemy health per room falls from level 1"},
        {"the worst room falls",
         {{kRedVoskar, kRedVoskar, kRedVoskar}, {kRedVoskar}},
         {{kRedVoskar, kRedVoskar}, {kRedVoskar, kRedVoskar}},
         "level 2: the worst room's damage falls from level 1 (4.0 after 6.0)"},
        {"a spike", {fourVoskars}, {fiveVoskars},
         "level 2: damage per room for each heart jumps from 2.67 to 3.33, more than 15 %"},
        {"a hit of two hearts against three", {{kRedVoskar}}, {{kRundo}},
         "level 2: a hit of 4 takes more than a third of the 3.0 hearts a hero has on entering it"},
        {"strong enemies before the white sword", {{kRedVoskar}}, {{kWispo, kRedVoskar}},
         "level 2: 1 enemies of 9 or more health, and the white sword is not within reach before it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(scratch_->Path("World"));
        fs::create_directory(scratch_->Path("World"));
        Zones w = SmallWorld();
        // Level 1's rooms are L1-2, L1-3 and so on, and level 2's likewise; the number starts at
        // 2, and no room is named "L1" or "L2".
        for (const auto& [level, rooms] : {std::pair{1, c.first}, std::pair{2, c.second}})
            for (std::size_t r = 0; r < rooms.size(); ++r) {
                const std::string number = std::to_string(level), roomNumber = std::to_string(r + 2);
                const std::string name = "L" + number + "-" + roomNumber;
                Fx room = LevelRoom(name, "Level-" + number);
                // Each enemy gets the next letter and stands on row 3 at x = 3, 5, 7 and so on;
                // five fill up to x = 11 in the 12-wide room.
                for (std::size_t i = 0; i < rooms[r].size(); ++i) {
                    room.legend[static_cast<char>('a' + i)] = rooms[r][i];
                    room.Set(3 + 2 * static_cast<int>(i), 3, static_cast<char>('a' + i));
                }
                w[name] = room;
            }
        // Climb must still report nine levels, although only the first two have rooms here.
        const std::vector<LevelClimb> climb = Climb(Write(w), "Start32");
        ASSERT_EQ(9u, climb.size());
        std::vector<std::string> complaints;
        for (const std::string& text : CheckClimb(climb))
            if (text.rfind("level 2:", 0) == 0) complaints.push_back(text);
        if (c.complaint.empty())
            EXPECT_TRUE(complaints.empty()) << Lines(complaints) << ClimbTable(climb);
        else
            EXPECT_TRUE(Mentions(complaints, c.complaint)) << Lines(complaints) << ClimbTable(climb);
    }
}

// What hurts counts by its hit, what must be beaten by its health too: a
// blade trap, a fire and a gargoyle statue add damage and no health; the
// cell under the four-headed Zuvorn holds its head count (the Rundo's id),
// which is no enemy, and the boss is left out.
TEST_F(WorldCheck, TheClimbCountsWhatHurts) {
    // One room of level 1 whose expected damage of 3 is one each from the trap, the fire and the
    // statue, and whose health is 0, since none of them counts as an enemy. Neither Zuvorn nor its
    // head-count cell adds to either.
    Zones w = SmallWorld();
    Fx room = LevelRoom("L1-2", "Level-1");
    room.legend['z'] = kZuvorn;
    room.legend['4'] = 4;
    room.legend['t'] = kBladeTrap;
    room.legend['f'] = kFlame;
    room.legend['J'] = Game.TileBase + kGargoyleTile;
    room.Set(5, 3, 'z');
    room.Set(5, 4, '4');
    room.Set(1, 1, 't');
    room.Set(8, 2, 'f');
    room.Set(12, 7, 'J');
    w["L1-2"] = room;
    const std::vector<LevelClimb> climb = Climb(Write(w), "Start32");
    // Exactly one level 1 room, and it is the worst, since it alone has any damage.
    EXPECT_EQ(1, climb[0].rooms);
    EXPECT_EQ(0, climb[0].health) << ClimbTable(climb);
    EXPECT_EQ(3, climb[0].damage) << ClimbTable(climb);
    EXPECT_EQ("L1-2", climb[0].worstRoom);
}

// Start32 (arrival (12,5)) east to East1, whose stairs lead into level 1;
// North1 above Start32 is off the way.
Zones OpeningWorld() {
    // The East1 stairs at (20,5) now lead into L1. Start32 loses its secret and its hole, and its
    // top row is cleared so that the open north side meets North1.
    Zones w = SmallWorld();
    w["East1"].secret = "L1";
    w["East1"].Set(20, 5, 'H');
    w["Start32"].secret = "NULL";
    w["Start32"].Set(12, 4, '.');
    for (int x = 1; x <= 23; ++x) w["Start32"].Set(x, 1, '.');
    w["Start32"].exits[0] = "North1";
    Fx north = Screen("North1");
    // North1's bottom row is left free and names Start32 back, so the two screens join along their
    // full width.
    north.exits[2] = "Start32";
    w["North1"] = north;
    Fx entrance = LevelRoom("L1", "Level-1");
    // L1's arrival at (6,6), where the hero lands from East1's stairs.
    entrance.Set(6, 6, '@');
    w["L1"] = entrance;
    return w;
}

// The hearts a hero has on entering a level: his three and the heart
// containers of the levels before it, not those of the overworld, which he
// may never find.
TEST_F(WorldCheck, TheClimbCountsTheLevelsHearts) {
    // One heart container in L1 and one on Start32.
    Zones w = OpeningWorld();
    w["L1"].legend['a'] = kHeartContainer;
    w["L1"].Set(3, 3, 'a');
    w["Start32"].legend['a'] = kHeartContainer;
    w["Start32"].Set(3, 9, 'a');
    const std::vector<LevelClimb> climb = Climb(Write(w), "Start32");
    // Level 1 is entered with the three hearts alone, 6 health. Level 2 adds L1's container, 8,
    // while the overworld container on Start32 is never counted.
    EXPECT_EQ(6, climb[0].maxHealth) << ClimbTable(climb);
    EXPECT_EQ(8, climb[1].maxHealth) << ClimbTable(climb);
}

// ---------------------------------------------------------------- the opening

// His way runs from Start32's arrival cell (12,5) to its east side, and on
// East1 from its west side to the stairs at (20,5); rocks shut in (12,11).
TEST_F(WorldCheck, TheOpeningSparesANewHero) {
    // An enemy to place: the screen it stands on, its cell and its id.
    struct Placed {
        const char* screen;
        int x, y, id;
    };
    struct Case {
        const char* what;
        std::vector<Placed> enemies;
        std::string complaint;  // "" for none
    };
    const std::vector<Case> cases = {
        {"a weak enemy far from his way", {{"Start32", 4, 10, kRedVoskar}}, ""},
        {"two of them", {{"Start32", 4, 10, kRedVoskar}, {"Start32", 2, 12, kRedVoskar}}, ""},
        {"three, whose touches add up to his health",
         {{"Start32", 4, 10, kRedVoskar}, {"Start32", 2, 12, kRedVoskar}, {"Start32", 1, 13, kRedVoskar}},
         "Start32: its enemies' hits add up to 6, a new hero's whole health (6)"},
        {"a Rundo", {{"Start32", 4, 10, kRundo}}, "Start32 (4,10): a Rundo on the way to the first level"},
        {"an enemy that shoots", {{"Start32", 1, 13, kRedPindrel}}, "Start32 (1,13): an enemy (id 14) that shoots"},
        {"a weak enemy near the arrival cell", {{"Start32", 15, 8, kRedVoskar}},
         "Start32 (15,8): an enemy that can reach the hero's way at (15,7) within 2 s of his coming in"},
        {"a weak enemy near where his way leaves", {{"Start32", 21, 11, kRedVoskar}},
         "Start32 (21,11): an enemy that can reach the hero's way"},
        {"a weak enemy beside the side he enters by", {{"East1", 3, 8, kRedVoskar}},
         "East1 (3,8): an enemy that can reach the hero's way at (3,7)"},
        // Six cells (276 px) below his way's lowest row: in the grace it walks
        // 240 px and its edge reaches 263, short of the line his centre walks
        // but within his half (23) of it.
        {"a weak enemy that reaches his body but not the line his centre walks", {{"Start32", 18, 13, kRedVoskar}},
         "Start32 (18,13): an enemy that can reach the hero's way at (18,7)"},
        {"a weak enemy shut in by rocks", {{"Start32", 12, 11, kRedVoskar}}, ""},
        {"a bat shut in by rocks: it flies", {{"Start32", 12, 11, kSkrae}}, "Start32 (12,11): an enemy that can reach"},
        {"a Rundo off the way", {{"North1", 4, 10, kRundo}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(scratch_->Path("World"));
        fs::create_directory(scratch_->Path("World"));
        Zones w = OpeningWorld();
        // Rings the square x 10 to 14, y 9 to 13 of Start32 with walls on its border, so (12,11)
        // inside is shut in.
        for (int y = 9; y <= 13; ++y)
            for (int x = 10; x <= 14; ++x)
                if (x == 10 || x == 14 || y == 9 || y == 13) w["Start32"].Set(x, y, '#');
        for (std::size_t i = 0; i < c.enemies.size(); ++i) {
            const Placed& e = c.enemies[i];
            // Letters run over all enemies of a case, so two screens never reuse a letter, though
            // each screen has its own legend.
            const char key = static_cast<char>('a' + i);
            w[e.screen].legend[key] = e.id;
            w[e.screen].Set(e.x, e.y, key);
        }
        const World world = Write(w);
        // The opening must be Start32 then East1 in every case; North1 never is, which is why the
        // Rundo there draws nothing.
        EXPECT_EQ((std::vector<std::string>{"Start32", "East1"}), OpeningScreens(world, "Start32"));
        const auto complaints = CheckOpening(world, "Start32");
        if (c.complaint.empty())
            EXPECT_TRUE(complaints.empty()) << Lines(complaints);
        else
            EXPECT_TRUE(Mentions(complaints, c.complaint)) << Lines(complaints);
    }
}

// ---------------------------------------------------------------- squeezes

// A room of level 1 with one open door, back to L1, and one object.
Fx EndRoom(const std::string& name, int door, int id, int x, int y) {
    Fx f = LevelRoom(name, "Level-1");
    // door counts sides from 1 (north) to 4 (west). That side gets an open door back to L1, and
    // the object id is placed at (x, y) through the letter 'r'.
    f.doors[static_cast<std::size_t>(door - 1)] = 1;
    f.exits[static_cast<std::size_t>(door - 1)] = "L1";
    f.legend['r'] = id;
    f.Set(x, y, 'r');
    return f;
}

// The way to level 1's relic: Start32 east to East1, down its stairs into L1,
// north through L1 into L1-2, where the relic piece lies. North1 joins Start32
// by three cells only, so that no wider way goes round through it.
Zones SqueezeWorld() {
    // Walls Start32's top row and North1's bottom row except x 10 to 12. L1's north door opens to
    // L1-2, whose south door (3) leads back with the relic piece at (3,2).
    Zones w = OpeningWorld();
    for (int x = 1; x <= 23; ++x)
        if (x < 10 || x > 12) {
            w["Start32"].Set(x, 1, '#');
            w["North1"].Set(x, 13, '#');
        }
    w["L1"].doors = {1, 0, 0, 0};
    w["L1"].exits[0] = "L1-2";
    w["L1-2"] = EndRoom("L1-2", 3, kRelicPiece, 3, 2);
    return w;
}

// L1's north door locked, and its key in L1-3, east of L1.
void LockTheRelicBehindAKeyRoom(Zones& w) {
    // L1's north door becomes locked and its east door open to L1-3. L1-2's south side is locked
    // as well, so the pair agree, and L1-3's west door holds the key at (9,4).
    w["L1"].doors = {2, 1, 0, 0};
    w["L1"].exits[1] = "L1-3";
    w["L1-2"].doors = {0, 0, 2, 0};
    w["L1-3"] = EndRoom("L1-3", 4, kKeyPickup, 9, 4);
}

// A wall (or water) across a column of a screen or a row of a room, open at the given cells.
void WallWithGap(Fx& f, bool column, int at, std::vector<int> open, char wall = '#') {
    // A column runs the height of the grid and a row its width. For example, column 18 on a screen
    // with open {7} walls (18,1) to (18,13) all but (18,7).
    const int length = column ? static_cast<int>(f.rows.size()) : static_cast<int>(f.rows[0].size());
    for (int i = 1; i <= length; ++i)
        if (std::find(open.begin(), open.end(), i) == open.end()) column ? f.Set(at, i, wall) : f.Set(i, at, wall);
}

// Each case changes the way from Start32 to level 1's relic piece and checks the widths of the
// ways that the finish needs.
TEST_F(WorldCheck, ARequiredWayMayNotSqueeze) {
    struct Case {
        const char* what;
        std::function<void(Zones&)> change;
        std::string complaint;  // "" for none
    };
    const std::vector<Case> cases = {
        {"open everywhere", [](Zones&) {}, ""},
        {"a one-cell gap on the way", [](Zones& w) { WallWithGap(w["Start32"], true, 18, {7}); },
         "Start32 (18,7): the way from the arrival cell to the east side is one cell wide"},
        {"a two-cell gap on the way", [](Zones& w) { WallWithGap(w["Start32"], true, 18, {7, 8}); }, ""},
        {"a one-cell gap with a wider way round",
         [](Zones& w) {
             // The gap at (18,7) stays, but the top row of Start32 and the bottom row of North1
             // are cleared from x 19 to 23, opening a wider way round through North1.
             WallWithGap(w["Start32"], true, 18, {7});
             for (int x = 19; x <= 23; ++x) w["Start32"].Set(x, 1, '.'), w["North1"].Set(x, 13, '.');
         },
         ""},
        {"a one-cell gap off the way", [](Zones& w) { WallWithGap(w["North1"], true, 18, {7}); }, ""},
        {"a one-cell gap in a room", [](Zones& w) { WallWithGap(w["L1"], false, 4, {1, 3}); },
         "L1 (3,4): the way from the arrival cell to the north door is one cell wide"},
        {"a one-cell gap under one cell of a door", [](Zones& w) { w["L1"].Set(7, 2, '#'); },
         "L1 (6,1): the way from the arrival cell to the north door is one cell wide"},
        {"a two-cell gap in a room", [](Zones& w) { WallWithGap(w["L1"], false, 4, {8, 9}); }, ""},
        {"a one-cell gap to the key a locked door needs",
         [](Zones& w) {
             LockTheRelicBehindAKeyRoom(w);
             WallWithGap(w["L1-3"], true, 6, {4});
         },
         "L1-3 (6,4): the way from the west door to the key is one cell wide"},
        {"a one-cell gap to a spare key",
         [](Zones& w) {
             LockTheRelicBehindAKeyRoom(w);
             WallWithGap(w["L1-3"], true, 6, {4});
             // A second key in L1 itself, so the narrow way to L1-3's key is no longer required.
             w["L1"].legend['k'] = kKeyPickup;
             w["L1"].Set(3, 6, 'k');
         },
         ""},
        {"water across the way, crossed by the raft from its dock",
         [](Zones& w) {
             // Columns 17 and 18 become water with one dock each on row 7; the raft crossing
             // between docks is not taken as a one-cell squeeze.
             for (int x : {17, 18}) WallWithGap(w["Start32"], true, x, {7}, '~'), w["Start32"].Set(x, 7, 'D');
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(scratch_->Path("World"));
        fs::create_directory(scratch_->Path("World"));
        Zones w = SqueezeWorld();
        c.change(w);
        const std::vector<Way> ways = RequiredWays(Write(w), "Start32");
        // The way to level 1's relic is always first and must have legs, or nothing below would be
        // tested.
        ASSERT_FALSE(ways.empty());
        ASSERT_FALSE(ways[0].legs.empty()) << SqueezeLines(ways);
        std::vector<std::string> complaints;
        // Only complaints naming level 1 are kept, the level this world builds.
        for (const std::string& text : CheckSqueezes(ways))
            if (text.find("level 1") != std::string::npos) complaints.push_back(text);
        if (c.complaint.empty())
            EXPECT_TRUE(complaints.empty()) << Lines(complaints);
        else
            EXPECT_TRUE(Mentions(complaints, c.complaint)) << Lines(complaints) << SqueezeLines(ways);
    }
}

// The world the build made from content/world. Run alone with
//   quenholt_tests --gtest_filter=WorldCheck.RealWorldIsFinishable
TEST_F(WorldCheck, RealWorldIsFinishable) {
    // QUENHOLT_WORLD_DIR is where the build put the zone files; an empty list means they were not
    // built.
    const std::vector<std::string> names = ZoneFilesIn(QUENHOLT_WORLD_DIR);
    ASSERT_FALSE(names.empty()) << "no zone files in " << QUENHOLT_WORLD_DIR << " (build the content_world_files target)";
    // Copied into the scratch folder's World, so LoadWorld, given only names, reads these copies.
    for (const std::string& name : names)
        fs::copy_file(fs::path(QUENHOLT_WORLD_DIR) / (name + ".qlz"), scratch_->Path("World/" + name + ".qlz"));
    const World w = LoadWorld(names);
    Outcome o;
    // CheckEverything fills o as well, so its summary can be printed with the complaints.
    const std::vector<std::string> complaints = CheckEverything(w, "Start32", &o);
    EXPECT_TRUE(complaints.empty()) << complaints.size() << " complaints:\n" << Lines(complaints) << o.summary;
}

}  // namespace
