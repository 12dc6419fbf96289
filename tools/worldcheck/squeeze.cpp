// The squeeze check: a square body of one to three cells walked over the
// cells the hero can stand on, from where he comes into a zone to where he
// leaves it; a ride over water (ladder, raft) carries the body whatever its
// size. Each goal's way is the shortest run of zones that the widest
// body goes the whole of; a wider way that is longer still spares the player
// the squeeze.
#include "worldcheck/squeeze.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "core/Global.h"
#include "core/Names.h"
#include "sprites/SpawnIds.h"

namespace worldcheck {
namespace {

using Cell = std::pair<int, int>;

constexpr int kDx[5] = {0, 0, 1, 0, -1};
constexpr int kDy[5] = {0, -1, 0, 1, 0};
constexpr const char* kSide[5] = {"", "north", "east", "south", "west"};
constexpr int kDown = 5;  // leaving by the way down, after the four sides
constexpr int kRelic = GridId("P-Hal"), kPrincess = GridId("Ilvae");
constexpr int kLastLevel = 9;

std::string CellText(const Cell& c) { return worldcheck::CellText(c.first, c.second); }

// Where a body comes in or leaves. A side or a door is reached when the body
// covers as many of its cells as it is wide, two at most (a one-cell body
// takes a two-cell door by either cell, a wider one fills it); a spot (the
// arrival cell, the way down, the relic) by any one of its cells.
struct Port {
    std::string what;
    std::vector<Cell> cells;
    bool wide = false;
};

// A square body, placed by its top-left cell.
struct Body {
    const ZoneData& z;
    const std::vector<char>& walkable;
    const std::vector<std::pair<Cell, Cell>>& crossings;
    int size;

