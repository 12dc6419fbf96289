// The opening check: shortest ways by screens, the hero's way through each
// screen, and each enemy's reach against his first two seconds there.
#include "worldcheck/opening.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <queue>
#include <set>

#include "core/Global.h"
#include "core/Main.h"
#include "core/Names.h"
#include "sprites/SpawnIds.h"
#include "sprites/SpawnValues.h"
#include "worldcheck/values.h"

namespace worldcheck {
namespace {

constexpr int kRundo = GridId("Rundo");
// Steps by direction: 1 north, 2 east, 3 south, 4 west. Index 0 is unused so that the loops can
// run dir from 1 to 4.
constexpr int kDx[5] = {0, 0, 1, 0, -1};
constexpr int kDy[5] = {0, -1, 0, 1, 0};

using Cell = std::pair<int, int>;
// The distance of a cell no walk reached.
constexpr float kFar = 1e9f;

bool IsScreen(const ZoneData* z) { return z != nullptr && z->Type() == kZoneOverworld; }

// Screens by their distance in crossings from the given ones.
std::map<std::string, int> Distances(const World& world, const std::vector<std::string>& from) {
    // This is a breadth-first search from all the given screens at once. Each step follows an exit
    // to an overworld zone not yet reached. Because the queue is first in, first out, the first
    // distance a screen gets is its fewest crossings to the nearest source.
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

// What a new hero is: his pace and his health.
struct NewHero {
    float speed = 0;
    float half = 0;
    int health = 0;
};
NewHero NewHeroValues() {
    // SetNewGameValues writes the global Player, so the current state is saved first and restored
    // afterwards. `half` takes HeroSize().
    const PlayerState saved = Player;
    SetNewGameValues();
    const NewHero h{Player.MovementSpeed, static_cast<float>(HeroSize()), Player.MaxHealth};
    Player = saved;
    return h;
}

// A screen's cells, the ones a walker stands on, and walking distances over them.
class Field {
public:
    // walkable_ holds one flag per cell, row by row, in Index order. w_ and h_ are a cell's size
    // in pixels from CellSize, which Walk and Straight use as step lengths.
    explicit Field(const ZoneData& z) : z_(z), walkable_(WalkableCells(z)) {
        const auto [w, h] = CellSize(z);
        w_ = w;
        h_ = h;
    }

    // Cells are counted from 1: (1,1) is index 0, and (x, y) is at (y - 1) * Width + x - 1. At
    // turns an index back into a cell.
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>((y - 1) * z_.Width() + x - 1); }
    Cell At(std::size_t i) const {
        return {static_cast<int>(i) % z_.Width() + 1, static_cast<int>(i) / z_.Width() + 1};
    }
    std::size_t Cells() const { return walkable_.size(); }
    bool Walkable(int x, int y) const { return walkable_[Index(x, y)] != 0; }
    float Larger() const { return std::max(w_, h_); }

    // The walkable cells of one side (1 north .. 4 west).
    std::vector<Cell> Side(int dir) const {
        std::vector<Cell> out;
        for (int y = 1; y <= z_.Height(); ++y)
            for (int x = 1; x <= z_.Width(); ++x) {
                // A cell is on a side when it lies in that edge's row or column, and it is kept
                // only when it is walkable.
                const bool onSide = (dir == 1 && y == 1) || (dir == 2 && x == z_.Width()) ||
                                    (dir == 3 && y == z_.Height()) || (dir == 4 && x == 1);
                if (onSide && Walkable(x, y)) out.emplace_back(x, y);
            }
        return out;
    }

    // Pixels walked from the nearest of `from` to each cell, cell centre to
    // cell centre over walkable cells (a start cell need not be one).
    std::vector<float> Walk(const std::vector<Cell>& from) const {
        // Dijkstra's search from all the start cells at once. A horizontal step costs a cell's
        // width and a vertical step its height, and only walkable cells are entered. A cell that
        // is not reached keeps kFar.
        std::vector<float> d(Cells(), kFar);
        using Entry = std::pair<float, std::size_t>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
        for (const auto& [x, y] : from) {
            // A start cell gets 0 even when it is not walkable.
            d[Index(x, y)] = 0;
            queue.emplace(0.0f, Index(x, y));
        }
        while (!queue.empty()) {
            const auto [dist, i] = queue.top();
            queue.pop();
            // A queue entry already beaten by a shorter distance is skipped.
            if (dist > d[i]) continue;
            const auto [x, y] = At(i);
            for (int dir = 1; dir <= 4; ++dir) {
                const int nx = x + kDx[dir], ny = y + kDy[dir];
                if (!z_.Inside(nx, ny) || !Walkable(nx, ny)) continue;
                const float next = dist + (kDx[dir] != 0 ? w_ : h_);
                if (next < d[Index(nx, ny)]) {
                    d[Index(nx, ny)] = next;
                    queue.emplace(next, Index(nx, ny));
                }
            }
        }
        return d;
    }

    // Straight from one cell's centre to another's.
    float Straight(const Cell& a, const Cell& b) const {
        // The straight line ignores walls and walkability.
        return std::hypot(w_ * static_cast<float>(a.first - b.first), h_ * static_cast<float>(a.second - b.second));
    }

private:
    const ZoneData& z_;
    std::vector<char> walkable_;
    float w_ = 0, h_ = 0;
};

// The cells the hero may stand on within the grace: on his way from where he
// comes in to where he leaves, no further in than he walks in that time.
void MarkWay(const Field& f, const std::vector<Cell>& in, const std::vector<Cell>& out, float reach,
             std::vector<char>& hero) {
    // Nothing is marked when there is no way in, no way out, or no walk from the way in to the way
    // out.
    if (in.empty() || out.empty()) return;
    const std::vector<float> fromIn = f.Walk(in), toOut = f.Walk(out);
    float shortest = kFar;
    for (const auto& [x, y] : out) shortest = std::min(shortest, fromIn[f.Index(x, y)]);
    if (shortest >= kFar) return;
    // A cell is on the hero's way when a walk through it costs at most `slack` more than the
    // shortest way, and he reaches it within `reach`. If the slack came to 24 and the shortest way
    // to 160, a cell 100 from the way in and 80 from the way out (180 in all) would be left out.
    const float slack = kOpeningSlack * f.Larger();
    for (std::size_t i = 0; i < f.Cells(); ++i)
        if (fromIn[i] + toOut[i] <= shortest + slack && fromIn[i] <= reach) hero[i] = 1;
}

}  // namespace

std::vector<std::string> OpeningScreens(const World& world, const std::string& start) {
    // A start that is not an overworld screen gives no screens.
    if (!IsScreen(world.Find(start))) return {};
    std::vector<std::string> goals;
    for (const auto& [name, z] : world.zones)
        if (z.Type() == kZoneOverworld && z.Secret() == LevelEntrance(1)) goals.push_back(name);
    const auto fromStart = Distances(world, {start});
    // Each screen's distance to its nearest goal, found in one pass from all the goals.
    const auto toGoal = Distances(world, goals);
    int shortest = -1;
    for (const std::string& g : goals)
        if (fromStart.count(g) && (shortest < 0 || fromStart.at(g) < shortest)) shortest = fromStart.at(g);
    std::vector<std::pair<int, std::string>> on;
    for (const auto& [name, d] : fromStart)
        if (shortest >= 0 && toGoal.count(name) && d + toGoal.at(name) == shortest) on.emplace_back(d, name);
    // The list is sorted by distance from the start, then by name, so it runs from the start
    // toward the entrance.
    std::sort(on.begin(), on.end());
    std::vector<std::string> out;
    for (const auto& [d, name] : on) out.push_back(name);
    return out;
}

std::vector<std::string> CheckOpening(const World& world, const std::string& start) {
    std::vector<std::string> out;
    const NewHero hero = NewHeroValues();
    const std::vector<std::string> screens = OpeningScreens(world, start);
    const std::set<std::string> onWay(screens.begin(), screens.end());
    // Every screen on the way was chosen from these distances, so the at() calls on them below
    // always find an entry.
    const auto fromStart = Distances(world, {start});
    for (const std::string& name : screens) {
        const ZoneData& z = *world.Find(name);
        const Field field(z);
        const int distance = fromStart.at(name);

        // Where he comes in, and where he leaves for the next screen or the level below.
        std::vector<std::vector<Cell>> ins, outs;
        // On the start screen the hero also comes in at his arrival cell.
        if (name == start) ins.push_back({ArrivalCell(z)});
        for (int dir = 1; dir <= 4; ++dir) {
            const std::string next = z.Exit(dir);
            if (!onWay.count(next)) continue;
            // An exit to an on-way screen one crossing nearer the start is a way in, and one
            // crossing further is a way out. The side's walkable cells stand for either.
            if (fromStart.at(next) == distance - 1) ins.push_back(field.Side(dir));
            if (fromStart.at(next) == distance + 1) outs.push_back(field.Side(dir));
        }
        // On the entrance screen, the cells that lead down into the first level are a way out as
        // well.
        if (z.Secret() == LevelEntrance(1)) outs.push_back(WayDownCells(z));
        std::vector<char> heroCells(field.Cells(), 0);
        for (const auto& in : ins)
            for (const auto& leave : outs) MarkWay(field, in, leave, hero.speed * kOpeningGrace, heroCells);

        int hits = 0;
        for (int y = 1; y <= z.Height(); ++y)
            for (int x = 1; x <= z.Width(); ++x) {
                const Danger danger = DangerAt(z, x, y);
                if (!danger.Counts()) continue;
                const EnemyValues& v = danger.values;
                const int id = z.At(x, y);
                // Every counted danger's hit adds to the screen's total, which is checked against
                // a new hero's health below.
                hits += v.Hit();
                const std::string where = name + " " + CellText(x, y) + ": ";
                // A Rundo is reported wherever it stands, and the damage check does not apply to
                // it. A shooting enemy gets its own message on top of either.
                if (id == kRundo) out.push_back(where + "a Rundo on the way to the first level");
                else if (v.damage > kOpeningDamage)
                    out.push_back(where + "an enemy (id " + std::to_string(id) + ") dealing " + std::to_string(v.damage) +
                                  " on the way to the first level, more than " + std::to_string(kOpeningDamage));
                if (v.shot > 0)
                    out.push_back(where + "an enemy (id " + std::to_string(id) +
                                  ") that shoots, on the way to the first level: its shot crosses the screen within 2 s");
                // The enemy's walking distances start from its own cell.
                const std::vector<float> walked = field.Walk({{x, y}});
                // The reach is the distance the enemy moves in the grace plus both half-sizes,
                // because the two touch while their centres are that far apart. If speed *
                // kOpeningGrace came to 80, with halves of 8 and 6, a way cell 94 pixels off would
                // still be reached.
                const float reach = v.speed * kOpeningGrace + static_cast<float>(v.half) + hero.half;
                float nearest = kFar;
                Cell at{};
                for (std::size_t i = 0; i < field.Cells(); ++i) {
                    // A flying enemy's distance is the straight line, walls ignored. A walker's
                    // distance is its walked distance, which is kFar where no walk leads.
                    const float d = v.flies ? field.Straight({x, y}, field.At(i)) : walked[i];
                    // Only cells on the hero's way count, and the nearest of them is kept for the
                    // message.
                    if (heroCells[i] && d < nearest) {
                        nearest = d;
                        at = field.At(i);
                    }
                }
                // Each enemy gives one message, naming the nearest way cell, however many way
                // cells lie within its reach.
                if (nearest <= reach)
                    out.push_back(where + "an enemy that can reach the hero's way at " + CellText(at.first, at.second) +
                                  " within 2 s of his coming in");
            }
        // The screen is reported when the summed hits reach the new hero's whole health, not only
        // when they exceed it.
        if (hits >= hero.health)
            out.push_back(name + ": its enemies' hits add up to " + std::to_string(hits) + ", a new hero's whole health (" +
                          std::to_string(hero.health) + ")");
    }
    return out;
}

}  // namespace worldcheck
