// The hero's body in the collision image and his two probe points.
#include "objects/player/Body.h"

#include <array>

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Names.h"

namespace {

Colour HeroColour(int side) { return ColorRgb(Collide::Free, Collide::HeroGreen, side); }

// The walk frame alternates 1, 2, 1 ... every MaxDelay + 1 passes of walking;
// a turn (AnimationDelay set to MaxDelay) switches it in the next pass.
void StepWalkAnimation() {
    if (Player.AnimationDelay >= Player.MaxDelay) {
        Player.AnimationDelay = 0;
        Player.Frame = Player.Frame == 1 ? 2 : 1;
    } else if (Player.AnimationEnabled == 1) {
        Player.AnimationDelay += 1;
    }
}

// The facing band over the outer half of the square, in units of the edge
// distance a and the band depth b from the centre.
struct Band {
    int dir;
    float ax1, bx1, ay1, by1, ax2, bx2, ay2, by2;  // corner = centre + ax * a + bx * b, likewise y
};
constexpr std::array<Band, 4> kBands = {{
    {kNorth, -1, 0, -1, 0, 1, 0, 0, -1},  // (X - a, Y - a) .. (X + a, Y - b)
    {kEast, 0, 1, -1, 0, 1, 0, 1, 0},     // (X + b, Y - a) .. (X + a, Y + a)
    {kSouth, -1, 0, 0, 1, 1, 0, 1, 0},    // (X - a, Y + b) .. (X + a, Y + a)
    {kWest, -1, 0, -1, 0, 0, -1, 1, 0},   // (X - a, Y - a) .. (X - b, Y + a)
}};

// The square's outline and both diagonals, in one colour.
void OutlineAndDiagonals(float x, float y, float a, Colour c) {
    DrawLine(x - a, y - a, x + a, y + a, c, LineMode::Box);
    DrawLine(x - a, y - a, x + a, y + a, c);
    DrawLine(x + a, y - a, x - a, y + a, c);
}

// The body square cut along its diagonals into a top, right, bottom and left
// triangle; the outline and the diagonals carry the top colour. Then the band
// on the facing side, so that a touch from the front reads the facing side
// even at the square's corners.
void PaintBody() {
    const float x = Player.XPos, y = Player.YPos;
    const float a = static_cast<float>(Player.SpriteSize) - 2;
    const float b = static_cast<float>(Player.SpriteSize) / 2;
    const Colour border = HeroColour(kNorth);

    OutlineAndDiagonals(x, y, a, border);
    // The fills start 4 pixels from the centre; a square too small to hold
    // those points would let them run over the whole image.
    constexpr float kFillInset = 4;
    if (a > kFillInset) {
        FloodFill(x, y - kFillInset, HeroColour(kNorth), border);
        FloodFill(x + kFillInset, y, HeroColour(kEast), border);
        FloodFill(x, y + kFillInset, HeroColour(kSouth), border);
        FloodFill(x - kFillInset, y, HeroColour(kWest), border);
    }
    // With the debug layers shown, the four triangles show apart.
    if (Game.DebugLevel != 0) OutlineAndDiagonals(x, y, a, ColorRgb(0, 0, 0));

    for (const Band& band : kBands) {
        if (band.dir != Player.Direction) continue;
        DrawLine(x + band.ax1 * a + band.bx1 * b, y + band.ay1 * a + band.by1 * b, x + band.ax2 * a + band.bx2 * b,
                 y + band.ay2 * a + band.by2 * b, HeroColour(band.dir), LineMode::BoxFill);
    }
}

// While the sword or the wand swings, the whole box, widened by WidthMod, is
// his front.
void PaintAttackBox() {
    const float x = Player.XPos, y = Player.YPos;
    const float s = Player.SpriteSize, wide = static_cast<float>(Player.SpriteSize + Player.WidthMod);
    DrawLine(x - wide, y - s, x + wide, y + s, HeroColour(Player.Direction), LineMode::BoxFill);
}

// The probe points of each direction: centre + sx * S + cx * C, likewise y,
// with S the half size and C the inset from the corners.
struct ProbeOffset {
    int sx, cx, sy, cy;
};
struct ProbePair {
    ProbeOffset first, second;
};
constexpr std::array<ProbePair, 4> kProbes = {{
    {{-1, 1, -1, 0}, {1, -1, -1, 0}},  // north: (X - S + C, Y - S), (X + S - C, Y - S)
    {{1, 0, -1, 1}, {1, 0, 1, -1}},    // east:  (X + S, Y - S + C), (X + S, Y + S - C)
    {{-1, 1, 1, 0}, {1, -1, 1, 0}},    // south: (X - S + C, Y + S), (X + S - C, Y + S)
    {{-1, 0, -1, 1}, {-1, 0, 1, -1}},  // west:  (X - S, Y - S + C), (X - S, Y + S - C)
}};

// A point off the page reads with every bit set, which no painter uses: the
// page's edge is a wall to the hero, never a table slot.
Colour Sample(const ProbeOffset& o) {
    const float s = Player.SpriteSize, c = Player.CheckOffset;
    const Colour read = PixelRead(Player.XPos + o.sx * s + o.cx * c, Player.YPos + o.sy * s + o.cy * c);
    constexpr Colour kOffPage = 0xFFFFFFFFu;
    return read == kOffPage ? ColorRgb(Collide::Wall, 0, 20) : read;
}

}  // namespace

void DrawPlayer() {
    ImageSetDest(CollisionImage);
    // Held by a Gulporum he has no body to touch, stabbing or not.
    if (Player.PrimaryAttacking == 1) {
        if (Player.GulporumLocked == 0) PaintAttackBox();
        return;
    }
    StepWalkAnimation();
    // Held by a blob or riding the raft, he has no body to touch.
    if (Player.GulporumLocked == 0 && Player.OnRaft == 0) PaintBody();
}

void ProbeAhead(Colour& Colour1, Colour& Colour2) {
    ImageSetSource(CollisionImage);
    const int dir = Player.Direction;
    if (!IsDirection(dir)) return;
    const ProbePair& pair = kProbes[static_cast<std::size_t>(dir - kNorth)];
    Colour1 = Sample(pair.first);
    Colour2 = Sample(pair.second);
}