    bool Fits(int x, int y) const {
        if (x < 1 || y < 1 || x + size - 1 > z.Width() || y + size - 1 > z.Height()) return false;
        for (int by = y; by < y + size; ++by)
            for (int bx = x; bx < x + size; ++bx)
                if (!walkable[static_cast<std::size_t>((by - 1) * z.Width() + bx - 1)]) return false;
        return true;
    }
    bool Covers(int x, int y, const Cell& c) const {
        return c.first >= x && c.first < x + size && c.second >= y && c.second < y + size;
    }
    bool Reaches(int x, int y, const Port& p) const {
        const auto covered = std::count_if(p.cells.begin(), p.cells.end(), [&](const Cell& c) { return Covers(x, y, c); });
        const int need = p.wide ? std::min({size, kRoomyBody, static_cast<int>(p.cells.size())}) : 1;
        return covered > 0 && covered >= need;
    }
};

// Every place the body goes from the port, with the place it came from. A
// ride over water (ladder, raft) carries the body from any place that covers
// its shore cell to any place that covers its landing cell.
std::map<Cell, Cell> Spread(const Body& b, const Port& from) {
    std::map<Cell, Cell> came;
    std::deque<Cell> queue;
    auto visit = [&](const Cell& n, const Cell& c) {
        if (came.count(n) || !b.Fits(n.first, n.second)) return;
        came[n] = c;
        queue.push_back(n);
    };
    for (int y = 1; y <= b.z.Height(); ++y)
        for (int x = 1; x <= b.z.Width(); ++x)
            if (b.Reaches(x, y, from)) visit({x, y}, {x, y});
    while (!queue.empty()) {
        const Cell c = queue.front();
        queue.pop_front();
        for (int dir = 1; dir <= 4; ++dir) visit({c.first + kDx[dir], c.second + kDy[dir]}, c);
        for (const auto& [shore, landing] : b.crossings) {
            if (!b.Covers(c.first, c.second, shore)) continue;
            for (int y = landing.second - b.size + 1; y <= landing.second; ++y)
                for (int x = landing.first - b.size + 1; x <= landing.first; ++x) visit({x, y}, c);
        }
    }
    return came;
}

// The first place of the spread that reaches the port, or none.
std::optional<Cell> Joins(const Body& b, const std::map<Cell, Cell>& spread, const Port& to) {
    for (const auto& [c, from] : spread)
        if (b.Reaches(c.first, c.second, to)) return c;
    return std::nullopt;
}

// Where the wider body stops: the first cell of the one-cell way that no
// wider body coming from the same port covers.
Cell WhereItSqueezes(const Body& one, const Body& wider, const Port& from, const Port& to) {
    const auto narrow = Spread(one, from);
    std::set<Cell> covered;
    for (const auto& [c, back] : Spread(wider, from))
        for (int y = c.second; y < c.second + wider.size; ++y)
            for (int x = c.first; x < c.first + wider.size; ++x) covered.insert({x, y});
    std::vector<Cell> way;
    for (Cell c = *Joins(one, narrow, to);; c = narrow.at(c)) {
        way.push_back(c);
        if (narrow.at(c) == c) break;
    }
    std::reverse(way.begin(), way.end());
    for (const Cell& c : way)
        if (!covered.count(c)) return c;
    return way.back();
}

Leg Measure(const ZoneData& z, const Port& from, const Port& to) {
    Leg leg{z.name, from.what, to.what, 0, {0, 0}};
    const std::vector<char> walkable = WalkableCells(z);
    const auto crossings = Crossings(z);
    for (int size = kWidestBody; size >= 1 && leg.widest == 0; --size) {
        const Body b{z, walkable, crossings, size};
        if (Joins(b, Spread(b, from), to)) leg.widest = size;
    }
    if (leg.widest == 0 || leg.widest >= kRoomyBody) return leg;
    leg.cell = WhereItSqueezes({z, walkable, crossings, leg.widest}, {z, walkable, crossings, kRoomyBody}, from, to);
    return leg;
}

// ---------------------------------------------------------------- ports

// A side of a screen: its walkable edge cells; of a dungeon room: the cells
// of its door. An east or west door is one cell high: a body that stands in
// its doorway, the door's row up to two cells into the room, has reached it.
Port Side(const ZoneData& z, int dir) {
    if (z.Type() == kZoneDungeonRoom) {
        const int mid = z.Width() / 2, row = (z.Height() + 1) / 2;
        switch (dir) {
            case 1: return {"the north door", {{mid, 1}, {mid + 1, 1}}, true};
            case 2: return {"the east door", {{z.Width(), row}, {z.Width() - 1, row}, {z.Width() - 2, row}}, false};
            case 3: return {"the south door", {{mid, z.Height()}, {mid + 1, z.Height()}}, true};
            default: return {"the west door", {{1, row}, {2, row}, {3, row}}, false};
        }
    }
    Port p{std::string("the ") + kSide[dir] + " side", {}, true};
    const std::vector<char> walkable = WalkableCells(z);
    for (int y = 1; y <= z.Height(); ++y)
        for (int x = 1; x <= z.Width(); ++x) {
            const bool edge = (dir == 1 && y == 1) || (dir == 2 && x == z.Width()) || (dir == 3 && y == z.Height()) ||
                              (dir == 4 && x == 1);
            if (edge && walkable[static_cast<std::size_t>((y - 1) * z.Width() + x - 1)]) p.cells.emplace_back(x, y);
        }
    return p;
}

Port ComeIn(const ZoneData& z, int side) {
    if (side == 0) return {"the arrival cell", {ArrivalCell(z)}, false};
    return Side(z, side);
}

Port Leave(const ZoneData& z, int exit) {
    if (exit == kDown) return {"the way down", WayDownCells(z), false};
    return Side(z, exit);
}

Port Holding(const ZoneData& z, int id) {
    Port p{id == kRelic ? "the relic piece" : "the princess", {}, false};
    for (int y = 1; y <= z.Height(); ++y)
        for (int x = 1; x <= z.Width(); ++x)
            if (z.At(x, y) == id) p.cells.emplace_back(x, y);
    return p;
}

// Shops and full-image rooms have their own walls: crossed, not measured.
bool Measured(const ZoneData& z) { return z.Type() == kZoneOverworld || z.Type() == kZoneDungeonRoom; }

// ---------------------------------------------------------------- the run of zones

struct Entry {
    std::string zone;
    int side = 0;  // 0: by the arrival cell
    bool operator<(const Entry& o) const { return std::tie(zone, side) < std::tie(o.zone, o.side); }
};

struct Step {
    Entry from;
    int exit = 0;  // the side, or kDown
};

// Where leaving the zone by the exit puts the hero, if anywhere.
std::optional<Entry> Next(const World& world, const ZoneData& z, int exit) {
    const std::string name = exit == kDown ? z.Secret() : z.Exit(exit);
    const ZoneData* n = world.Find(name);
    if (n == nullptr) return std::nullopt;
    if (exit != kDown && z.Type() == kZoneDungeonRoom && z.Door(exit) == 0) return std::nullopt;
    const bool sameKind = exit != kDown && n->Type() == z.Type() && Measured(z);
    return Entry{name, sameKind ? (exit + 1) % 4 + 1 : 0};
}

bool Goes(const ZoneData& z, const Port& from, const Port& to, int size) {
    if (!Measured(z)) return true;
    const std::vector<char> walkable = WalkableCells(z);
    const auto crossings = Crossings(z);
    const Body body{z, walkable, crossings, size};
    return !to.cells.empty() && Joins(body, Spread(body, from), to).has_value();
}

// What a way leads to: the cells of the goal in a zone (none: not here).
struct Goal {
    std::string what;
    int level = 0;
    std::function<Port(const ZoneData&)> at;
};

// The shortest run of zones a body of this size goes the whole of, from the
// start to the goal, with each zone crossed measured.
Way FindWay(const World& world, const std::string& start, const Goal& goal, int size) {
    Way way;
    way.goal = goal.what;
    way.level = goal.level;
    std::map<Entry, Step> came;
    std::deque<Entry> queue{{start, 0}};
    came[{start, 0}] = {{start, 0}, 0};
    while (!queue.empty()) {
        const Entry e = queue.front();
        queue.pop_front();
        const ZoneData& z = *world.Find(e.zone);
        const Port in = ComeIn(z, e.side);
        const Port target = goal.at(z);
        if (!target.cells.empty() && Goes(z, in, target, size)) {
            if (Measured(z)) way.legs.push_back(Measure(z, in, target));
            for (Entry at = e; !(at.zone == start && at.side == 0);) {
                const Step s = came.at(at);
                const ZoneData& p = *world.Find(s.from.zone);
                if (Measured(p)) way.legs.push_back(Measure(p, ComeIn(p, s.from.side), Leave(p, s.exit)));
                at = s.from;
            }
            std::reverse(way.legs.begin(), way.legs.end());
            return way;
        }
        for (int exit = 1; exit <= kDown; ++exit) {
            const std::optional<Entry> n = Next(world, z, exit);
            if (!n || came.count(*n) || !Goes(z, in, Leave(z, exit), size)) continue;
            came[*n] = {e, exit};
            queue.push_back(*n);
        }
    }
    return way;
}

// The widest body's shortest way to the goal.
Way WidestWay(const World& world, const std::string& start, const Goal& goal) {
    Way way;
    for (int size = kWidestBody; size >= 1 && way.legs.empty(); --size) way = FindWay(world, start, goal, size);
    return way;
}

Goal Relic(int level) {
    const int id = level == kLastLevel ? kPrincess : kRelic;
    return {"level " + std::to_string(level) + "'s " + (level == kLastLevel ? "princess" : "relic"), level,
            [level, id](const ZoneData& z) { return LevelOf(z.name) == level ? Holding(z, id) : Port{}; }};
}

Goal Key(int level, const std::string& room, const Cell& cell) {
    return {"level " + std::to_string(level) + "'s key in " + room + " " + CellText(cell), level,
            [room, cell](const ZoneData& z) { return z.name == room ? Port{"the key", {cell}, false} : Port{}; }};
}

// The keys a level's locked doors need: as many as it has locked doors, the
// nearest first (fewest of the level's rooms on the way); spare keys are
// optional.
std::vector<Way> KeyWays(const World& world, const std::string& start, int level) {
    std::vector<Way> ways;
    int lockedSides = 0;
    for (const auto& [name, z] : world.zones) {
        if (LevelOf(name) != level || z.Type() != kZoneDungeonRoom) continue;
        for (int dir = 1; dir <= 4; ++dir) lockedSides += z.Door(dir) == kDoorLocked;
        for (const Cell& key : KeyCells(z)) ways.push_back(WidestWay(world, start, Key(level, name, key)));
    }
    const auto rooms = [level](const Way& w) -> std::ptrdiff_t {
        if (w.legs.empty()) return PTRDIFF_MAX;  // no way found: last
        return std::count_if(w.legs.begin(), w.legs.end(), [level](const Leg& l) { return LevelOf(l.zone) == level; });
    };
    std::stable_sort(ways.begin(), ways.end(), [&](const Way& a, const Way& b) { return rooms(a) < rooms(b); });
    ways.resize(std::min(ways.size(), static_cast<std::size_t>((lockedSides + 1) / 2)));
    return ways;
}

}  // namespace

int Way::Widest() const {
    int widest = legs.empty() ? 0 : kWidestBody;
    for (const Leg& l : legs) widest = std::min(widest, l.widest);
    return widest;
}

std::vector<Way> RequiredWays(const World& world, const std::string& start) {
    std::vector<Way> out;
    if (world.Find(start) == nullptr) return out;
    for (int level = 1; level <= kLastLevel; ++level) {
        out.push_back(WidestWay(world, start, Relic(level)));
        for (Way& key : KeyWays(world, start, level)) out.push_back(std::move(key));
    }
    return out;
}

std::string SqueezeLines(const std::vector<Way>& ways) {
    std::string out;
    for (const Way& w : ways) {
        out += "way to " + w.goal + ": ";
        if (w.legs.empty()) {
            out += "not found\n";
            continue;
        }
        out += std::to_string(w.Widest()) + (w.Widest() == 1 ? " cell wide:" : " cells wide:");
        for (const Leg& l : w.legs) out += " " + l.zone;
        out += "\n";
        for (const Leg& l : w.legs)
            if (l.widest < kRoomyBody)
                out += "  squeeze: " + l.zone + " " + CellText(l.cell) + ", from " + l.from + " to " + l.to + "\n";
    }
    return out;
}

std::vector<std::string> CheckSqueezes(const std::vector<Way>& ways) {
    std::vector<std::string> out;
    std::set<std::string> said;
    for (const Way& w : ways) {
        for (const Leg& l : w.legs) {
            if (l.widest >= kRoomyBody) continue;
            const std::string text = l.widest == 0 ? l.zone + ": no way from " + l.from + " to " + l.to
                                                   : l.zone + " " + CellText(l.cell) + ": the way from " + l.from + " to " +
                                                         l.to + " is one cell wide";
            if (said.insert(text).second) out.push_back(text + " (on the way to " + w.goal + ")");
        }
    }
    return out;
}

}  // namespace worldcheck
