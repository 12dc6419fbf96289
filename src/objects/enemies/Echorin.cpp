#include "objects/enemies/Echorin.h"

#include "core/Global.h"
#include "core/Math.h"
#include "core/Names.h"
#include "objects/enemies/EnemyStep.h"
#include "sprites/Hurt.h"
#include "sprites/Probes.h"
#include "sprites/Wander.h"

void InitEchorin(Sprite& s, int, const SpawnArgs&) {
    s.Health = 10;
    s.Damage = 4.0f;
    s.Size = HeroSize();
    s.Speed = 2.0f;
    s.MaxDelay = 10;
    s.Frame = 1;
    s.Direction = RandomWhole(4, 1);
    s.MaxCount = 50;
    s.Counter = 50;
    s.WalkBase = 60;
    s.WalkRange = 100;
    s.ProbeTurns = 1;
    s.LootGroup = 3;
    s.Hostile = 1;
}

// ---------------------------------------------------------------- per frame

namespace {

// The hop states (Jumping).
constexpr int16 kWalking = 0;
constexpr int16 kRising = 1;
constexpr int16 kFalling = 2;

constexpr int16 kHopHalf = 30;    // frames up, then as many down
constexpr float kHopChance = 50;  // per cent at the end of a leg
constexpr int kEdgeGap = 5;       // the margin a hop must keep from the field's edges
constexpr int kBoxMargin = 5;     // the hit box reaches this far past the picture

// One frame of a hop: the arc lifts (negative) or lowers the Echorin and the
// walking step carries it on, over anything in its way.
void HopStep(Sprite& s, float lift) {
    s.YPos += lift;
    s.XPos += s.MoveX;
    s.YPos += s.MoveY;
    s.Counter2 = static_cast<int16>(s.Counter2 + 1);
}

// A hop that reaches a side margin turns away from it, east or west, and
// keeps its vertical step. True when it turned.
bool TurnAtSide(Sprite& s) {
    const int gap = s.Size + kEdgeGap;
    if (s.XPos < Game.FieldLeft + gap) {
        s.XPos = static_cast<float>(Game.FieldLeft + gap + 1);
        s.Direction = kEast;
        s.MoveX = s.Speed;
        return true;
    }
    if (s.XPos > Game.FieldRight - gap) {
        s.XPos = static_cast<float>(Game.FieldRight - gap - 1);
        s.Direction = kWest;
        s.MoveX = -s.Speed;
        return true;
    }
    return false;
}

void Rise(Sprite& s);
void Fall(Sprite& s);

// The hop, flown through ahead on a copy, ends where the body is clear of
// walls and water: it passes over them, but never lands in them.
bool LandsClear(const Sprite& s) {
    Sprite hop = s;
    hop.Jumping = kRising;
    hop.Counter2 = 0;
    while (hop.Jumping != kWalking) {
        if (hop.Jumping == kRising) Rise(hop);
        else Fall(hop);
    }
    return !InWall(hop.XPos, hop.YPos, hop.Size);
}

void Walk(int Index) {
    {
        const Sprite& w = Sprites(Index);
        WanderSprite(4, Index, w.WalkRange, w.WalkBase, 0);
    }
    Sprite& s = Sprites(Index);
    // At the end of a leg, by its count or against a wall, it may hop on.
    if (s.Counter == s.MaxCount && Chance(kHopChance) == 1 && LandsClear(s)) s.Jumping = kRising;
}

// Only a hop northwards can reach the top margin: it starts falling there.
void Rise(Sprite& s) {
    HopStep(s, -(s.Speed + 1));
    const int gap = s.Size + kEdgeGap;
    if (!TurnAtSide(s) && s.Direction == kNorth && s.YPos < Game.FieldTop + gap) {
        s.YPos = static_cast<float>(Game.FieldTop + gap + 1);
        s.Counter2 = s.MaxCount2;
    }
    if (s.Counter2 >= s.MaxCount2) {
        s.Jumping = kFalling;
        s.Counter2 = 0;
    }
}

// A fall into the bottom margin lands at once. After a landing the next
// frame starts a new leg.
void Fall(Sprite& s) {
    HopStep(s, s.Speed + 1);
    const int gap = s.Size + kEdgeGap;
    if (!TurnAtSide(s) && s.YPos > Game.FieldBottom - gap) {
        s.YPos = static_cast<float>(Game.FieldBottom - gap - 1);
        s.Counter = s.MaxCount;
        s.Counter2 = s.MaxCount2;
    }
    if (s.Counter2 == s.MaxCount2) {
        s.Jumping = kWalking;
        s.Counter2 = 0;
        s.Counter = s.MaxCount;
    }
}

}  // namespace

// A hurt Echorin stands in its hop, flashing, and goes on with it afterwards.
void UpdateEchorin(int Index) {
    if (Sprites(Index).Hurt != 0) {
        HurtSprite(Index, EchorinImages(Sprites(Index).Frame), ColorRgb(255, 160, 68), 1, 0);
        return;
    }
    Sprites(Index).MaxCount2 = kHopHalf;
    switch (Sprites(Index).Jumping) {
        case kWalking:
            Walk(Index);
            break;
        case kRising:
            Rise(Sprites(Index));
            break;
        case kFalling:
            Fall(Sprites(Index));
            break;
        default:
            break;
    }
    Sprite& s = Sprites(Index);
    if (AnimationDueCounted(s)) ToggleFrame(s.Frame);
    CheckSpriteContact(s.XPos, s.YPos, s.Size, Index);
    DrawEnemy(Index, EchorinImages(s.Frame), kBoxMargin);
}
