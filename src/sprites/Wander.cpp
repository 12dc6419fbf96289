// The random walk of the walking creatures: a walk of random length in a
// random direction, a rush at the hero for the chargers, and the choice of a
// direction whose way ahead is open.
#include "sprites/Wander.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Math.h"
#include "core/Names.h"
#include "sprites/Kill.h"
#include "sprites/Kinds.h"
#include "sprites/Probes.h"
#include "sprites/Walls.h"

namespace {

// A direction search that has not succeeded after this many steps never
// will: the sprite is walled in.
constexpr int kMaxTries = 1000;

struct Offset {
    int x, y;  // multiples of the half size
};

// The two pixels that PickDirection reads ahead of a sprite, per direction.
constexpr std::array<std::array<Offset, 2>, 5> kAhead = {{
    {{{0, 0}, {0, 0}}},
    {{{-1, -2}, {1, -2}}},  // north
    {{{2, 1}, {2, -1}}},    // east
    {{{1, 2}, {-1, 2}}},    // south
    {{{-2, 1}, {-2, -1}}},  // west
}};

// The front corners of a sprite's box, on its left (A) and on its right (B).
constexpr std::array<std::array<Offset, 2>, 5> kFrontCorners = {{
    {{{0, 0}, {0, 0}}},
    {{{-1, -1}, {1, -1}}},  // north
    {{{1, -1}, {1, 1}}},    // east
    {{{1, 1}, {-1, 1}}},    // south
    {{{-1, 1}, {-1, -1}}},  // west
}};

// One pixel in a direction.
constexpr std::array<Offset, 5> kStep = {{{0, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

// The four corners of a sprite's box.
constexpr std::array<Offset, 4> kCorners = {{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};

// The ways an unsticking tries at each distance after its own: the four
// directions, then the diagonals, which free a body caught on two sides.
constexpr std::array<Offset, 8> kWays = {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}};

constexpr Colour kOffPage = 0xFFFFFFFFu;  // what a read outside the image gives

constexpr std::array<int, 5> kRightOf = {0, 2, 3, 4, 1};
constexpr std::array<int, 5> kLeftOf = {0, 4, 1, 2, 3};
constexpr std::array<int, 5> kReverseOf = {0, 3, 4, 1, 2};

// Round every play field lies its wall, painted where it falls on the page.
// A screen as large as the page has it off the page, where a read finds
// nothing: there the wall is taken as read, or a walker at the screen's edge
// would see its way open into the last cells' walls and creep into them.
bool BlockedAt(float x, float y, const Offset& o, float size) {
    const float px = x + o.x * size, py = y + o.y * size;
    const Colour c = PixelRead(px, py);
    const bool beyondField = px < Game.FieldLeft || px > Game.FieldRight || py < Game.FieldTop || py > Game.FieldBottom;
    if (c == kOffPage && beyondField) return true;
    return IsBlocked(c) == 1;
}

// A body's corner in a wall: as the collision image shows it, or as the
// terrain lies under whatever was painted over it (the hero, another enemy).
bool CornerInWall(float x, float y, const Offset& o, float size) {
    return BlockedAt(x, y, o, size) || TerrainBlocks(x + o.x * size, y + o.y * size);
}

// The step of a fresh walk. A diagonal of an eight-way walker keeps both
// components at full speed and folds the facing to a cardinal direction.
void StartStep(Sprite& s) {
    s.MoveX = 0;
    s.MoveY = 0;
    if (s.Direction == kNorthEast) {
        s.MoveX = s.Speed;
        s.Direction = kNorth;
    }
    if (s.Direction == kSouthEast) {
        s.MoveY = s.Speed;
        s.Direction = kEast;
    }
    if (s.Direction == kSouthWest) {
        s.MoveX = -s.Speed;
        s.Direction = kSouth;
    }
    if (s.Direction == kNorthWest) {
        s.MoveY = -s.Speed;
        s.Direction = kWest;
    }
    if (s.Direction == kNorth) s.MoveY = -s.Speed;
    if (s.Direction == kEast) s.MoveX = s.Speed;
    if (s.Direction == kSouth) s.MoveY = s.Speed;
    if (s.Direction == kWest) s.MoveX = -s.Speed;
}

void NewWalk(Sprite& s, int index, int dirCount, int range, int base) {
    const int d = PickDirection(index, dirCount);
    s.Counter = 0;
    // A walk of no length would be drawn again for ever: a kind without a
    // walk length walks one frame at a time.
    if (range <= 1 && base == 0) base = 1;
    s.MaxCount = ToInt16(RandomRange(range, base, 0));
    s.Paused = ToInt16(RandomRange(5, 15, 0));
    if (d == kWalledIn) {
        // No way is open: it stands, facing as it was, until the walk is over.
        s.MoveX = 0;
        s.MoveY = 0;
        return;
    }
    s.Direction = static_cast<int16>(d);
    StartStep(s);
}

// A Zuvorn head on its neck keeps to a box below its body. Outside the box
// only a step that leads further out turns, so a head never jitters outside,
// and it overshoots by one step at most.
void KeepHeadOnNeck(Sprite& s, int index) {
    const float hero = Player.SpriteSize;
    const float middle = Game.ScreenWidth / 2.0f;
    if ((s.XPos < middle - 4 * hero && s.MoveX < 0) || (s.XPos > middle + 4 * hero && s.MoveX > 0)) s.MoveX = -s.MoveX;
    const int body = OwnerSlot(index);
    if (body == 0) return;
    const float top = Sprites(body).YPos;
    if ((s.YPos < top + 3 * hero && s.MoveY < 0) || (s.YPos > top + 6 * hero && s.MoveY > 0)) s.MoveY = -s.MoveY;
}

// The hero's coordinate lies strictly within the sprite's width on an axis.
bool InLine(float hero, float centre, float size) { return hero > centre - size && hero < centre + size; }

// A charger rushes along its direction while the hero is in line ahead.
void ChargeAtHero(Sprite& s, float charge) {
    const float hx = Player.XPos, hy = Player.YPos, size = s.Size;
    const bool lineX = InLine(hx, s.XPos, size), lineY = InLine(hy, s.YPos, size);
    if (s.Direction == kNorth && lineX && hy < s.YPos) {
        s.Attacking = 1;
        s.MoveY = s.Speed * -charge;
    } else if (s.Direction == kEast && lineY && hx > s.XPos) {
        s.Attacking = 1;
        s.MoveX = s.Speed * charge;
    } else if (s.Direction == kSouth && lineX && hy > s.YPos) {
        s.Attacking = 1;
        s.MoveY = s.Speed * charge;
    } else if (s.Direction == kWest && lineY && hx < s.XPos) {
        s.Attacking = 1;
        s.MoveX = s.Speed * -charge;
    } else {
        s.Attacking = 0;
        StartStep(s);
    }
}

}  // namespace

void WanderSprite(int DirCount, int Index, int Range, int Base, float Charge) {
    Sprite& s = Sprites(Index);
    if (s.Counter >= s.MaxCount && s.Attacking == 0 && s.Jumping == 0 && s.Stunned == 0) {
        NewWalk(s, Index, DirCount, Range, Base);
    } else {
        if (s.Stunned != 0) {
            // 16-bit count: the clock's 65535 (read as -1) runs out after 65535 calls.
            s.Stunned = static_cast<int16>(static_cast<std::uint16_t>(s.Stunned) - 1);
            s.Attacking = 0;
            s.Jumping = 0;
            return;
        }
        if (s.Attacking == 0) ++s.Counter;
    }
    // Also the first step of a new walk is held to the box.
    if (s.Stage == 1 && KindOf(s).keepsToNeck) KeepHeadOnNeck(s, Index);
    if (Charge != 0) ChargeAtHero(s, Charge);
    const float fromX = s.XPos, fromY = s.YPos;
    s.XPos += s.MoveX;
    s.YPos += s.MoveY;
    CheckSpriteCollision(Index);
    // The probes of the leading edge see a wall only once the step has gone
    // into it, and a step across the facing (a bob, a diagonal) goes unseen:
    // a step that takes the body into a wall is taken back, and ends the walk.
    if (s.Flying == 0 && MovedIntoWall(Index, fromX, fromY)) {
        s.XPos = fromX;
        s.YPos = fromY;
        s.Counter = s.MaxCount;
        s.Attacking = 0;
    }
}

int PickDirection(int Index, int DirCount) {
    Sprite& s = Sprites(Index);
    const bool fourWay = DirCount < 5;
    if (fourWay && s.ProbeTurns == 0) UnstickSprite(Index);
    int d = static_cast<int>(RandomRange(DirCount, 1, s.Direction));
    if (!fourWay || s.ProbeTurns == 1) return d;

    if (!IsDirection(d)) d = kNorth;  // only a count below 1 draws outside 1..4
    ImageSetSource(CollisionImage);
    const float size = s.Size;
    for (int tries = 1;; ++tries) {
        const auto& ahead = kAhead[static_cast<std::size_t>(d)];
        if (!BlockedAt(s.XPos, s.YPos, ahead[0], size) && !BlockedAt(s.XPos, s.YPos, ahead[1], size))
            return d;
        d = d % 4 + 1;
        if (tries == kMaxTries) return kWalledIn;
    }
}

void UnstickSprite(int Index) {
    Sprite& s = Sprites(Index);
    const int d = s.Direction;
    if (!IsDirection(d)) return;  // no facing, no front to free
    ImageSetSource(CollisionImage);
    const float x = s.XPos, y = s.YPos, size = s.Size;
    if (!InWall(x, y, size)) return;

    // Its own way leads away from the blocked front corners: right of the
    // left one, left of the right one, back from both.
    const auto& c = kFrontCorners[static_cast<std::size_t>(d)];
    const bool left = BlockedAt(x, y, c[0], size), right = BlockedAt(x, y, c[1], size);
    int own = 0;
    if (left && right) {
        own = kReverseOf[static_cast<std::size_t>(d)];
    } else if (left) {
        own = kRightOf[static_cast<std::size_t>(d)];
    } else if (right) {
        own = kLeftOf[static_cast<std::size_t>(d)];
    }

    // The nearest place where the whole body is clear, its own way first. A
    // walker is only ever caught by a pixel or two; a push longer than half
    // its size would carry it through terrain narrower than its body. Then it
    // stays where it stood and the direction search turns it.
    const int most = std::max(1, static_cast<int>(size / 2));
    const auto clearAt = [&](const Offset& way, int r) {
        const float tx = x + static_cast<float>(way.x * r), ty = y + static_cast<float>(way.y * r);
        if (InWall(tx, ty, size)) return false;
        s.XPos = tx;
        s.YPos = ty;
        return true;
    };
    for (int r = 1; r <= most; ++r) {
        if (own != 0 && clearAt(kStep[static_cast<std::size_t>(own)], r)) return;
        for (const Offset& way : kWays)
            if (clearAt(way, r)) return;
    }
}

bool InWall(float X, float Y, float Size) {
    ImageSetSource(CollisionImage);
    for (const Offset& o : kCorners)
        if (CornerInWall(X, Y, o, Size)) return true;
    return false;
}

bool MovedIntoWall(int Index, float FromX, float FromY) {
    const Sprite& s = Sprites(Index);
    const float dx = s.XPos - FromX, dy = s.YPos - FromY, size = s.Size;
    ImageSetSource(CollisionImage);
    for (const Offset& o : kCorners) {
        const bool leads = (dx != 0 && (o.x > 0) == (dx > 0)) || (dy != 0 && (o.y > 0) == (dy > 0));
        if (leads && CornerInWall(s.XPos, s.YPos, o, size)) return true;
    }
    return false;
}

float IsBlocked(Colour Colour) {
    const int red = ColorRed(Colour);
    return red == Collide::Wall || red == Collide::Statue || red == Collide::Water ? 1.0f : 0.0f;
}
