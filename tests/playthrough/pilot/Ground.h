// Where the hero can walk, as the game moves him: four pixels a pass, a step
// undone when one of the two probes of his leading edge meets a wall (or
// water, a statue, a dock, a shop's counter), and a way out taken when both
// meet one. The places he can stand lie on a lattice four pixels apart
// through where he stands; the lattice is read from the collision image,
// foes and what lies about left out (they come and go; under a foe lies what
// was seen there before it came). With the ladder,
// water no wider than a cell is crossed straight over.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "playthrough/pilot/Sight.h"

namespace playthrough::pilot {

// A walk's first step: a side (1 north .. 4 west), kHere when he stands
// where he would go, kNowhere when no walk leads there.
inline constexpr int kHere = 0;
inline constexpr int kNowhere = -1;

// What a walk goes to: `at` says of a place (his centre there) whether it is
// one; `touch`, whether stepping onto it towards side d his leading edge meets
// it (what lies about is taken so); `out`, whether a step that takes him out
// of the zone by a way-out of this blue part is one (1..4 an edge or door, 5
// to 7 stairs, a hole or a passage down).
struct Target {
    std::function<bool(float x, float y)> at;
    std::function<bool(float x, float y, int d)> touch;
    std::function<bool(int blue)> out;
};

// The two probes of his leading edge towards side d, standing at (x, y):
// what his steps meet.
struct Point {
    float x, y;
};
struct Probes {
    Point first, second;
};
Probes LeadingEdge(float x, float y, int d, float half);
// Neither probe meets a wall (which the game tells before anything else it meets).
bool NoWall(const Sight& sight, const Probes& probes);

// Boxes a walk keeps his body off where it can (foes, their shots, a blast).
using Keep = std::vector<Box>;

class Ground {
public:
    // Reads the lattice afresh when the zone, its doors or blocks, or the
    // lattice through him have changed, and now and then besides.
    void Refresh(const Sight& sight, int frame);
    void Invalidate() { stale_ = true; }

    // The first step of the shortest walk from him to a target, round the
    // boxes to keep off where there is a way round them (and only so when
    // `round`).
    int Walk(const Sight& sight, const Target& target, const Keep& keep = {}, bool round = false);
    // The places the last walk that found its target passes, from his first
    // step on (at most `most` of them).
    std::vector<Point> Path(int most) const;
    // The last walk found its target only through the boxes it keeps off.
    bool Through() const { return through_; }

    // A step from (x, y) towards side d is open ground.
    bool Open(float x, float y, int d) const;
    // He can stand at (x, y) (a lattice point, or the nearest).
    bool Standable(float x, float y) const;

private:
    struct Node {
        std::uint8_t into = 0;     // bit d: a step towards side d onto it is open
        std::uint8_t out[5] = {};  // a step towards side d onto it leads out, by this blue (0 none)
        std::uint8_t wade[5] = {};  // a step towards side d lays the ladder: it lands him this many steps on
    };
    int Index(float x, float y) const;
    float NodeX(int i) const { return ox_ + 4.0f * static_cast<float>(i % cols_); }
    float NodeY(int i) const { return oy_ + 4.0f * static_cast<float>(i / cols_); }
    int Neighbour(int i, int d) const;
    void Read(const Sight& sight);
    void ReadWading(const Sight& sight);
    int Wade(const Sight& sight, int i, int d) const;
    std::string Signature(const Sight& sight) const;
    void Remember(const Sight& sight);
    std::uint32_t Beneath(const Sight& sight, const Point& at) const;
    bool Kept(int i, const Keep& keep, float half) const;

    std::vector<Node> nodes_;
    int cols_ = 0, rows_ = 0;
    float ox_ = 0, oy_ = 0;
    std::string signature_;
    // What each pixel of the zone's collision image last showed that was not
    // a foe: a foe standing on a wall paints over it, and the wall is still there.
    std::vector<std::uint32_t> under_;
    std::string underZone_;
    int readAt_ = -1000;
    bool stale_ = true;
    // Per walk: the step that first reached each node, and the queue.
    std::vector<std::int8_t> first_;
    std::vector<int> from_;  // the node each was reached from
    std::vector<int> queue_;
    int found_ = -1;         // the last walk's end (its way-out step's node, or its target), -1 none
    bool through_ = false;   // ... reached through what it keeps off
};

}  // namespace playthrough::pilot
