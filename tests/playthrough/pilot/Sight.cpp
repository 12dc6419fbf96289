#include "playthrough/pilot/Sight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string_view>

#include "core/Cleared.h"
#include "core/Global.h"
#include "core/Names.h"
#include "core/Collide.h"
#include "sprites/Kill.h"

namespace playthrough::pilot {
namespace {

constexpr int kScan = 4;  // the collision image is read every this many pixels
constexpr int kShake = 2;  // steps back in a row that make a foe's moving a shake ...
constexpr float kJitter = 2;  // ... when each is this short at most
// What the foes leave: hearts, fairies, clocks, money and bombs.
constexpr std::array<std::string_view, 7> kDrops = {"Heart", "Zirel", "5Zire", "Fairy", "P-Bmb", "P-Bm4", "Clock"};
enum Kind { kFoe = 0, kShot = 1, kThing = 2 };

// What is painted in each slot's colour, over the whole image: the box it
// covers, by class and slot.
struct Extent {
    float x1 = 1e9f, y1 = 1e9f, x2 = -1e9f, y2 = -1e9f;
    void Add(float x, float y) { x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y); }
    bool Empty() const { return x2 < x1; }
};
struct Painted : Extent {
    int red = 0;
    Extent weak;  // where it paints itself open to a shot, inside an armoured body
    void Add(float x, float y, int r) {
        Extent::Add(x, y);
        red = std::max(red, r);
        if (r == Collide::WeakPoint) weak.Add(x, y);
    }
};

// The box grown to cover the square of half size `half` about (x, y).
void Cover(Box& b, float x, float y, float half) {
    const float x1 = std::min(b.x - b.halfW, x - half), x2 = std::max(b.x + b.halfW, x + half);
    const float y1 = std::min(b.y - b.halfH, y - half), y2 = std::max(b.y + b.halfH, y + half);
    b.x = (x1 + x2) / 2, b.halfW = (x2 - x1) / 2;
    b.y = (y1 + y2) / 2, b.halfH = (y2 - y1) / 2;
}

// A shot flying straight the way the foe it left goes (not one aimed at
// him on the slant, nor one back or across).
bool AlongItsWay(const Foe& f, const Shot& s) {
    constexpr float kGoing = 0.5f;
    if (std::fabs(s.vx) >= kGoing && std::fabs(s.vy) < kGoing) return s.vx * f.driftX > 0 && std::fabs(f.driftY) < kGoing;
    if (std::fabs(s.vy) >= kGoing && std::fabs(s.vx) < kGoing) return s.vy * f.driftY > 0 && std::fabs(f.driftX) < kGoing;
    return false;
}

}  // namespace

bool Foe::Swordable() const {
    if (name.ends_with("Yove")) return false;  // its shell turns every blade
    return red == Collide::SwordImmune || red == Collide::Enemy || red == Collide::Armoured;
}

bool Foe::ShotOnly() const { return red == Collide::WeakPoint || red == Collide::FinalBoss || open; }

Box Foe::Mark() const { return weak.halfW > 0 ? weak : static_cast<const Box&>(*this); }

bool Foe::Exposed(int side) const {
    if (weak.halfW <= 0) return true;
    // The near edge of the open part is the body's: a shot flying towards side d meets it first.
    constexpr float kSlack = 6;
    const int dx = side == 2 ? 1 : side == 4 ? -1 : 0, dy = side == 3 ? 1 : side == 1 ? -1 : 0;
    const float body = dx != 0 ? dx * (x - dx * halfW) : dy * (y - dy * halfH);
    const float open = dx != 0 ? dx * (weak.x - dx * weak.halfW) : dy * (weak.y - dy * weak.halfH);
    return open <= body + kSlack;
}

int Sight::CellCol(float px) const { return static_cast<int>(std::floor((px - Game.FieldLeft) / Game.TileWidth)) + 1; }
int Sight::CellRow(float py) const { return static_cast<int>(std::floor((py - Game.FieldTop) / Game.TileHeight)) + 1; }
float Sight::CentreX(int col) const { return Game.FieldLeft + Game.TileWidth * (static_cast<float>(col) - 0.5f); }
float Sight::CentreY(int row) const { return Game.FieldTop + Game.TileHeight * (static_cast<float>(row) - 0.5f); }

void Sight::Forget() {
    last_.clear();
    shapeOf_.clear();
    weakOf_.clear();
    openingOf_.clear();
    flying_.clear();
    launches_.clear();
    shooters.clear();
    speedOf_.clear();
    trail_.clear();
    beat_.clear();
    stepOf_.clear();
    restOf_.clear();
}

