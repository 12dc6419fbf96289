// The candle and the wand. The candle sends one flame ahead: once per zone
// visit at level 1, and again whenever the last flame has burnt out at level
// 2 (the flame itself clears CandleUsed then). The wand is held out ahead of
// the hero for a moment and then releases a magic bolt.
#include "objects/items/Candle.h"

#include "core/Global.h"
#include "core/Names.h"
#include "objects/items/Items.h"
#include "sprites/SpawnSprite.h"

namespace {

enum WandStage : int16 { Placed = 0, Held = 1, Release = 2, Done = 3 };
constexpr int16 kHoldFrames = 16;
constexpr int16 kSwingWidth = 8;

// How far ahead of the hero's centre the wand is held, by direction.
struct Reach {
    float dx, dy;
};
constexpr Reach kReach[5] = {{0, 0}, {0, -50}, {40, 0}, {0, 35}, {-40, 0}};

void EndSwing() {
    Player.PrimaryAttacking = 0;
    Player.WidthMod = 0;
    Player.MovementEnabled = 1;
    Items.WandSwinging = false;
}

}  // namespace

void UseCandle() {
    if (Player.CandleUsed != 0) return;
    Player.CandleUsed = 1;
    SpawnSprite("Flame", Player.XPos, Player.YPos, Player.Direction, 0, 0, 1);
}

void UpdateWand(int Index) {
    Projectile& wand = Projectiles(Index);
    switch (wand.Stage) {
        case Placed: {
            Player.MovementEnabled = 0;
            if (IsVertical(Player.Direction)) Player.WidthMod = kSwingWidth;
            wand.Stage = Held;
            const Reach& r = kReach[IsDirection(wand.Direction) ? wand.Direction : 0];
            wand.XPos += r.dx;
            wand.YPos += r.dy;
            Items.WandSwinging = true;
            break;
        }
        case Held:
            wand.Counter = static_cast<int16>(wand.Counter + 1);
            if (wand.Counter == kHoldFrames) {
                wand.Stage = Release;
                wand.Counter = 0;
            }
            break;
        case Release:
            SpawnSprite("Magic", wand.XPos, wand.YPos, wand.Direction, 0, 0, 1);
            wand.Stage = Done;
            break;
        case Done:
            // Only the slot is let go: the hero's item lock stays until his
            // bolt is gone.
            wand.Active = 0;
            EndSwing();
            break;
        default:
            break;
    }
    const int dir = wand.Direction;
    if (IsVertical(dir)) {
        PutItemImage(WandImages(dir), wand.XPos - 7, wand.YPos - 20, wand.XPos + 7, wand.YPos + 25);
    } else if (IsHorizontal(dir)) {
        PutItemImage(WandImages(dir), wand.XPos - 25, wand.YPos - 6, wand.XPos + 20, wand.YPos + 6);
    }
}

void ReleaseWandLocks() {
    if (!Items.WandSwinging) return;
    for (int i = 1; i <= Game.SlotCount; ++i) {
        if (Projectiles(i).Active == 1 && Projectiles(i).Name == "Wand ") return;
    }
    EndSwing();
}

// ---------------------------------------------------------------- start values

void InitWand(Projectile& p, int, const SpawnArgs&) {
    Player.PrimaryAttacking = 1;
    Player.SecondaryAttacking = 1;
    p.Direction = Player.Direction;
    p.Stage = 0;
    p.AnimationDelay = 0;
    p.MaxDelay = 16;
}
