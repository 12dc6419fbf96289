#include "objects/enemies/Jumlor.h"

#include "core/Global.h"
#include "core/Math.h"
#include "objects/enemies/EnemyStart.h"
#include "objects/enemies/EnemyStep.h"
#include "sprites/Probes.h"

void InitJumlor(Sprite& s, int, const SpawnArgs& a) {
    static constexpr ColourValues kColours[] = {{"RJuml", 1, 1}, {"BJuml", 2, 3}};
    s.Health = 1;
    s.Damage = 1.0f;
    s.Size = HeroSize();
    s.Speed = 5.0f;
    s.MaxDelay = 20;
    s.Frame = 1;
    s.MaxCount = 50;
    s.Hostile = 1;
    StartColour(s, a, kColours);
}

// ---------------------------------------------------------------- per frame

namespace {

// The stages (Stage).
constexpr int16 kChoosingRest = 0;
constexpr int16 kResting = 1;
constexpr int16 kLeaping = 2;
constexpr int16 kDropping = 3;

// A leap's clock runs from kLeapStart to kLeapEnd and reads kApex at the
// top; a drop's runs from 0 to kDropFrames.
constexpr int16 kLeapStart = -20;
constexpr int16 kLeapEnd = 20;
constexpr int16 kApex = 0;
constexpr int16 kDropFrames = 20;
constexpr float kApexStopChance = 10;  // per cent, at the top of a leap
constexpr float kLongDropChance = 30;  // per cent, at the end of a leap
constexpr float kWestChance = 50;
constexpr int kBoxMargin = 5;  // the hit box reaches this far past the picture

void ChooseRest(Sprite& s) {
    s.MaxCount = ToInt16(RandomRange(100, 150, 0));
    s.Stage = kResting;
    s.Counter = ToInt16(RandomRange(50, 100, 0));
}

// Bobs until the rest is over, then sets off east or west (never at the
// hero), its first step taken at once.
void Rest(Sprite& s) {
    if (s.Counter == s.MaxCount) {
        s.Counter = kLeapStart;
        s.Stage = kLeaping;
        s.Frame = 2;
        s.MoveX = s.Speed / 2;
        s.MoveY = -s.Speed;
        if (Chance(kWestChance) == 1) s.MoveX = -s.MoveX;
        return;
    }
    const bool due = AnimationDueCounted(s);
    s.Counter = static_cast<int16>(s.Counter + 1);
    if (due) ToggleFrame(s.Frame);
}

void StartDrop(Sprite& s) {
    s.Stage = kDropping;
    s.Counter = 0;
}

// The leap's fixed arc: up at full speed, the step following the clock over
// the top, down at full speed. Nothing but the field's sides stops it.
void Leap(Sprite& s) {
    s.XPos += s.MoveX;
    s.YPos += s.MoveY;
    if (s.XPos < Game.FieldLeft) s.XPos = Game.FieldLeft;
    if (s.XPos > Game.FieldRight) s.XPos = Game.FieldRight;
    s.Counter = static_cast<int16>(s.Counter + 1);
    if (s.Counter > s.MoveY) s.MoveY = s.Counter;
    if (s.MoveY > s.Speed) s.MoveY = s.Speed;

    // Both chances are drawn on every leaping frame, whatever else holds.
    const bool apexStop = Chance(kApexStopChance) == 1;
    const bool longDrop = Chance(kLongDropChance) == 1;
    if (s.Counter == kLeapEnd) s.Stage = kChoosingRest;
    if (s.YPos > Game.FieldTop && s.Counter == kApex && apexStop) s.Stage = kChoosingRest;
    if (s.YPos < Game.FieldBottom - kDropFrames * s.Speed && s.Counter == kLeapEnd && longDrop) StartDrop(s);
    // One that ends above the field always comes back down into it.
    if (s.YPos < Game.FieldTop && s.Counter == kLeapEnd) StartDrop(s);

    // At a side it leaps afresh, away from it; a leap that has just ended
    // there stays ended, so a chosen drop keeps falling.
    if (s.Stage == kLeaping && (s.XPos >= Game.FieldRight || s.XPos <= Game.FieldLeft)) {
        s.Counter = kLeapStart;
        s.MoveX = -s.MoveX;
        s.MoveY = -s.Speed;
    }
}

// Falls on with the leap's last step until its clock runs out or it reaches
// a side or the bottom.
void Drop(Sprite& s) {
    s.XPos += s.MoveX;
    s.YPos += s.MoveY;
    s.Counter = static_cast<int16>(s.Counter + 1);
    if (s.XPos <= Game.FieldLeft) {
        s.XPos = Game.FieldLeft;
        s.Stage = kChoosingRest;
    }
    if (s.XPos >= Game.FieldRight) {
        s.XPos = Game.FieldRight;
        s.Stage = kChoosingRest;
    }
    if (s.YPos > Game.FieldBottom) {
        s.YPos = Game.FieldBottom;
        s.Stage = kChoosingRest;
    }
    if (s.Counter == kDropFrames) s.Stage = kChoosingRest;
}

}  // namespace

// Each stage falls through to the one it starts, so a leap moves in the frame
// it begins and a drop in the frame it is chosen; a return to choosing a rest
// waits for the next frame. A stunned Jumlor hangs where it is but can still
// hurt and be hit.
void UpdateJumlor(int Index) {
    Sprite& s = Sprites(Index);
    if (s.Stunned != 0) {
        s.Stunned = static_cast<int16>(s.Stunned - 1);
    } else {
        switch (s.Stage) {
            case kChoosingRest:
                ChooseRest(s);
                [[fallthrough]];
            case kResting:
                Rest(s);
                if (s.Stage != kLeaping) break;
                [[fallthrough]];
            case kLeaping:
                Leap(s);
                if (s.Stage != kDropping) break;
                [[fallthrough]];
            case kDropping:
                Drop(s);
                break;
            default:
                break;
        }
    }
    CheckSpriteContact(s.XPos, s.YPos, s.Size, Index);
    DrawEnemy(Index, JumlorImages(s.Frame2, s.Frame), kBoxMargin);
}
