/*
 * Drives the one-eyed crab boss each update. UpdateYovex starts the ambient loop on its first
 * pass, lets ChooseWalk and MoveYovex pick and steer a sideways walk or a downward dip, then runs
 * the fire cycle, the animation and the eye before applying MoveX and MoveY and painting. Stage
 * holds the walk, Misc the eye, Jumping the eye's timer and Counter2 the fire cycle. The eye
 * raises MaxDelay while it opens and lowers it when it closes, which also slows and restores the
 * body's frames.
 */
#include "objects/bosses/Yovex.h"

#include <cmath>

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Math.h"
#include "objects/enemies/EnemyStep.h"
#include "sound/Audio.h"
#include "sprites/Hurt.h"
#include "sprites/SpawnSprite.h"

namespace {

enum WalkStage { kArriving = -1, kChoosing = 0, kWalking = 1, kDipStart = 2, kDipping = 3 };
enum Eye { kClosed = 0, kOpening = 1, kOpen = 2, kClosing = 3 };
constexpr int kBossLoop = 4;           // ambient loop "Boss3"
constexpr float kEyeChance = 25;       // percent at each new walk or dip
constexpr float kDipChance = 10;       // percent at the end of a walk
constexpr int kClosedDelay = 8, kOpenDelay = 16;
constexpr int kOpenSpans = 10;         // the eye stays open 10 animation periods
constexpr int kShotAt[] = {15, 50};    // fire-cycle counts that shoot
constexpr int kBodyWide = 3;           // the body reaches three half sizes to each side

// An eye already opening, open or closing is left alone.
void MayOpenEye(Sprite& s) {
    if (Chance(kEyeChance) == 1 && s.Misc == kClosed) {
        s.Misc = kOpening;
        s.MaxDelay = kOpenDelay;
    }
}

// RandomRange(range, base, 0) gives base to base+range-1, so Direction is 1 or 2 (2 walks left)
// and a walk lasts 50 to 99 updates.
void ChooseWalk(Sprite& s) {
    s.Counter = 0;
    s.Stage = kWalking;
    s.Direction = ToInt16(RandomRange(2, 1, 0));
    s.MaxCount = ToInt16(RandomRange(50, 50, 0));
    s.MoveX = s.Direction == 2 ? -s.Speed : s.Speed;
    s.MoveY = 0;
    MayOpenEye(s);
}

void DrawAndPaint(int Index) {
    Sprite& s = Sprites(Index);
    const Handle image = YovexImages(s.Frame, s.Frame2);
    // A hurt crab paints no collision box while it flashes.
    if (s.Hurt != 0) {
        HurtSprite(Index, image, ColorRgb(104, 136, 255), 0, 0);
        return;
    }
    // With Size 16 the armoured box reaches 48 to each side of XPos but only 16 up and down.
    const float wide = static_cast<float>(kBodyWide * s.Size);
    ImagePut(image, SpriteLayer, s.XPos - wide, s.YPos - s.Size, s.XPos + wide, s.YPos + s.Size);
    ImageSetDest(CollisionImage);
    DrawLine(s.XPos - wide, s.YPos - s.Size, s.XPos + wide, s.YPos + s.Size, ColorRgb(Collide::Armoured, 1, Index),
             LineMode::BoxFill);
    // Only an arrow in the open eye hurts it.
    if (s.Misc == kOpen)
        DrawLine(s.XPos - s.Size, s.YPos, s.XPos + s.Size, s.YPos + s.Size + 1, ColorRgb(Collide::WeakPoint, 50, Index),
                 LineMode::BoxFill);
}

}  // namespace

void InitYovex(Sprite& s, int, const SpawnArgs&) {
    static constexpr struct {
        const char* code;
        int16 frame2;
        int16 health;
    } kColours[] = {{"RYove", 1, 1}, {"BYove", 2, 3}};
    s.XPos = ScreenMiddleX();
    for (const auto& c : kColours)
        if (s.Name == c.code) {
            s.Frame2 = c.frame2;
            s.Health = c.health;
        }
    s.Damage = 2.0f;
    s.Speed = 2.0f;
    s.Size = HeroSize();
    s.MaxDelay = 8;
    s.Frame = 1;
    s.Stage = -1;
    s.LootGroup = 4;
    s.Hostile = 1;
}

// ---------------------------------------------------------------- per frame

