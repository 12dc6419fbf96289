// He speaks once, then walls off the play field from its top down to his
// lower edge and watches the point one half size below it. Bait found there
// opens the way at once; he fades out over 255 frames, takes the bait with
// him and is struck from the zone.
#include "objects/characters/Grumble.h"

#include <string>

#include "core/Collide.h"
#include "core/Frame.h"
#include "core/Global.h"
#include "core/Objects.h"
#include "core/TerrainFooting.h"
#include "core/WorldChanges.h"
#include "platform.h"
#include "sound/Audio.h"
#include "world/Draw.h"

void InitGrumble(Special& s, int, const SpawnArgs& a) {
    s.XPos = ScreenMiddleX();
    s.Master = ToInt16(a.Value);
    s.Size = HeroSize();
}

// ---------------------------------------------------------------- per frame

namespace {

enum GrumbleStage { kArriving = 0, kSpeaking = 1, kBarring = 2, kFading = 3, kLeaving = 4 };

constexpr int kSpawnId = 78;
constexpr int kFadeFrames = 255;
constexpr int kHoleTile = 13;
constexpr int kHolePalette = 1;
constexpr int kProbeMark = 5;  // radius of the debug circle around the probe

Colour Barrier() { return ColorRgb(Collide::Wall, 0, 20); }

// Where the bait must lie: one half size below his lower edge.
float ProbeX(const Special& s) { return s.XPos; }
float ProbeY(const Special& s) { return s.YPos + 2.0f * s.Size; }

void Speak(Special& s) {
    std::string line = "\rGrumble, Grumble...";
    ShowText(line);
    s.Stage = kBarring;
}

void Bar(Special& s) {
    PaintFixedBox(Game.FieldLeft, Game.FieldTop, Game.FieldRight, s.YPos + s.Size, Barrier());
    ImageSetSource(CollisionImage);
    if (Game.DebugLevel != 0) {
        ImageSetDest(DebugImage);
        DrawCircle(ProbeX(s), ProbeY(s), kProbeMark, ColorRgb(200, 50, 200));
        ImageSetDest(CollisionImage);
    }
    if (ColorRed(PixelRead(ProbeX(s), ProbeY(s))) == Collide::Bait) s.Stage = kFading;
}

void Fade(Special& s) {
    s.Counter = static_cast<int16>(s.Counter + 1);
    if (s.Counter == kFadeFrames) s.Stage = kLeaving;
}

// The bait goes with him, but only a pixel of the bait's own colour names it:
// the hero or a wall standing at the probe names no special at all.
void Leave(int Index) {
    const Special& s = Specials(Index);
    ImageSetSource(CollisionImage);
    const Colour under = PixelRead(ProbeX(s), ProbeY(s));
    const int bait = ColorBlue(under);
    if (ColorRed(under) == Collide::Bait && bait >= 1 && bait <= Game.SlotCount) RemoveSpecial(bait);
    RemoveSpecial(Index);
    DeleteSprite(kSpawnId);
    Player.SecondaryAttacking = 0;
    PlaySound("Secret", -1);
    // Also wipes his line from the map layer.
    DrawZone(MapLayer, TopLayer, 0, 0);
}

void PutInBox(Handle image, const Special& s, float widen = 0) {
    ImagePut(image, SpriteLayer, s.XPos - s.Size - widen, s.YPos - s.Size, s.XPos + s.Size + widen, s.YPos + s.Size);
}

Handle Picture() { return FenkarImages(3, 1); }  // facing south

// He fades together with the hole he stands over.
void DrawFading(const Special& s) {
    const Handle copy = ImageCopy(DungeonTiles(kHoleTile, kHolePalette));
    ImagePutAll(Picture(), copy);
    ImageSetAlpha(kFadeFrames - s.Counter, copy);
    PutInBox(copy, s, 1);
    ImageFree(copy);
}

}  // namespace

void UpdateGrumble(int Index) {
    Special& s = Specials(Index);
    switch (s.Stage) {
        case kArriving: s.Stage = kSpeaking; break;
        case kSpeaking: Speak(s); break;
        case kBarring: Bar(s); break;
        case kFading: Fade(s); break;
        case kLeaving: Leave(Index); return;
        default: break;
    }
    if (s.Stage <= kBarring)
        PutInBox(Picture(), s);
    else if (s.Stage == kFading)
        DrawFading(s);
}
