// The walker's step test, the standing contact test and the free-spot test.
// Blue parts of collision colours are slots only after LiveSpriteSlot or
// LiveSpecialSlot has vouched for them.
#include "sprites/Probes.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Math.h"
#include "core/Names.h"
#include "objects/enemies/Enemies.h"
#include "sprites/Kinds.h"

namespace {

constexpr int kTrapGreen = 0;  // (250, 0, slot) is a trap; (250, 1, slot) the Veskadar
constexpr float kBubbleDamage = 0.1f;
constexpr int kBombEaterStun = 120;

struct Point {
    float x, y;
};

bool IsHero(Colour c) { return ColorGreen(c) == Collide::HeroGreen; }

int LiveSlot(int blue, auto isLive) {
    const int bound = std::min<int>(Game.SlotCount, kSlots);
    if (blue < 1 || blue > bound) return 0;
    return isLive(blue) ? blue : 0;
}

void MarkProbes(const Point* points, int count, Colour colour) {
    ImageSetDest(DebugImage);
    for (int i = 0; i < count; ++i) DrawCircle(points[i].x, points[i].y, 5, colour);
    ImageSetDest(SpriteLayer);
}


// The Sprites slot of a live blade trap under a probe, or 0.
int TrapSlot(Colour c) {
    if (ColorRed(c) != Collide::Trap || ColorGreen(c) != kTrapGreen) return 0;
    const int slot = LiveSpriteSlot(c);
    return slot != 0 && KindOf(Sprites(slot)).bladeTrap ? slot : 0;
}

void TakeBlast(Sprite& s, int damage) {
    s.Health = static_cast<int16>(s.Health - damage);
    s.Hurt = 1;
    s.HurtMove = OppositeDirection(s.Direction);
}

// Leading-edge probes of a walker by its direction: A, B and the middle M.
struct EdgeProbe {
    int ax, ay, bx, by, mx, my;  // multiples of the half size
};
constexpr std::array<EdgeProbe, 5> kEdgeProbes = {{
    {0, 0, 0, 0, 0, 0},       // no direction: nothing is read
    {-1, -1, 1, -1, 0, -1},   // north
    {1, -1, 1, 1, 1, 0},      // east
    {-1, 1, 1, 1, 0, 1},      // south
    {-1, -1, -1, 1, -1, 0},   // west
}};

// The hero touched by a walker's leading edge.
void TouchHero(int index, Sprite& s, Colour a, Colour b) {
    const KindTraits& kind = KindOf(s);
    if (kind.touch == Touch::Harmless) return;
    // Inside a Gulporum the hero is out of reach; his body may still show in
    // the pass that took him.
    if (Player.GulporumLocked != 0) return;
    // One kind takes the hero in, cool-down or not.
    if (kind.touch == Touch::TakesHero) {
        HoldPlayer(index);
        return;
    }
    if (kind.touch == Touch::InStage && s.Stage != kind.touchStage) return;
    // Contact holds the hero's cool-down for this pass, as a standing
    // contact does; clearing it here would let the cool-down run out while
    // the hero is still being touched.
    Game.ContactThisFrame = 1;
    if (Game.HurtCooldown != 0) return;
    Player.IsHurt = s.Damage;
    const int side = IsHero(b) ? ColorBlue(b) : ColorBlue(a);
    Player.ThrowbackDirection = OppositeDirection(side);
    s.Counter = s.MaxCount;
    if (Player.IsHurt == kBubbleDamage) StartBubbleCurse();
}

// A wall, a block or the Veskadar ends the walk; a dashing trap met there
// turns home.
void MeetWall(Sprite& s, Colour a, Colour b) {
    if (s.Flying == 0) {
        s.Counter = s.MaxCount;
        s.Attacking = 0;
    }
    if (ColorBlue(a) == Collide::BombBlue || ColorBlue(b) == Collide::BombBlue) return;
    const int t = std::max(TrapSlot(a), TrapSlot(b));
    if (t == 0) return;
    Sprite& trap = Sprites(t);
    if (trap.Stage != 0 && trap.Stage <= 1) {
        trap.Stage = 2;
        trap.Counter = trap.MaxCount;
    }
}

// Keeps a sprite inside the play field, one axis per call.
void ClampToField(Sprite& s) {
    const int size = s.Size;
    if (s.XPos < Game.FieldLeft + size + 5) {
        s.XPos = static_cast<float>(Game.FieldLeft + size + 6);
    } else if (s.XPos > Game.FieldRight - size - 5) {
        s.XPos = static_cast<float>(Game.FieldRight - size - 6);
    } else if (s.YPos < Game.FieldTop + size + 5) {
        s.YPos = static_cast<float>(Game.FieldTop + size + 6);
    } else if (s.YPos > Game.FieldBottom - size - 5) {
        s.YPos = static_cast<float>(Game.FieldBottom - size - 6);
    } else {
        return;
    }
    s.Counter = s.MaxCount;
}

}  // namespace