void Sight::Read() {
    inPlay = Loop.BetweenPlayPasses && !Game.ZoneName.Trimmed().empty();
    zone = Game.ZoneName.Trimmed();
    zoneType = CurrentZone.ZoneType;
    room = zoneType == kZoneDungeonRoom;
    shut = room && Game.Lockdown == 1;
    cleared = IsRoomCleared() == 1;
    pixels_ = CollisionImage != 0 ? ImagePixels(CollisionImage) : nullptr;
    width = CollisionImage != 0 ? ImageWidth(CollisionImage) : 0;
    height = CollisionImage != 0 ? ImageHeight(CollisionImage) : 0;
    seen_.clear();
    ReadHero();
    ReadFoes();
    ReadShots();
    ReadTraps();
    ReadThings();
    // A slot empty this pass is taken by something new next: no pace from where the last one was.
    std::erase_if(last_, [&](const auto& at) { return !seen_.count(at.first); });
    std::erase_if(trail_, [&](const auto& at) { return !seen_.count(kFoe * 100 + at.first); });
    std::erase_if(beat_, [&](const auto& at) { return !seen_.count(kFoe * 100 + at.first); });
}

void Sight::ReadHero() {
    x = Player.XPos;
    y = Player.YPos;
    half = Player.SpriteSize;
    facing = Player.Direction;
    health = Player.Health;
    maxHealth = Player.MaxHealth;
    swinging = Player.PrimaryAttacking != 0;
    swallowed = Player.GulporumLocked != 0;
    inField = IsPlayerInPlayfield() == 1;
    const bool holdingUp = Player.Frame == 4 || Player.Frame == 5;
    free = Player.MovementEnabled != 0 && Game.InputLock == 0 && !holdingUp && !swallowed && Player.OnRaft == 0;
    money = Player.Zirels + Game.CashPending;
    selected = Player.SecondarySelected;
    magicShield = Player.HaveMagicShield != 0;
}

void Sight::Velocity(Box& box, int kind) {
    const int key = kind * 100 + box.slot;
    seen_.insert(key);
    if (const auto was = last_.find(key); was != last_.end()) {
        box.vx = box.x - was->second.first;
        box.vy = box.y - was->second.second;
    }
    last_[key] = {box.x, box.y};
}

