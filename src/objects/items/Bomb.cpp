// The hero's bomb, weapon slot 3: set down 40 pixels ahead, a fuse of
// MaxCount frames, then seven clouds; a bomb that goes off in the gap of a
// bombable dungeon wall opens it.
#include "objects/items/Bomb.h"

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Names.h"
#include "objects/items/Items.h"
#include "sound/Audio.h"
#include "sprites/SpawnSprite.h"
#include "world/Environment.h"

namespace {

enum BombStage : int16 { Placed = 0, Burning = 1, Exploding = 2 };
constexpr float kThrowDistance = 40;
// The fuse frame from which the hero may attack again.
constexpr int16 kAttackFreeFrame = 5;

// A bombable wall opens when the bomb goes off beyond the play field's edge
// inside that door's gap (all bounds excluded).
struct BombableWall {
    int side;
    int16 Zone::*door;
    FixedText<8> Zone::*beyond;
    bool (*inGap)(const Sprite& bomb);
};

const BombableWall kWalls[] = {
    {kNorth, &Zone::DoorNorth, &Zone::ExitNorth,
     [](const Sprite& b) { return b.YPos < Game.FieldTop && b.XPos > 473 && b.XPos < 543; }},
    {kEast, &Zone::DoorEast, &Zone::ExitEast,
     [](const Sprite& b) { return b.XPos > Game.FieldRight && b.YPos > 460 && b.YPos < 516; }},
    {kSouth, &Zone::DoorSouth, &Zone::ExitSouth,
     [](const Sprite& b) { return b.YPos > Game.FieldBottom && b.XPos > 473 && b.XPos < 543; }},
    {kWest, &Zone::DoorWest, &Zone::ExitWest,
     [](const Sprite& b) { return b.XPos < Game.FieldLeft && b.YPos > 460 && b.YPos < 516; }},
};

void SetDown(Sprite& bomb) {
    PlaySound("Bomb", -1);
    switch (bomb.Direction) {
        case kNorth: bomb.YPos -= kThrowDistance; break;
        case kEast: bomb.XPos += kThrowDistance; break;
        case kSouth: bomb.YPos += kThrowDistance; break;
        case kWest: bomb.XPos -= kThrowDistance; break;
        default: break;
    }
    bomb.Stage = Burning;
    Player.Bombs = static_cast<int16>(Player.Bombs - 1);
    Game.RedrawHUD = 1;
    Items.BombHoldsAttack = true;
}

void Burn(Sprite& bomb) {
    bomb.Counter = static_cast<int16>(bomb.Counter + 1);
    if (bomb.Counter == bomb.MaxCount) bomb.Stage = Exploding;
    if (bomb.Counter == kAttackFreeFrame) {
        Player.PrimaryAttacking = 0;
        Items.BombHoldsAttack = false;
    }
    const float s = bomb.Size;
    PutItemImage(LaidBombImage, bomb.XPos - s + 3, bomb.YPos - s, bomb.XPos + s - 3, bomb.YPos + s);
    PaintItemBox(bomb.XPos - s, bomb.YPos - s, bomb.XPos + s, bomb.YPos + s,
                 ColorRgb(Collide::Bomb, 0, Collide::BombBlue));
}

void Explode(Sprite& bomb) {
    PlaySound("Expl", -1);
    bomb.Active = 0;
    Items.BombHoldsAttack = false;
    SpawnSprite("7Clou", bomb.XPos, bomb.YPos, 0, 0, 0, 0);
    Player.SecondaryAttacking = 0;
    for (const BombableWall& wall : kWalls) {
        if (CurrentZone.*wall.door == kDoorBombable && wall.inGap(bomb))
            BombWall(wall.side, (CurrentZone.*wall.beyond).Str());
    }
}

}  // namespace

void UpdateBomb() {
    Sprite& bomb = Weapons(3);
    switch (bomb.Stage) {
        case Placed: SetDown(bomb); break;
        case Burning: Burn(bomb); break;
        case Exploding: Explode(bomb); break;
        default: break;
    }
}

void ReleaseBombLocks() {
    // Gone without exploding while it still held the pose; a sword thrust
    // under way owns the pose and keeps it.
    if (Items.BombHoldsAttack && Weapons(3).Active == 0) {
        Items.BombHoldsAttack = false;
        if (Weapons(1).Active == 0) Player.PrimaryAttacking = 0;
    }
}

// ---------------------------------------------------------------- start values

void SpawnPlayerBomb(const SpawnArgs& a) {
    Player.PrimaryAttacking = 1;
    Player.SecondaryAttacking = 1;
    // A bomb already out is started afresh where the hero stands now.
    Sprite& w = FreshWeapon(3, a);
    w.Direction = Player.Direction;
    w.Stage = 0;
    w.MaxCount = 50;  // the fuse, in frames
    w.Size = Player.SpriteSize;
    w.Counter = 0;
    LogWeapon("World -> Spawning player bomb");
}
