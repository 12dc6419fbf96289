// The hero holds a new item up over his head: music paused (or the relic's
// tune), the jingle, the item above him, frozen facing south until the pickup
// ends the pose.
#include "objects/player/HoldUp.h"

#include "core/Engine.h"
#include "core/Global.h"
#include "core/Names.h"
#include "objects/player/Image.h"
#include "sound/Audio.h"

namespace {

constexpr int16 kOneHandRaised = 4, kBothHandsRaised = 5;
constexpr int16 kOrdinaryLength = 200, kRelicLength = 60;
constexpr int kRelicTune = 6;
constexpr int16 kHeldUp = 2;  // the relic's Stage while held

bool PoseUnderWay() { return Player.Frame == kOneHandRaised || Player.Frame == kBothHandsRaised; }

// The sword stays out of his hands for the whole pose: a thrust under way is
// taken back, and the attack timer, which would open the latch again, is
// stopped.
void LockSword() {
    Game.AttackLatch = 1;
    EventTimerSwitch(AttackTimer, TimerSwitch::Off);
    Weapons(1).Active = 0;
    Player.PrimaryAttacking = 0;
    Player.WidthMod = 0;
}

void FreezeHero(int16 frame) {
    Player.AnimationEnabled = 0;
    Player.Direction = kSouth;
    Player.Frame = frame;
    Player.Attacking = 0;
    Player.MovementEnabled = 0;
    Player.SecondaryAttacking = 1;
    Player.AnimationDelay = 0;
}

// Above his head; an item that joins a running pose goes above the last one.
void PlaceAbove(Special& item, float dx) {
    const float s = Player.SpriteSize;
    item.XPos = Player.XPos + dx;
    item.YPos = Player.YPos - 2 * s * static_cast<float>(Items.HeldUp);
}

void StartOrdinary(Special& item) {
    PlayMusic(kMusicPause);
    PlaySound("Item", -1);
    PlaySound("Fanfare", -1);
    LockSword();
    item.MaxCount = kOrdinaryLength;
    PlaceAbove(item, -Player.SpriteSize / 2.0f);
    DrawPlayerImage(SpriteLayer);
    FreezeHero(kOneHandRaised);
}

void StartRelic(Special& item) {
    PlaySound("Item", -1);
    PlayMusic(kRelicTune);
    LockSword();
    item.MaxCount = kRelicLength;
    PlaceAbove(item, 0);
    item.Stage = kHeldUp;
    FreezeHero(kBothHandsRaised);
}

void Join(Special& item, int mode) {
    ++Items.HeldUp;
    if (mode == kHoldUpOrdinary) {
        item.MaxCount = kOrdinaryLength;
        PlaceAbove(item, -Player.SpriteSize / 2.0f);
    } else {
        item.MaxCount = kRelicLength;
        PlaceAbove(item, 0);
        item.Stage = kHeldUp;
    }
}

void EndPose() {
    Items.HeldUp = 0;
    PlayMusic(kMusicResume);
    OpenAttackLatch();
    Player.Frame = 1;
    Player.Attacking = 1;
    Player.MovementEnabled = 1;
    Player.SecondaryAttacking = 0;
    Player.AnimationEnabled = 1;
}

}  // namespace

void HoldUpItem(int Index, int Mode) {
    if (Mode != kHoldUpOrdinary && Mode != kHoldUpRelic) {
        if (Items.HeldUp > 1 && PoseUnderWay()) {
            --Items.HeldUp;
            return;
        }
        EndPose();
        return;
    }
    Special& item = Specials(Index);
    if (PoseUnderWay() && Items.HeldUp > 0) {
        Join(item, Mode);
        return;
    }
    Items.HeldUp = 1;
    if (Mode == kHoldUpOrdinary)
        StartOrdinary(item);
    else
        StartRelic(item);
}
