#include "objects/enemies/Gulporum.h"

#include "core/Global.h"
#include "core/Math.h"
#include "core/Names.h"
#include "objects/enemies/EnemyStep.h"

void InitGulporum(Sprite& s, int, const SpawnArgs&) {
    s.Health = 9;
    s.Damage = 2.0f;
    s.Size = HeroSize();
    s.Speed = 2.0f;
    s.MaxDelay = 15;
    s.Frame = 1;
    s.Direction = RandomWhole(4, 1);
    s.WalkBase = 60;
    s.WalkRange = 100;
    s.Hostile = 1;
}

// ---------------------------------------------------------------- per frame

namespace {

constexpr int kHoldingFrame = 2;
constexpr int kBoxMargin = 2;
constexpr float kShieldTheft = 25;  // percent of grabs that cost the magic shield

Colour FlashColour() { return ColorRgb(255, 160, 68); }

}  // namespace

void UpdateGulporum(int Index) {
    Sprite& s = Sprites(Index);
    const int held = Player.GulporumLocked;
    if (held != Index && s.Hurt == 0) {
        WanderSprite(4, Index, s.WalkRange, s.WalkBase, 0);
        if (AnimationDueCounted(s)) {
            s.Frame = static_cast<int16>(s.Frame + 1);
            if (s.Frame == 4) s.Frame = 1;
        }
    } else if (held == 0) {
        HurtSprite(Index, GulporumImages(s.Frame), FlashColour(), 1, 0);
    } else if (s.Hurt > 0) {
        // With the hero inside (this one's or another's), a blow does not
        // knock it away from him.
        HurtSprite(Index, GulporumImages(s.Frame), FlashColour(), 0, 0);
    }
    // Holding, it stands on its holding picture, still a target for his sword.
    if (s.Hurt == 0) DrawEnemy(Index, GulporumImages(s.Frame), kBoxMargin);
}

void HoldPlayer(int Index) {
    if (Index == kReleaseHero) {
        Player.GulporumLocked = 0;
        return;
    }
    // One hold at a time: a hero already inside a Gulporum is out of reach.
    if (Player.GulporumLocked != 0) return;
    if (Index < 1 || Index > Sprites.Upper()) return;
    Sprite& s = Sprites(Index);
    Player.IsHurt = s.Damage;
    if (Chance(kShieldTheft) == 1) Player.HaveMagicShield = 0;
    Player.XPos = s.XPos;
    Player.YPos = s.YPos;
    Player.GulporumLocked = static_cast<int16>(Index);
    Player.Direction = kSouth;
    s.Frame = kHoldingFrame;
}
