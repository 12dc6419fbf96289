#include "objects/enemies/Nurvan.h"

#include <cmath>
#include <cstddef>

#include "core/Global.h"
#include "core/Names.h"
#include "objects/enemies/EnemyStart.h"
#include "objects/enemies/EnemyStep.h"
#include "sprites/Hurt.h"
#include "sprites/Probes.h"
#include "sprites/Wander.h"

void InitNurvan(Sprite& s, int, const SpawnArgs& a) {
    static constexpr ColourValues kColours[] = {{"RNurv", 1, 3}, {"BNurv", 2, 1}};
    s.Health = 2;
    s.Frame = 1;
    s.Damage = 1.0f;
    s.Size = HeroSize();
    s.MaxDelay = 5;
    s.Speed = 1.0f;
    s.MaxCount = 50;
    s.WalkRange = 100;
    s.WalkBase = 60;
    s.Hostile = 1;
    if (a.Name == "BNurv") {
        s.Direction = RandomWhole(4, 1);
    } else {
        // The red one rises out of the ground somewhere else: no place, no facing.
        s.XPos = 0;
        s.YPos = 0;
    }
    StartColour(s, a, kColours);
    StepFromDirection(s);
}

// ---------------------------------------------------------------- per frame

namespace {

// The red Nurvan's stages; it has no fourth.
constexpr int16 kRedWaiting = 0;    // under ground, unseen, until the spot ahead of the hero is free
constexpr int16 kRedRising = 1;     // the mound, frames 1-2
constexpr int16 kRedEmerging = 2;   // half out, frame 3
constexpr int16 kRedUp = 3;         // out, frames 4-5: the only stage with a hit box
constexpr int16 kRedSinking = 5;    // half out, frame 3
constexpr int16 kRedBurrowing = 6;  // the mound again
constexpr int16 kRedHidden = 7;     // a pause under ground before it waits again

// The blue Nurvan's stages; it walks in all but the set-up.
constexpr int16 kBlueSetUp = 0;
constexpr int16 kBlueUnder = 1;
constexpr int16 kBlueRising = 2;
constexpr int16 kBlueEmerging = 3;
constexpr int16 kBlueUp = 4;  // the only stage with a hit box
constexpr int16 kBlueSinking = 5;
constexpr int16 kBlueBurrowing = 6;

// Stage lengths in frames.
constexpr int16 kMoundFrames = 20;
constexpr int16 kEmergeFrames = 5;
constexpr int16 kRedSinkFrames = 4;
constexpr int16 kBlueSinkFrames = 5;
constexpr int16 kHiddenFrames = 50;

constexpr float kSurfaceAhead = 200;  // how far ahead of the hero the red Nurvan surfaces
constexpr int kBoxMargin = 5;
constexpr int16 kHalfOutFrame = 3;
constexpr int16 kFirstUpFrame = 4, kLastUpFrame = 5;

// The clock of a Nurvan's stages. The blue one's walk owns Counter and
// MaxCount, so it counts its stages in the second pair.
struct StageClock {
    int16 Sprite::*count;
    int16 Sprite::*limit;
};
constexpr StageClock kRedClock{&Sprite::Counter, &Sprite::MaxCount};
constexpr StageClock kBlueClock{&Sprite::Counter2, &Sprite::MaxCount2};

void Enter(Sprite& s, StageClock clock, int16 stage, int16 length) {
    s.Stage = stage;
    s.*clock.count = 0;
    s.*clock.limit = length;
}

// Counts the clock on by one, wrapping as its field does; true when it has
// reached its limit.
bool Tick(Sprite& s, StageClock clock) {
    s.*clock.count = static_cast<int16>(s.*clock.count + 1);
    return s.*clock.count == s.*clock.limit;
}

// The mound's frames 1 and 2 change every fifth frame of the stage; a frame
// left over from the half-out picture turns to 1.
void Mound(Sprite& s, StageClock clock) {
    if (s.*clock.count % 5 == 0) s.Frame = static_cast<int16>(s.Frame + 1);
    if (s.Frame > 2) s.Frame = 1;
}

// Frames 4 and 5 while out of the ground.
void AnimateUp(Sprite& s) {
    if (!AnimationDueCounted(s)) return;
    s.Frame = static_cast<int16>(s.Frame + 1);
    if (s.Frame == kLastUpFrame + 1) s.Frame = kFirstUpFrame;
}

void Creep(Sprite& s) {
    s.XPos += s.MoveX;
    s.YPos += s.MoveY;
}

// How long the red Nurvan stays out, by the hero's size: 79 frames at 23,
// when its run ends 7 pixels past where he stood.
int16 RedUpFrames() { return ToInt16(90.0 - std::floor(Player.SpriteSize / 2.0)); }

// The spot the red Nurvan tries, kSurfaceAhead in front of the hero, and how
// it then heads back at him: by the hero's facing.
struct Surfacing {
    float dx, dy;  // the spot from the hero, in units of kSurfaceAhead
    int16 heading;
};
constexpr Surfacing kSurfacing[] = {
    {0, 0, 0},        // no facing: it stays under
    {0, -1, kSouth},  // hero faces north
    {1, 0, kWest},    // east
    {0, 1, kNorth},   // south
    {-1, 0, kEast},   // west
};

void SurfaceAheadOfHero(Sprite& s) {
    if (!IsDirection(Player.Direction)) return;
    const Surfacing& row = kSurfacing[static_cast<std::size_t>(Player.Direction)];
    const float x = Player.XPos + row.dx * kSurfaceAhead;
    const float y = Player.YPos + row.dy * kSurfaceAhead;
    if (IsSpotFree(0, x, y, s.Size) != 1) return;
    s.XPos = x;
    s.YPos = y;
    s.Direction = row.heading;
    // Heading back along the line it came up on; the other step is still 0.
    if (row.dx != 0) s.MoveX = -row.dx * s.Speed;
    if (row.dy != 0) s.MoveY = -row.dy * s.Speed;
    Enter(s, kRedClock, kRedRising, kMoundFrames);
}

// Either Nurvan: the picture while seen, the box while out of the ground, or
// the hurt flash of the picture whatever the stage.
void DrawNurvan(int Index, bool seen, bool boxed, Colour flash) {
    const Sprite& s = Sprites(Index);
    if (s.Hurt != 0) {
        HurtSprite(Index, NurvanImages(s.Frame2, s.Frame), flash, 1, 0);
        return;
    }
    if (seen) PutEnemyImage(Index, NurvanImages(s.Frame2, s.Frame));
    if (boxed) PaintEnemyBox(Index, kBoxMargin, kBoxMargin);
}

}  // namespace

