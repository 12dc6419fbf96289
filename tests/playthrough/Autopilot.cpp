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
#include "core/Global.h"
#include "core/Math.h"
#include "core/Names.h"
#include "core/Update.h"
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
constexpr int kShotDelay = 30;           // a zone's screenshot once its first frames are drawn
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
                         "run", "blade", "ride", "rout", "ford", "harvest", "slip", "clear all", "eye", "sweep", "mend"};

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
    const bool beam = clearing_ && !bladeOnly_ && Player.Health >= static_cast<float>(Player.MaxHealth);
    float beyond = 0;
    const int best = InLine([](std::uint32_t p, float past) { return past <= kReach ? Foe(p) : BeamFoe(p); }, beyond);
    // Nothing in reach, or only beyond the blade without a beam: keep clear.
    if (best == 0 || (!beam && beyond > kReach)) return Evade();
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
    const float s = static_cast<float>(Player.SpriteSize);
    const Pixels px = Collision();
    float bestDist = kCloseFrom + 1, tx = 0, ty = 0;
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
    if (bestDist > kCloseFrom) return false;
    const int d = Toward(tx, ty, 3);
    if (d == 0) return false;
    Hold(kMoveKey[d]);
    return true;
}

void Autopilot::Hold(int key) { wanted_.insert(key); }

