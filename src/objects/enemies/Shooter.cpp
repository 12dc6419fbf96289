#include "objects/enemies/Shooter.h"

#include "core/Global.h"
#include "core/Math.h"
#include "objects/enemies/EnemyStep.h"
#include "sprites/Hurt.h"
#include "sprites/Probes.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Wander.h"

void WalkLeg(int Index) {
    Sprite& s = Sprites(Index);
    WanderSprite(4, Index, s.WalkRange, s.WalkBase, 0);
}

void FireAhead(int Index, std::string_view Code, float Value) {
    const Sprite& s = Sprites(Index);
    SpawnSprite(Code, s.XPos, s.YPos, s.Direction, Value, 0, 0);
}

namespace {

void Contact(int Index) {
    const Sprite& s = Sprites(Index);
    CheckSpriteContact(s.XPos, s.YPos, s.Size, Index);
}

// Counts the pause down and makes the shot test. A kind that draws on every
// pausing frame consumes a random number even when no shot is possible, so
// seeded runs depend on it.
void CountAndShoot(int Index, const ShooterKind& kind) {
    Sprite& s = Sprites(Index);
    s.Paused = static_cast<int16>(s.Paused - 1);
    const bool moment = s.Paused == kShotMoment;
    bool fire = moment;
    if (kind.percent < 100 && (kind.drawEveryFrame || moment)) fire = Chance(kind.percent) == 1 && moment;
    if (fire) kind.shoot(Index);
}

// Red shows frames 1, 2; blue its recoloured copies 3, 4.
void Animate(Sprite& s) {
    if (!AnimationDue(s)) return;
    s.Frame = static_cast<int16>(s.Frame + 1);
    if (s.Name.View()[0] == 'B') {
        if (s.Frame == 5) s.Frame = 3;
    } else if (s.Frame == 3) {
        s.Frame = 1;
    }
}

}  // namespace

void RunShooterStep(int Index, const ShooterKind& kind) {
    Sprite& s = Sprites(Index);
    if (s.Hurt != 0) {
        HurtSprite(Index, kind.images(s.Direction, s.Frame), kind.flashColour, 1, 0);
        return;
    }
    if (s.Paused == 0) {
        kind.walk(Index);
    } else if (kind.contactFirst) {
        Contact(Index);
        CountAndShoot(Index, kind);
    } else {
        CountAndShoot(Index, kind);
        Contact(Index);
    }
    Animate(s);
    DrawEnemy(Index, kind.images(s.Direction, s.Frame));
}