void Sight::ReadFoes() {
    std::map<int, Painted> painted;
    for (int py = 0; py < height; py += kScan)
        for (int px = 0; px < width; px += kScan) {
            const std::uint32_t p = pixels_[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) +
                                            static_cast<std::size_t>(px)];
            if (Red(p) >= Collide::EnemyFirst) painted[Blue(p)].Add(static_cast<float>(px), static_cast<float>(py), Red(p));
        }
    foes.clear();
    for (int i = 1; i <= kSlots; ++i) {
        const Sprite& s = Sprites(i);
        // What the room does not count as a foe still is one when it paints
        // itself as one (a boss's heads): it touches and takes blows.
        if (s.Active == 0 || (s.Hostile == 0 && !painted.count(i) && !shapeOf_.count(i))) continue;
        const std::string name = s.Name.Trimmed();
        if (std::find(kDrops.begin(), kDrops.end(), std::string_view(s.Name.View())) != kDrops.end()) continue;
        Foe f;
        f.slot = i;
        f.name = name;
        // Its box as painted, which need not be centred on its position.
        Shape shape{0, 0, 0, std::max<float>(s.Size, 4), std::max<float>(s.Size, 4)};
        if (const auto p = painted.find(i); p != painted.end()) {
            f.painted = true;
            const Painted& b = p->second;
            shape = {b.red, (b.x1 + b.x2) / 2 - s.XPos, (b.y1 + b.y2) / 2 - s.YPos, (b.x2 - b.x1 + kScan) / 2,
                     (b.y2 - b.y1 + kScan) / 2};
            shapeOf_[i] = shape;
            if (!b.weak.Empty() && b.red != Collide::WeakPoint) {
                weakOf_[i] = {Collide::WeakPoint, (b.weak.x1 + b.weak.x2) / 2 - s.XPos, (b.weak.y1 + b.weak.y2) / 2 - s.YPos,
                              (b.weak.x2 - b.weak.x1 + kScan) / 2, (b.weak.y2 - b.weak.y1 + kScan) / 2};
                f.open = true;
            }
        } else if (const auto known = shapeOf_.find(i); known != shapeOf_.end()) {
            shape = known->second;
        }
        TimeOpening(f);
        if (const auto weak = weakOf_.find(i); weak != weakOf_.end()) {
            const Shape& w = weak->second;
            f.weak.x = s.XPos + w.dx, f.weak.y = s.YPos + w.dy, f.weak.halfW = w.halfW, f.weak.halfH = w.halfH;
        }
        f.red = shape.red;
        f.x = s.XPos + shape.dx;
        f.y = s.YPos + shape.dy;
        f.halfW = shape.halfW;
        f.halfH = shape.halfH;
        // A segmented body bites with the head of its trail, which leads the
        // segments it paints by several steps: its box reaches the head's probes.
        f.trail = s.SnakeNum >= 1 && s.SnakeNum <= SnakeSlots.Upper();
        if (f.trail) Cover(f, SegX(s.SnakeNum, 1), SegY(s.SnakeNum, 1), static_cast<float>(s.Size));
        f.flashing = s.Hurt != 0;
        f.loot = s.LootGroup;
        f.bite = s.Damage * Player.DamageFactor;
        f.facing = s.Direction;
        if (name.ends_with("Vosk")) f.shield = s.Direction;
        f.owner = OwnerSlot(i);
        // Its pace from its own position (the painted box is read coarsely).
        Box own;
        own.slot = i, own.x = s.XPos, own.y = s.YPos;
        Velocity(own, kFoe);
        f.vx = own.vx, f.vy = own.vy;
        // One shaking in place (wedged: step after short step the last one back)
        // goes nowhere; a single turn about is a pace.
        Step& step = stepOf_[i];
        const bool back = (f.vx != 0 || f.vy != 0) && std::fabs(f.vx) + std::fabs(f.vy) <= kJitter &&
                          f.vx == -step.vx && f.vy == -step.vy;
        step = {f.vx, f.vy, back ? step.backs + 1 : 0};
        if (step.backs >= kShake) f.vx = 0, f.vy = 0;
        // A jump (out of a corner it was stuck in) is no pace: capped at a step a pass.
        float& fastest = speedOf_[i];
        fastest = std::max(fastest, std::min(std::max(std::fabs(f.vx), std::fabs(f.vy)), 4.0f));
        f.speed = fastest;
        Drift(f, own);
        Beat(f);
        foes.push_back(f);
    }
}

// How long the foe's open part has shown, and the longest it stayed open: an
// opening ends only when its body shows shut (one flashing paints nothing).
void Sight::TimeOpening(Foe& f) {
    Opening& opening = openingOf_[f.slot];
    if (f.open) {
        ++opening.run;
    } else if (f.painted && opening.run > 0) {
        opening.longest = std::max(opening.longest, opening.run);
        opening.run = 0;
    }
    f.openFor = opening.run, f.openLongest = opening.longest;
}

// Over an even count of passes, so that a foe turned back and forth each pass
// (one that shakes against a wall) stays put.
void Sight::Drift(Foe& f, const Box& own) {
    constexpr std::size_t kPasses = 4;
    auto& trail = trail_[f.slot];
    trail.emplace_back(own.x, own.y);
    if (trail.size() > kPasses + 1) trail.pop_front();
    const float passes = static_cast<float>(trail.size() - 1);
    if (passes == 0) return;
    f.driftX = (trail.back().first - trail.front().first) / passes;
    f.driftY = (trail.back().second - trail.front().second) / passes;
}

// Only where it showed: one away (a wizard between two spots) is nowhere.
void Sight::Beat(Foe& f) {
    constexpr std::size_t kPasses = 120;
    auto& boxes = beat_[f.slot];
    if (f.painted || f.flashing) {
        boxes.push_back(f);
        if (boxes.size() > kPasses) boxes.pop_front();
    }
    if (boxes.empty()) return;
    Extent covered;
    for (const Box& b : boxes) covered.Add(b.x - b.halfW, b.y - b.halfH), covered.Add(b.x + b.halfW, b.y + b.halfH);
    f.beat.slot = f.slot;
    f.beat.x = (covered.x1 + covered.x2) / 2, f.beat.halfW = (covered.x2 - covered.x1) / 2;
    f.beat.y = (covered.y1 + covered.y2) / 2, f.beat.halfH = (covered.y2 - covered.y1) / 2;
}