// A move key held for a while without a step: the cell ahead holds him back.
void Autopilot::NoteBlocked() {
    const bool moved = Player.XPos != lastX_ || Player.YPos != lastY_;
    lastX_ = Player.XPos;
    lastY_ = Player.YPos;
    const bool holdingUp = Player.Frame == 4 || Player.Frame == 5;
    int dir = 0;
    for (int d = 1; d <= 4; ++d)
        if (held_.count(kMoveKey[d])) dir = d;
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

void Autopilot::Apply(int frame) {
    for (int key : held_)
        if (!wanted_.count(key)) headless::ScriptKey(frame, key, false);
    for (int key : wanted_)
        if (!held_.count(key)) headless::ScriptKey(frame, key, true);
    held_ = wanted_;
    wanted_.clear();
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
    const std::string zone = Game.ZoneName.Trimmed();
    // A leg inside a zone is played there only: anywhere else the route is broken.
    const bool fight = leg.what == Do::Clear || leg.what == Do::Shoot;
    const bool inside = leg.what == Do::Walk || fight || leg.what == Do::Push || leg.what == Do::Take ||
                        leg.what == Do::Use || leg.what == Do::Buy || leg.what == Do::Ring ||
                        leg.what == Do::Collect;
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
    }

    // Just in through a door he stands beyond the outer cells: in first,
    // unless that is back from the side he is leaving by.
    if (CurrentZone.ZoneType == kZoneDungeonRoom) {
        const float x = std::clamp(float{Player.XPos}, CentreX(1), CentreX(cols_));
        const float y = std::clamp(float{Player.YPos}, CentreY(1), CentreY(rows_));
        const int d = Toward(x, y, kAlign);
        if (d != 0 && !(leg.what == Do::Leave && d == OppositeDirection(leg.a))) return Hold(kMoveKey[d]), false;
    }

    std::vector<Cell> goals;
    int push = 0;  // at a goal: the key that carries him on through it
    const Cell at = HeroCell();
    if (leg.what == Do::Walk || leg.what == Do::Enter) {
        goals.push_back({leg.a, leg.b});
        if (leg.what == Do::Enter && at == goals[0]) push = Player.Direction;
    } else if (leg.what == Do::Leave) {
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
        if (foes.empty() && goals.empty()) return open && frame - quietSince_ >= kQuietFrames;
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
    std::vector<Cell> drops = CellsShowing(Drop);
    std::erase_if(drops, [&](Cell c) { return blocked_.count({c.col, c.row}) != 0; });
    if (!drops.empty() && PathDirection(drops) > 0) goals = drops;
    if (leg.what == Do::Clear && leg.a == 1 && Close()) return false;
    const int d = PathDirection(goals);
    if (d == 0) {
        // On a goal cell of a fight: wait for the enemy to come into reach.
        return false;
    }
    if (d < 0) {
        if (fight) return false;  // enemies beyond a wall or water: wait for them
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
    for (int k : wanted_) std::printf(" %c", k);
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
    const Leg& leg = routeLeg.what == Do::L3Sweep && !l3sweepOn_ ? l3asClear_
                     : routeLeg.what == Do::L3Mend             ? l3asHarvest_
                                                               : routeLeg;
    // The sword first, on the way to anything.
    clearing_ = leg.what == Do::Clear || leg.what == Do::Shoot || leg.what == Do::Ring || leg.what == Do::Blade ||
                leg.what == Do::L3Harvest || leg.what == Do::ClearAll;
    fromAfar_ = (leg.what == Do::Clear && leg.a == 2) || (leg.what == Do::Blade && leg.a == 3);
    // A rout steps up to the foes and swings: a beam sent at one that ducks under the ground or stands
    // just off his line flies on for ever.
    closing_ = (leg.what == Do::Clear && leg.a == 1) || (leg.what == Do::Blade && leg.a != 3) || leg.what == Do::Rout ||
               leg.what == Do::ClearAll;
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
    // Swallowed, nothing but the sword gets him out, whatever the leg.
    const bool swallowed = InPlay() && Player.GulporumLocked != 0 && Strike();
    // No stepping out of shots' way: a Run headlong (b 1), a Blade fight with a 2.
    const bool headlong = (leg.what == Do::Run && leg.b == 1) || (leg.what == Do::Blade && leg.a == 2);
    const bool ringed = !swallowed && leg.what == Do::Ring && InPlay() && (Dodge() || FightRing(frame));
    bool dodged = false;
    bool striking = swallowed || ringed;
    if (!striking && InPlay() && leg.what != Do::Press && leg.what != Do::Select && leg.what != Do::Use &&
        leg.what != Do::Ride && leg.what != Do::Ford && leg.what != Do::Slip && leg.what != Do::L3Eye &&
        leg.what != Do::L3Sweep && !caught) {
        dodged = !headlong && Dodge();
        // From afar the selected item (the wand's bolt) at any foe in line.
        const bool fired = !dodged && leg.what == Do::Blade && leg.a == 3 &&
                           FireAt([](std::uint32_t p, float) { return Foe(p); });
        striking = dodged || fired ||
                   (leg.what != Do::Run && ((leg.what == Do::Shoot && Fire()) || Shoot() || Strike()));
    }
    // A foe in reach is no quiet; in a Blade fight, or a Clear with b 1, statues' shots to step out of are.
    const bool dodgingIsQuiet = leg.what == Do::Blade || (leg.what == Do::Clear && leg.b == 1);
    if (striking && (clearing_ || leg.what == Do::Rout) && !(dodged && dodgingIsQuiet)) quietSince_ = frame;
    if (striking && leg.what == Do::L3Harvest) lastProgress_ = std::max(lastProgress_, frame - kStuckFrames / 2);
    if (!striking && PlayLeg(leg, frame)) {
        wanted_.clear();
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
    Apply(frame);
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
    const Cell goal{static_cast<int>(std::floor((tx - Game.FieldLeft) / Game.TileWidth)) + 1,
                    static_cast<int>(std::floor((ty - Game.FieldTop) / Game.TileHeight)) + 1};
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
        if (next.col < 1 || next.row < 1 || next.col > cols_ || next.row > rows_) wanted_.erase(kMoveKey[d]);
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
    wanted_.clear();
    Hold(kSwordKey);
    if (frame - routSince_ >= kPinned + kSwingBeat) routSince_ = frame;  // then his own steps again
}

// ---------------------------------------------------------------- coins from foes

Autopilot::Cell Autopilot::CellAt(float x, float y) const {
    return {static_cast<int>((x - Game.FieldLeft) / Game.TileWidth) + 1,
            static_cast<int>((y - Game.FieldTop) / Game.TileHeight) + 1};
}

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
        const bool across = held_.count(kMoveKey[kEast]) || held_.count(kMoveKey[kWest]);  // caught going east or west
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
