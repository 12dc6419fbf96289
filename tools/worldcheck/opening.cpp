// The opening check: shortest ways by screens, then each screen's enemies
// against the new hero's three hearts and where he comes in.
#include "worldcheck/opening.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>

#include "core/Global.h"
#include "core/Names.h"
#include "sprites/SpawnIds.h"
#include "worldcheck/climb.h"

namespace worldcheck {
namespace {

constexpr int kRundo = GridId("Rundo");

bool IsScreen(const ZoneData* z) { return z != nullptr && z->Type() == kZoneOverworld; }

// Screens by their distance in crossings from the given ones.
std::map<std::string, int> Distances(const World& world, const std::vector<std::string>& from) {
    std::map<std::string, int> dist;
    std::deque<std::string> queue;
    for (const std::string& f : from) {
        dist[f] = 0;
        queue.push_back(f);
    }
    while (!queue.empty()) {
        const ZoneData& z = *world.Find(queue.front());
        queue.pop_front();
        for (int dir = 1; dir <= 4; ++dir) {
            const std::string next = z.Exit(dir);
            if (!IsScreen(world.Find(next)) || dist.count(next)) continue;
            dist[next] = dist[z.name] + 1;
            queue.push_back(next);
        }
    }
    return dist;
}

std::string CellText(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

// Where the hero comes into a screen: its arrival cell for the start, else the
// walkable cells of each side he crosses in by on a shortest way.
std::vector<std::pair<int, int>> ComingIn(const ZoneData& z, const std::string& start,
                                          const std::map<std::string, int>& fromStart) {
    if (z.name == start) return {ArrivalCell(z)};
    std::vector<std::pair<int, int>> cells;
    const std::vector<char> walkable = WalkableCells(z);
    for (int dir = 1; dir <= 4; ++dir) {
        const auto before = fromStart.find(z.Exit(dir));
        if (before == fromStart.end() || before->second + 1 != fromStart.at(z.name)) continue;
        for (int y = 1; y <= z.Height(); ++y)
            for (int x = 1; x <= z.Width(); ++x) {
                const bool onSide = (dir == 1 && y == 1) || (dir == 2 && x == z.Width()) || (dir == 3 && y == z.Height()) ||
                                    (dir == 4 && x == 1);
                if (onSide && walkable[static_cast<std::size_t>((y - 1) * z.Width() + x - 1)]) cells.emplace_back(x, y);
            }
    }
    return cells;
}

}  // namespace

std::vector<std::string> OpeningScreens(const World& world, const std::string& start) {
    if (!IsScreen(world.Find(start))) return {};
    std::vector<std::string> goals;
    for (const auto& [name, z] : world.zones)
        if (z.Type() == kZoneOverworld && z.Secret() == LevelEntrance(1)) goals.push_back(name);
    const auto fromStart = Distances(world, {start});
    const auto toGoal = Distances(world, goals);
    int shortest = -1;
    for (const std::string& g : goals)
        if (fromStart.count(g) && (shortest < 0 || fromStart.at(g) < shortest)) shortest = fromStart.at(g);
    std::vector<std::pair<int, std::string>> on;
    for (const auto& [name, d] : fromStart)
        if (shortest >= 0 && toGoal.count(name) && d + toGoal.at(name) == shortest) on.emplace_back(d, name);
    std::sort(on.begin(), on.end());
    std::vector<std::string> out;
    for (const auto& [d, name] : on) out.push_back(name);
    return out;
}

std::vector<std::string> CheckOpening(const World& world, const std::string& start) {
    std::vector<std::string> out;
    const auto fromStart = Distances(world, {start});
    for (const std::string& name : OpeningScreens(world, start)) {
        const ZoneData& z = *world.Find(name);
        const auto comingIn = ComingIn(z, start, fromStart);
        for (int y = 1; y <= z.Height(); ++y)
            for (int x = 1; x <= z.Width(); ++x) {
                const int id = z.At(x, y);
                if (IsHeadCount(z, x, y) || !IsOrdinaryEnemy(id)) continue;
                const std::string where = name + " " + CellText(x, y) + ": ";
                const EnemyValues v = ValuesOf(id);
                if (id == kRundo) out.push_back(where + "a Rundo on the way to the first level");
                else if (v.damage > kOpeningDamage)
                    out.push_back(where + "an enemy (id " + std::to_string(id) + ") dealing " + std::to_string(v.damage) +
                                  " on the way to the first level, more than " + std::to_string(kOpeningDamage));
                for (const auto& [cx, cy] : comingIn)
                    if (std::max(std::abs(cx - x), std::abs(cy - y)) <= kOpeningRoom) {
                        out.push_back(where + "an enemy within " + std::to_string(kOpeningRoom) + " cells of " +
                                      CellText(cx, cy) + ", where the hero comes in");
                        break;
                    }
            }
    }
    return out;
}

}  // namespace worldcheck