int LiveSpriteSlot(Colour c) {
    return LiveSlot(ColorBlue(c), [](int slot) { return Sprites(slot).Active == 1; });
}

int LiveSpecialSlot(Colour c) {
    return LiveSlot(ColorBlue(c), [](int slot) { return Specials(slot).Active == 1; });
}

int BlastDamage(Colour c) {
    if (ColorRed(c) != Collide::Blast) return -1;
    const int blue = ColorBlue(c);
    if (blue > Collide::FlameBlast) {
        const int slot = LiveSlot(blue - Collide::FlameBlast, [](int i) { return Projectiles(i).Active == 1; });
        return slot != 0 ? Projectiles(slot).Damage : -1;
    }
    const int slot = LiveSpecialSlot(c);
    return slot != 0 ? Specials(slot).Damage : -1;
}

void CheckSpriteCollision(int Index) {
    ImageSetSource(CollisionImage);
    ImageSetDest(SpriteLayer);
    Sprite& s = Sprites(Index);
    const KindTraits& kind = KindOf(s);
    const bool bombEater = kind.eatsBombs;

    // A segmented body probes from the head of its trail. Only the four trail
    // rows are trails: a Tovak keeps a tile number in the same field.
    float x = s.XPos, y = s.YPos;
    if (s.SnakeNum >= 1 && s.SnakeNum <= SnakeSlots.Upper()) {
        x = SegX(s.SnakeNum, 1);
        y = SegY(s.SnakeNum, 1);
    }

    Colour a = 0, b = 0, m = 0;
    if (IsDirection(s.Direction)) {
        const EdgeProbe& p = kEdgeProbes[static_cast<std::size_t>(s.Direction)];
        const float size = s.Size;
        const Point pa{x + p.ax * size, y + p.ay * size}, pb{x + p.bx * size, y + p.by * size},
            pm{x + p.mx * size, y + p.my * size};
        a = PixelRead(pa.x, pa.y);
        b = PixelRead(pb.x, pb.y);
        if (bombEater) m = PixelRead(pm.x, pm.y);
        if (Game.DebugLevel != 0) {
            const Point edge[2] = {pa, pb};
            MarkProbes(edge, 2, ColorRgb(216, 0, 28));
            if (bombEater) MarkProbes(&pm, 1, ColorRgb(40, 0, 200));
        }
    }

    const bool heroA = IsHero(a);
    const bool heroB = IsHero(b) && !kind.bladeTrap;  // a trap spares the hero at its second probe
    if (heroA || heroB) {
        TouchHero(Index, s, a, b);
    } else if (ColorRed(a) != 0 || ColorRed(b) != 0) {
        const auto either = [&](int red) { return ColorRed(a) == red || ColorRed(b) == red; };
        if (either(Collide::Wall) || either(Collide::Trap)) {
            MeetWall(s, a, b);
        } else if (either(Collide::Blast)) {
            if (!kind.walksThroughBlasts) {  // neither hurt nor stopped
                const int damage = BlastDamage(b) >= 0 ? BlastDamage(b) : BlastDamage(a);
                if (damage >= 0) TakeBlast(s, damage);
            }
        } else if (!either(Collide::Bomb)) {
            // Any other object ends a walker's walk; the hero's bomb does not.
            if (s.Flying == 0) s.Counter = s.MaxCount;
        }
    }

    // A bomb eater notices a bomb in front of its mouth.
    if (bombEater && ColorRed(m) == Collide::Bomb && ColorBlue(m) == Collide::BombBlue) s.Hurt = 1;

    if (!kind.bladeTrap) ClampToField(s);
}

