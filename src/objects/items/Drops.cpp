// The drops: each draws its picture and paints its pickup box (red 50, blue
// its Sprites slot), which the hero's contact handling and a flying boomerang
// read; CollectPickup grants the drop. Only the fairy moves.
#include "objects/items/Drops.h"

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Log.h"
#include "core/Objects.h"
#include "objects/items/Items.h"
#include "sound/Audio.h"
#include "sprites/Wander.h"

namespace {

constexpr int16 kFairyLifetime = 1000;

// The two-picture animation: Frame 1, 2, 1, ... changing every MaxDelay frames.
void Animate(Sprite& drop) {
    drop.AnimationDelay = static_cast<int16>(drop.AnimationDelay + 1);
    if (drop.AnimationDelay == drop.MaxDelay) {
        drop.AnimationDelay = 0;
        drop.Frame = static_cast<int16>(drop.Frame + 1);
        if (drop.Frame == 3) drop.Frame = 1;
    }
}

// The picture's half extents and the pickup box's, as multiples of Size.
struct DropShape {
    float pictureW, pictureH;
    float boxW, boxH;
    int green;
};

constexpr DropShape kHeartShape = {1, 1, 2, 2, Collide::OtherDropGreen};
constexpr DropShape kZirelShape = {1.5f, 2.5f, 2, 3, Collide::OtherDropGreen};
constexpr DropShape kClockShape = {1, 1, 1, 1, Collide::OtherDropGreen};
constexpr DropShape kBombShape = {1, 1, 1, 1, Collide::BombDropGreen};
constexpr DropShape kFairyShape = {1, 1.5f, 1.5f, 2, Collide::OtherDropGreen};

void Show(int Index, Handle picture, const DropShape& shape) {
    const Sprite& drop = Sprites(Index);
    const float s = drop.Size;
    PutItemImage(picture, drop.XPos - shape.pictureW * s, drop.YPos - shape.pictureH * s,
                 drop.XPos + shape.pictureW * s, drop.YPos + shape.pictureH * s);
    PaintItemBox(drop.XPos - shape.boxW * s, drop.YPos - shape.boxH * s, drop.XPos + shape.boxW * s,
                 drop.YPos + shape.boxH * s, ColorRgb(Collide::Drop, shape.green, Index));
}

}  // namespace

void UpdateHeart(int Index) {
    Sprite& heart = Sprites(Index);
    Animate(heart);
    Show(Index, HeartDropImages(heart.Frame), kHeartShape);
}

void UpdateZirel(int Index) {
    Sprite& coin = Sprites(Index);
    // The five-unit coin keeps its own picture.
    if (coin.Name == "Zirel") Animate(coin);
    Show(Index, ZirelImages(coin.Frame), kZirelShape);
}

void UpdateClock(int Index) { Show(Index, ClockImage, kClockShape); }

void UpdateBombDrop(int Index) { Show(Index, BombImage, kBombShape); }

void UpdateFairy(int Index) {
    Sprite& fairy = Sprites(Index);
    if (fairy.Stage == 0) {
        fairy.Stage = 1;
        fairy.MaxCount2 = kFairyLifetime;
        PlaySound("Item", -1);
    }
    WanderSprite(8, Index, fairy.WalkRange, fairy.WalkBase, 0);
    // The animation counts AnimationDelay itself: a second count here would
    // step it past MaxDelay and the fairy would never flutter.
    fairy.Counter2 = static_cast<int16>(fairy.Counter2 + 1);
    Animate(fairy);
    Show(Index, FairyImages(fairy.Frame), kFairyShape);
    if (fairy.Counter2 == fairy.MaxCount2) RemoveSprite(Index);
}

void FreezeSprites() {
    for (int i = 1; i <= Game.SlotCount; ++i) {
        Sprite& s = Sprites(i);
        if (s.Active != 1 || s.Hostile != 1) continue;
        if (Game.DebugLevel > 1)
            LogMessage("Engine -> Perma-Stunning sprite#:" + StringFromInt32(i) + ": " + s.Name.Str(), 2);
        s.Stunned = -1;
        // The river monster cannot be held still: it goes.
        if (s.Name == "Quor ") RemoveSprite(i);
    }
}

// ---------------------------------------------------------------- start values

void InitHeart(Sprite& s, int, const SpawnArgs&) {
    s.MaxDelay = 12;
    s.Health = 1;
    s.Size = 10;
    s.Frame = 1;
}

void InitZirel(Sprite& s, int, const SpawnArgs&) {
    s.MaxDelay = 12;
    s.Health = 1;
    s.Size = 8;
    s.Frame = 1;
    if (s.Name == "5Zire") s.Frame = 2;
}

void InitClock(Sprite& s, int, const SpawnArgs&) {
    s.MaxDelay = 12;
    s.Health = 1;
    s.Size = 19;
    s.Frame = 1;
}

void InitBombDrop(Sprite& s, int, const SpawnArgs& a) {
    s.Size = HeroSize();
    s.Master = ToInt16(a.Value);
    s.Health = 1;
}
