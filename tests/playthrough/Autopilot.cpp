#include "playthrough/Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>

#include "core/Cleared.h"
#include "core/Collide.h"
#include "core/Global.h"
#include "core/Math.h"
#include "core/Names.h"
#include "headless.h"
#include "sprites/Kill.h"

namespace playthrough {
namespace {

constexpr int kFps = 60;
constexpr int kStuckFrames = 30 * kFps;  // no new cell and no leg done for this long: stuck
constexpr int kQuietFrames = 2 * kFps;   // Clear: this long without an enemy and the room is clear
constexpr int kDeathThroes = 4 * kFps;   // Shoot: longer, for a boss unseen while it dies (180 passes)
constexpr int kLongestFight = 180 * kFps;  // a fight counts as progress, but not for longer than this
constexpr float kL3Hale = 2;               // L3Mend: this far below full health he is hale enough
constexpr int kL3MendLongest = 180 * kFps;  // L3Mend: the hearts are not coming
constexpr int kOutdoorRout = 60 * kFps;    // Rout with b 1: the foes on a screen outdoors fought this long at most
constexpr int kL5BeatFrames = 90 * kFps;   // L5Beat: longer than any room's fight has taken
constexpr int kShotDelay = 30;           // a zone's screenshot once its first frames are drawn
constexpr int kDropFrames = 5 * kFps;    // Earn: how long he goes after what the foes left
constexpr int kL7EarnFrames = 90 * kFps;  // L7EarnBombs: how long he fights for bombs at most
constexpr int kL7NoPrice = 1 << 20;       // L7EarnBombs: money that is never enough
// The hero steps 4 pixels, and his probes sit 6 pixels in from his corners:
// this near a line of cell centres he walks along it without catching a wall.
constexpr float kAlign = 6;
constexpr float kSample = 16;            // a cell is read at its centre and this far around it
constexpr int kStillFrames = 12;         // a move key held this long without a step: blocked ahead
constexpr float kBlade = 10;             // the blade's half width, and the beam's
constexpr float kBeamReach = 600;        // how far the beam flies, near enough
constexpr float kShotMargin = 8;         // a shot's pass this much wider than both sizes misses
constexpr float kNear = 30;              // a foe this close beside him is stepped away from
constexpr float kReach = 30;             // how far ahead of his body the blade reaches
constexpr float kStandOff = 14;          // Close: this far beyond touching, inside the blade's reach
constexpr float kCloseFrom = 100;        // Close: a foe this near is stepped up to directly
constexpr int kOffTheDock = 12;          // Ride: frames of walking on after landing, a cell's length
constexpr int kHuntStill = 3 * kFps;     // Hunt: swinging on the spot this long pauses the swings
constexpr int kHuntPause = kFps * 2 / 3; // for this long

// Move keys by direction, 1 north .. 4 west.
constexpr int kMoveKey[5] = {0, 'W', 'D', 'S', 'A'};
constexpr int kDx[5] = {0, 0, 1, 0, -1};
constexpr int kDy[5] = {0, -1, 0, 1, 0};
constexpr int kSwordKey = 'E';
constexpr int kItemKey = 'Q';  // the selected item
constexpr int kPanelKey = 9;    // Tab: the item panel down and up
constexpr int kNextItemKey = '2';
constexpr int kBow = 3;         // the bow's place in the panel
constexpr int kTapGap = 20;     // frames between two taps in the panel
// The shop's three offers on the counter, by their centre.
constexpr float kOfferX[4] = {0, 344, 512, 666};
constexpr float kOfferY = 528;

int Red(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
int Green(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }

// What the hero cannot walk through: walls, locked doors, blocks and
// characters, statues, water, docks and shop counters.
bool Solid(std::uint32_t p) {
    const int r = Red(p);
    return r == Collide::Wall || r == Collide::Statue || r == Collide::Water || r == Collide::Dock ||
           r == Collide::ShopSlot;
}
// What his sword's thrust hurts: enemies, boss heads, what only the sword
// hurts (standing fires) and the giant urchin, not blade traps.
bool Foe(std::uint32_t p) {
    const int r = Red(p);
    return r == Collide::Enemy || r == Collide::SwordImmune || (r == Collide::Trap && Green(p) != 0);
}
// What only a shot hurts: a weak point, the final boss's last window.
bool ShotOnly(std::uint32_t p) { return Red(p) == Collide::WeakPoint || Red(p) == Collide::FinalBoss; }
// What a Shoot leg fights.
bool FoeOrShotOnly(std::uint32_t p) { return Foe(p) || ShotOnly(p); }
// What lies to be taken: items, a boss's relic.
bool Item(std::uint32_t p) { return Red(p) == Collide::Item; }
// What enemies leave: hearts, fairies, clocks, currency and bombs.
bool Drop(std::uint32_t p) { return Red(p) == Collide::Drop; }
// What the beam hurts: shots pass through the rest.
bool BeamFoe(std::uint32_t p) { return Red(p) == Collide::Enemy; }
// What only an arrow hurts, and the armour around it.
bool WeakPoint(std::uint32_t p) { return Red(p) == Collide::WeakPoint; }
bool ArrowTarget(std::uint32_t p) { return Red(p) == Collide::WeakPoint || Red(p) == Collide::Armoured; }

struct Pixels {
    const std::uint32_t* data = nullptr;
    int w = 0, h = 0;
    std::uint32_t At(float x, float y) const {
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);
        if (data == nullptr || ix < 0 || iy < 0 || ix >= w || iy >= h) return 0xFF140014u;  // a wall
        return data[static_cast<std::size_t>(iy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(ix)];
    }
};
Pixels Collision() {
    if (CollisionImage == 0) return {};
    return {ImagePixels(CollisionImage), ImageWidth(CollisionImage), ImageHeight(CollisionImage)};
}

const char* kDoName[] = {"press", "walk", "enter", "leave", "clear", "wait", "push",
                         "take",  "select", "use", "buy", "shoot", "ring", "collect", "lean",
                         "run", "blade", "ride", "rout", "ford",
                         "harvest", "slip", "clear all", "eye",
                         "hunt", "sweep", "bolt", "wade", "volley",
                         "cross", "pick up", "bomb", "beat (5)", "rush", "farm", "pass (5)",
                         "sortie", "gather", "stride",
                         "earn a bomb", "skip with bombs", "skip unless bombs", "dash", "reach", "skirmish", "snipe",
                         "beat (7)", "red wizards (7)", "headlong (7)",
                         "shove (7)", "cross (7)", "blade (7)", "earn bombs (7)", "beyond (7)",
                         "sweep (3)", "mend", "lay a bomb", "align",
};
// A kind without a name would read past the list when a failure is told.
static_assert(std::size(kDoName) == static_cast<std::size_t>(Do::Kinds), "a name for every kind of leg");

}  // namespace

Autopilot::Autopilot(const std::vector<Stretch>& route, std::string shotDir)
    : route_(route),
      shotDir_(std::move(shotDir)),
      tracing_(std::getenv("PLAYTHROUGH_TRACE") != nullptr) {}

bool Autopilot::InPlay() const { return Loop.BetweenPlayPasses && !Game.ZoneName.Trimmed().empty(); }

float Autopilot::CentreX(int col) const { return Game.FieldLeft + Game.TileWidth * (col - 1) + Game.TileWidth / 2; }
float Autopilot::CentreY(int row) const { return Game.FieldTop + Game.TileHeight * (row - 1) + Game.TileHeight / 2; }

Autopilot::Cell Autopilot::HeroCell() const {
    const int col = static_cast<int>(std::floor((Player.XPos - Game.FieldLeft) / Game.TileWidth)) + 1;
    const int row = static_cast<int>(std::floor((Player.YPos - Game.FieldTop) / Game.TileHeight)) + 1;
    return {std::clamp(col, 1, std::max(cols_, 1)), std::clamp(row, 1, std::max(rows_, 1))};
}

void Autopilot::ReadGround() {
    const Pixels px = Collision();
    gridCols_ = CurrentZone.SpriteLimitX;
    gridRows_ = CurrentZone.SpriteLimitY;
    // A screen's last column and row hang over the page's edge: the ones
    // before them are the edge he walks along; the overhang tells whether he
    // can leave there.
    cols_ = gridCols_;
    rows_ = gridRows_;
    while (cols_ > 0 && CentreX(cols_) >= px.w) --cols_;
    while (rows_ > 0 && CentreY(rows_) >= px.h) --rows_;
    solid_.assign(static_cast<std::size_t>(std::max(gridCols_ * gridRows_, 0)), 1);
    for (int r = 1; r <= gridRows_; ++r)
        for (int c = 1; c <= gridCols_; ++c) {
            const float x = CentreX(c), y = CentreY(r);
            bool solid = false;
            for (float dy = -kSample; dy <= kSample && !solid; dy += kSample)
                for (float dx = -kSample; dx <= kSample && !solid; dx += kSample)
                    if (x + dx < px.w && y + dy < px.h) solid = Solid(px.At(x + dx, y + dy));
            // Stairs and holes lead away: walked onto only as a goal.
            if (Red(px.At(x, y)) == Collide::Exit) solid = true;
            solid_[static_cast<std::size_t>((r - 1) * gridCols_ + (c - 1))] = solid ? 1 : 0;
        }
}

bool Autopilot::Free(Cell c) const {
    if (c.col < 1 || c.row < 1 || c.col > cols_ || c.row > rows_) return false;
    if (blocked_.count({c.col, c.row})) return false;
    return solid_[static_cast<std::size_t>((c.row - 1) * gridCols_ + (c.col - 1))] == 0;
}

// A cell on the side he leaves by, with nothing solid beyond it in the grid.
bool Autopilot::OpenTowards(Cell c, int side) const {
    if (!Free(c)) return false;
    const Cell beyond{c.col + kDx[side], c.row + kDy[side]};
    if (beyond.col < 1 || beyond.row < 1 || beyond.col > gridCols_ || beyond.row > gridRows_) return true;
    return solid_[static_cast<std::size_t>((beyond.row - 1) * gridCols_ + (beyond.col - 1))] == 0;
}

// The cells where any of the colours the test picks shows near the centre.
std::vector<Autopilot::Cell> Autopilot::CellsShowing(bool (*test)(std::uint32_t)) const {
    std::vector<Cell> out;
    const Pixels px = Collision();
    for (int r = 1; r <= rows_; ++r)
        for (int c = 1; c <= cols_; ++c) {
            const float x = CentreX(c), y = CentreY(r);
            bool seen = false;
            for (float dy = -kSample; dy <= kSample && !seen; dy += kSample / 2)
                for (float dx = -kSample; dx <= kSample && !seen; dx += kSample / 2) seen = test(px.At(x + dx, y + dy));
            if (seen) out.push_back({c, r});
        }
    return out;
}

std::vector<Autopilot::Cell> Autopilot::EnemyCells() const { return CellsShowing(Foe); }

// Around the foes when there is a way, through them when there is not.
int Autopilot::PathDirection(const std::vector<Cell>& goals) const {
    if (l4bolting_) return PathDirection(goals, {});
    const std::vector<Cell> foes = EnemyCells();
    // A wide berth where there is room, a narrow one, then none.
    for (int berth = CurrentZone.ZoneType == kZoneDungeonRoom ? 1 : 2; berth >= 0; --berth) {
        std::set<std::pair<int, int>> danger;
        if (berth > 0)
            for (const Cell f : foes)
                for (int dc = -berth; dc <= berth; ++dc)
                    for (int dr = -berth; dr <= berth; ++dr)
                        if (std::abs(dc) + std::abs(dr) <= berth) danger.insert({f.col + dc, f.row + dr});
        if (const int d = PathDirection(goals, danger); d >= 0) return d;
    }
    return -1;
}

int Autopilot::PathDirection(const std::vector<Cell>& goals, const std::set<std::pair<int, int>>& avoid) const {
    const Cell start = HeroCell();
    const auto isGoal = [&](Cell c) { return std::find(goals.begin(), goals.end(), c) != goals.end(); };
    if (isGoal(start)) return 0;
    const auto index = [&](Cell c) { return static_cast<std::size_t>((c.row - 1) * gridCols_ + (c.col - 1)); };
    std::vector<int> firstDir(solid_.size(), -1);
    std::deque<Cell> open{start};
    firstDir[index(start)] = 0;
    while (!open.empty()) {
        const Cell at = open.front();
        open.pop_front();
        for (int d = 1; d <= 4; ++d) {
            const Cell next{at.col + kDx[d], at.row + kDy[d]};
            if (next.col < 1 || next.row < 1 || next.col > cols_ || next.row > rows_) continue;
            if (firstDir[index(next)] != -1) continue;
            const bool goal = isGoal(next);
            if (!goal && (!Free(next) || avoid.count({next.col, next.row}))) continue;
            firstDir[index(next)] = at == start ? d : firstDir[index(at)];
            if (goal) return firstDir[index(next)];
            open.push_back(next);
        }
    }
    return -1;
}

// Straight at a point, one axis at a time: the other axis first when the
// hero is off it, so that he walks cell centre to cell centre.
int Autopilot::Toward(float x, float y, float tolerance) const {
    const float dx = x - Player.XPos, dy = y - Player.YPos;
    if (std::fabs(dx) > tolerance) return dx > 0 ? 2 : 4;
    if (std::fabs(dy) > tolerance) return dy > 0 ? 3 : 1;
    return 0;
}

int Autopilot::InLine(bool (*hits)(std::uint32_t, float), float& beyond) const {
    const Pixels px = Collision();
    const float s = static_cast<float>(Player.SpriteSize);
    int best = 0;
    float bestAlong = kBeamReach + 1;
    for (int d = 1; d <= 4; ++d) {
        for (float along = s; along <= s + kBeamReach && along < bestAlong; along += 4)
            for (float across = -kBlade; across <= kBlade; across += 2) {
                const float x = Player.XPos + kDx[d] * along + (kDx[d] == 0 ? across : 0);
                const float y = Player.YPos + kDy[d] * along + (kDy[d] == 0 ? across : 0);
                const std::uint32_t p = px.At(x, y);
                if (Red(p) == Collide::Wall) {
                    along = kBeamReach + s;  // nothing flies through a wall
                    break;
                }
                if (!hits(p, along - s)) continue;
                best = d;
                bestAlong = along;
                break;
            }
    }
    beyond = bestAlong - s;
    return best;
}

// A foe in line within the blade's reach is worth a swing; in a fight at full
// health, when the sword's beam flies on across the field, one at any distance.
bool Autopilot::Strike() {
    if (Player.SwordDamage <= 0) return false;
    // Swallowed by a Gulporum he strikes from inside it, whichever way he faces.
    if (Player.GulporumLocked != 0) return Hold(kSwordKey), true;
    // Standing to shoot makes him a mark: only where the foes must fall.
    const bool beam = clearing_ && !bladeOnly_ && !hunting_ && Player.Health >= static_cast<float>(Player.MaxHealth);
    float beyond = 0;
    const int best = InLine([](std::uint32_t p, float past) { return past <= kReach ? Foe(p) : BeamFoe(p); }, beyond);
    // Nothing in reach, or only beyond the blade without a beam: keep clear.
    if (best == 0 || (!beam && beyond > kReach)) return HoldsGround() ? false : Evade();
    if (Player.Direction != best)
        Hold(kMoveKey[best]);  // a turn: one step that way
    else
        Hold(kSwordKey);  // held, the sword swings again as soon as the game lets it
    return true;
}

// What only a shot hurts (the final boss's last window, a weak point) in
// line with him: a turn towards it, then the selected item, held so that it
// fires again as soon as the game lets it.
bool Autopilot::Fire() { return FireAt([](std::uint32_t p, float) { return ShotOnly(p); }); }

// A turn towards the first mark in line, or the selected item when he faces
// it; true when there is one.
bool Autopilot::FireAt(bool (*hits)(std::uint32_t, float)) {
    float beyond = 0;
    const int side = InLine(hits, beyond);
    if (side == 0) return false;
    Hold(Player.Direction != side ? kMoveKey[side] : kItemKey);
    return true;
}

// A shot that will pass through him within the next second: a step across
// its line, to the side it will miss on.
bool Autopilot::Dodge() {
    const float s = static_cast<float>(Player.SpriteSize);
    const Cell at = HeroCell();
    for (int i = 1; i <= kSlots; ++i) {
        const Projectile& p = Projectiles(i);
        if (p.Active == 0 || p.FromPlayer != 0 || p.Damage <= 0) continue;
        float vx = p.MoveX, vy = p.MoveY;
        if (vx == 0 && vy == 0 && IsDirection(p.Direction)) {
            vx = kDx[p.Direction] * static_cast<float>(p.Speed);
            vy = kDy[p.Direction] * static_cast<float>(p.Speed);
        }
        const float speed2 = vx * vx + vy * vy;
        if (speed2 <= 0) continue;
        const float rx = Player.XPos - p.XPos, ry = Player.YPos - p.YPos;
        const float t = (rx * vx + ry * vy) / speed2;  // frames to its nearest pass
        if (t < 0 || t > kFps) continue;
        const float mx = rx - vx * t, my = ry - vy * t;  // where he is from its line then
        if (std::hypot(mx, my) > s + static_cast<float>(p.Size) + kShotMargin) continue;
        // Across its flight, on the side he already leans to.
        const bool acrossIsX = std::fabs(vx) < std::fabs(vy);
        const int first = acrossIsX ? (mx >= 0 ? 2 : 4) : (my >= 0 ? 3 : 1);
        const int second = 1 + (first + 1) % 4;  // the opposite side
        for (int d : {first, second})
            if (Free({at.col + kDx[d], at.row + kDy[d]})) {
                Hold(kMoveKey[d]);
                return true;
            }
    }
    return false;
}

// A foe closing in from where the sword does not point: a step away from it.
bool Autopilot::Evade() {
    const Pixels px = Collision();
    const float s = static_cast<float>(Player.SpriteSize), near = s + kNear;
    float sumX = 0, sumY = 0;
    int count = 0;
    for (float dy = -near; dy <= near; dy += 4)
        for (float dx = -near; dx <= near; dx += 4)
            if (Foe(px.At(Player.XPos + dx, Player.YPos + dy))) {
                sumX += dx;
                sumY += dy;
                ++count;
            }
    // A foe flashing from a hit paints nothing; one that is not thrown back
    // by the hit (a ghost) floats on into him. Only where he steps up to the
    // foes: elsewhere stepping back from every flash keeps him from his way.
    for (int i = 1; i <= kSlots; ++i) {
        const Sprite& f = Sprites(i);
        if (!closing_ || f.Active == 0 || f.Hostile == 0 || f.Hurt == 0) continue;
        const float dx = f.XPos - Player.XPos, dy = f.YPos - Player.YPos, touch = s + f.Size + kShotMargin;
        if (std::fabs(dx) > touch || std::fabs(dy) > touch) continue;
        sumX += dx;
        sumY += dy;
        ++count;
    }
    if (count == 0) return false;
    const float fx = sumX / count, fy = sumY / count;
    const Cell at = HeroCell();
    // Away along the axis the foe is nearer on, else along the other.
    const int away[2] = {std::fabs(fx) < std::fabs(fy) ? (fy > 0 ? 1 : 3) : (fx > 0 ? 4 : 2),
                         std::fabs(fx) < std::fabs(fy) ? (fx > 0 ? 4 : 2) : (fy > 0 ? 1 : 3)};
    for (int d : away)
        if (Free({at.col + kDx[d], at.row + kDy[d]})) {
            Hold(kMoveKey[d]);
            return true;
        }
    return false;
}

// A foe near him, flashing or not, that he is not yet in line with: a step
// to the nearest place in line with it, facing it from just beyond its touch,
// where the blade reaches it. Waiting for a slow foe to drift into reach
// costs more than the walk; a ghost that is not thrown back by the hit is
// struck again as soon as its flash is over.
bool Autopilot::Close() {
    float tx = 0, ty = 0;
    if (!CloseTarget(tx, ty)) return false;
    const int d = Toward(tx, ty, 3);
    if (d == 0) return false;
    Hold(kMoveKey[d]);
    return true;
}

bool Autopilot::CloseTarget(float& tx, float& ty) const {
    const float s = static_cast<float>(Player.SpriteSize);
    const Pixels px = Collision();
    float bestDist = kCloseFrom + 1;
    for (int i = 1; i <= kSlots; ++i) {
        const Sprite& f = Sprites(i);
        if (f.Active == 0 || f.Hostile == 0) continue;
        if (f.Hurt == 0 && !Foe(px.At(f.XPos, f.YPos))) continue;  // not a foe the sword hurts
        const float dist = std::hypot(f.XPos - Player.XPos, f.YPos - Player.YPos);
        if (dist > kCloseFrom + s + f.Size) continue;
        const float off = s + static_cast<float>(f.Size) + kStandOff;
        for (int d = 1; d <= 4; ++d) {
            const float x = f.XPos + kDx[d] * off, y = f.YPos + kDy[d] * off;
            const float cx = (x - Game.FieldLeft) / Game.TileWidth + 1, cy = (y - Game.FieldTop) / Game.TileHeight + 1;
            if (!Free({static_cast<int>(cx), static_cast<int>(cy)})) continue;
            const float walk = std::fabs(x - Player.XPos) + std::fabs(y - Player.YPos);
            if (walk < bestDist) bestDist = walk, tx = x, ty = y;
        }
    }
    return bestDist <= kCloseFrom;
}

void Autopilot::Hold(int key) { hands_.Hold(key); }

// A move key held for a while without a step: the cell ahead holds him back.
void Autopilot::NoteBlocked() {
    const bool moved = Player.XPos != lastX_ || Player.YPos != lastY_;
    lastX_ = Player.XPos;
    lastY_ = Player.YPos;
    const bool holdingUp = Player.Frame == 4 || Player.Frame == 5;
    int dir = 0;
    for (int d = 1; d <= 4; ++d)
        if (hands_.Holding(kMoveKey[d])) dir = d;
    if (moved || dir == 0 || holdingUp || Player.MovementEnabled == 0 || Player.PrimaryAttacking != 0) {
        stillFrames_ = 0;
        return;
    }
    if (++stillFrames_ < kStillFrames) return;
    stillFrames_ = 0;
    const Cell at = HeroCell();
    const Cell ahead{at.col + kDx[dir], at.row + kDy[dir]};
    // Off the walkable grid the way out there is shut: the edge cell is no
    // way to leave by.
    const bool off = ahead.col < 1 || ahead.row < 1 || ahead.col > cols_ || ahead.row > rows_;
    blocked_.insert(off ? std::pair{at.col, at.row} : std::pair{ahead.col, ahead.row});
}

void Autopilot::Fail(int frame, const std::string& why) {
    const std::string shot = shotDir_ + "/stuck.png";
    headless::SavePage(shot);
    const Stretch& s = route_[stretch_];
    const Cell at = HeroCell();
    std::ostringstream text;
    text << why << "\n  stretch: " << s.name;
    if (leg_ < s.legs.size()) {
        const Leg& leg = s.legs[leg_];
        text << ", leg " << leg_ + 1 << " of " << s.legs.size() << " (" << kDoName[static_cast<int>(leg.what)]
             << (leg.zone.empty() ? "" : " ") << leg.zone << ": " << leg.note << ")";
    }
    text << "\n  zone: " << Game.ZoneName.Trimmed() << ", hero at cell (" << at.col << "," << at.row << "), pixel ("
         << Player.XPos << "," << Player.YPos << "), health " << Player.Health << "\n  frame " << frame << " ("
         << frame / kFps << " s of game time)\n  screenshot: " << shot;
    failure_ = text.str();
    headless::CloseWindow();
}

void Autopilot::NextLeg(int frame) {
    ++leg_;
    legStart_ = lastProgress_ = frame;
    quietSince_ = frame;
    pressedAt_ = -1;
    cellsSeen_.clear();
    if (leg_ < route_[stretch_].legs.size()) return;
    leg_ = 0;
    ++stretch_;
    if (stretch_ >= route_.size()) {
        finished_ = true;
        headless::CloseWindow();
    }
}

// Beside a foe, facing it: within the blade's reach.
std::vector<Autopilot::Cell> Autopilot::Beside(const std::vector<Cell>& foes) {
    std::vector<Cell> goals;
    for (const Cell f : foes)
        for (int d = 1; d <= 4; ++d) goals.push_back({f.col + kDx[d], f.row + kDy[d]});
    return goals;
}

// A Shoot leg: the foes as Clear has them, with what only a shot hurts among
// them; once none shows, what the fight left lying (a boss's relic). True
// when neither has shown for longer than a boss takes to die.
bool Autopilot::ShootGoals(int frame, std::vector<Cell>& goals) {
    const std::vector<Cell> foes = CellsShowing(FoeOrShotOnly);
    const std::vector<Cell> left = CellsShowing(Item);
    if (foes.empty() && left.empty()) return frame - quietSince_ >= kDeathThroes;
    quietSince_ = frame;
    lastProgress_ = std::max(lastProgress_, frame - kStuckFrames / 2);  // a fight is progress, for a while
    goals = foes.empty() ? left : Beside(foes);
    return false;
}

bool Autopilot::PlayLeg(const Leg& leg, int frame) {
    if (leg.what == Do::Hunt) {
        // Done early once he holds a coins (a > 0) or after b seconds (b > 0): foes out of reach
        // (beyond water) or past hurting (a floating mask) never let the fight end. A hunt for gain
        // (b > 0) is not worth more than half his health either.
        if (leg.a > 0 && Player.Zirels + Game.CashPending >= leg.a) return true;
        if (leg.b > 0 && frame - legStart_ >= leg.b * kFps) return true;
        if (leg.b > 0 && Player.Health <= static_cast<float>(Player.MaxHealth) / 2) return true;
        return PlayLeg(Leg{Do::Clear, leg.zone, 1, 0, leg.note}, frame);
    }
    if (leg.what == Do::L4Bolt) return PlayLeg(Leg{Do::Leave, leg.zone, leg.a, 0, leg.note}, frame);
    // A volley lasts while the money for arrows does.
    if (leg.what == Do::L4Volley)
        return Player.Zirels + Game.CashPending <= 0 || PlayLeg(Leg{Do::Clear, leg.zone, 2, 0, leg.note}, frame);
    const std::string zone = Game.ZoneName.Trimmed();
    // A leg inside a zone is played there only: anywhere else the route is broken.
    const bool fight = leg.what == Do::Clear || leg.what == Do::Shoot || leg.what == Do::L5Beat;
    const bool inside = leg.what == Do::Walk || fight || leg.what == Do::Push || leg.what == Do::Take ||
                        leg.what == Do::Use || leg.what == Do::Buy || leg.what == Do::Ring ||
                        leg.what == Do::Collect || leg.what == Do::L4Wade || leg.what == Do::Cross ||
                        leg.what == Do::L5PickUp || leg.what == Do::Bomb || leg.what == Do::L5Beat;
    if (inside && !leg.zone.empty() && InPlay() && zone != leg.zone) {
        Fail(frame, "in the wrong zone: the leg is played in " + std::string(leg.zone));
        return false;
    }
    switch (leg.what) {
        case Do::Press:
            if (pressedAt_ < 0) pressedAt_ = frame;
            if (frame - pressedAt_ < 2) Hold(leg.a);
            return frame - pressedAt_ >= 2 + leg.b;
        case Do::Wait:
            lastProgress_ = frame;  // waiting is not being stuck
            return frame - legStart_ >= leg.a;
        case Do::Push:
            Hold(kMoveKey[leg.a]);
            lastProgress_ = frame;
            return frame - legStart_ >= leg.b;
        case Do::Walk: {
            if (!InPlay()) return false;
            const Cell goal{leg.a, leg.b};
            if (HeroCell() == goal) {
                const int d = Toward(CentreX(goal.col), CentreY(goal.row), kAlign);
                if (d == 0) return true;
                Hold(kMoveKey[d]);
                return false;
            }
            break;
        }
        case Do::Enter:
        case Do::Leave:
            if (zone == leg.zone) return true;
            if (!InPlay()) return false;
            break;
        case Do::Clear:
        case Do::Shoot:
            // What a fight leaves (a boss's relic) can lie off the centre of the cell it shows in.
            if (InPlay() && StepOntoItem()) return false;
            [[fallthrough]];
        case Do::Take:
            if (!InPlay()) return false;
            break;
        case Do::Select:
            lastProgress_ = frame;
            return SelectItem(leg.a, frame);
        case Do::Use:
            lastProgress_ = frame;
            if (pressedAt_ < 0 && Player.Direction != leg.a) return Hold(kMoveKey[leg.a]), false;
            if (pressedAt_ < 0) pressedAt_ = frame;
            if (frame - pressedAt_ < 2) Hold(kItemKey);
            return frame - pressedAt_ >= 2 + leg.b;
        case Do::Run:
            return PlayLeg({Do::Leave, leg.zone, leg.a, 0, leg.note}, frame);
        case Do::Lean:
            if (zone == leg.zone) return true;
            if (InPlay()) Hold(kMoveKey[leg.a]);
            return false;
        case Do::L3Harvest:
            return L3Harvest(leg, frame);
        case Do::Slip:
            Hold(kMoveKey[leg.a]);
            lastProgress_ = frame;
            return frame - legStart_ >= leg.b;
        case Do::ClearAll:
            return ClearAll(leg, frame);
        case Do::L3Eye:
            return L3Eye(leg, frame);
        case Do::L3Sweep:
            return L3Sweep(leg, frame);
        case Do::Buy: {
            if (!InPlay()) return false;
            if (Game.ShopSoldOut != 0) return true;
            // Under the offer first, then up into it: the counter is solid.
            const float x = kOfferX[std::clamp(leg.a, 1, 3)];
            int d = Toward(x, Player.YPos, kAlign);
            if (d == 0) d = Toward(x, kOfferY, kAlign);
            if (d != 0) Hold(kMoveKey[d]);
            lastProgress_ = frame;
            return false;
        }
        case Do::Ring:
            // No satellites left: the eye is fought as any foe.
            return PlayLeg({Do::Clear, leg.zone, 0, 0, leg.note}, frame);
        case Do::Collect:
            if (InPlay() && StepOntoItem()) return false;
            return PlayLeg({Do::Take, leg.zone, 0, 0, leg.note}, frame);
        case Do::Blade:
            if (InPlay() && LineUpWithStillFoe(frame)) return false;
            // Foes that vanish for a while (wizards between their jumps) keep it going for b frames.
            return PlayLeg({Do::Clear, leg.zone, leg.a == 3 ? 2 : 1, 0, leg.note}, frame) &&
                   frame - quietSince_ >= leg.b;
        case Do::Ride:
            // The ride takes the keys away and gives them back where he lands; he walks on a cell
            // so that the next leg starts off the dock.
            if (!InPlay()) return false;
            if (!leg.zone.empty() && zone != leg.zone && pressedAt_ < 0) {
                Fail(frame, "in the wrong zone: the leg is played in " + std::string(leg.zone));
                return false;
            }
            lastProgress_ = frame;
            if (Player.OnRaft != 0) return pressedAt_ = frame, false;
            if (pressedAt_ >= 0 && frame - pressedAt_ > kOffTheDock) return true;
            Hold(kMoveKey[leg.a]);
            return false;
        case Do::Rout:
            // Outdoors a foe that stands still out of reach would keep it going: a minute at most.
            if (leg.b == 1 && frame - legStart_ > kOutdoorRout) return true;
            // Fought as a Clear that steps up to the foes, until the room itself counts none.
            return PlayLeg({Do::Clear, leg.zone, 1, 0, leg.note}, frame) && (leg.b == 1 || IsRoomCleared() == 1);
        case Do::L6Sortie:
            return L6SortieStep(leg, frame);
        case Do::L6Gather:
            if (frame - legStart_ > leg.b) return true;
            return !(InPlay() && L6SwingInReach()) && L6GatherStep(leg, frame);
        case Do::L6Stride:
            if (InPlay() && L6SwingInReach()) return false;
            return PlayLeg({Do::Walk, leg.zone, leg.a, leg.b, leg.note}, frame);
        case Do::Ford: {
            if (zone == leg.zone) return true;
            if (!InPlay()) return false;
            const int step = kDx[leg.a];
            const int col = HeroCell().col;
            if ((col - leg.b) * step > 0) return PlayLeg({Do::Leave, leg.zone, leg.a, 0, leg.note}, frame);
            lastProgress_ = frame;
            if (col == leg.b || col == leg.b - step) {
                // On the shore: onto the row's centre first, so that the ladder lies straight.
                if (col != leg.b)
                    if (const int d = Toward(Player.XPos, CentreY(HeroCell().row), kAlign); d != 0)
                        return Hold(kMoveKey[d]), false;
                Hold(kMoveKey[leg.a]);
                return false;
            }
            std::vector<Cell> shore;
            for (int r = 1; r <= rows_; ++r)
                if (Free({leg.b - step, r})) shore.push_back({leg.b - step, r});
            const int d = PathDirection(shore);
            if (d > 0) Hold(kMoveKey[d]);
            return false;
        }
        case Do::Hunt:
            break;  // played as a Clear
        case Do::L4Sweep:
            if (frame - legStart_ <= 1) l4untakeable_.clear();
            if (!InPlay()) return false;
            return L4SweepStep(frame);
        case Do::L4Bolt:
            break;  // played as a Leave
        case Do::L4Wade:
            if (!InPlay()) return false;
            return L4WadeStep(leg, frame);
        case Do::L4Volley:
            break;  // played as a Clear from afar
        case Do::Cross:
            lastProgress_ = frame;
            return InPlay() && CrossWater(leg);
        case Do::L5PickUp:
            return InPlay() && L5PickUp(frame);
        case Do::Bomb:
            return InPlay() && BombBoss(frame);
        case Do::L5Beat:
            if (!InPlay()) return false;
            if (IsRoomCleared() == 1) return true;
            // A fight counts as progress: one that never ends is stuck all the same.
            if (frame - legStart_ > kL5BeatFrames) Fail(frame, "the room's foes are not beaten after " +
                                                               std::to_string(kL5BeatFrames / kFps) + " s");
            if (StepUpToStillFoe(frame)) return false;
            break;  // the fight is Clear's
        case Do::Rush:
        case Do::L5Pass:
            if (zone == leg.zone) return true;
            if (!InPlay()) return false;
            break;
        case Do::Farm:
            return InPlay() && Farm(leg, frame);
        case Do::EarnBomb:
            return Earn(leg, frame);
        case Do::SkipWithBombs:
            if (Player.Bombs > 0) leg_ += static_cast<std::size_t>(leg.a);
            return true;
        case Do::SkipUnlessBombs:
            if (Player.Bombs < leg.b) leg_ += static_cast<std::size_t>(leg.a);
            return true;
        case Do::Snipe: {
            if (!InPlay()) return false;
            const Sprite* crab = nullptr;
            for (int i = 1; i <= kSlots; ++i)
                if (Sprites(i).Active == 1 && Sprites(i).Hostile == 1 && Sprites(i).Name.View().ends_with("Yove"))
                    crab = &Sprites(i);
            if (crab == nullptr) return PlayLeg({Do::Clear, leg.zone, 0, 0, leg.note}, frame);
            quietSince_ = frame;
            lastProgress_ = frame;
            if (const int d = Toward(crab->XPos, CentreY(rows_), kAlign); d != 0) Hold(kMoveKey[d]);
            return false;
        }
        case Do::L7Wizards:
            if (!InPlay()) return false;
            L7AvoidClocks();
            lastProgress_ = std::max(lastProgress_, frame - kStuckFrames / 2);  // a fight is progress, for a while
            if (IsRoomCleared() != 1) {
                if (L7WizardStep()) return false;
                // None showing and none in reach: the Ossifs, or a wait in the middle for the next wizard.
                if (!EnemyCells().empty()) return PlayLeg({Do::Rout, leg.zone, 0, 0, leg.note}, frame), false;
                if (const int d = PathDirection({{leg.a, leg.b}}); d > 0) Hold(kMoveKey[d]);
                return false;
            }
            return PlayLeg({Do::Rout, leg.zone, 0, 0, leg.note}, frame);
        case Do::L7Headlong: {
            ownDrops_ = true;
            const bool done = PlayLeg({Do::Walk, leg.zone, leg.a, leg.b, leg.note}, frame);
            ownDrops_ = false;
            return done;
        }
        case Do::L7Shove:
            // A hit throws him off the block: on until the doors open.
            if (!InPlay()) return false;
            if (Game.Lockdown != 1) return true;
            if (frame - legStart_ > leg.b) return Fail(frame, "the doors stay shut"), false;
            Hold(kMoveKey[leg.a]);
            lastProgress_ = frame;
            return false;
        case Do::L7Cross: {
            if (!InPlay()) return false;
            const int step = kDx[leg.a];
            const Cell at = HeroCell();
            if ((at.col - leg.b) * step > 0) return true;
            lastProgress_ = frame;
            if (at.col == leg.b || at.col == leg.b - step) {
                if (at.col != leg.b)
                    if (const int d = Toward(Player.XPos, CentreY(at.row), kAlign); d != 0) return Hold(kMoveKey[d]), false;
                Hold(kMoveKey[leg.a]);
                return false;
            }
            std::vector<Cell> shore;
            for (int r = 1; r <= rows_; ++r)
                if (Free({leg.b - step, r})) shore.push_back({leg.b - step, r});
            if (const int d = PathDirection(shore); d > 0) Hold(kMoveKey[d]);
            return false;
        }
        case Do::L7Blade:  // Step plays it as Blade, or as L7Wizards while a clock holds the foes
            return PlayLeg({Do::Blade, leg.zone, leg.a, leg.b, leg.note}, frame);
        case Do::L7Beyond:
            // Thrown back over the water, the crossing is played again.
            if (InPlay() && !(HeroCell() == Cell{leg.a, leg.b}) && PathDirection({{leg.a, leg.b}}) < 0 && leg_ > 0) {
                leg_ -= 2;
                NextLeg(frame);
                return false;
            }
            return PlayLeg({Do::Walk, leg.zone, leg.a, leg.b, leg.note}, frame);
        case Do::L7EarnBombs: {
            if (frame - legStart_ > kL7EarnFrames) return true;
            l7bombsWanted_ = leg.a;
            const bool done = Earn({Do::EarnBomb, leg.zone, kL7NoPrice, leg.b, leg.note}, frame);
            l7bombsWanted_ = 1;
            return done;
        }
        case Do::L7Beat:
            return PlayLeg({Do::Clear, leg.zone, leg.a, 0, leg.note}, frame) && IsRoomCleared() == 1;
        case Do::Skirmish:
            return PlayLeg({Do::Clear, leg.zone, leg.a, 0, leg.note}, frame) || frame - legStart_ >= leg.b;
        case Do::Dash:
        case Do::Reach: {
            ownDrops_ = true;
            const bool done = leg.what == Do::Dash ? PlayLeg({Do::Leave, leg.zone, leg.a, 0, leg.note}, frame)
                                                   : PlayLeg({Do::Walk, leg.zone, leg.a, leg.b, leg.note}, frame);
            ownDrops_ = false;
            return done;
        }
        case Do::L3Lay:
            return L3Lay(leg, frame);
        case Do::L3Align:
            return L3Align(leg, frame);
        case Do::L3Mend:  // played as the harvest it stands for
        case Do::Kinds:
            break;
    }

    // Just in through a door he stands beyond the outer cells: in first,
    // unless that is back from the side he is leaving by.
    if (CurrentZone.ZoneType == kZoneDungeonRoom) {
        const float x = std::clamp(float{Player.XPos}, CentreX(1), CentreX(cols_));
        const float y = std::clamp(float{Player.YPos}, CentreY(1), CentreY(rows_));
        const int d = Toward(x, y, kAlign);
        if (d != 0 && !(Leaves(leg) && d == OppositeDirection(leg.a))) return Hold(kMoveKey[d]), false;
    }

    std::vector<Cell> goals;
    int push = 0;  // at a goal: the key that carries him on through it
    const Cell at = HeroCell();
    if (leg.what == Do::Walk || leg.what == Do::Enter) {
        goals.push_back({leg.a, leg.b});
        if (leg.what == Do::Enter && at == goals[0]) push = Player.Direction;
    } else if (Leaves(leg)) {
        const int side = leg.a;
        const bool room = CurrentZone.ZoneType == kZoneDungeonRoom;
        // A room's doors are in the middle of its sides.
        if (room) {
            const int midCol = (cols_ + 1) / 2, midRow = (rows_ + 1) / 2;
            goals.push_back(side == kNorth   ? Cell{midCol, 1}
                            : side == kSouth ? Cell{midCol, rows_}
                            : side == kEast  ? Cell{cols_, midRow}
                                             : Cell{1, midRow});
        } else if (side == kNorth || side == kSouth) {
            for (int c = 1; c <= cols_; ++c) goals.push_back({c, side == kNorth ? 1 : rows_});
        } else {
            for (int r = 1; r <= rows_; ++r) goals.push_back({side == kWest ? 1 : cols_, r});
        }
        goals.erase(std::remove_if(goals.begin(), goals.end(), [&](Cell c) { return !OpenTowards(c, side); }),
                    goals.end());
        if (std::find(goals.begin(), goals.end(), at) != goals.end()) {
            // In a room the door's middle lies between two cells' centres.
            if (room && (side == kNorth || side == kSouth)) {
                const float doorX = (Game.FieldLeft + Game.FieldRight) / 2.0f;
                if (const int d = Toward(doorX, Player.YPos, kAlign); d != 0) return Hold(kMoveKey[d]), false;
            } else if (const int d = Toward(CentreX(at.col), CentreY(at.row), kAlign); d != 0 && IsHorizontal(side) != IsHorizontal(d)) {
                return Hold(kMoveKey[d]), false;
            }
            push = side;
        }
    } else if (leg.what == Do::Shoot) {
        if (ShootGoals(frame, goals)) return true;
    } else if (leg.what == Do::Take) {
        goals = CellsShowing(Item);
        if (goals.empty()) return true;
    } else {  // Clear
        const std::vector<Cell> foes = EnemyCells();
        if (foes.empty()) goals = ArcherCells();
        // A room whose doors open once its foes are beaten says so: a foe
        // that shows nothing for a while (a ghost flashing from hits) is not gone.
        const bool open = CurrentZone.ZoneType != kZoneDungeonRoom || CurrentZone.OpenCondition != 1 ||
                          IsRoomCleared() == 1;
        if (foes.empty() && goals.empty())
            return open && frame - quietSince_ >= kQuietFrames && leg.what != Do::L5Beat;  // an L5Beat ends as the room says
        quietSince_ = frame;
        lastProgress_ = std::max(lastProgress_, frame - kStuckFrames / 2);  // a fight is progress, for a while
        // Beside a foe, facing it: within the blade's reach; or in line with
        // it from afar, for arrows.
        if (!fromAfar_) goals = Beside(foes);
        for (const Cell f : fromAfar_ ? foes : std::vector<Cell>{})
            for (int d = 1; d <= 4; ++d)
                for (int k = 3; k <= 5; ++k) goals.push_back({f.col + kDx[d] * k, f.row + kDy[d] * k});
    }

    if (push != 0) {
        Hold(kMoveKey[push]);
        return false;
    }
    // What the foes left is taken on the way, the hearts above all; not one
    // found lying where he cannot step (on a bush), or he would lean on it for ever.
    std::vector<Cell> drops = OutOfGivenUp(CellsShowing(Drop));
    std::erase_if(drops, [&](Cell c) { return blocked_.count({c.col, c.row}) != 0; });
    if (leg.what != Do::Rush && leg.what != Do::L5Beat && leg.what != Do::L5Pass && !ownDrops_ && !drops.empty() &&
        PathDirection(drops) > 0)
        goals = drops;
    if (FightsAsClear(leg) && leg.a == 1 && (hunting_ ? HuntClose(frame) : Close())) return false;
    const int d = PathDirection(goals);
    if (d == 0) {
        // On a goal cell of a fight: wait for the enemy to come into reach.
        return false;
    }
    if (d < 0) {
        if (fight) {
            // A foe that stood in his way left its cell taken for blocked: an L5Beat reads the ground afresh.
            if (leg.what == Do::L5Beat && frame % kFps == 0) blocked_.clear();
            return false;  // enemies beyond a wall or water: wait for them
        }
        // A cell taken for blocked while he stood for another reason (a swing,
        // a shot) may be the only way: the ground is read afresh first.
        if (!blocked_.empty()) return blocked_.clear(), false;
        if (frame - legStart_ > kFps) Fail(frame, "no way to the leg's goal from here");
        return false;
    }
    // Onto the line of cell centres first, then along it.
    if (IsHorizontal(d)) {
        if (const int a = Toward(Player.XPos, CentreY(at.row), kAlign); a != 0) return Hold(kMoveKey[a]), false;
    } else {
        if (const int a = Toward(CentreX(at.col), Player.YPos, kAlign); a != 0) return Hold(kMoveKey[a]), false;
    }
    Hold(kMoveKey[d]);
    return false;
}

// The panel down, the next item tapped until the wanted one is chosen, the
// panel up. Each tap waits for the panel to take the last one.
bool Autopilot::SelectItem(int item, int frame) {
    if (frame - tappedAt_ < 2) return Hold(tappedKey_), false;  // a tap lasts two frames
    const bool chosen = Player.SecondarySelected == item;
    const bool down = Game.PanelOffset > 0;
    if (chosen && !down && InPlay()) return true;
    if (frame - tappedAt_ < kTapGap || (down && Game.SelectLatch != 0)) return false;
    if (down == chosen || !down) {
        if (!down && !InPlay()) return false;  // on its way up or down
        tappedKey_ = kPanelKey;
    } else {
        tappedKey_ = kNextItemKey;
    }
    Hold(tappedKey_);
    tappedAt_ = frame;
    return false;
}

// With the bow chosen and money for arrows: a weak point in line is shot at
// (a turn first when he faces elsewhere).
bool Autopilot::Shoot() {
    if (Player.SecondarySelected != kBow || Player.Zirels <= 0) return false;
    return fromAfar_ ? FireAt([](std::uint32_t p, float) { return WeakPoint(p) || BeamFoe(p); })
                     : FireAt([](std::uint32_t p, float) { return WeakPoint(p); });
}

// Cells a few rows straight below what only arrows hurt, to shoot up at it
// from out of its reach.
std::vector<Autopilot::Cell> Autopilot::ArcherCells() const {
    if (Player.SecondarySelected != kBow) return {};
    std::vector<Cell> out;
    const std::vector<Cell> marks = CellsShowing(ArrowTarget);
    int lowest = 0;
    for (const Cell m : marks) lowest = std::max(lowest, m.row);
    for (const Cell m : marks)
        for (int r = lowest + 3; r <= rows_; ++r)
            if (Free({m.col, r})) out.push_back({m.col, r});
    return out;
}

// With PLAYTHROUGH_TRACE set: a line every tenth frame, and a screenshot at
// every hurt and every five seconds, for working out why a route fails.
void Autopilot::Trace(int frame, bool striking) {
    const std::string zone = Game.ZoneName.Trimmed();
    if (Player.Health < lastHealth_) {
        std::printf("%d hurt %.1f -> %.1f at %.0f,%.0f facing %d\n", frame, lastHealth_, float{Player.Health},
                    float{Player.XPos}, float{Player.YPos}, int{Player.Direction});
        headless::SavePage(shotDir_ + "/hurt_" + std::to_string(frame) + ".png");
    }
    lastHealth_ = Player.Health;
    if (frame % 300 == 0) headless::SavePage(shotDir_ + "/trace_" + std::to_string(frame) + ".png");
    if (frame % 10 != 0) return;
    std::printf("%d %s leg %zu (%d,%d) at %.0f,%.0f facing %d health %.1f coins %d keys", frame, zone.c_str(),
                leg_ + 1, HeroCell().col, HeroCell().row, float{Player.XPos}, float{Player.YPos}, int{Player.Direction},
                float{Player.Health}, int{Player.Zirels});
    for (int k : hands_.Wanted()) std::printf(" %c", k);
    std::printf("%s\n", striking ? " (fighting)" : "");
}

void Autopilot::Step(int frame) {
    if (finished_ || !failure_.empty()) return;
    if (stretch_ >= route_.size()) {
        finished_ = true;
        headless::CloseWindow();
        return;
    }
    const std::string zone = Game.ZoneName.Trimmed();
    if (zone != zone_) {
        zone_ = zone;
        zoneSince_ = frame;
        blocked_.clear();
    }
    if (InPlay() && frame - zoneSince_ == kShotDelay && !zonesShot_.count(zone)) {
        char name[64];
        std::snprintf(name, sizeof name, "/%03zu_%s.png", zoneShots_.size() + 1, zone.c_str());
        const std::string file = shotDir_ + name;
        if (headless::SavePage(file)) zoneShots_.push_back({zone, file});
        zonesShot_.insert(zone);
    }
    if (Game.GameOver != 0 || (InPlay() && Player.Health <= 0)) return Fail(frame, "the hero died");

    if (InPlay()) {
        NoteBlocked();
        ReadGround();
        if (cellsSeen_.insert({zone, HeroCell().col * 100 + HeroCell().row}).second)
            lastProgress_ = frame;
    }
    const Leg& routeLeg = route_[stretch_].legs[leg_];
    // An L3Sweep leg is a Clear (a 1) until he has stood about one spot for long with foes left.
    if (routeLeg.what == Do::L3Sweep) {
        L3SweepWatch(frame);
        l3asClear_ = {Do::Clear, routeLeg.zone, 1, 0, routeLeg.note};
    }
    // An L3Mend leg is a harvest that counts health instead of coins, for a while at most.
    l3mending_ = routeLeg.what == Do::L3Mend && frame - legStart_ < kL3MendLongest;
    if (routeLeg.what == Do::L3Mend) l3asHarvest_ = {Do::L3Harvest, routeLeg.zone, 0, routeLeg.b, routeLeg.note};
    Leg leg = routeLeg.what == Do::L3Sweep && !l3sweepOn_ ? l3asClear_
              : routeLeg.what == Do::L3Mend             ? l3asHarvest_
                                                        : routeLeg;
    if (leg.what == Do::L7Blade) {
        L7AvoidClocks();
        // Foes a clock holds still are walked up to and struck as the wizards are: stepping away from
        // one that never comes closer, and up to it again, went on for ever.
        leg.what = Player.TimeFreeze != 0 ? Do::L7Wizards : Do::Blade;
    }
    // The sword first, on the way to anything.
    // A farm fights with the blade alone (a beam would fly on to the foe it spares) and keeps its own time.
    const bool clearsAs = FightsAsClear(leg) || leg.what == Do::L7Beat || leg.what == Do::Skirmish;
    clearing_ = clearsAs || leg.what == Do::Shoot || leg.what == Do::Ring || leg.what == Do::Blade ||
                leg.what == Do::L3Harvest || leg.what == Do::ClearAll || leg.what == Do::Snipe;
    fromAfar_ = (clearsAs && leg.a == 2) || (leg.what == Do::Blade && leg.a == 3);
    // A rout steps up to the foes and swings: a beam sent at one that ducks under the ground or stands
    // just off his line flies on for ever.
    closing_ = (clearsAs && leg.a == 1) || (leg.what == Do::Blade && leg.a != 3) || leg.what == Do::Rout ||
               leg.what == Do::ClearAll || leg.what == Do::Farm;
    bladeOnly_ = leg.what == Do::Blade && leg.a == 0;
    // L3Harvest: a hero held still for long (swinging at a foe just out of the
    // blade's reach that stands still too, or caught on a corner) breaks off
    // the fight for a while.
    if (leg.what == Do::L3Harvest) {
        l3harvestStill_ = Player.XPos == l3harvestX_ && Player.YPos == l3harvestY_ ? l3harvestStill_ + 1 : 0;
        l3harvestX_ = Player.XPos;
        l3harvestY_ = Player.YPos;
    }
    if (leg.what == Do::L3Harvest && l3harvestStill_ > 2 * kFps) l3harvestFreeUntil_ = frame + 2 * kFps;
    const bool caught = leg.what == Do::L3Harvest && frame < l3harvestFreeUntil_;
    hunting_ = leg.what == Do::Hunt;
    if (hunting_) clearing_ = closing_ = true;
    l4bolting_ = leg.what == Do::L4Bolt;
    if (leg.what == Do::L4Volley) clearing_ = fromAfar_ = true;
    if (leg.what == Do::L7Wizards) clearing_ = closing_ = bladeOnly_ = true;
    const bool earning = leg.what == Do::EarnBomb || leg.what == Do::L7EarnBombs;
    if (earning) {
        clearing_ = true;
        EarnWhenToLeave(leg, frame);
    }
    // Swallowed, nothing but the sword gets him out, whatever the leg.
    const bool swallowed = InPlay() && Player.GulporumLocked != 0 && Strike();
    // No stepping out of shots' way: a Run headlong (b 1), a Blade fight with a 2, a Rush.
    const bool headlong =
        (leg.what == Do::Run && leg.b == 1) || (leg.what == Do::Blade && leg.a == 2) || leg.what == Do::Rush;
    const bool ringed = !swallowed && leg.what == Do::Ring && InPlay() && (Dodge() || FightRing(frame));
    bool dodged = false;
    bool striking = swallowed || ringed;
    if (!striking && InPlay() && leg.what != Do::Press && leg.what != Do::Select && leg.what != Do::Use &&
        leg.what != Do::Ride && leg.what != Do::Ford && leg.what != Do::Slip && leg.what != Do::L3Eye && !caught &&
        leg.what != Do::L6Sortie && leg.what != Do::L6Gather && leg.what != Do::L6Stride && leg.what != Do::Dash &&
        leg.what != Do::L7Wizards && leg.what != Do::L7Headlong && leg.what != Do::L7Shove &&
        leg.what != Do::L7Cross && leg.what != Do::L3Sweep) {
        dodged = !headlong && Dodge();
        // From afar the selected item (the wand's bolt) at any foe in line.
        const bool fired = !dodged && leg.what == Do::Blade && leg.a == 3 &&
                           FireAt([](std::uint32_t p, float) { return Foe(p); });
        // A farm rests its sword to spare the last foe, and for a foe that drops nothing.
        const bool sheathed = leg.what == Do::Farm && (!FarmFights(leg, frame) || !L5RichWithin());
        striking = dodged || fired ||
                   (leg.what != Do::Run && leg.what != Do::L4Wade && !(leg.what == Do::L5Pass && L5PassOn(frame)) &&
                    !sheathed &&
                    ((leg.what == Do::Shoot && Fire()) || Shoot() ||
                     (!l4bolting_ && !(earning && earnLeaving_) && !HuntPaused(frame) && Strike())));
    }
    // A foe in reach is no quiet; in a Blade fight, or a Clear with b 1, statues' shots to step out of are.
    const bool dodgingIsQuiet = leg.what == Do::Blade || (leg.what == Do::Clear && leg.b == 1);
    if (striking && (clearing_ || leg.what == Do::Rout) && !(dodged && dodgingIsQuiet)) quietSince_ = frame;
    if (striking && leg.what == Do::L3Harvest) lastProgress_ = std::max(lastProgress_, frame - kStuckFrames / 2);
    if (!striking && PlayLeg(leg, frame)) {
        hands_.Clear();
        NextLeg(frame);
    }
    if (leg.what == Do::Rout && striking) SwingWhenPinned(frame);
    if (leg.what == Do::Rout) KeepOnTheScreen();
    if (tracing_) Trace(frame, striking);
    // A harvest's round of fights has its own limit.
    if (failure_.empty() && !finished_ && clearing_ && leg.what != Do::L3Harvest && frame - legStart_ > kLongestFight)
        Fail(frame, "a fight that does not end: " + std::to_string(kLongestFight / kFps) + " s");
    if (failure_.empty() && !finished_ && frame - lastProgress_ > kStuckFrames)
        Fail(frame, "stuck: no new cell and no leg done for " + std::to_string(kStuckFrames / kFps) + " s");
    hands_.Apply(frame);
}

// ---------------------------------------------------------------- a ringed boss

namespace {

// Where the thrust's hit test reaches, from his centre: 42 to 51 pixels
// north or south, 47 to 56 east or west. A satellite crossing his facing
// line this far ahead of him is met by it.
constexpr float kThrustNear[5] = {0, 42, 47, 42, 47};
constexpr float kThrustFar[5] = {0, 51, 56, 51, 56};
constexpr int kThrustFrames = 14;   // a thrust holds him still this long
constexpr int kThrustLead = 4;      // a thrust meets what is in its way this many frames on
constexpr float kRingMargin = 8;    // kept beyond a touch while he walks
constexpr float kAtStance = 10;     // this near the place he fights from, he is there (a turn steps 4)
constexpr int kRingSamples = 96;    // points of the ring's ellipse looked at
// The ring's radius at rest. Folded narrower it opens out again at once, so
// he keeps outside this much, where it cannot catch him against the blocks.
constexpr float kRingRest = 100;

}  // namespace

// The eye's satellites circle it on an ellipse of its two radii, which widen,
// narrow and fold by two pixels a frame. Just outside the ellipse on one of
// its axes, facing the eye, the thrust's reach lies across the satellites'
// way while their touch stays short of him; he stands further off while the
// ring grows towards him, walks round the cells it will sweep, flees to one
// it will not when it closes on him, and thrusts again and again. Where no
// side has room (the ring wide against a wall) he goes where it will be
// furthest from him.
bool Autopilot::FightRing(int frame) {
    int eye = 0;
    for (int i = 1; i <= kSlots && eye == 0; ++i) {
        const Sprite& s = Sprites(i);
        if (s.Active != 0 && s.Hostile != 0 && s.Segments > 0 && (s.RadiusX > 0 || s.RadiusY > 0)) eye = i;
    }
    if (eye == 0) return false;
    const Sprite& e = Sprites(eye);
    const float growX = e.RadiusX - ringX_, growY = e.RadiusY - ringY_;
    ringX_ = e.RadiusX;
    ringY_ = e.RadiusY;
    float size = 0;  // the satellites' half size
    std::vector<std::pair<float, float>> satellites;
    struct Orbiter {
        float angle, speed;
    };
    std::vector<Orbiter> orbiters;
    for (int i = 1; i <= kSlots; ++i) {
        const Sprite& s = Sprites(i);
        if (s.Active == 0 || i == eye || OwnerSlot(i) != eye) continue;
        size = std::max(size, static_cast<float>(s.Size));
        satellites.push_back({s.XPos, s.YPos});
        if (s.Hurt == 0) orbiters.push_back({s.Angle, s.Speed});
        if (s.Hurt != 0) lastProgress_ = frame;  // a hit is progress
    }
    if (e.Segments != ringLeft_) ringLeft_ = e.Segments, lastProgress_ = frame;
    const float body = static_cast<float>(Player.SpriteSize) - 2;  // his body's half size
    const float touch = body + size;

    // How near the ring comes to a point t frames from now, as the boxes
    // touch: the ellipse the satellites keep to, and where they are now.
    static const auto circle = [] {
        std::array<std::pair<float, float>, kRingSamples> out{};
        for (int k = 0; k < kRingSamples; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / kRingSamples;
            out[static_cast<std::size_t>(k)] = {std::cos(a), std::sin(a)};
        }
        return out;
    }();
    const auto nearest = [&](float x, float y, float t) {
        const float rx = std::max(0.0f, e.RadiusX + growX * t), ry = std::max(0.0f, e.RadiusY + growY * t);
        float best = 1e9f;
        for (const auto& [c, s] : circle)
            best = std::min(best, std::max(std::fabs(x - e.XPos - rx * c), std::fabs(y - e.YPos - ry * s)));
        for (const auto& [sx, sy] : satellites) best = std::min(best, std::max(std::fabs(x - sx), std::fabs(y - sy)));
        return best;
    };
    // Room for his body there: the cells under his probes free.
    const float probe = static_cast<float>(Player.SpriteSize) - kAlign;
    const auto roomy = [&](float x, float y) {
        if (x < CentreX(1) - kAlign || x > CentreX(cols_) + kAlign || y < CentreY(1) - kAlign ||
            y > CentreY(rows_) + kAlign)
            return false;
        for (const float dx : {-probe, probe})
            for (const float dy : {-probe, probe}) {
                const int col = static_cast<int>(std::floor((x + dx - Game.FieldLeft) / Game.TileWidth)) + 1;
                const int row = static_cast<int>(std::floor((y + dy - Game.FieldTop) / Game.TileHeight)) + 1;
                if (!Free({col, row})) return false;
            }
        return true;
    };
    // In the doorway he walks in first, as Clear has him.
    if (!roomy(Player.XPos, Player.YPos)) return false;

    // The place on each side of the eye (1 north .. 4 west), the thrust's
    // reach across the ring's way and further off by what it grows in half a
    // thrust; where a block stands there, the first place with room beyond it
    // (out of reach, but on his side of the ring).
    float stanceX[5] = {}, stanceY[5] = {};
    bool usable[5] = {}, inReach[5] = {};
    for (int side = 1; side <= 4; ++side) {
        const int facing = OppositeDirection(side);
        const float grow = IsVertical(side) ? growY : growX;
        const float off = (kThrustNear[facing] + kThrustFar[facing]) / 2 + std::max(0.0f, grow) * kThrustFrames / 2;
        for (float more = 0; more < Game.FieldRight - Game.FieldLeft && !usable[side]; more += 4) {
            stanceX[side] = e.XPos + kDx[side] * (std::max(e.RadiusX, kRingRest) + off + more);
            stanceY[side] = e.YPos + kDy[side] * (std::max(e.RadiusY, kRingRest) + off + more);
            usable[side] = roomy(stanceX[side], stanceY[side]);
            inReach[side] = more < kThrustFar[facing] - kThrustNear[facing];
            if (stanceX[side] < CentreX(1) - kAlign || stanceX[side] > CentreX(cols_) + kAlign ||
                stanceY[side] < CentreY(1) - kAlign || stanceY[side] > CentreY(rows_) + kAlign)
                break;
        }
    }
    // The side he is on, the ring's axes weighed alike; never the side
    // across the ring from him.
    const float ux = (Player.XPos - e.XPos) / std::max(1.0f, e.RadiusX), uy = (Player.YPos - e.YPos) / std::max(1.0f, e.RadiusY);
    const int onSide = std::fabs(ux) > std::fabs(uy) ? (ux > 0 ? 2 : 4) : (uy > 0 ? 3 : 1);
    usable[OppositeDirection(onSide)] = false;
    if (ringSide_ == 0 || !usable[ringSide_]) {
        ringSide_ = 0;
        float bestWalk = 1e9f;
        for (int side = 1; side <= 4; ++side) {
            const float walk = std::hypot(stanceX[side] - Player.XPos, stanceY[side] - Player.YPos);
            if (usable[side] && walk < bestWalk) bestWalk = walk, ringSide_ = side;
        }
    }
    float tx = 0, ty = 0;
    if (ringSide_ != 0) {
        tx = stanceX[ringSide_];
        ty = stanceY[ringSide_];
    } else {  // the cell the ring will be furthest from
        float best = -1;
        for (int r = 1; r <= rows_; ++r)
            for (int c = 1; c <= cols_; ++c)
                if (const float d = nearest(CentreX(c), CentreY(r), kThrustFrames); roomy(CentreX(c), CentreY(r)) && d > best)
                    best = d, tx = CentreX(c), ty = CentreY(r);
    }

    const int facing = ringSide_ == 0 ? 0 : OppositeDirection(ringSide_);
    if (tracing_ && frame % 5 == 0)
        std::printf("%d ring eye %.0f,%.0f r %.0f,%.0f grow %.0f,%.0f left %d side %d to %.0f,%.0f hero %.0f,%.0f near %.0f dir %d atk %d mv %d\n", frame,
                    e.XPos, e.YPos, e.RadiusX, e.RadiusY, growX, growY, int{e.Segments}, ringSide_, tx, ty, float{Player.XPos},
                    float{Player.YPos}, nearest(Player.XPos, Player.YPos, 0), int{Player.Direction}, int{Player.PrimaryAttacking}, int{Player.MovementEnabled});
    const bool there = std::fabs(Player.XPos - tx) <= kAtStance && std::fabs(Player.YPos - ty) <= kAtStance;
    if (there && facing != 0 && inReach[ringSide_] && nearest(Player.XPos, Player.YPos, kThrustFrames) > touch + 2) {
        if (Player.Direction != facing) return Hold(kMoveKey[facing]), true;
        // A thrust when a satellite is about to cross the blade's way: one
        // thrust is all he has for a while, and the ring thins as they go.
        for (int n = 1; n <= kThrustLead; ++n)
            for (const Orbiter& o : orbiters) {
                const float a = o.angle + o.speed * static_cast<float>(n);
                const float x = e.XPos + (e.RadiusX + growX * n) * std::cos(a) - Player.XPos;
                const float y = e.YPos + (e.RadiusY + growY * n) * std::sin(a) - Player.YPos;
                const float along = IsVertical(facing) ? -kDy[facing] * -y : kDx[facing] * x;
                const float across = IsVertical(facing) ? x : y;
                if (std::fabs(across) <= size && along >= kThrustNear[facing] - size && along <= kThrustFar[facing] + size)
                    return Hold(kSwordKey), true;
            }
        return true;
    }
    const float step = 8;
    const Cell at = HeroCell();
    const Cell goal = CellAt(tx, ty);
    std::set<std::pair<int, int>> swept;  // the cells the ring will sweep in the next moments
    std::vector<Cell> clear;              // the others
    for (int r = 1; r <= rows_; ++r)
        for (int c = 1; c <= cols_; ++c) {
            bool near = false;
            for (const float t : {0.0f, 8.0f, 16.0f}) near = near || nearest(CentreX(c), CentreY(r), t) < touch + kRingMargin;
            if (near)
                swept.insert({c, r});
            else if (!(Cell{c, r} == at) && Free({c, r}))
                clear.push_back({c, r});
        }
    // Cell by cell: round the swept cells to the place, or, with the ring
    // closing on him, to the nearest cell it will not sweep.
    const bool caught = nearest(Player.XPos, Player.YPos, step) <= touch + kRingMargin;
    if (!(at == goal) || caught) {
        int d = caught ? PathDirection(clear, {}) : PathDirection({goal}, swept);
        if (d > 0) {
            // Onto the line of cell centres first, then along it.
            const int onto = IsHorizontal(d) ? Toward(Player.XPos, CentreY(at.row), kAlign)
                                             : Toward(CentreX(at.col), Player.YPos, kAlign);
            if (onto != 0) d = onto;
            if (caught || nearest(Player.XPos + kDx[d] * step, Player.YPos + kDy[d] * step, step) > touch + kRingMargin) {
                Hold(kMoveKey[d]);
                return true;
            }
        }
    }
    // Near it, or with no clear way: a step that brings him nearer while the
    // ring stays clear of him; where every step is near it, the one furthest
    // from it.
    int bestD = 0;
    float bestWalk = 1e9f, bestNear = -1;
    bool safeFound = false;
    for (int d = 0; d <= 4; ++d) {
        const float x = Player.XPos + kDx[d] * step, y = Player.YPos + kDy[d] * step;
        if (d != 0 && !roomy(x, y)) continue;
        const float n = nearest(x, y, step);
        const float walk = std::hypot(tx - x, ty - y);
        const bool safe = n > touch + kRingMargin;
        if (safe && (!safeFound || walk < bestWalk)) bestD = d, bestWalk = walk, safeFound = true;
        if (!safeFound && n > bestNear) bestD = d, bestNear = n;
    }
    if (bestD != 0) Hold(kMoveKey[bestD]);
    return true;
}

// ---------------------------------------------------------------- an item off its cell's centre

// Take waits on the cell where it sees an item; one lying near the cell's
// edge (a key dropped beside a clock) is not touched from its centre. On
// such a cell he steps onto the nearest item or drop itself; true when he does.
bool Autopilot::StepOntoItem() {
    std::vector<Cell> lying = CellsShowing(Item);
    for (const Cell c : CellsShowing(Drop)) lying.push_back(c);
    if (lying.empty() || PathDirection(lying) != 0) return false;
    // Onto the middle of what lies nearest (his touch is felt at his edges,
    // not at his centre).
    const Pixels px = Collision();
    constexpr float kLook = 64;
    float best = 1e9f, nx = 0, ny = 0;
    for (float dy = -kLook; dy <= kLook; dy += 2)
        for (float dx = -kLook; dx <= kLook; dx += 2) {
            const std::uint32_t p = px.At(Player.XPos + dx, Player.YPos + dy);
            if (!Item(p) && !Drop(p)) continue;
            if (const float d = std::fabs(dx) + std::fabs(dy); d < best) best = d, nx = Player.XPos + dx, ny = Player.YPos + dy;
        }
    if (best > 2 * kLook) return false;
    const std::uint32_t mark = px.At(nx, ny);
    float sumX = 0, sumY = 0, count = 0;
    for (float dy = -kLook; dy <= kLook; dy += 2)
        for (float dx = -kLook; dx <= kLook; dx += 2)
            if (px.At(nx + dx, ny + dy) == mark) sumX += nx + dx, sumY += ny + dy, ++count;
    // The longer way first: the shorter is often along a block's edge.
    const float dx = sumX / count - Player.XPos, dy = sumY / count - Player.YPos;
    int d = kNorth;  // on its middle untouched: the touch is felt ahead of him
    if (std::max(std::fabs(dx), std::fabs(dy)) > 2)
        d = std::fabs(dx) > std::fabs(dy) ? (dx > 0 ? kEast : kWest) : (dy > 0 ? kSouth : kNorth);
    Hold(kMoveKey[d]);
    return true;
}

// ---------------------------------------------------------------- a foe that waits off his line

namespace {
constexpr int kStallFrames = 3 * kFps;  // Blade: this long on one spot beside a foe, and he steps into line
constexpr int kLineUpFrames = kFps;     // at most this long
constexpr float kInLine = 4;            // this near its line the blade meets it
}  // namespace

// A fight waits on a cell beside a foe for it to come into reach; one that
// stands still diagonal to him, or just off his line, never does. After a
// while on one spot he steps across to its line, and the sword does the rest.
bool Autopilot::LineUpWithStillFoe(int frame) {
    if (std::fabs(Player.XPos - stillX_) > kInLine || std::fabs(Player.YPos - stillY_) > kInLine) {
        stillX_ = Player.XPos, stillY_ = Player.YPos;
        if (frame >= lineUpUntil_) stillSince_ = frame;
    }
    if (frame - stillSince_ >= kStallFrames && frame >= lineUpUntil_) lineUpUntil_ = frame + kLineUpFrames;
    if (frame >= lineUpUntil_) return false;
    const Pixels px = Collision();
    float best = 1e9f, dx = 0, dy = 0;
    for (int i = 1; i <= kSlots; ++i) {
        const Sprite& f = Sprites(i);
        if (f.Active == 0 || f.Hostile == 0 || (f.Hurt == 0 && !Foe(px.At(f.XPos, f.YPos)))) continue;
        const float x = f.XPos - Player.XPos, y = f.YPos - Player.YPos;
        if (const float d = std::fabs(x) + std::fabs(y); d < best) best = d, dx = x, dy = y;
    }
    int d = 0;
    if (best < 1e9f && std::fabs(dx) <= std::fabs(dy) && std::fabs(dx) > kInLine) d = dx > 0 ? kEast : kWest;
    if (best < 1e9f && std::fabs(dx) > std::fabs(dy) && std::fabs(dy) > kInLine) d = dy > 0 ? kSouth : kNorth;
    if (d == 0) {
        lineUpUntil_ = frame, stillSince_ = frame;
        return false;
    }
    Hold(kMoveKey[d]);
    return true;
}

// ---------------------------------------------------------------- a rout

// A rout is fought on its own screen: on an outer cell no step leads off it.
void Autopilot::KeepOnTheScreen() {
    const Cell at = HeroCell();
    for (int d = 1; d <= 4; ++d) {
        const Cell next{at.col + kDx[d], at.row + kDy[d]};
        if (next.col < 1 || next.row < 1 || next.col > cols_ || next.row > rows_) hands_.Release(kMoveKey[d]);
    }
}

namespace {

constexpr int kPinned = 60;     // Rout: this long fighting without moving, and his steps go nowhere
constexpr int kSwingBeat = 8;   // Rout: frames the sword key is held when pinned

}  // namespace

// Beside a foe that stands against him his steps away from it can go nowhere
// (the keys do not move him until a swing has run its course): a swing the
// way he faces, then his own steps again.
void Autopilot::SwingWhenPinned(int frame) {
    if (Player.XPos != routX_ || Player.YPos != routY_) {
        routX_ = Player.XPos;
        routY_ = Player.YPos;
        routSince_ = frame;
        return;
    }
    if (frame - routSince_ < kPinned) return;
    hands_.Clear();
    Hold(kSwordKey);
    if (frame - routSince_ >= kPinned + kSwingBeat) routSince_ = frame;  // then his own steps again
}

// ---------------------------------------------------------------- coins from foes

// An L3Harvest leg: up beside the foes whose drops are mostly coins, the sword
// swinging at whatever comes in line, and what they leave taken; once they
// are gone or one foe is left (or none can be reached) out by side b, and in
// again from the zone there after the same there. A zone left with a foe in
// it is not listed as cleared, so its foes all come back at the next visit.
// Done in the zone named once the coins are there.
bool Autopilot::L3Harvest(const Leg& leg, int frame) {
    constexpr int kSettle = 2 * kFps;         // foes take a moment to show after he comes in
    constexpr int kLongest = 40 * kFps;       // a zone is left after this long whatever is still in it
    constexpr int kGiveUp = 15 * 60 * kFps;   // the coins are not coming
    if (!InPlay()) return false;
    if (frame - legStart_ > kGiveUp) return Fail(frame, "the coins did not come"), false;
    if (frame - zoneSince_ < 2) lastProgress_ = frame;  // a new visit is progress
    quietSince_ = std::max(quietSince_, zoneSince_);
    // Broken off from a fight that did not go on: closer to the foe first,
    // for the blade to reach it when the fight goes on.
    if (frame < l3harvestFreeUntil_ && Close()) return false;
    // Caught on a corner (a step off the line of cell centres catches on
    // trees): onto the cell's very centre first.
    if (l3harvestStill_ > kFps / 2) {
        const Cell at = HeroCell();
        const bool across = hands_.Holding(kMoveKey[kEast]) || hands_.Holding(kMoveKey[kWest]);  // caught going east or west
        const float dx = CentreX(at.col) - Player.XPos, dy = CentreY(at.row) - Player.YPos;
        if (across && std::fabs(dy) > 1) return Hold(kMoveKey[dy > 0 ? kSouth : kNorth]), false;
        if (!across && std::fabs(dx) > 1) return Hold(kMoveKey[dx > 0 ? kEast : kWest]), false;
    }
    const std::string zone = Game.ZoneName.Trimmed();
    const bool home = zone == leg.zone;
    const bool rich = l3mending_ ? Player.Health >= Player.MaxHealth - kL3Hale : Player.Zirels + Game.CashPending >= leg.a;
    const bool dropsLeft = !CellsShowing(Drop).empty();
    if (home && rich && !dropsLeft) return true;
    // Foes whose drops are mostly coins (loot groups 1 and 3); the others
    // (hearts, bombs) are fought only while they are in the way.
    int hostile = 0;
    std::vector<Cell> paying;
    for (int i = 1; i <= kSlots; ++i) {
        const Sprite& f = Sprites(i);
        if (f.Active != 1 || f.Hostile != 1) continue;
        ++hostile;
        if (f.LootGroup == 1 || f.LootGroup == 3)
            paying.push_back(CellAt(f.XPos, f.YPos));
    }
    // What lies dropped first, then beside the nearest paying foe he can reach.
    const Cell at = HeroCell();
    std::vector<Cell> goals;
    for (const Cell c : CellsShowing(Drop))
        if (!blocked_.count({c.col, c.row}) && frame >= l3harvestSkipDropsUntil_)
            goals.push_back(c);  // one he stuck on the way to waits
    if (goals.empty()) {
        // Not beside a hole or stairs: a blow's push could carry him down.
        const Pixels px = Collision();
        const auto nearExit = [&](Cell c) {
            for (int d = 0; d <= 4; ++d)
                if (Red(px.At(CentreX(c.col + kDx[d]), CentreY(c.row + kDy[d]))) == Collide::Exit) return true;
            return false;
        };
        for (const Cell c : Beside(paying))
            if (Free(c) && !nearExit(c)) goals.push_back(c);
    }
    goals.erase(std::remove_if(goals.begin(), goals.end(), [&](Cell c) { return PathDirection({c}) < 0; }),
                goals.end());

    const bool quiet = EnemyCells().empty() && frame - quietSince_ >= kQuietFrames;
    const bool settled = frame - zoneSince_ >= kSettle;
    const bool done = rich || (settled && (hostile <= 1 || paying.empty() || quiet || goals.empty())) ||
                      frame - zoneSince_ >= kLongest;
    if (!done) l3harvestedAt_ = frame;
    // A drop he cannot reach in a few seconds is left.
    if (done && (!dropsLeft || frame - l3harvestedAt_ > 4 * kFps)) {
        const int side = home ? leg.b : OppositeDirection(leg.b);
        return PlayLeg({Do::Leave, "", side, 0, leg.note}, frame), false;
    }
    if (!EnemyCells().empty()) quietSince_ = frame;
    if (goals.empty()) return false;
    const Cell goal = Nearest(goals);
    // On a drop's cell without touching it (it lies across two cells): onto
    // the drop itself; one still not taken after a while is left for now.
    const std::vector<Cell> drops = CellsShowing(Drop);
    const bool onDrop = goal == at && std::find(drops.begin(), drops.end(), at) != drops.end();
    l3harvestOnDrop_ = onDrop ? l3harvestOnDrop_ + 1 : 0;
    if (l3harvestOnDrop_ > 2 * kFps) l3harvestSkipDropsUntil_ = frame + 5 * kFps, l3harvestOnDrop_ = 0;
    if (l3harvestOnDrop_ > 0 && StepOntoItem()) return false;
    PlayLeg({Do::Walk, zone, goal.col, goal.row, leg.note}, frame);
    return false;
}

Autopilot::Cell Autopilot::Nearest(const std::vector<Cell>& cells) const {
    const Cell at = HeroCell();
    const auto far = [&](Cell c) { return std::abs(c.col - at.col) + std::abs(c.row - at.row); };
    return *std::min_element(cells.begin(), cells.end(), [&](Cell x, Cell y) { return far(x) < far(y); });
}

// ---------------------------------------------------------------- a room cleared to its last foe

// A ClearAll leg: Clear, stepping up to the foes, until the game says the
// room is clear and nothing lies dropped. A foe the collision image does not
// show (faded, or frozen off the line) and a drop across two cells leave
// Clear standing: after a while of quiet he walks up beside the foes the
// game still lists, and onto what lies dropped.
bool Autopilot::ClearAll(const Leg& leg, int frame) {
    constexpr int kHunt = 3 * kFps;  // quiet this long, and he goes after what is left
    if (!InPlay()) return false;
    const std::vector<Cell> drops = CellsShowing(Drop);
    // Bare for a moment: the last foe's drop shows a little after it falls,
    // and a flashing drop is not painted in every frame.
    if (IsRoomCleared() != 1 || !drops.empty()) l3bareSince_ = frame;
    if (frame - std::max(l3bareSince_, legStart_) >= kFps / 2) return true;
    lastProgress_ = std::max(lastProgress_, frame - kStuckFrames / 2);  // a foe left is a fight going on
    if (frame - quietSince_ < kHunt || !EnemyCells().empty()) {
        PlayLeg({Do::Clear, leg.zone, 1, 0, leg.note}, frame);
        return false;
    }
    if (StepOntoItem()) return false;
    std::vector<Cell> goals;
    for (const Cell c : drops)
        if (!blocked_.count({c.col, c.row})) goals.push_back(c);
    if (goals.empty()) {
        std::vector<Cell> foes;
        for (int i = 1; i <= kSlots; ++i) {
            const Sprite& f = Sprites(i);
            if (f.Active == 1 && f.Hostile == 1)
                foes.push_back(CellAt(f.XPos, f.YPos));
        }
        for (const Cell c : Beside(foes))
            if (Free(c)) goals.push_back(c);
    }
    goals.erase(std::remove_if(goals.begin(), goals.end(), [&](Cell c) { return PathDirection({c}) < 0; }),
                goals.end());
    if (goals.empty()) {
        PlayLeg({Do::Clear, leg.zone, 1, 0, leg.note}, frame);
        return false;
    }
    const Cell at = HeroCell();
    const Cell goal = Nearest(goals);
    if (goal == at) {  // beside a foe: turned to it, a swing
        if (Strike()) return false;
        for (int d = 1; d <= 4; ++d)
            for (int i = 1; i <= kSlots; ++i) {
                const Sprite& f = Sprites(i);
                if (f.Active != 1 || f.Hostile != 1) continue;
                if (!(CellAt(f.XPos, f.YPos) == Cell{at.col + kDx[d], at.row + kDy[d]})) continue;
                Hold(Player.Direction == d ? kSwordKey : kMoveKey[d]);
                return false;
            }
        return false;
    }
    PlayLeg({Do::Walk, leg.zone, goal.col, goal.row, leg.note}, frame);
    return false;
}

// ---------------------------------------------------------------- an eye shot from the doorway

namespace {

constexpr float kL3ShotsBeyond = 20;  // how far past the field's edge the room's shots fly
constexpr float kL3ArrowSpeed = 8;
constexpr float kL3Aim = 14;          // an arrow this near the eye's middle meets it (it is a hero's size wide)
constexpr float kL3Berth = 6;         // a shot's centre this far outside his body still counts as a hit
constexpr int kL3EyeOpen = 160;       // frames an opened eye stays open
constexpr int kL3Shooting = 4;        // frames out there between reaching the spot and stepping back
constexpr int kL3Dodge = 16;          // frames ahead a shot coming at him is stepped away from
constexpr int kL3ArrowFlight = 60;    // an arrow has met something or left the room by then
constexpr int kL3EyeLongest = 150 * kFps;

}  // namespace

// Whether an enemy shot will meet him on a way out from his y to `outY`,
// `stay` frames there, and back: the shots fly on straight until they leave
// the field.
bool Autopilot::L3ShotOnTheWay(float outY, int stay) const {
    const float step = std::max(Player.MovementSpeed, 1.0f), y0 = Player.YPos;
    const int up = static_cast<int>(std::ceil((y0 - outY) / step));
    const float near = static_cast<float>(Player.SpriteSize) - 2 + kL3Berth;
    const float edge = static_cast<float>(Game.FieldBottom) + kL3ShotsBeyond;
    for (int i = 1; i <= kSlots; ++i) {
        const Projectile& p = Projectiles(i);
        if (p.Active == 0 || p.FromPlayer != 0 || p.Damage <= 0) continue;
        if (p.MoveX == 0 && p.MoveY == 0) return true;  // not aimed yet: at him, wherever he is
        for (int t = 0; t <= 2 * up + stay + 2; ++t) {
            const float x = p.XPos + p.MoveX * static_cast<float>(t), y = p.YPos + p.MoveY * static_cast<float>(t);
            if (y > edge || x < Game.FieldLeft - kL3ShotsBeyond || x > Game.FieldRight + kL3ShotsBeyond) break;
            const int back = std::max(0, t - up - stay);
            const float heroY = std::min(y0, std::max(outY, y0 - step * static_cast<float>(t)) + step * static_cast<float>(back));
            if (std::fabs(x - Player.XPos) < near && std::fabs(y - heroY) < near) return true;
        }
    }
    return false;
}

// Whether an enemy shot will meet him within `frames` frames as he walks
// on by (vx, vy) a frame.
bool Autopilot::L3ShotMeets(float vx, float vy, int frames) const {
    const float near = static_cast<float>(Player.SpriteSize) - 2 + kL3Berth;
    const float edge = static_cast<float>(Game.FieldBottom) + kL3ShotsBeyond;
    for (int i = 1; i <= kSlots; ++i) {
        const Projectile& p = Projectiles(i);
        if (p.Active == 0 || p.FromPlayer != 0 || p.Damage <= 0) continue;
        if (p.MoveX == 0 && p.MoveY == 0) continue;  // aimed at where he is when it leaves
        for (int t = 0; t <= frames; ++t) {
            const float ft = static_cast<float>(t);
            const float x = p.XPos + p.MoveX * ft, y = p.YPos + p.MoveY * ft;
            if (y > edge || x < Game.FieldLeft - kL3ShotsBeyond || x > Game.FieldRight + kL3ShotsBeyond) break;
            if (std::fabs(x - Player.XPos - vx * ft) < near && std::fabs(y - Player.YPos - vy * ft) < near) return true;
        }
    }
    return false;
}

// An L3Eye leg: the room's shots go once they pass the field's edge, so in
// the doorway, with his body beyond it, nothing reaches him. From there he
// watches the eye. Once it opens (and no shot is on his way out) he steps out
// to the field's bottom row, walks below the spot the eye will be at when an
// arrow gets there, turns north and fires, as long as the eye stays open;
// then back into the doorway. A boss dipping down towards him, or the eye
// shutting, sends him back too.
bool Autopilot::L3Eye(const Leg&, int frame) {
    if (!InPlay()) return false;
    if (l3eyeLeg_ != legStart_) {
        l3eyeLeg_ = legStart_;
        l3eyeDoorX_ = Player.XPos;
        l3eyeOpenSince_ = l3eyeGoneSince_ = l3eyeOutSince_ = -1;
    }
    if (frame - legStart_ > kL3EyeLongest) return Fail(frame, "the eye was never hit"), false;
    lastProgress_ = frame;
    const float s = static_cast<float>(Player.SpriteSize);
    const float step = std::max(Player.MovementSpeed, 1.0f);
    const float safeY = Game.FieldBottom + kL3ShotsBeyond + s + 2;  // his body (s - 2 each way) wholly past the edge
    const float fireY = Game.FieldBottom - s - 4;                   // the items work from here in

    // The open eye, read off the collision image, names its sprite.
    const Pixels px = Collision();
    int slot = 0;
    for (float y = Game.FieldTop; y < Game.FieldBottom && slot == 0; y += 4)
        for (float x = Game.FieldLeft; x < Game.FieldRight && slot == 0; x += 4)
            if (const std::uint32_t p = px.At(x, y); WeakPoint(p)) slot = static_cast<int>(p & 0xFF);
    if (slot < 1 || slot > kSlots) slot = 0;
    if (slot == 0) l3eyeOpenSince_ = -1;
    else if (l3eyeOpenSince_ < 0) l3eyeOpenSince_ = frame;

    bool foes = false;
    const Sprite* boss = nullptr;
    for (int i = 1; i <= kSlots; ++i)
        if (Sprites(i).Active == 1 && Sprites(i).Hostile == 1) foes = true, boss = &Sprites(i);
    if (slot != 0) boss = &Sprites(slot);
    if (foes) l3eyeGoneSince_ = -1;
    else if (l3eyeGoneSince_ < 0) l3eyeGoneSince_ = frame;
    // Gone, and what it leaves shows (or has had time to).
    if (l3eyeGoneSince_ >= 0 && frame - l3eyeGoneSince_ > kFps &&
        (!CellsShowing(Item).empty() || frame - l3eyeGoneSince_ > 4 * kFps))
        return true;
    const bool armed = Player.Zirels + Game.CashPending > 0 && frame - l3eyeShotAt_ >= kL3ArrowFlight;
    const bool inDoorway = std::fabs(Player.XPos - l3eyeDoorX_) < step;

    if (l3eyeOutSince_ >= 0) {
        if (frame - l3eyeShotAt_ < 3) return Hold(kItemKey), false;
        if (Player.YPos > fireY && inDoorway) return Hold(kMoveKey[kNorth]), false;  // out of the doorway
        // Out there as long as the eye stays open for an arrow, and the boss
        // stays clear above him.
        const float eyeY = slot != 0 ? boss->YPos + static_cast<float>(boss->Size) : 0;
        const float flight = slot != 0 ? 3 + (Player.YPos - eyeY) / kL3ArrowSpeed : 0;
        const bool open = slot != 0 && static_cast<float>(frame - l3eyeOpenSince_) + flight < kL3EyeOpen - 8;
        const bool clear = boss == nullptr || boss->YPos + 3 * static_cast<float>(boss->Size) < Player.YPos - s ||
                           std::fabs(boss->XPos - Player.XPos) > 4 * static_cast<float>(boss->Size) + s;
        if (open && clear && Player.Zirels + Game.CashPending > 0) {
            const float row = Game.TileWidth * 3 / 2;  // off the statues in the corners
            const float x = std::clamp(boss->XPos + boss->MoveX * flight, Game.FieldLeft + row, Game.FieldRight - row);
            // A shot coming at him: a step along the row out of its way,
            // towards the spot if he can.
            if (L3ShotMeets(0, 0, kL3Dodge)) {
                const int first = x > Player.XPos ? kEast : kWest;
                for (const int d : {first, OppositeDirection(first)}) {
                    const float to = Player.XPos + kDx[d] * step * kL3Dodge;
                    if (to < Game.FieldLeft + row || to > Game.FieldRight - row) continue;
                    if (!L3ShotMeets(kDx[d] * step, 0, kL3Dodge)) return Hold(kMoveKey[d]), false;
                }
            }
            if (std::fabs(x - Player.XPos) > kL3Aim / 2) return Hold(kMoveKey[x > Player.XPos ? kEast : kWest]), false;
            if (Player.YPos > fireY || Player.Direction != kNorth) return Hold(kMoveKey[kNorth]), false;  // the step turns him
            if (armed && std::fabs(boss->XPos + boss->MoveX * flight - Player.XPos) < kL3Aim) {
                l3eyeShotAt_ = frame;
                return Hold(kItemKey), false;
            }
            return false;
        }
        l3eyeOutSince_ = -1;
    }
    // Back: along the row to the doorway's column, then down into it.
    if (!inDoorway) return Hold(kMoveKey[l3eyeDoorX_ > Player.XPos ? kEast : kWest]), false;
    if (Player.YPos < safeY) return Hold(kMoveKey[kSouth]), false;
    if (armed && slot != 0 && frame - l3eyeOpenSince_ < kL3EyeOpen / 2 && !L3ShotOnTheWay(fireY, kL3Shooting))
        l3eyeOutSince_ = frame;
    return false;
}

// ---------------------------------------------------------------- foes that stand still out of reach

namespace {
constexpr float kL3Spot = 8;             // L3Sweep: he stays about one spot while he keeps this near it
constexpr int kL3Stalled = 8 * kFps;     // and this long there, with foes left, the Clear is stalled
}  // namespace

// Clear steps away from a foe that comes near without being in reach, and
// back towards it to fight: beside one that stands still (or a room frozen by
// the clock) just beyond the blade's reach he goes to and fro for ever. An
// L3Sweep leg is played as Clear until he has stayed about one spot for long
// with foes left; from then on as the sweep.
void Autopilot::L3SweepWatch(int frame) {
    if (l3sweepLeg_ != legStart_) {
        l3sweepLeg_ = legStart_;
        l3sweepOn_ = false;
        l3sweepSince_ = -1;
    }
    if (l3sweepOn_) return;
    const bool moved = std::fabs(Player.XPos - l3sweepX_) > kL3Spot || std::fabs(Player.YPos - l3sweepY_) > kL3Spot;
    if (l3sweepSince_ < 0 || moved || !InPlay() || IsRoomCleared() == 1) {
        l3sweepX_ = Player.XPos, l3sweepY_ = Player.YPos;
        l3sweepSince_ = frame;
    }
    if (frame - l3sweepSince_ >= kL3Stalled) l3sweepOn_ = true;
}

// The sweep: he walks up beside the nearest foe and swings at what is well
// in reach, stepping only out of shots' way; then onto what they left. Done
// once the room is clear and bare for a moment.
bool Autopilot::L3Sweep(const Leg& leg, int frame) {
    if (!InPlay()) return false;
    if (frame - legStart_ > kLongestFight) return Fail(frame, "a sweep that does not end"), false;
    const std::vector<Cell> drops = CellsShowing(Drop);
    if (IsRoomCleared() != 1 || !drops.empty()) l3bareSince_ = frame;
    if (frame - std::max(l3bareSince_, legStart_) >= kFps / 2) return true;
    lastProgress_ = std::max(lastProgress_, frame - kStuckFrames / 2);  // a foe left is a fight going on
    if (Dodge()) return false;
    // Long on one spot swinging at a foe just off his line: across into it.
    if (LineUpWithStillFoe(frame)) return false;
    float beyond = 0;
    // Well inside the blade's reach: a foe's touch can reach out past its picture.
    const int side = InLine([](std::uint32_t p, float past) { return past <= kReach / 2 && Foe(p); }, beyond);
    if (side != 0) return Hold(Player.Direction != side ? kMoveKey[side] : kSwordKey), false;
    if (StepOntoItem()) return false;
    std::vector<Cell> goals;
    for (const Cell c : drops)
        if (!blocked_.count({c.col, c.row})) goals.push_back(c);
    std::vector<Cell> foes;
    for (int i = 1; i <= kSlots; ++i)
        if (Sprites(i).Active == 1 && Sprites(i).Hostile == 1) foes.push_back(CellAt(Sprites(i).XPos, Sprites(i).YPos));
    if (goals.empty())
        for (const Cell c : Beside(foes))
            if (Free(c)) goals.push_back(c);
    std::erase_if(goals, [&](Cell c) { return PathDirection({c}) < 0; });
    if (goals.empty()) return false;
    const Cell at = HeroCell();
    const Cell goal = Nearest(goals);
    if (goal == at) {  // beside a foe: turned to it, swings, and steps closer between them
        for (int d = 1; d <= 4; ++d)
            if (std::find(foes.begin(), foes.end(), Cell{at.col + kDx[d], at.row + kDy[d]}) != foes.end())
                return Hold(Player.Direction == d && (frame / 20) % 2 == 0 ? kSwordKey : kMoveKey[d]), false;
        return false;
    }
    PlayLeg({Do::Walk, leg.zone, goal.col, goal.row, leg.note}, frame);
    return false;
}

}  // namespace playthrough

namespace playthrough {

// Hunt: swinging on the spot for long without an end to the fight is a
// swing past the foe's edge (a foe that does not move, just off his line);
// the swings pause a moment while the fight's walk brings him onto its line.
bool Autopilot::HuntPaused(int frame) {
    if (!hunting_) return false;
    const bool still = Player.XPos == huntX_ && Player.YPos == huntY_;
    huntX_ = Player.XPos;
    huntY_ = Player.YPos;
    huntStill_ = still ? huntStill_ + 1 : 0;
    if (huntStill_ > kHuntStill) {
        huntStill_ = 0;
        huntPauseUntil_ = frame + kHuntPause;
    }
    return frame < huntPauseUntil_;
}

// Hunt: stepping back from a foe that sits just out of line while the walk
// up to it steps in again would hold him there for good; with health to
// spare he walks on until the blade reaches it.
bool Autopilot::HoldsGround() const {
    return hunting_ && Player.Health > static_cast<float>(Player.MaxHealth) / 2;
}

}  // namespace playthrough

namespace playthrough {

// L4Sweep: a thing lying across two cells shows in both, and the hero can
// stand in one without touching it; so on a cell that shows one he walks to
// its centre, where his body covers what the cell shows. A cell whose thing
// stays even then (something not to be taken) is left alone. Elsewhere he
// walks to the nearest such cell.
bool Autopilot::L4SweepStep(int frame) {
    std::vector<Cell> goals = CellsShowing(Item);
    for (const Cell c : CellsShowing(Drop)) goals.push_back(c);
    goals.erase(std::remove_if(goals.begin(), goals.end(),
                               [&](Cell c) { return l4untakeable_.count({c.col, c.row}) > 0; }),
                goals.end());
    if (goals.empty()) return true;
    lastProgress_ = std::max(lastProgress_, frame - kStuckFrames / 2);
    const Cell at = HeroCell();
    if (std::find(goals.begin(), goals.end(), at) != goals.end()) {
        if (const int d = Toward(CentreX(at.col), CentreY(at.row), 2); d != 0) return Hold(kMoveKey[d]), false;
        l4untakeable_.insert({at.col, at.row});
        return false;
    }
    const Cell next = Nearest(goals);
    PlayLeg(Leg{Do::Walk, "", next.col, next.row, "the nearest thing lying in the zone"}, frame);
    return false;
}

}  // namespace playthrough

namespace playthrough {

// Hunt: Close's straight step runs him into a block between him and the
// place beside the foe, where a foe that stands still (frozen by a clock)
// holds him for good; he steps along whichever axis is open instead.
// Pressed against a block the probes missed, he leaves the steps to the
// fight's walk round it for a moment.
bool Autopilot::HuntClose(int frame) {
    constexpr int kPressed = kFps / 2, kRound = kFps;
    if (frame < l4roundUntil_) return false;
    if (huntStill_ > kPressed && frame - l4roundUntil_ > kPressed) {
        l4roundUntil_ = frame + kRound;
        return false;
    }
    float tx = 0, ty = 0;
    if (!CloseTarget(tx, ty)) return false;
    const float dx = tx - Player.XPos, dy = ty - Player.YPos;
    constexpr float kThere = 3, kStep = 4;
    int order[2] = {dx > 0 ? 2 : 4, dy > 0 ? 3 : 1};
    if (std::fabs(dx) <= kThere) order[0] = 0;
    if (std::fabs(dy) <= kThere) order[1] = 0;
    for (const int d : order)
        if (d != 0 && StepIsOpen(d, kStep)) return Hold(kMoveKey[d]), true;
    return false;
}

// A step of `step` pixels towards side d is open: the cells under the probes
// of his leading edge (his full size ahead, 6 pixels in from his corners
// across) are free.
bool Autopilot::StepIsOpen(int d, float step) const {
    const float s = static_cast<float>(Player.SpriteSize), across = s - kAlign;
    const float ax = Player.XPos + kDx[d] * (s + step), ay = Player.YPos + kDy[d] * (s + step);
    for (const float side : {-across, across}) {
        const float x = kDx[d] == 0 ? Player.XPos + side : ax, y = kDy[d] == 0 ? Player.YPos + side : ay;
        const Cell c = CellAt(x, y);
        if (c.col < 1 || c.row < 1 || c.col > cols_ || c.row > rows_ || !Free(c)) return false;
    }
    return true;
}

}  // namespace playthrough

namespace playthrough {

// L4Wade: on the ladder he leans on across the water; on the near side he
// walks first to the cell at the water's edge in his own row or column (a
// foe's touch may have thrown him back anywhere). Done on the cell beyond.
bool Autopilot::L4WadeStep(const Leg& leg, int frame) {
    const int side = leg.a, sign = kDx[side] + kDy[side];
    const Cell at = HeroCell();
    const int along = IsHorizontal(side) ? at.col : at.row;
    if (sign > 0 ? along >= leg.b : along <= leg.b) return true;
    const int edge = leg.b - 2 * sign;
    if (along != edge && Free(at)) {
        const Cell goal = IsHorizontal(side) ? Cell{edge, at.row} : Cell{at.col, edge};
        PlayLeg(Leg{Do::Walk, "", goal.col, goal.row, leg.note}, frame);
        return false;
    }
    // Along the line of cell centres, where the ladder lies.
    const int a = IsHorizontal(side) ? Toward(Player.XPos, CentreY(at.row), kAlign) : Toward(CentreX(at.col), Player.YPos, kAlign);
    Hold(kMoveKey[a != 0 && Free(at) ? a : side]);
    lastProgress_ = std::max(lastProgress_, frame - kStuckFrames / 2);
    return false;
}

// ---------------------------------------------------------------- water, drops and a bomb-eating boss

namespace {

constexpr int kBombSlot = 3;         // the hero's bomb among the weapons
constexpr float kBombAhead = 40;     // a bomb is set down this far ahead of him
constexpr float kBlastClear = 130;   // from a lit bomb's centre: out of its clouds
constexpr float kBossClear = 90;     // from the lizard's centre while it walks: out of its touch
constexpr float kLayFrom = 60;       // a bomb is laid with the lizard this far off in line ...
constexpr float kLayTo = 160;        // ... and no farther, walking towards him
constexpr float kLayAnyway = 100;    // this near in line, whichever way it walks: the blast stuns it
constexpr float kBossInLine = 14;        // this far off his line still counts as in it
constexpr int kL5PickWait = 30;      // a drop shows a few frames after what leaves it
constexpr int kL5PickStill = 90;     // frames on a drop's cell without taking it: out of reach
constexpr int kL5BeatStill = 3 * kFps;  // L5Beat: this long without a step, he goes up to the nearest foe ...
constexpr int kL5BeatChase = 2 * kFps;  // ... for this long
constexpr int kFarmVisit = 25 * kFps; // Farm: the longest fight of a visit
constexpr int kRichLoot = 3;         // the loot group whose kills drop the most coins
constexpr int kFarmStill = 20;       // Farm: frames held still on the way out ...
constexpr int kFarmBack = 12;        // ... before he steps back this long
constexpr float kL5Near = 2.5f;       // Farm: cells from him within which the nearest foe is spared or struck
constexpr int kL5FarmLimit = 2400 * kFps;  // Farm: well beyond the 20 to 30 minutes 140 coins have taken
constexpr int kL5PassStand = 2 * kFps;     // L5Pass: this long on one spot, striking ...
constexpr int kL5PassOn = 2 * kFps;        // ... and he walks on this long without the sword

bool Blast(std::uint32_t p) { return Red(p) == Collide::Blast; }
bool DropOrItem(std::uint32_t p) { return Drop(p) || Item(p); }

}  // namespace

// Along the row or column he stands in: a ladder reaches one tile of water
// only while he walks straight at it.
bool Autopilot::CrossWater(const Leg& leg) {
    const Cell at = HeroCell();
    if ((IsHorizontal(leg.a) ? at.col : at.row) != leg.b) return Hold(kMoveKey[leg.a]), false;
    const int d = Toward(CentreX(at.col), CentreY(at.row), kAlign);
    if (d == 0) return true;
    Hold(kMoveKey[d]);
    return false;
}

// A drop's box may reach into the cells around it: what he walks to is the
// middle of what shows in each cell, not the cell's centre. A drop he cannot
// touch (a coin left in the wall's edge) is given up after a while.
bool Autopilot::L5PickUp(int frame) {
    if (l5pickLeg_ != std::pair{stretch_, leg_}) {
        l5pickLeg_ = {stretch_, leg_};
        l5pickStill_ = 0;
    }
    if (givenUpIn_ != Game.ZoneName.Trimmed()) {
        givenUpIn_ = Game.ZoneName.Trimmed();
        givenUp_.clear();
    }
    const Pixels px = Collision();
    std::map<std::pair<int, int>, std::pair<float, float>> sums;
    std::map<std::pair<int, int>, int> counts;
    for (float y = Game.FieldTop; y < px.h; y += 4)
        for (float x = Game.FieldLeft; x < px.w; x += 4)
            if (DropOrItem(px.At(x, y))) {
                const Cell cell = CellAt(x, y);
                const std::pair<int, int> c{cell.col, cell.row};
                if (givenUp_.count(c)) continue;
                sums[c].first += x;
                sums[c].second += y;
                ++counts[c];
            }
    if (counts.empty()) return frame - legStart_ >= kL5PickWait;
    legStart_ = frame;
    std::vector<Cell> goals;
    for (const auto& [c, n] : counts) goals.push_back({c.first, c.second});
    const int d = PathDirection(goals);
    if (d > 0) StepOn(d);
    const Cell at = HeroCell();
    // Held still by a wall while a drop beside it shows: what shows around him is out of reach.
    const bool still = Player.XPos == l5pickX_ && Player.YPos == l5pickY_;
    l5pickX_ = Player.XPos;
    l5pickY_ = Player.YPos;
    l5pickStill_ = still ? l5pickStill_ + 1 : 0;
    if (l5pickStill_ > kL5PickStill) {
        for (const auto& [c, n] : counts)
            if (std::abs(c.first - at.col) <= 1 && std::abs(c.second - at.row) <= 1) givenUp_.insert(c);
        l5pickStill_ = 0;
        return false;
    }
    if (d != 0 || !counts.count({at.col, at.row})) return false;
    const auto [sx, sy] = sums[{at.col, at.row}];
    const float n = static_cast<float>(counts[{at.col, at.row}]);
    const int m = Toward(sx / n, sy / n, 2);
    if (m != 0) Hold(kMoveKey[m]);
    if (m == 0) givenUp_.insert({at.col, at.row}), l5pickStill_ = 0;
    return false;
}

// Waiting on a goal cell for a foe that never comes (one standing still two
// cells off, or one he takes to be beyond a wall): after a while he walks up
// to in line with the nearest, just beyond its touch, for a while.
bool Autopilot::StepUpToStillFoe(int frame) {
    const bool still = Player.XPos == l5beatX_ && Player.YPos == l5beatY_;
    l5beatX_ = Player.XPos;
    l5beatY_ = Player.YPos;
    l5beatStill_ = still ? l5beatStill_ + 1 : 0;
    if (l5beatStill_ > kL5BeatStill) l5beatChaseUntil_ = frame + kL5BeatChase, l5beatStill_ = 0;
    if (frame >= l5beatChaseUntil_) return false;
    const float s = static_cast<float>(Player.SpriteSize);
    const Sprite* nearest = nullptr;
    for (int i = 1; i <= kSlots; ++i) {
        const Sprite& f = Sprites(i);
        if (f.Active == 0 || f.Hostile == 0) continue;
        if (!nearest || std::hypot(f.XPos - Player.XPos, f.YPos - Player.YPos) <
                            std::hypot(nearest->XPos - Player.XPos, nearest->YPos - Player.YPos))
            nearest = &f;
    }
    if (!nearest) return false;
    const float dx = Player.XPos - nearest->XPos, dy = Player.YPos - nearest->YPos;
    const float off = s + static_cast<float>(nearest->Size) + kStandOff;
    const bool alongX = std::fabs(dx) >= std::fabs(dy);
    const float tx = alongX ? nearest->XPos + (dx >= 0 ? off : -off) : nearest->XPos;
    const float ty = alongX ? nearest->YPos : nearest->YPos + (dy >= 0 ? off : -off);
    const int d = Toward(tx, ty, 3);
    if (d == 0) return false;
    Hold(kMoveKey[d]);
    return true;
}

// Foes come back to a zone left with one of them alive (to a dark room
// always). A visit fights the foes that drop coins while more than one foe
// is left, for a while (one may be out of reach); then the sword rests, so
// that the last foe lives, the drops are taken and he leaves. The zone
// beyond is only stepped into and out of. Each coin taken and each zone
// reached is progress; a room that comes back empty, or a farm that has not
// paid in time, fails saying what it holds.
bool Autopilot::FarmFights(const Leg& leg, int frame) const {
    if (Game.ZoneName.Trimmed() != leg.zone || frame - farmSince_ >= kFarmVisit) return false;
    int foes = 0, rich = 0;
    for (int i = 1; i <= kSlots; ++i)
        if (const Sprite& f = Sprites(i); f.Active != 0 && f.Hostile != 0) ++foes, rich += f.LootGroup == kRichLoot;
    return foes > 1 && rich > 0;
}

bool Autopilot::Farm(const Leg& leg, int frame) {
    const int coins = Player.Zirels + Game.CashPending;
    const std::string zone = Game.ZoneName.Trimmed();
    if (coins >= leg.b && zone == leg.zone) return true;  // ends where it began, for the legs after it
    if (l5farmLeg_ != std::pair{stretch_, leg_}) l5farmLeg_ = {stretch_, leg_}, l5farmFrom_ = frame;
    if (frame - l5farmFrom_ > kL5FarmLimit) {
        Fail(frame, "the farm holds " + std::to_string(coins) + " of " + std::to_string(leg.b) + " coins after " +
                        std::to_string(kL5FarmLimit / kFps) + " s");
        return false;
    }
    if (zone != farmZone_) farmZone_ = zone, farmSince_ = frame, lastProgress_ = frame;
    if (coins > farmCoins_) {
        farmCoins_ = coins, lastProgress_ = frame;
        if (tracing_) std::printf("%d coins %d\n", frame, coins);
    }
    if (zone == leg.zone && frame - farmSince_ == kFps && L5Foes().empty()) {
        // Left once with no foe in it, the room stays empty while the game lists it as cleared.
        Fail(frame, "the farm's room came back empty, with " + std::to_string(coins) + " of " +
                        std::to_string(leg.b) + " coins");
        return false;
    }
    if (FarmFights(leg, frame)) {
        farmStill_ = 0;
        const Cell at = HeroCell();
        if (at.col < 1 || at.row < 1 || at.col > cols_ || at.row > rows_) {
            // Just in through the door: in first, as a fight does.
            const Leg fight{Do::Clear, "", 1, 0, leg.note};
            PlayLeg(fight, frame);
            return false;
        }
        // Up to the foes that drop coins, taking what they leave on the way.
        std::vector<Cell> goals = OutOfGivenUp(CellsShowing(Drop));
        std::erase_if(goals, [&](Cell c) { return blocked_.count({c.col, c.row}) != 0; });
        if (goals.empty() || PathDirection(goals) <= 0) {
            std::vector<Cell> rich;
            for (const Sprite* f : L5Foes())
                if (f->LootGroup == kRichLoot) rich.push_back(CellAt(f->XPos, f->YPos));
            goals = Beside(rich);
        }
        if (const int d = PathDirection(goals); d > 0) StepOn(d);
        return false;
    }
    // Held still on the way to a drop or out (a wall beside him in a
    // doorway, a drop in the wall's edge): back into the room first.
    const int side = zone == leg.zone ? leg.a : OppositeDirection(leg.a);
    const bool still = Player.XPos == farmX_ && Player.YPos == farmY_;
    farmX_ = Player.XPos;
    farmY_ = Player.YPos;
    farmStill_ = still ? farmStill_ + 1 : 0;
    if (farmStill_ > kFarmStill) farmBackUntil_ = frame + kFarmBack, farmStill_ = 0;
    if (frame < farmBackUntil_) return Hold(kMoveKey[OppositeDirection(side)]), false;
    if (!OutOfGivenUp(CellsShowing(Drop)).empty() && !L5PickUp(frame)) return false;
    const Leg out{Do::Leave, "", side, 0, leg.note};
    PlayLeg(out, frame);
    return false;
}

// A Rush or L5Pass leg goes where a Leave leg goes.
bool Autopilot::Leaves(const Leg& leg) {
    return leg.what == Do::Leave || leg.what == Do::Rush || leg.what == Do::L5Pass;
}

// An L5Beat leg is a Clear that ends as soon as the room counts its foes beaten.
bool Autopilot::FightsAsClear(const Leg& leg) { return leg.what == Do::Clear || leg.what == Do::L5Beat; }

// The drops not near one an L5PickUp leg gave up on in this zone: chased on the
// way to anything else, such a drop would hold him between two cells.
std::vector<Autopilot::Cell> Autopilot::OutOfGivenUp(std::vector<Cell> drops) const {
    if (givenUp_.empty() || givenUpIn_ != Game.ZoneName.Trimmed()) return drops;
    std::erase_if(drops, [&](Cell c) {
        return std::any_of(givenUp_.begin(), givenUp_.end(), [&](const std::pair<int, int>& g) {
            return std::abs(g.first - c.col) <= 1 && std::abs(g.second - c.row) <= 1;
        });
    });
    return drops;
}

Autopilot::Cell Autopilot::CellAt(float x, float y) const {
    return {static_cast<int>(std::floor((x - Game.FieldLeft) / Game.TileWidth)) + 1,
            static_cast<int>(std::floor((y - Game.FieldTop) / Game.TileHeight)) + 1};
}

// Onto the line of cell centres first, then along it.
void Autopilot::StepOn(int d) {
    const Cell at = HeroCell();
    if (IsHorizontal(d)) {
        if (const int a = Toward(Player.XPos, CentreY(at.row), kAlign); a != 0) return Hold(kMoveKey[a]);
    } else {
        if (const int a = Toward(CentreX(at.col), Player.YPos, kAlign); a != 0) return Hold(kMoveKey[a]);
    }
    Hold(kMoveKey[d]);
}

// The lizard shows in the collision image only while it stands stunned, so
// it is looked up among the sprites. A bomb in its mouth is swallowed (two
// swallows end it); one going off beside it stuns it, and a stab then ends it.
bool Autopilot::BombBoss(int frame) {
    int boss = 0;
    for (int i = 1; i <= kSlots; ++i)
        if (Sprites(i).Active != 0 && Sprites(i).Name == "Thurg") boss = i;
    if (boss == 0) return frame - quietSince_ >= kQuietFrames;
    quietSince_ = frame;
    lastProgress_ = std::max(lastProgress_, frame - kStuckFrames / 2);  // a fight is progress, for a while
    const Sprite& lizard = Sprites(boss);
    const auto far = [&](Cell c, float x, float y, float by) {
        return std::hypot(CentreX(c.col) - x, CentreY(c.row) - y) >= by;
    };
    const Cell lc = CellAt(lizard.XPos, lizard.YPos);
    const Sprite& bomb = Weapons(kBombSlot);
    const bool bombOut = bomb.Active != 0;
    const std::vector<Cell> clouds = CellsShowing(Blast);
    const bool stunned = lizard.Stunned > 0 && lizard.Hurt == 0;

    std::set<std::pair<int, int>> avoid;
    for (const Cell c : clouds) avoid.insert({c.col, c.row});
    if (!stunned)
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr) avoid.insert({lc.col + dc, lc.row + dr});