void Sight::ReadShots() {
    shots.clear();
    std::set<int> flying;
    for (int i = 1; i <= kSlots; ++i) {
        const Projectile& p = Projectiles(i);
        if (p.Active == 0 || p.FromPlayer != 0 || p.Damage <= 0) continue;
        flying.insert(i);
        Shot b;
        b.slot = i;
        b.shieldClass = p.ShieldClass;
        b.x = p.XPos;
        b.y = p.YPos;
        b.halfW = p.HalfWidth > 0 ? p.HalfWidth : p.Size;
        b.halfH = p.HalfHeight > 0 ? p.HalfHeight : p.Size;
        Velocity(b, kShot);
        // A shot not yet on its way says where it will go.
        if (b.vx == 0 && b.vy == 0) b.vx = p.MoveX, b.vy = p.MoveY;
        if (!flying_.count(i)) Launched(b, p.ShieldClass == 1 && !magicShield);
        shots.push_back(b);
    }
    flying_ = flying;
    for (Foe& f : foes) f.firesAhead = firers_.count(f.name) != 0;
}

// Where a shot began: a place shots begin from again and again is a shooter
// that stays put (a statue); one a wizard fired from once is not, nor a foe
// that fires from its body again and again where it stands.
void Sight::Launched(const Shot& shot, bool unstoppable) {
    constexpr float kSame = 24;
    const float px = shot.x, py = shot.y;
    for (const Foe& f : foes)
        if (std::fabs(f.x - px) <= f.halfW && std::fabs(f.y - py) <= f.halfH) {
            if (unstoppable && AlongItsWay(f, shot)) firers_.insert(f.name);
            return;
        }
    for (Launch& l : launches_)
        if (std::fabs(l.x - px) < kSame && std::fabs(l.y - py) < kSame) {
            if (++l.count == 2) {
                Box b;
                b.x = l.x, b.y = l.y;
                shooters.push_back(b);
            }
            return;
        }
    launches_.push_back({px, py, 1});
}

void Sight::ReadTraps() {
    constexpr int kResting = 0, kDashing = 1;
    traps.clear();
    rests.clear();
    for (int i = 1; i <= kSlots; ++i) {
        const Sprite& s = Sprites(i);
        if (s.Active == 0 || s.Name.Trimmed() != "Trap") continue;
        Shot b;
        b.slot = kSlots + i;  // apart from the shots' slots, for its pace
        b.shieldClass = 1;
        b.x = s.XPos, b.y = s.YPos;
        b.halfW = b.halfH = std::max<float>(s.Size, 4);
        Velocity(b, kShot);
        if (s.Stage == kResting && !restOf_.count(i)) restOf_[i] = b;
        if (const auto rest = restOf_.find(i); rest != restOf_.end()) rests.push_back(rest->second);
        for (Foe& f : foes)
            if (f.slot == i) f.resting = s.Stage == kResting;
        if (s.Stage != kDashing) {
            traps.push_back(b);
            continue;
        }
        if (b.vx == 0 && b.vy == 0) b.vx = s.MoveX, b.vy = s.MoveY;
        b.dash = true;
        shots.push_back(b);
    }
}

void Sight::ReadThings() {
    things.clear();
    for (int i = 1; i <= kSlots; ++i) {
        const Sprite& s = Sprites(i);
        if (s.Active == 0 || std::find(kDrops.begin(), kDrops.end(), std::string_view(s.Name.View())) == kDrops.end())
            continue;
        Thing t;
        t.slot = i;
        t.name = s.Name.Trimmed();
        t.drop = true;
        t.x = s.XPos, t.y = s.YPos;
        t.halfW = t.halfH = std::max<float>(s.Size, 8);
        Velocity(t, kThing);
        things.push_back(t);
    }
    // The items of the zone: what paints itself as one.
    for (int i = 1; i <= kSlots; ++i) {
        const Special& s = Specials(i);
        if (s.Active == 0) continue;
        Thing t;
        t.slot = i;
        t.name = s.Name.Trimmed();
        t.x = s.XPos, t.y = s.YPos;
        t.halfW = s.HalfWidth > 0 ? s.HalfWidth : std::max<float>(s.Size, 8);
        t.halfH = s.HalfHeight > 0 ? s.HalfHeight : std::max<float>(s.Size, 8);
        // Its middle or a corner (what a foe left can lie over the middle:
        // a key and a heart where a foe fell).
        bool seen = false;
        for (const auto& [fx, fy] : {std::pair{0.0f, 0.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}}) {
            const std::uint32_t p = At(t.x + fx * (t.halfW - 2), t.y + fy * (t.halfH - 2));
            seen = seen || (Red(p) == Collide::Item && Blue(p) == i);
        }
        if (!seen) continue;
        things.push_back(t);
    }
}

}  // namespace playthrough::pilot