void CheckSpriteContact(float X, float Y, float Size, int Index) {
    ImageSetSource(CollisionImage);
    Sprite& s = Sprites(Index);
    const float size = Size;

    // Probe boxes by kind: one on four cells reaches three half sizes right
    // and down; the Zuvorn's body is probed only from its centre down.
    const KindTraits& kind = KindOf(s);
    std::array<Point, 4> p;
    if (kind.contactBox == BodyBox::TwoByTwo) {
        p = {{{X - size, Y - size}, {X + 3 * size, Y - size}, {X - size, Y + 3 * size}, {X + 3 * size, Y + 3 * size}}};
    } else if (kind.contactBox == BodyBox::LowerHalf) {
        p = {{{X - size, Y}, {X + size, Y}, {X - size, Y + size}, {X + size, Y + size}}};
    } else {
        p = {{{X - size, Y - size}, {X + size, Y - size}, {X - size, Y + size}, {X + size, Y + size}}};
    }
    std::array<Colour, 4> c;
    for (std::size_t i = 0; i < 4; ++i) c[i] = PixelRead(p[i].x, p[i].y);
    const auto green = [&](int i) { return ColorGreen(c[static_cast<std::size_t>(i)]) != 0; };
    enum { A, B, C, D };

    // Inside a Gulporum the hero is out of reach.
    if (Player.GulporumLocked == 0 && std::any_of(c.begin(), c.end(), IsHero)) {
        Game.ContactThisFrame = 1;
        if (Game.HurtCooldown == 0 && Player.IsHurt == 0) {
            Player.IsHurt = s.Damage;
            Player.ThrowbackDirection = OppositeDirection(Player.Direction);
        }
    } else if ((s.Direction == kNorth && green(A) && green(B)) || (s.Direction == kEast && green(B) && green(D)) ||
               (s.Direction == kSouth && green(C) && green(D)) || (s.Direction == kWest && green(A) && green(C))) {
        // Another object with a green part on the leading side ends the walk.
        s.Counter = s.MaxCount;
    }

    // The blast under the last probe that shows one.
    int blast = -1;
    for (const Colour colour : c)
        if (BlastDamage(colour) >= 0) blast = BlastDamage(colour);
    if (blast >= 0) {
        if (kind.eatsBombs) {
            s.Stunned = kBombEaterStun;
        } else {
            TakeBlast(s, blast);
        }
    }

    if (Game.DebugLevel != 0) MarkProbes(p.data(), 4, ColorRgb(216, 0, 72));
}

float IsSpotFree(int Index, float X, float Y, float Size) {
    ImageSetSource(CollisionImage);
    float x = X, y = Y, size = Size;
    if (Index != 0) {
        const Sprite& s = Sprites(Index);
        x = s.XPos;
        y = s.YPos;
        size = s.Size;
    }
    const std::array<Point, 5> p = {{{x - size, y - size}, {x + size, y - size}, {x - size, y + size},
                                     {x + size, y + size}, {x, y}}};
    float result = 1;
    for (const Point& q : p)
        if (ColorGreen(PixelRead(q.x, q.y)) != 0) result = 0;
    if (Game.DebugLevel == 1) MarkProbes(p.data(), 4, ColorRgb(200, 50, 255));
    if (x > Game.FieldRight || x < Game.FieldLeft) result = 0;
    if (y > Game.FieldBottom || y < Game.FieldTop) result = 0;
    return result;
}