void MoveYovex(int Index) {
    Sprite& s = Sprites(Index);
    switch (s.Stage) {
        case kWalking: {
            s.Counter = ToInt16(s.Counter + 1);
            // The walk ends on the update whose count reaches MaxCount; the margin checks below
            // still run for it.
            if (s.Counter == s.MaxCount) s.Stage = Chance(kDipChance) == 1 ? kDipStart : kChoosing;
            const float margin = static_cast<float>(kBodyWide * s.Size);
            // Turned back inwards, not just reversed: a crab more than a step
            // past a margin would turn every update and shake there for good.
            if (s.XPos < Game.FieldLeft + margin) s.MoveX = std::abs(s.MoveX);
            if (s.XPos > Game.FieldRight - margin) s.MoveX = -std::abs(s.MoveX);
            return;
        }
        case kDipStart:
            s.MoveX = 0;
            s.MoveY = s.Speed;
            s.WalkRange = ToInt16(RandomRange(static_cast<float>(5 * HeroSize()), 0, 0));
            s.WalkBase = 0;
            s.Stage = kDipping;
            MayOpenEye(s);
            return;
        case kDipping:
            // With Speed 2 and WalkRange 6, WalkBase goes 2, 4, 6, turns at 6 and comes back 4, 2,
            // 0, handing the next update to ChooseWalk.
            if (s.YPos > Game.FieldBottom - s.Size || s.WalkBase == s.WalkRange) s.MoveY = -s.MoveY;
            s.WalkBase = ToInt16(static_cast<float>(s.WalkBase) + s.MoveY);
            if (s.WalkBase == 0) s.Stage = kChoosing;
            return;
        default:
            return;
    }
}

void UpdateYovexEye(int Index) {
    Sprite& s = Sprites(Index);
    s.Jumping = ToInt16(s.Jumping + 1);
    // With MaxDelay 16 the eye opens after 16 updates, stays open 160 and closes over 16 more.
    if (s.Jumping >= s.MaxDelay && s.Misc == kOpening) {
        s.Misc = kOpen;
        s.Jumping = 0;
        s.Frame = 5;
    }
    if (s.Jumping >= kOpenSpans * s.MaxDelay && s.Misc == kOpen) {
        s.Misc = kClosing;
        s.Jumping = 0;
    }
    if (s.Jumping >= s.MaxDelay && s.Misc == kClosing) {
        s.Misc = kClosed;
        s.Jumping = 0;
        s.MaxDelay = kClosedDelay;
    }
}

void UpdateYovex(int Index) {
    Sprite& s = Sprites(Index);
    if (s.Stage == kArriving) {
        s.Stage = kChoosing;
        PlaySound("", kBossLoop);
    }
    if (s.Stage == kChoosing) ChooseWalk(s);
    MoveYovex(Index);
    s.Counter2 = ToInt16(s.Counter2 + 1);
    // The reset runs before the shot check, so a cycle of 50 fires only at 15: Counter2 reaches 50
    // and drops to 0 before it is tested.
    if (s.Counter2 >= s.MaxCount2) {
        s.MaxCount2 = ToInt16(RandomRange(50, 50, 0));
        s.Counter2 = 0;
    }
    s.AnimationDelay = ToInt16(s.AnimationDelay + 1);
    if (s.AnimationDelay >= s.MaxDelay) {
        s.AnimationDelay = 0;
        s.Frame = ToInt16(s.Frame + 1);
    }
    if (s.Misc >= kOpening) UpdateYovexEye(Index);
    // Each eye state keeps the frame in its own range of pictures.
    if (s.Misc == kOpening || s.Misc == kClosing) {
        // Opening and closing show frames 5 and 6; the open eye enters at 5, then loops 7 and 8; a
        // closed eye loops 1 to 4.
        if (s.Frame > 6) s.Frame = 5;
    } else if (s.Misc == kOpen) {
        if (s.Frame == 9) s.Frame = 7;
    } else if (s.Frame > 4) {
        s.Frame = 1;
    }
    for (const int at : kShotAt)
        if (s.Counter2 == at) SpawnSprite("FireB", s.XPos, s.YPos, 0, 0, 0, 0);
    // Position moves only after MoveYovex, so a margin turn acts in this same update.
    s.XPos += s.MoveX;
    s.YPos += s.MoveY;
    DrawAndPaint(Index);
}
