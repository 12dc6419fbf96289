#include "objects/bosses/Zuvorn.h"

#include "core/Global.h"
#include "core/Math.h"
#include "core/Update.h"
#include "objects/enemies/EnemyStep.h"
#include "platform.h"
#include "sound/Audio.h"
#include "sprites/Hurt.h"
#include "sprites/Kill.h"
#include "sprites/Probes.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Wander.h"

namespace {

// The body's stages: its first update starts the fight's ambient loop.
enum BodyStage { kAsleep = 0, kAwake = 1 };
constexpr int kBossLoop = 1;
constexpr int kBodyFrames = 3;

// A head's stages: on its neck, cut off in this pass (set by the kill
// handling), flying free.
enum HeadStage { kOnNeck = 1, kCutOff = 2, kFlying = 3 };
constexpr float kFlyingSpeed = 4;
constexpr int kFirstFlyingFrame = 2, kLastFlyingFrame = 3;

// Each head fires on its own cycle of 75 to 124 updates.
constexpr float kFireRange = 50, kFireBase = 75;

// The images: the body, the neck segment, the head.
constexpr int kBodyPart = 1, kNeckPart = 2, kHeadPart = 3;
constexpr float kNeckHalf = 15;  // half size of a neck segment
// Where along the line from the neck's base to the head its two joints sit.
constexpr float kJoints[] = {0.33f, 0.66f};

// The colour of the body's pictures that flashes when a head is hurt.
Colour HeadFlash() { return ColorRgb(76, 220, 72); }

void PutNeckSegment(float x, float y) {
    ImagePut(ZuvornImages(kNeckPart, 1), SpriteLayer, x - kNeckHalf, y - kNeckHalf, x + kNeckHalf, y + kNeckHalf);
}

void PutInBox(const Sprite& s, Handle image) {
    const float size = s.Size;
    ImagePut(image, SpriteLayer, s.XPos - size, s.YPos - size, s.XPos + size, s.YPos + size);
}

// The neck hangs from the base at the bottom middle of the body to the head,
// drawn from where the head stood before this update's step.
void DrawNeck(const Sprite& head, const Sprite& body) {
    const float bx = Game.ScreenWidth / 2.0f, by = body.YPos + static_cast<float>(body.Size);
    for (const float t : kJoints) PutNeckSegment(bx + t * (head.XPos - bx), by + t * (head.YPos - by));
}

// The kill handling has just cut the head off: it flies free at once, in a
// fresh direction, and its body has one head less.
void CutOff(Sprite& s, Sprite* body) {
    s.Frame = kFirstFlyingFrame;
    s.Master = ToInt16(s.ControlLoc);
    s.Stage = kFlying;
    s.Speed = kFlyingSpeed;
    s.Hurt = 0;
    s.Counter = s.MaxCount;
    if (body != nullptr) body->Health = ToInt16(body->Health - 1);
}

void Fly(Sprite& s) {
    s.AnimationDelay = ToInt16(s.AnimationDelay + 1);
    if (s.AnimationDelay != s.MaxDelay) return;
    s.AnimationDelay = 0;
    s.Frame = ToInt16(s.Frame + 1);
    if (s.Frame > kLastFlyingFrame) s.Frame = kFirstFlyingFrame;
}

void Fire(Sprite& s) {
    s.Counter2 = ToInt16(s.Counter2 + 1);
    if (s.Counter2 != s.MaxCount2) return;
    s.Counter2 = 0;
    s.MaxCount2 = ToInt16(RandomRange(kFireRange, kFireBase, 0));
    SpawnSprite("FireB", s.XPos, s.YPos, 0, 0, 0, 0);
}

}  // namespace

void InitZuvorn(Sprite& s, int slot, const SpawnArgs& a) {
    s.XPos = ScreenMiddleX();
    s.Health = ToInt16(a.Value);  // one hit point per head
    s.Damage = 2.0f;
    s.Size = ToInt16(2 * HeroSize());
    s.MaxDelay = 25;
    s.Frame = 1;
    s.LootGroup = 4;
    s.Hostile = 1;
    const int heads = s.Health;
    const float headY = s.YPos + 4.0f * static_cast<float>(HeroSize());
    for (int head = 1; head <= heads; ++head)
        SpawnSprite("ZuvoH", s.XPos, headY, 0, 0, slot, 0);
}

void InitZuvornHead(Sprite& s, int, const SpawnArgs& a) {
    s.XPos = ScreenMiddleX();
    s.Health = 10;
    s.Damage = 2.0f;
    s.Speed = 0.5f;
    s.Size = HeroSize();
    s.MaxDelay = 2;
    s.Frame = 1;
    s.Stage = 1;
    s.WalkBase = 50;
    s.WalkRange = 100;
    s.MaxCount2 = RandomWhole(50, 75);
    s.ControlLoc = a.Value2;
}

// ---------------------------------------------------------------- per frame

void UpdateZuvorn(int Index) {
    Sprite& s = Sprites(Index);
    if (s.Stage == kAsleep) {
        PlaySound("", kBossLoop);
        s.Stage = kAwake;
    }
    // It cannot be struck: it paints nothing, and only probes for the hero
    // and for blasts.
    s.AnimationDelay = ToInt16(s.AnimationDelay + 1);
    CheckSpriteContact(s.XPos, s.YPos, s.Size, Index);
    if (s.AnimationDelay == s.MaxDelay) {
        s.AnimationDelay = 0;
        s.Frame = ToInt16(s.Frame + 1);
        if (s.Frame > kBodyFrames) s.Frame = 1;
    }
    PutInBox(s, ZuvornImages(kBodyPart, s.Frame));
    PutNeckSegment(s.XPos, s.YPos + static_cast<float>(s.Size));  // where every neck starts
}

void UpdateZuvornHead(int Index) {
    Sprite& s = Sprites(Index);
    const int bodySlot = OwnerSlot(Index);
    Sprite* body = bodySlot == 0 ? nullptr : &Sprites(bodySlot);

    Fire(s);
    switch (s.Stage) {
        case kOnNeck:
            if (body != nullptr) DrawNeck(s, *body);
            break;
        case kCutOff:
            CutOff(s, body);
            break;
        case kFlying:
            Fly(s);
            break;
        default:
            break;
    }
    // On its neck the walk keeps the head in its box below the body.
    WanderSprite(8, Index, s.WalkRange, s.WalkBase, 0);
    CheckSpriteContact(s.XPos, s.YPos, s.Size, Index);
    PutInBox(s, ZuvornImages(kHeadPart, s.Frame));
    if (s.Stage != kOnNeck) return;  // a flying head cannot be struck
    if (s.Hurt == 0) PaintSpriteBox(Index, EnemyColour(Index));
    // A hit flashes the body's picture over the body. The flash does not
    // throw the head back, so it stays in its box.
    const Handle flash = body != nullptr ? ZuvornImages(kBodyPart, body->Frame) : ZuvornImages(kHeadPart, s.Frame);
    HurtSprite(Index, flash, HeadFlash(), 0, 0);
}
