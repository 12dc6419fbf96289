// The relic: the pieces lying in dungeon rooms with the ceremony of taking
// one, the relic raised over a head, and the relic the final boss leaves.
#include "objects/items/Relic.h"

#include <algorithm>
#include <string>

#include "core/Collide.h"
#include "core/Frame.h"
#include "core/Engine.h"
#include "core/Global.h"
#include "core/Objects.h"
#include "core/Save.h"
#include "core/Transitions.h"
#include "core/WorldChanges.h"
#include "objects/items/Items.h"
#include "objects/player/HoldUp.h"
#include "sound/Audio.h"
#include "sprites/SpawnSprite.h"
#include "world/Environment.h"

namespace {

// The ceremony of a relic piece, by Stage.
enum RelicStage : int16 { Lying = 0, Touched = 1, HeldUp = 2, Fading = 3, Waiting = 4, Returning = 5 };
constexpr int16 kHoldFrames = 60;
constexpr int16 kFadeFrames = 10;
constexpr int kRelicSpawnId = 67;

void Shimmer(Special& relic) {
    relic.AnimationDelay = static_cast<int16>(relic.AnimationDelay + 1);
    if (relic.AnimationDelay == relic.MaxDelay) {
        relic.AnimationDelay = 0;
        relic.Frame = static_cast<int16>(relic.Frame + 1);
        if (relic.Frame == 3) relic.Frame = 1;
    }
}

// The piece is counted, the hero healed and put back on his feet, and he
// goes up to the overworld zone that the room names as its secret zone. The
// piece is counted before the room forgets it, so that the save made there
// holds it.
void ReturnToOverworld() {
    Player.HalvorinPieces = static_cast<int16>(std::min(Player.HalvorinPieces + 1, kRelicPieces));
    DeleteSprite(kRelicSpawnId);
    ClearAllObjects();
    OpenAttackLatch();
    Player.AnimationEnabled = 1;
    Player.Frame = 1;
    Player.Attacking = 1;
    Player.MovementEnabled = 1;
    Player.SecondaryAttacking = 0;
    Player.AnimationDelay = 0;
    Player.Health = Player.MaxHealth;
    SaveGame("Halvorin");
    // The overworld's water shows under the zone from the transition's first frame.
    DrawWater(1);
    std::string zone = StringTrimLeft(StringTrimRight(CurrentZone.SecretZone.Str())) + Game.MapExtension.Str();
    // The zone's name goes with it, as through any other way out: a cave
    // entered up there must lead back up there, not into the room below.
    Game.ZoneName = CurrentZone.SecretZone;
    ChangeZone(zone, kStairs);
    SpawnZoneSprites(0);
}

}  // namespace

void TakeHalvorin(int Index) {
    Special& relic = Specials(Index);
    Shimmer(relic);
    const bool raised = relic.Name == "L-Hal";
    // The relic raised at the final boss's entrance goes when its cry ends.
    if (raised && !SoundPlaying(SoundHandles(kSoundVrakn)) && relic.Master == 0) {
        RemoveSpecial(Index);
        return;
    }
    switch (relic.Stage) {
        case Touched:
            HoldUpItem(Index, kHoldUpRelic);
            relic.Counter = 0;
            break;
        case HeldUp:
            relic.Counter = static_cast<int16>(relic.Counter + 1);
            if (relic.Counter == kHoldFrames) {
                relic.Stage = Fading;
                relic.Counter = 0;
            }
            break;
        case Fading:
            // Each step greys the greyed picture again; the copies replace
            // (and free) the layers they were made from.
            MapLayer = MakeDimGreyCopy(MapLayer);
            TopLayer = MakeDimGreyCopy(TopLayer);
            relic.Counter = static_cast<int16>(relic.Counter + 1);
            if (relic.Counter == kFadeFrames) relic.Stage = Waiting;
            break;
        case Waiting:
            if (!SoundPlaying(MusicHandle)) relic.Stage = Returning;
            break;
        case Returning:
            ReturnToOverworld();
            return;
        default:
            break;
    }
    PutItemImage(HalvorinImages(relic.Frame), relic.XPos - relic.Size, relic.YPos - relic.Size,
                 relic.XPos + relic.Size, relic.YPos + relic.Size);
    if (relic.Name == "P-Hal") {
        const float s = Player.SpriteSize;
        PaintItemBox(relic.XPos - s, relic.YPos - s, relic.XPos + s, relic.YPos + s, ColorRgb(Collide::Item, 0, Index));
    }
}

void UpdateBossHalvorin(int Index) {
    Special& relic = Specials(Index);
    if (relic.Stage == 1) {
        PlaySound("Item", -1);
        ClearAllObjects();
        PlayMusic(kMusicResume);
        return;
    }
    PutItemImage(HalvorinImages(3), relic.XPos - relic.Size, relic.YPos - relic.Size, relic.XPos + relic.Size,
                 relic.YPos + relic.Size);
    PaintItemBox(relic.XPos - relic.Size, relic.YPos - relic.Size, relic.XPos + relic.Size, relic.YPos + relic.Size,
                 ColorRgb(Collide::Item, 0, Index));
}

// ---------------------------------------------------------------- start values

// The relic's unseen companion: a hostile sprite that nothing runs, so the
// room stays uncleared (locked) until the relic is taken.
void InitRelicCompanion(Sprite& s, int, const SpawnArgs&) {
    s.Hostile = 1;
    s.MaxDelay = 10;
    s.Size = HeroSize();
    s.Frame = 1;
    s.Health = 1;
}

void InitRelic(Special& s, int, const SpawnArgs&) {
    s.MaxDelay = 10;
    s.Size = HeroSize();
    s.Frame = 1;
    SpawnSprite("Halph", 0, 0, 0, 0, 0, 1);
}

void InitRelicPiece(Special& s, int, const SpawnArgs& a) {
    s.MaxDelay = 10;
    s.Size = ToInt16(static_cast<double>(HeroSize()) / 1.2);
    s.Frame = 1;
    s.Master = ToInt16(a.Master);  // a flag for the relic's own procedure, not a grid id
    if (s.Name == "P-Hal") s.XPos = ScreenMiddleX();
}
