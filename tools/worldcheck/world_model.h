// A model of the world for proving it whole and finishable: every zone as the
// game loads it, the cells the hero can stand on by the game's collision
// rules, the ways from zone to zone, and an explorer that starts as a new hero
// on Start32 and keeps taking what it reaches until nothing new opens.
//
// Cell granularity: the hero stands on cell centres and steps to the four
// neighbours; a one-cell corridor is wide enough for him.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Global.h"

namespace worldcheck {

struct ZoneData {
    std::string name;
    Zone zone;     // as LoadZone reads it (dark zones: BlackoutMap 1)
    ZoneGrid grid;  // as LoadZone reads it

    int Type() const { return zone.ZoneType; }
    int Width() const { return zone.SpriteLimitX; }
    int Height() const { return zone.SpriteLimitY; }
    int At(int x, int y) const { return grid(x, y); }
    bool Inside(int x, int y) const { return x >= 1 && y >= 1 && x <= Width() && y <= Height(); }
    std::string Area() const { return zone.Name.Trimmed(); }
    std::string Secret() const { return zone.SecretZone.Trimmed(); }
    std::string Exit(int dir) const;  // 1 north .. 4 west, trimmed
    int Door(int dir) const;          // a dungeon room's door kind, 1 north .. 4 west
};

struct World {
    std::map<std::string, ZoneData> zones;
    std::vector<std::string> loadErrors;  // zone files that do not load

    const ZoneData* Find(const std::string& name) const;
};

// Enemies that must be beaten for a room to count as cleared: blade traps
// cannot be hurt and stay; the Ossifar that carries a key counts.
bool IsOrdinaryEnemy(int id);
// The level a zone belongs to by its name (L1, Level2, L2-5, L8-C1, ...), or 0.
int LevelOf(const std::string& name);
// The cell under a counted enemy (the Zuvorn) holds its head count, not an
// object: its value may be any id (4 heads is the Rundo's).
bool IsHeadCount(const ZoneData& z, int x, int y);

// The room through which level 1 .. 9 is entered.
std::string LevelEntrance(int level);
// A cell as the checks' messages name it: "(x,y)".
std::string CellText(int x, int y);

// Which cells of a zone the hero can stand on with every gate open and every
// push block pushed, row after row (index (y - 1) * width + x - 1).
std::vector<char> WalkableCells(const ZoneData& z);
// The cells from which the hero takes the zone's way down to its secret zone
// (a hole, stairs, a bombed rock, a burnt tree, the dried lake's stairs).
std::vector<std::pair<int, int>> WayDownCells(const ZoneData& z);
// The width and height of a zone's cells in pixels, as the game lays it out.
std::pair<float, float> CellSize(const ZoneData& z);
// Where the game puts the hero who comes into the zone by a fade.
std::pair<int, int> ArrivalCell(const ZoneData& z);
// The rides over water (the ladder over one cell, the raft from its dock):
// the cell the hero sets off from and the cell he lands on.
std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> Crossings(const ZoneData& z);
// The cells of a zone's keys: lying, carried by an Ossifar, or appearing when
// the room is cleared or its block moved.
std::vector<std::pair<int, int>> KeyCells(const ZoneData& z);

// Names of the zone files ("<name>.qlz") in a folder, sorted.
std::vector<std::string> ZoneFilesIn(const std::string& folder);

// Loads every named zone from the working directory's World folder through
// the game's LoadZone, as the zone coming in (no music, nothing written). A
// file the game refuses is a load error naming it.
World LoadWorld(const std::vector<std::string>& names);

// Each check returns its complaints, one line each, naming zone and cell.
std::vector<std::string> CheckLinks(const World& world);
std::vector<std::string> CheckReachable(const World& world, const std::string& start);
std::vector<std::string> CheckArrivals(const World& world);
std::vector<std::string> CheckIds(const World& world);
std::vector<std::string> CheckLevels(const World& world);
std::vector<std::string> CheckInsideZones(const World& world);
// From every cell a hero comes into a zone on, in every state its visits can
// leave it in, a way out he can take: a door that opens, a screen's side, a
// way down that leads on, the relic piece or the princess; for a hero whose
// keys and bombs are spent, and one without the items its ways read where he
// can come in without them. A way down that leads only back, where the zone
// starts again and has a way out, lets it off with a note of why.
std::vector<std::string> CheckWaysOut(const World& world, const std::string& start,
                                      std::vector<std::string>* notes = nullptr);

// What the explorer achieved.
struct Outcome {
    int pieces = 0;
    int levelsMaxHealth = 0;  // the hero's with the heart containers of the levels only: a hero who beat them has it
    bool passedOldMan = false;
    bool beatFinalBoss = false;
    bool reachedPrincess = false;
    std::set<std::string> zonesReached;
    std::set<int> items;               // items owned at the end (ids 47..69, 77)
    std::vector<std::string> missing;  // empty: the game can be finished
    std::string summary;               // what was reached and what stayed closed
    std::string tables;                // the climb per level, the widest body per way
};

Outcome Explore(const World& world, const std::string& start);

// All checks at once, for a whole world: every complaint, then the
// explorer's missing goals.
std::vector<std::string> CheckEverything(const World& world, const std::string& start, Outcome* outcome = nullptr);

}  // namespace worldcheck
