// The food bait and the potion.
//
// The bait is laid a tile ahead and marks its place (red 120) for 300 frames
// so that the hungry character can take it. The potion refills health a
// quarter of a half heart per shown frame while the world stands still;
// afterwards the items rest for the potion timer's second.
#include "objects/items/Food.h"

#include "core/Actions.h"
#include "core/Collide.h"
#include "core/Frame.h"
#include "core/Global.h"
#include "core/Names.h"
#include "core/Objects.h"
#include "core/Save.h"
#include "objects/items/Items.h"
#include "sound/Audio.h"

namespace {

constexpr int16 kBaitFrames = 300;
constexpr float kRefillStep = 0.25f;
constexpr double kRefillRate = 60;

void LayBait(Special& bait) {
    Player.HaveFood = 0;
    bait.Stage = 2;
    const float step = 2.0f * bait.Size;
    switch (Player.Direction) {
        case kNorth: bait.YPos -= step; break;
        case kEast: bait.XPos += step; break;
        case kSouth: bait.YPos += step; break;
        case kWest: bait.XPos -= step; break;
        default: break;
    }
    // The bait is no longer owned: the selection moves on.
    HandleAction("Next");
    Player.SecondaryAttacking = 1;
}

}  // namespace

void UpdateFood(int Index) {
    Special& bait = Specials(Index);
    if (bait.Stage == 1) LayBait(bait);
    const float half = bait.Size / 2.0f;
    PutItemImage(FoodImage, bait.XPos - half, bait.YPos - bait.Size, bait.XPos + half, bait.YPos + bait.Size);
    ImageSetDest(CollisionImage);
    if (bait.Stage != 2) return;
    bait.Counter = static_cast<int16>(bait.Counter + 1);
    PaintItemBox(bait.XPos - bait.Size, bait.YPos - bait.Size, bait.XPos + bait.Size, bait.YPos + bait.Size,
                 ColorRgb(Collide::Bait, 0, Index));
    if (bait.Counter == kBaitFrames) {
        RemoveSpecial(Index);
        Player.SecondaryAttacking = 0;
    }
}

void PotionCode() {
    // Nothing to drink (the selection offers only what is owned).
    if (Player.Potion <= 0) return;
    do {
        FrameLimit(kRefillRate);
        PlaySound("Refill", -1);
        Player.Health += kRefillStep;
        Game.RedrawHUD = 1;
        DrawFrame();
    } while (Player.Health < Player.MaxHealth);
    Player.Potion = static_cast<int16>(Player.Potion - 1);
    Player.Health = Player.MaxHealth;
    Player.PrimaryAttacking = 0;
    Player.SecondaryAttacking = 1;
    Items.PotionHoldsLock = true;
    Game.PotionActive = 1;
    if (Player.Potion == 0) HandleAction("Next");
    Game.RedrawHUD = 1;
    EventTimerSwitch(PotionTimer, TimerSwitch::On);
    // Saved once the drink is taken, so the save does not hold it twice.
    SaveGame("PotionCode");
}

void EndPotionEffect() {
    EventTimerSwitch(PotionTimer, TimerSwitch::Off);
    Game.PotionActive = 0;
    // The potion's rest is over: its item lock goes with it, unless the hero
    // stands in the pose of a hold-up, whose end releases the lock itself.
    if (Items.PotionHoldsLock && Player.Frame <= 3) Player.SecondaryAttacking = 0;
    Items.PotionHoldsLock = false;
}

// ---------------------------------------------------------------- start values

void InitPotionPickup(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }

void InitFood(Special& s, int, const SpawnArgs& a) {
    PlacedItem(s, a);
    s.Stage = 1;
}