    std::vector<Cell> goals;
    const auto everyCell = [&](auto keep) {
        for (int r = 1; r <= rows_; ++r)
            for (int c = 1; c <= cols_; ++c)
                if (Free({c, r}) && keep(Cell{c, r})) goals.push_back({c, r});
    };
    if (stunned) {
        goals = Beside({lc});  // the swing itself is the strike's
    } else if (bombOut || !clouds.empty()) {
        const float bx = bombOut ? bomb.XPos : Player.XPos, by = bombOut ? bomb.YPos : Player.YPos;
        everyCell([&](Cell c) {
            return (!bombOut || far(c, bx, by, kBlastClear)) && far(c, lizard.XPos, lizard.YPos, kBossClear) &&
                   !avoid.count({c.col, c.row});
        });
    } else if (Player.Bombs > 0 && lizard.Hurt == 0) {
        const float dx = lizard.XPos - Player.XPos, dy = lizard.YPos - Player.YPos;
        int side = 0;
        float off = 0;
        if (std::fabs(dx) < kBossInLine) side = dy < 0 ? kNorth : kSouth, off = std::fabs(dy);
        if (std::fabs(dy) < kBossInLine) side = dx > 0 ? kEast : kWest, off = std::fabs(dx);
        const bool coming = lizard.Direction == OppositeDirection(side);
        const Cell at = HeroCell();
        const bool room = Free({at.col + kDx[side], at.row + kDy[side]}) || off > kBombAhead + Game.TileWidth;
        if (side != 0 && room && off >= kLayFrom && (off <= kLayAnyway || (coming && off <= kLayTo))) {
            Hold(Player.Direction != side ? kMoveKey[side] : kItemKey);
            return false;
        }
        // In line with it, two or three cells off.
        for (int d = 1; d <= 4; ++d)
            for (int k = 2; k <= 3; ++k)
                if (const Cell c{lc.col + kDx[d] * k, lc.row + kDy[d] * k}; Free(c)) goals.push_back(c);
    } else {
        everyCell([&](Cell c) { return far(c, lizard.XPos, lizard.YPos, 2 * kBossClear); });
    }
    const int d = PathDirection(goals, avoid);
    if (d > 0) StepOn(d);
    return false;
}

// Passing through, he strikes at what stands in his way; but one that
// blocks the sword (a shield) would hold him there swinging: once he has
// stood on one spot a while, he walks on for a while without the sword.
bool Autopilot::L5PassOn(int frame) {
    if (Player.XPos != l5passX_ || Player.YPos != l5passY_) {
        l5passX_ = Player.XPos, l5passY_ = Player.YPos;
        if (frame >= l5passOnUntil_) l5passSince_ = frame;
    }
    if (frame >= l5passOnUntil_ && frame - l5passSince_ > kL5PassStand) l5passOnUntil_ = frame + kL5PassOn;
    if (frame >= l5passOnUntil_ && frame - l5passSince_ > kL5PassStand) l5passSince_ = frame;
    return frame < l5passOnUntil_;
}

// The foes in the zone.
std::vector<const Sprite*> Autopilot::L5Foes() const {
    std::vector<const Sprite*> foes;
    for (int i = 1; i <= kSlots; ++i)
        if (const Sprite& f = Sprites(i); f.Active != 0 && f.Hostile != 0) foes.push_back(&f);
    return foes;
}

// The foe nearest him, if near, drops coins (none near: nothing to spare).
bool Autopilot::L5RichWithin() const {
    const Sprite* nearest = nullptr;
    float best = 0;
    for (const Sprite* f : L5Foes())
        if (const float d = std::hypot(f->XPos - Player.XPos, f->YPos - Player.YPos); !nearest || d < best)
            nearest = f, best = d;
    return !nearest || best > kL5Near * static_cast<float>(Game.TileWidth) || nearest->LootGroup == kRichLoot;
}

// ---------------------------------------------------------------- sorties from a doorway

namespace {
constexpr float kL6SortieMargin = 6;  // L6Sortie: kept beyond a touch, in the doorway and out of it
constexpr int kL6SwingFrames = 18;    // a thrust holds him this long
constexpr int kL6LongestSortie = 600 * kFps;  // the foes come by at random: a long wait, but not for ever
constexpr int kL6Candle = 4;          // the candle's place in the item panel
constexpr float kL6Bold = 12;         // with this much health he swings at a foe that will touch him after
}  // namespace

// Foes that wander at random across the room, on the slant as much as
// straight, are met badly by chasing them: he takes a touch for every swing,
// and one the blade hurts drifts on into him. In the doorway, his body beyond
// the field, he can neither strike (only a hero wholly in the field does) nor
// be touched once he stands a touch deeper than the field's edge. So he waits
// there, facing in; when a foe's walk will carry it across the thrust's way
// without touching him, and no other comes near the door meanwhile, he steps
// to the field's edge, swings, and goes back. A foe that will touch him
// after the hit is met only while he has plenty of health.
bool Autopilot::L6SortieStep(const Leg& leg, int frame) {
    if (!InPlay()) return false;
    if (Game.ZoneName.Trimmed() != leg.zone) {
        Fail(frame, "in the wrong zone: the leg is played in " + std::string(leg.zone));
        return false;
    }
    lastProgress_ = frame;  // waiting in the doorway is the point
    if (frame - legStart_ > kL6LongestSortie) {
        Fail(frame, "a fight from the doorway that does not end: " + std::to_string(kL6LongestSortie / kFps) + " s");
        return false;
    }
    const int in = leg.a, out = OppositeDirection(in);
    const float s = static_cast<float>(Player.SpriteSize);
    // Distances along his axis grow into the room: the field's edge behind
    // him, where he swings from (just wholly in the field) and the doorway's
    // depth where no foe in the field touches him.
    const bool vertical = IsVertical(in);
    const float sign = (in == kNorth || in == kWest) ? -1.0f : 1.0f;
    const auto along = [&](float x, float y) { return sign * (vertical ? y : x); };
    const float edge = sign * (in == kNorth ? Game.FieldBottom : in == kSouth ? Game.FieldTop : in == kWest ? Game.FieldRight : Game.FieldLeft);
    const float me = along(Player.XPos, Player.YPos);
    const float post = edge + s + 2;
    const float safe = edge - s - kL6SortieMargin;
    const float door = vertical ? (Game.FieldLeft + Game.FieldRight) / 2.0f : (Game.FieldTop + Game.FieldBottom) / 2.0f;
    const float across0 = vertical ? Player.XPos : Player.YPos;
    const bool striking = Player.PrimaryAttacking != 0;

    // Where each foe will be, its walk held: the frames to the post, the
    // thrust's, and the way back.
    const float speed = std::max(1.0f, static_cast<float>(Player.MovementSpeed));
    const int toPost = static_cast<int>(std::ceil(std::max(0.0f, post - me) / speed));
    const int back = static_cast<int>(std::ceil((post - safe) / speed));
    const int horizon = toPost + kL6SwingFrames + back;
    const Pixels px = Collision();
    bool any = false, hit = false, touch = false, otherTouch = false, inWay = false;
    for (int i = 1; i <= kSlots; ++i) {
        const Sprite& f = Sprites(i);
        if (f.Active == 0 || f.Hostile == 0) continue;
        any = true;
        const float size = static_cast<float>(f.Size);
        bool hitsThis = false, touchesThis = false;
        // Its walk as it really went the frame before: one pressed against a wall goes nowhere.
        float vx = f.MoveX, vy = f.MoveY;
        if (const auto last = l6Last_.find(i); last != l6Last_.end())
            vx = f.XPos - last->second.first, vy = f.YPos - last->second.second;
        l6Last_[i] = {f.XPos, f.YPos};
        for (int t = 0; t <= horizon; ++t) {
            const float x = f.XPos + vx * static_cast<float>(t), y = f.YPos + vy * static_cast<float>(t);
            const float ahead = along(x, y) - post;
            const float across = std::fabs((vertical ? x : y) - door);
            if (std::fabs(ahead) < s + size + kL6SortieMargin && across < s + size + kL6SortieMargin) touchesThis = true;
            if (t >= toPost + 2 && t <= toPost + kL6SwingFrames / 2 && across <= size + kBlade - 2 &&
                ahead >= kThrustNear[in] - size + 4 && ahead <= kThrustFar[in] + size - 4)
                hitsThis = true;
        }
        const bool swordHurts = f.Hurt != 0 || Foe(px.At(f.XPos, f.YPos));
        const float aheadNow = along(f.XPos, f.YPos) - post;
        if (swordHurts && std::fabs((vertical ? f.XPos : f.YPos) - door) <= size + kBlade - 2 &&
            aheadNow >= kThrustNear[in] - size && aheadNow <= kThrustFar[in] + size)
            inWay = true;
        hit = hit || (hitsThis && swordHurts);
        touch = touch || touchesThis;
        otherTouch = otherTouch || (touchesThis && !(hitsThis && swordHurts));
    }
    if (any || !EnemyCells().empty() || IsRoomCleared() != 1) quietSince_ = frame;
    if (frame - quietSince_ >= kQuietFrames) return true;
    if (frame - legStart_ <= 1) l6Out_ = false, l6Last_.clear();
    if (striking) return false;
    // Out for a foe the thrust will meet, unless another comes near the
    // door meanwhile; one that will touch him after the hit, only while he
    // has health to spare.
    if (otherTouch)
        l6Out_ = false;
    else if (hit && (!touch || Player.Health >= kL6Bold))
        l6Out_ = true;

    // Across: onto the door's middle first.
    if (const float dx = door - across0; std::fabs(dx) > 4) {
        const int d = vertical ? (dx > 0 ? kEast : kWest) : (dx > 0 ? kSouth : kNorth);
        return Hold(kMoveKey[d]), false;
    }
    const bool atPost = IsPlayerInPlayfield() == 1 && Player.Direction == in;
    // With the candle chosen and its flame burnt out, out to set another at
    // the door's mouth while no foe comes near: one that walks into a flame
    // burns fast.
    if (Player.SecondarySelected == kL6Candle && Player.CandleUsed == 0 && !touch)
        return Hold(atPost ? kItemKey : kMoveKey[in]), false;
    if (l6Out_ && atPost && !inWay) l6Out_ = false;  // it walked off: back to wait for the next
    if (l6Out_) {
        // Out to the field's edge (the in key turns him too), then the sword.
        Hold(atPost ? kSwordKey : kMoveKey[in]);
        return false;
    }
    if (me > safe) Hold(kMoveKey[out]);
    return false;
}

// ---------------------------------------------------------------- drops gathered

// What the foes left, taken before the next leg: a drop lying across two
// cells is seen in both, and a leg that takes drops on its way would walk
// to one cell, find nothing under him, head for its goal and be drawn back.
// Here he steps onto the drop itself. Drops are a bonus: a while at most.
bool Autopilot::L6GatherStep(const Leg& leg, int frame) {
    if (!InPlay()) return false;
    if (!leg.zone.empty() && Game.ZoneName.Trimmed() != leg.zone) {
        Fail(frame, "in the wrong zone: the leg is played in " + std::string(leg.zone));
        return false;
    }
    lastProgress_ = frame;
    if (frame - legStart_ > leg.b) return true;
    std::vector<Cell> drops = CellsShowing(Drop);
    std::erase_if(drops, [&](Cell c) { return blocked_.count({c.col, c.row}) != 0; });
    if (drops.empty()) return true;
    if (StepOntoItem()) return false;
    const int d = PathDirection(drops);
    if (d <= 0) return d < 0;  // none he can reach
    const Cell at = HeroCell();
    const int onto = IsHorizontal(d) ? Toward(Player.XPos, CentreY(at.row), kAlign) : Toward(CentreX(at.col), Player.YPos, kAlign);
    Hold(kMoveKey[onto != 0 ? onto : d]);
    return false;
}

// A foe whose middle is in line with him and whose edge is within the
// blade's reach: the thrust meets it. One just off his line is let be (the
// thrust passing beside it would go on for ever).
bool Autopilot::L6SwingInReach() {
    if (Player.SwordDamage <= 0) return false;
    const Pixels px = Collision();
    const float s = static_cast<float>(Player.SpriteSize);
    for (int i = 1; i <= kSlots; ++i) {
        const Sprite& f = Sprites(i);
        if (f.Active == 0 || f.Hostile == 0 || (f.Hurt == 0 && !Foe(px.At(f.XPos, f.YPos)))) continue;
        const float dx = f.XPos - Player.XPos, dy = f.YPos - Player.YPos;
        const bool across = std::fabs(dx) > std::fabs(dy);
        const float along = across ? std::fabs(dx) : std::fabs(dy), off = across ? std::fabs(dy) : std::fabs(dx);
        if (off > f.Size / 2.0f || along - s - f.Size > kReach) continue;
        const int side = across ? (dx > 0 ? kEast : kWest) : (dy > 0 ? kSouth : kNorth);
        Hold(Player.Direction != side ? kMoveKey[side] : kSwordKey);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- gathering money

int Autopilot::Money() { return Player.Zirels + Game.CashPending; }

// Foes in the zone, not counting a fairy (a drop that flies like one).
int Autopilot::HostileCount() {
    int count = 0;
    for (int i = 1; i <= kSlots; ++i)
        if (Sprites(i).Active == 1 && Sprites(i).Hostile == 1 && !(Sprites(i).Name == "Fairy")) ++count;
    return count;
}

// Decided before any swing, so that the last foe is spared.
void Autopilot::EarnWhenToLeave(const Leg& leg, int frame) {
    if (zoneSince_ == frame) earnLeaving_ = false;  // back: its foes first
    if (earnLeaving_ || !InPlay() || Game.ZoneName.Trimmed() != leg.zone || frame - zoneSince_ <= kShotDelay) return;
    const std::vector<Cell> foes = EnemyCells();
    if (!foes.empty() && PathDirection(Beside(foes)) >= 0) earnFoughtAt_ = frame;
    // Foes held still by a clock show no colour to fight, and stay so
    // until the zone comes in again.
    earnLeaving_ = HostileCount() <= 1 || frame - earnFoughtAt_ >= kQuietFrames || Player.TimeFreeze != 0;
    // Left with none, it is listed as cleared: its foes stay away.
    earnEmpty_ = HostileCount() == 0 ? earnEmpty_ + 1 : 0;
    if (earnEmpty_ >= 3 * kFps) Fail(frame, "the zone stays empty: it was left cleared");
}

// A zone's foes come back when the hero comes back, unless he left it with
// none: then it is listed as cleared and stays empty for a good while. So he
// fights while more than one foe is left in reach, then steps out and back
// in, sparing the last.
bool Autopilot::Earn(const Leg& leg, int frame) {
    if (!InPlay()) return false;
    if (frame == zoneSince_) lastProgress_ = frame;  // each way out and in is progress
    if (Money() > earnMoney_) lastProgress_ = frame;
    if (tracing_ && Money() != earnMoney_) std::printf("%d money %d bombs %d\n", frame, Money(), int{Player.Bombs});
    earnMoney_ = Money();
    const bool home = Game.ZoneName.Trimmed() == leg.zone;
    if (!home) {  // the neighbour: straight back
        PlayLeg({Do::Leave, leg.zone, OppositeDirection(leg.b), 0, leg.note}, frame);
        return false;
    }
    const bool enough = Money() >= leg.a || Player.Bombs >= l7bombsWanted_;
    if (enough && !EarnTakeDrop(frame)) {
        earnLeaving_ = false;
        return true;
    }
    if (enough || EarnTakeDrop(frame)) return false;
    ownDrops_ = true;
    if (earnLeaving_)
        PlayLeg({Do::Leave, "", leg.b, 0, leg.note}, frame);
    else
        PlayLeg({Do::Clear, "", 0, 0, leg.note}, frame);
    ownDrops_ = false;
    return false;
}

// What the foes left, walked to by cells and then onto its very place: one
// lying near a cell's edge shows in the next cell too, and going for it by
// cells alone he stepped to and fro between the two.
bool Autopilot::EarnTakeDrop(int frame) {
    static constexpr std::string_view kDrops[] = {"Heart", "Zirel", "5Zire", "Fairy", "P-Bmb"};
    const Sprite* nearest = nullptr;
    float best = 1e9f;
    for (int i = 1; i <= kSlots; ++i) {
        const Sprite& d = Sprites(i);
        if (d.Active != 1 || std::find(std::begin(kDrops), std::end(kDrops), d.Name.View()) == std::end(kDrops)) continue;
        if (d.XPos < Game.FieldLeft || d.XPos > Game.FieldRight || d.YPos < Game.FieldTop || d.YPos > Game.FieldBottom)
            continue;
        const float far = std::fabs(d.XPos - Player.XPos) + std::fabs(d.YPos - Player.YPos);
        if (far < best) best = far, nearest = &d;
    }
    // One he cannot get at (beyond water, flying off) is left after a while.
    if (nearest == nullptr || zoneSince_ > earnDropsSince_) earnDropsSince_ = nearest == nullptr ? 0 : frame;
    if (nearest == nullptr || frame - earnDropsSince_ > kDropFrames) return false;
    const Cell at = HeroCell();
    const Cell c = CellAt(nearest->XPos, nearest->YPos);
    if (best <= Game.TileWidth + Game.TileHeight) {
        const int d = Toward(nearest->XPos, nearest->YPos, 2);
        if (d == 0) return false;
        Hold(kMoveKey[d]);
        return true;
    }
    const int d = PathDirection({c});
    if (d <= 0) return false;
    const int align = IsHorizontal(d) ? Toward(Player.XPos, CentreY(at.row), kAlign) : Toward(CentreX(at.col), Player.YPos, kAlign);
    Hold(kMoveKey[align != 0 ? align : d]);
    return true;
}

// ---------------------------------------------------------------- red wizards

void Autopilot::L7AvoidClocks() {
    if (!InPlay()) return;
    for (int i = 1; i <= kSlots; ++i) {
        const Sprite& c = Sprites(i);
        if (c.Active != 1 || !(c.Name == "Clock")) continue;
        const Cell at = CellAt(c.XPos, c.YPos);
        blocked_.insert({at.col, at.row});
    }
}

namespace {
constexpr int kL7WizardShown = 2;  // its phases: 1 fading in (the sword alone hurts it), 2 shown, 3 fading out
constexpr int kL7WizardBolt = 40;  // the frame of its shown phase its bolt leaves, the way it faces
constexpr float kL7Committed = 160;  // this near the place to strike a wizard from, no step aside
}  // namespace

// A red wizard shows at a random place for about three seconds, and only
// while it shows can it be struck: fading in, by the sword alone, which the
// fights' reading of the collision image does not see as a foe. Waiting for
// it to come by, as those fights do, lets it go again with a bolt sent and
// the statues firing all the while; so he walks straight up to it, to the
// side of it nearest him that it does not face, and strikes.
bool Autopilot::L7WizardStep() {
    const float s = static_cast<float>(Player.SpriteSize);
    // A foe the blade reaches is struck first.
    float beyond = 0;
    if (const int side = InLine([](std::uint32_t p, float) { return Foe(p); }, beyond); side != 0 && beyond <= kReach) {
        Hold(Player.Direction != side ? kMoveKey[side] : kSwordKey);
        return true;
    }
    float best = 1e9f, tx = 0, ty = 0;
    int face = 0;
    const Sprite* target = nullptr;
    for (int i = 1; i <= kSlots; ++i) {
        const Sprite& w = Sprites(i);
        const bool held = Player.TimeFreeze != 0 && w.Stunned < 0;  // held still by a clock
        const bool wizard = w.Name == "RMagr";
        if (w.Active != 1 || w.Hostile != 1 || w.Hurt != 0) continue;
        if (wizard && !held && (w.Stage < 1 || w.Stage > 3)) continue;  // away: nowhere to be struck
        const float off = s + static_cast<float>(w.Size) + kStandOff;
        const bool boltComing = wizard && !held &&
                                (w.Stage < kL7WizardShown || (w.Stage == kL7WizardShown && w.Counter < kL7WizardBolt));
        for (int d = 1; d <= 4; ++d) {
            if (boltComing && d == w.Direction) continue;  // in front of it when its bolt leaves
            const float x = w.XPos + kDx[d] * off, y = w.YPos + kDy[d] * off;
            const Cell c = CellAt(x, y);
            if (!Free(c)) continue;
            const float walk = std::fabs(x - Player.XPos) + std::fabs(y - Player.YPos);
            if (walk < best) best = walk, tx = x, ty = y, face = 1 + (d + 1) % 4, target = &w;
        }
    }
    // Near one he goes on through the statues' fire: a step aside lets it go.
    if ((target == nullptr || best > kL7Committed) && Dodge()) return true;
    if (target == nullptr) return false;
    const Cell at = HeroCell();
    const Cell goal = CellAt(tx, ty);
    int d = goal == at ? 0 : PathDirection({goal});
    if (d <= 0) d = Toward(tx, ty, 3);
    if (d > 0) {
        Hold(kMoveKey[d]);
        return true;
    }
    // There: facing it, the sword.
    Hold(Player.Direction != face ? kMoveKey[face] : kSwordKey);
    return true;
}

bool Autopilot::L3Lay(const Leg& leg, int frame) {
    if (l3layLeg_ != legStart_) {
        l3layLeg_ = legStart_;
        l3layBombs_ = Player.Bombs;
    }
    if (Player.Bombs < l3layBombs_) return true;
    if (!InPlay()) return false;
    if (Player.Direction != leg.a) return Hold(kMoveKey[leg.a]), false;
    // Two frames down in every ten: a press needs the key up in between.
    if ((frame - legStart_) % 10 < 2) Hold(kItemKey);
    return false;
}

bool Autopilot::L3Align(const Leg& leg, int frame) {
    if (!InPlay()) return false;
    const Cell goal{leg.a, leg.b};
    if (!(HeroCell() == goal)) {
        PlayLeg({Do::Walk, leg.zone, leg.a, leg.b, leg.note}, frame);
        return false;
    }
    // Across the way north only, within half a step of the centre (or he
    // would step to and fro across it), and for a second at most.
    if (l3alignLeg_ != legStart_) {
        l3alignLeg_ = legStart_;
        l3alignFrom_ = frame;
    }
    const float dx = CentreX(goal.col) - Player.XPos;
    if (std::fabs(dx) <= 2 || frame - l3alignFrom_ > kFps) return true;
    Hold(kMoveKey[dx > 0 ? 2 : 4]);
    return false;
}

}  // namespace playthrough
