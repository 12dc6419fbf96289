#include "playthrough/pilot/Ground.h"

#include <cmath>

#include "core/Global.h"
#include "core/Collide.h"
#include "objects/items/Ladder.h"
#include "playthrough/pilot/Hands.h"

namespace playthrough::pilot {
namespace {

constexpr float kInset = 6;          // his probes lie this far in from his corners (CheckOffset)
constexpr int kReadEvery = 30;       // frames between readings of an unchanged zone
constexpr std::uint32_t kUnseen = 0xFFFFFFFFu;  // a pixel only a foe has been seen on

bool LockedDoor(std::uint32_t p) { return Red(p) == Collide::Wall && Green(p) == Collide::LockedDoorGreen; }

// What holds him back: walls (a locked door too: with a key it is a way out,
// which only a walk out that way leans on), statues, water, docks, shop
// counters, the princess.
bool Blocks(std::uint32_t p) {
    const int red = Red(p);
    if (red == Collide::Wall) return true;
    return red == Collide::Statue || red == Collide::Water || red == Collide::Dock || red == Collide::ShopSlot ||
           red == Collide::Princess;
}

// Some wall shows: the collision image is drawn.
bool Drawn(const Sight& sight) {
    constexpr int kCoarse = 16;
    for (int y = 0; y < sight.height; y += kCoarse)
        for (int x = 0; x < sight.width; x += kCoarse)
            if (sight.RedAt(static_cast<float>(x), static_cast<float>(y)) == Collide::Wall) return true;
    return false;
}

float Mod4(float v) { return v - kStep * std::floor(v / kStep); }

// A foe's paint, or his own: what lies beneath is what was there before.
bool Covers(std::uint32_t p) {
    return Red(p) >= Collide::EnemyFirst || (Red(p) == Collide::Free && Green(p) == Collide::HeroGreen);
}

}  // namespace

Probes LeadingEdge(float x, float y, int d, float half) {
    const float across = half - kInset;
    const float ax = x + kDx[d] * half, ay = y + kDy[d] * half;
    if (kDx[d] == 0) return {{ax - across, ay}, {ax + across, ay}};
    return {{ax, ay - across}, {ax, ay + across}};
}

bool NoWall(const Sight& sight, const Probes& probes) {
    return sight.RedAt(probes.first.x, probes.first.y) != Collide::Wall &&
           sight.RedAt(probes.second.x, probes.second.y) != Collide::Wall;
}

int Ground::Index(float x, float y) const {
    const int i = static_cast<int>(std::lround((x - ox_) / kStep)), j = static_cast<int>(std::lround((y - oy_) / kStep));
    if (i < 0 || j < 0 || i >= cols_ || j >= rows_) return -1;
    return j * cols_ + i;
}

int Ground::Neighbour(int i, int d) const {
    const int c = i % cols_ + kDx[d], r = i / cols_ + kDy[d];
    if (c < 0 || r < 0 || c >= cols_ || r >= rows_) return -1;
    return r * cols_ + c;
}

std::string Ground::Signature(const Sight& sight) const {
    // Built front to back: g++ 12 warns falsely of a text put before a temporary string.
    std::string s = sight.zone;
    const auto add = [&s](const char* separator, int value) {
        s += separator;
        s += std::to_string(value);
    };
    add("/", Game.Lockdown);
    add("/", Game.ShowStairs);
    add("/", CurrentZone.DoorNorth);
    add("", CurrentZone.DoorEast);
    add("", CurrentZone.DoorSouth);
    add("", CurrentZone.DoorWest);
    add("/", Player.IsInsideRoom);
    add("/", Game.ShopSoldOut);
    add("/", Player.Keys > 0);
    add("/", static_cast<int>(Mod4(sight.x)));
    add(",", static_cast<int>(Mod4(sight.y)));
    // A collision image not drawn yet (a zone's first pass) is read again once it is.
    s += Drawn(sight) ? "/drawn" : "/blank";
    // Blocks that slide, and what else walls the way as a special (a character, a rock).
    for (int i = 1; i <= kSlots; ++i) {
        if (const Special& s2 = Specials(i); s2.Active != 0) {
            add("/", i);
            add(":", static_cast<int>(s2.XPos));
            add(",", static_cast<int>(s2.YPos));
        }
    }
    return s;
}

void Ground::Refresh(const Sight& sight, int frame) {
    const std::string signature = Signature(sight);
    if (!stale_ && signature == signature_ && frame - readAt_ < kReadEvery) return;
    signature_ = signature;
    readAt_ = frame;
    stale_ = false;
    Read(sight);
}

// Each reading notes what every pixel that no foe covers shows, nor he:
// knocked back onto a hole, he hides it.
void Ground::Remember(const Sight& sight) {
    const std::size_t size = static_cast<std::size_t>(sight.width) * static_cast<std::size_t>(sight.height);
    if (underZone_ != sight.zone || under_.size() != size) under_.assign(size, kUnseen);
    underZone_ = sight.zone;
    for (int y = 0; y < sight.height; ++y) {
        const std::uint32_t* row = sight.Row(y);
        std::uint32_t* under = under_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(sight.width);
        for (int x = 0; x < sight.width; ++x)
            if (!Covers(row[x])) under[x] = row[x];
    }
}

std::uint32_t Ground::Beneath(const Sight& sight, const Point& at) const {
    const std::uint32_t p = sight.At(at.x, at.y);
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    if (!Covers(p) || x < 0 || y < 0 || x >= sight.width || y >= sight.height) return p;
    const std::uint32_t before = under_[static_cast<std::size_t>(y) * static_cast<std::size_t>(sight.width) + static_cast<std::size_t>(x)];
    return before == kUnseen ? p : before;
}

void Ground::Read(const Sight& sight) {
    ox_ = Mod4(sight.x);
    oy_ = Mod4(sight.y);
    cols_ = static_cast<int>((static_cast<float>(sight.width) - ox_) / kStep) + 1;
    rows_ = static_cast<int>((static_cast<float>(sight.height) - oy_) / kStep) + 1;
    nodes_.assign(static_cast<std::size_t>(cols_ * rows_), Node{});
    // No step is open on an image not drawn yet while he stands in a door:
    // open ground everywhere would let a step back out by it. Out in the
    // field he may stand where it is drawn only once he moves (up a shop's
    // stairs), so there it is read as it is.
    if (!Drawn(sight) && !sight.inField) return;
    Remember(sight);
    for (int i = 0; i < cols_ * rows_; ++i) {
        Node& n = nodes_[static_cast<std::size_t>(i)];
        for (int d = 1; d <= 4; ++d) {
            const Probes probes = LeadingEdge(NodeX(i), NodeY(i), d, sight.half);
            const std::uint32_t p1 = Beneath(sight, probes.first);
            const std::uint32_t p2 = Beneath(sight, probes.second);
            if (Red(p1) == Collide::Exit && Red(p2) == Collide::Exit) {
                n.out[d] = static_cast<std::uint8_t>(p1 & 0xFF);
                if (n.out[d] == 0) n.out[d] = 255;  // a way out whatever its blue
                continue;
            }
            // Walking into a locked door with a key opens it: a key spent, so
            // only a way out by that side goes there (the door's side is d).
            if (LockedDoor(p1) && LockedDoor(p2) && Player.Keys > 0) {
                n.out[d] = static_cast<std::uint8_t>(d);
                continue;
            }
            if (!Blocks(p1) && !Blocks(p2)) n.into |= static_cast<std::uint8_t>(1 << d);
        }
    }
    // Also while the ladder lies elsewhere (laid by a turn at the water):
    // the walk to the crossing leaves it, which takes it up.
    if (Player.HaveLadder == 1) ReadWading(sight);
}

// The ladder is laid where a step meets water (walls are met first) and
// spans a cell: straight on from there, the probes pass only water until
// open ground a cell's width on at most.
int Ground::Wade(const Sight& sight, int i, int d) const {
    const float span = kDx[d] != 0 ? Game.TileWidth : Game.TileHeight;
    bool wet = false;
    for (int s = 1; static_cast<float>(s - 1) * kStep <= span + kStep; ++s) {
        const float x = NodeX(i) + kDx[d] * kStep * s, y = NodeY(i) + kDy[d] * kStep * s;
        const Probes probes = LeadingEdge(x, y, d, sight.half);
        const int r1 = sight.RedAt(probes.first.x, probes.first.y), r2 = sight.RedAt(probes.second.x, probes.second.y);
        if (r1 == Collide::Wall || r2 == Collide::Wall) return 0;
        if (r1 == Collide::Water || r2 == Collide::Water) {
            wet = true;
            continue;
        }
        const int landing = Index(x, y);
        if (!wet || landing < 0 || (nodes_[static_cast<std::size_t>(landing)].into & (1 << d)) == 0) return 0;
        return s;
    }
    return 0;
}

void Ground::ReadWading(const Sight& sight) {
    // Near a ladder laid, where it stays, no other is laid: the only way over
    // there is on it, from its own row (or column).
    const Special* laid = nullptr;
    for (int i = 1; i <= kSlots && Player.LadderPlaced == 1; ++i)
        if (Specials(i).Active == 1 && Specials(i).Name == "Ladde") laid = &Specials(i);
    const auto offLaid = [&](int i, int d) {
        if (laid == nullptr || !LadderStays(*laid, NodeX(i), NodeY(i))) return false;
        return kDx[d] != 0 ? std::fabs(NodeY(i) - laid->YPos) >= kStep : std::fabs(NodeX(i) - laid->XPos) >= kStep;
    };
    for (int i = 0; i < cols_ * rows_; ++i) {
        Node& n = nodes_[static_cast<std::size_t>(i)];
        if (n.into == 0) continue;
        for (int d = 1; d <= 4; ++d) {
            const int next = Neighbour(i, d);
            if (next < 0 || (nodes_[static_cast<std::size_t>(next)].into & (1 << d)) != 0 || offLaid(i, d)) continue;
            n.wade[d] = static_cast<std::uint8_t>(Wade(sight, i, d));
        }
    }
}

bool Ground::Open(float x, float y, int d) const {
    const int i = Index(x + kDx[d] * kStep, y + kDy[d] * kStep);
    return i >= 0 && (nodes_[static_cast<std::size_t>(i)].into & (1 << d)) != 0;
}

bool Ground::Standable(float x, float y) const {
    const int i = Index(x, y);
    if (i < 0) return false;
    return nodes_[static_cast<std::size_t>(i)].into != 0;
}

bool Ground::Kept(int i, const Keep& keep, float half) const {
    const float x = NodeX(i), y = NodeY(i);
    for (const Box& b : keep)
        if (std::fabs(x - b.x) < half + b.halfW && std::fabs(y - b.y) < half + b.halfH) return true;
    return false;
}

int Ground::Walk(const Sight& sight, const Target& target, const Keep& keep, bool round) {
    found_ = -1;
    through_ = false;
    const int start = Index(sight.x, sight.y);
    if (start < 0 || nodes_.empty()) return kNowhere;
    if (target.at && target.at(NodeX(start), NodeY(start))) return found_ = start, kHere;
    const float half = sight.half - 2;
    // Round what it keeps off first; where that finds no way, through it.
    for (int pass = keep.empty() ? 1 : 0; pass < (round ? 1 : 2); ++pass) {
        through_ = pass == 1 && !keep.empty();
        first_.assign(nodes_.size(), -1);
        from_.assign(nodes_.size(), -1);
        queue_.clear();
        queue_.push_back(start);
        first_[static_cast<std::size_t>(start)] = 0;
        for (std::size_t q = 0; q < queue_.size(); ++q) {
            const int at = queue_[q];
            const int firstStep = first_[static_cast<std::size_t>(at)];
            for (int d = 1; d <= 4; ++d) {
                int next = Neighbour(at, d);
                if (next < 0) continue;
                const Node& n = nodes_[static_cast<std::size_t>(next)];
                const int step = at == start ? d : firstStep;
                if (n.out[d] != 0 && target.out && target.out(n.out[d])) return found_ = at, step;
                // A touch needs no room to stand (a shop's offer lies on its counter).
                if (target.touch && target.touch(NodeX(next), NodeY(next), d)) return found_ = at, step;
                if (const int wade = nodes_[static_cast<std::size_t>(at)].wade[d]; wade > 0)
                    next = Index(NodeX(at) + kDx[d] * kStep * wade, NodeY(at) + kDy[d] * kStep * wade);
                else if ((n.into & (1 << d)) == 0)
                    continue;
                if (next < 0) continue;
                if (first_[static_cast<std::size_t>(next)] >= 0) continue;
                if (pass == 0 && Kept(next, keep, half)) continue;
                first_[static_cast<std::size_t>(next)] = static_cast<std::int8_t>(step);
                from_[static_cast<std::size_t>(next)] = at;
                if (target.at && target.at(NodeX(next), NodeY(next))) return found_ = next, step;
                queue_.push_back(next);
            }
        }
    }
    return kNowhere;
}

std::vector<Point> Ground::Path(int most) const {
    std::vector<Point> back;
    for (int at = found_; at >= 0; at = from_[static_cast<std::size_t>(at)]) back.push_back({NodeX(at), NodeY(at)});
    if (!back.empty()) back.pop_back();  // where he stands
    std::vector<Point> path(back.rbegin(), back.rend());
    if (static_cast<int>(path.size()) > most) path.resize(static_cast<std::size_t>(most));
    return path;
}

}  // namespace playthrough::pilot