// Surfaces ahead of the hero and runs back at him along a path fixed at that
// moment; out of the ground only in kRedUp, where alone it can hit or be hit.
void UpdateRedNurvan(int Index) {
    Sprite& s = Sprites(Index);
    switch (s.Stage) {
        case kRedWaiting:
            SurfaceAheadOfHero(s);
            break;
        case kRedRising:
            Creep(s);
            if (Tick(s, kRedClock)) {
                Enter(s, kRedClock, kRedEmerging, kEmergeFrames);
                s.Frame = kHalfOutFrame;
            } else {
                Mound(s, kRedClock);
            }
            break;
        case kRedEmerging:
            Creep(s);
            if (Tick(s, kRedClock)) {
                Enter(s, kRedClock, kRedUp, RedUpFrames());
                s.MoveX += s.MoveX;  // twice the pace while out
                s.MoveY += s.MoveY;
                s.Frame = kFirstUpFrame;
            }
            break;
        case kRedUp:
            Creep(s);
            s.Counter = static_cast<int16>(s.Counter + 1);
            CheckSpriteContact(s.XPos, s.YPos, s.Size, Index);  // may end the run at once
            AnimateUp(s);
            if (s.Counter == s.MaxCount) {
                Enter(s, kRedClock, kRedSinking, kRedSinkFrames);
                s.MoveX /= 2;
                s.MoveY /= 2;
                s.Frame = kHalfOutFrame;
            }
            break;
        case kRedSinking:
            Creep(s);
            if (Tick(s, kRedClock)) Enter(s, kRedClock, kRedBurrowing, kMoundFrames);
            break;
        case kRedBurrowing:
            Creep(s);
            if (Tick(s, kRedClock)) {
                Enter(s, kRedClock, kRedHidden, kHiddenFrames);
            } else {
                Mound(s, kRedClock);
            }
            break;
        case kRedHidden:
            if (Tick(s, kRedClock)) {
                s.Stage = kRedWaiting;
                s.Counter = 0;
                s.MoveX = 0;
                s.MoveY = 0;
            }
            break;
        default:
            break;
    }
    DrawNurvan(Index, s.Stage != kRedWaiting && s.Stage != kRedHidden, s.Stage == kRedUp, ColorRgb(248, 56, 0));
}

// Walks at random through every stage, under the ground and out of it; the
// hero plays no part in where it comes up.
void UpdateBlueNurvan(int Index) {
    Sprite& s = Sprites(Index);
    const auto walk = [Index, &s] { WanderSprite(4, Index, s.WalkRange, s.WalkBase, 0); };
    const auto stageLength = [] { return RandomWhole(100, 150); };  // 150 to 249 frames
    switch (s.Stage) {
        case kBlueSetUp:
            Enter(s, kBlueClock, kBlueUnder, stageLength());
            break;
        case kBlueUnder:
            walk();
            if (Tick(s, kBlueClock)) Enter(s, kBlueClock, kBlueRising, kMoundFrames);
            break;
        case kBlueRising:
            walk();
            if (Tick(s, kBlueClock)) {
                Enter(s, kBlueClock, kBlueEmerging, kEmergeFrames);
                s.Frame = kHalfOutFrame;
            } else {
                Mound(s, kBlueClock);
            }
            break;
        case kBlueEmerging:
            walk();
            if (Tick(s, kBlueClock)) {
                Enter(s, kBlueClock, kBlueUp, stageLength());
                s.Frame = kFirstUpFrame;
            }
            break;
        case kBlueUp:
            walk();
            s.Counter2 = static_cast<int16>(s.Counter2 + 1);
            AnimateUp(s);
            if (s.Counter2 == s.MaxCount2) {
                Enter(s, kBlueClock, kBlueSinking, kBlueSinkFrames);
                s.Frame = kHalfOutFrame;
            }
            break;
        case kBlueSinking:
            walk();
            if (Tick(s, kBlueClock)) Enter(s, kBlueClock, kBlueBurrowing, kMoundFrames);
            break;
        case kBlueBurrowing:
            walk();
            if (Tick(s, kBlueClock)) {
                s.Stage = kBlueSetUp;  // shown once more as it goes under; the set-up draws its next stay
                s.Counter2 = 0;
            } else {
                Mound(s, kBlueClock);
            }
            break;
        default:
            break;
    }
    DrawNurvan(Index, s.Stage != kBlueUnder, s.Stage == kBlueUp, ColorRgb(0, 0, 188));
}
