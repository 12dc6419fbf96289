#include "objects/bosses/Fleurak.h"

#include "core/Global.h"
#include "core/Math.h"
#include "objects/enemies/EnemyStep.h"
#include "platform.h"
#include "sound/Audio.h"
#include "sprites/Hurt.h"
#include "sprites/Kill.h"
#include "sprites/Probes.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Wander.h"

namespace {

// The heads, in the order the core makes them, and the side each one faces
// by the last letter of its code.
constexpr const char* kFleurakHeads[] = {"FleuN", "FleuE", "FleuS", "FleuW"};
struct HeadSide {
    char letter;
    int16 side;
};
constexpr HeadSide kHeadSides[] = {{'N', 1}, {'E', 2}, {'S', 3}, {'W', 4}};

enum CoreStage { kNotStarted = 0, kFighting = 1 };
constexpr int kBossLoop = 4;  // the ambient loop of its fight
constexpr int kCorePicture = 5;
constexpr int kShotRange = 50, kShotBase = 75;

Colour HeadFlash() { return ColorRgb(104, 136, 255); }

Handle HeadPicture(const Sprite& h) { return FleurakImages(h.Frame2, h.Frame); }

// Every picture of the plant fills the core's square, corners included, so
// the core and its heads make one picture.
void PutInSquare(const Sprite& s, Handle image) {
    const float size = s.Size;
    ImagePut(image, SpriteLayer, s.XPos - size, s.YPos - size, s.XPos + size, s.YPos + size);
}

// Where a head sits on the plant's square, in multiples of the head radius r
// (a third of the square's half size) from the centre: the point its shots
// leave from and its contact test is centred on, and its hit box, whose
// outer edge is the square's.
struct HeadPlace {
    int pointX, pointY;          // the side point, in r
    int boxX1, boxY1, boxX2, boxY2;  // the hit box, in r
};
// clang-format off
constexpr HeadPlace kHeadPlaces[] = {
    { 0,  0,   0,  0,  0,  0},  // no side
    { 0, -2,  -1, -3,  1, -1},  // north
    { 2,  0,   1, -1,  3,  1},  // east
    { 0,  2,  -1,  1,  1,  3},  // south
    {-2,  0,  -3, -1, -1,  1},  // west
};
// clang-format on

const HeadPlace& PlaceOf(const Sprite& h) {
    const int side = h.Frame2 >= 1 && h.Frame2 <= 4 ? h.Frame2 : 0;
    return kHeadPlaces[side];
}

// A head sits where its core has just moved: the core's slot is lower, so
// it has taken its turn already in this pass.
void FollowCore(int Index) {
    const int core = OwnerSlot(Index);
    if (core == 0) return;
    Sprite& h = Sprites(Index);
    const Sprite& c = Sprites(core);
    h.Size = c.Size;
    h.XPos = c.XPos;
    h.YPos = c.YPos;
}

void AnimateHead(Sprite& h) {
    if (AnimationDueCounted(h)) ToggleFrame(h.Frame);
}

void Shoot(Sprite& h, float r) {
    h.Counter2 = ToInt16(h.Counter2 + 1);
    if (h.Counter2 != h.MaxCount2) return;
    h.Counter2 = 0;
    h.MaxCount2 = ToInt16(RandomRange(kShotRange, kShotBase, 0));
    const HeadPlace& at = PlaceOf(h);
    SpawnSprite("FireB", h.XPos + at.pointX * r, h.YPos + at.pointY * r, 0, 0, 0, 0);
}

void DrawHead(int Index, float r) {
    const Sprite& h = Sprites(Index);
    PutInSquare(h, HeadPicture(h));
    const HeadPlace& at = PlaceOf(h);
    ImageSetDest(CollisionImage);
    DrawLine(h.XPos + at.boxX1 * r, h.YPos + at.boxY1 * r, h.XPos + at.boxX2 * r, h.YPos + at.boxY2 * r,
             EnemyColour(Index), LineMode::BoxFill);
}

}  // namespace

void InitFleurak(Sprite& s, int slot, const SpawnArgs&) {
    s.Health = 4;
    s.Damage = 2.0f;
    s.Size = ToInt16(3 * HeroSize());
    s.Speed = 1.8f;
    s.MaxDelay = 10;
    s.Direction = RandomWhole(8, 1);
    s.MaxCount = RandomWhole(50, 30);
    s.Counter = s.MaxCount;
    s.WalkBase = 30;
    s.WalkRange = 50;
    s.Frame = 1;
    // The heads copy the core's health, damage and delay, so those come first.
    for (const char* head : kFleurakHeads)
        SpawnSprite(head, s.XPos, s.YPos, 0, 0, slot, 0);
    s.LootGroup = 4;
    s.Hostile = 1;
}

void InitFleurakHead(Sprite& s, int, const SpawnArgs& a) {
    // A head is put beside its core by its own procedure, every turn.
    s.XPos = 0;
    s.YPos = 0;
    s.ControlLoc = a.Value2;
    if (const Sprite* core = OwnerSprite(a.Value2)) {
        s.Health = core->Health;
        s.Damage = core->Damage;
        s.MaxDelay = core->MaxDelay;
    }
    s.MaxCount2 = RandomWhole(50, 75);
    s.Frame = 1;
    // Heads start their animations out of step: a delay from 1 to MaxDelay - 2.
    // A delay too short for that range (no head the core makes) starts at 1
    // instead of redrawing a 0 for ever.
    s.AnimationDelay = s.MaxDelay > 2 ? ToInt16(RandomRange(static_cast<float>(s.MaxDelay - 1), 0, 0)) : 1;
    const char last = s.Name.chars[4];
    for (const HeadSide& side : kHeadSides)
        if (side.letter == last) s.Frame2 = side.side;
}

// ---------------------------------------------------------------- per frame

// The core only walks and shows itself: it paints nothing, so only its heads
// can be struck or touched.
void UpdateFleurak(int Index) {
    Sprite& s = Sprites(Index);
    switch (s.Stage) {
        case kNotStarted:
            PlaySound("", kBossLoop);
            s.Stage = kFighting;
            [[fallthrough]];
        case kFighting:
            WanderSprite(8, Index, s.WalkRange, s.WalkBase, 0);
            PutInSquare(s, FleurakImages(kCorePicture, 1));
            break;
    }
}

// A head animates, fires and hurts by touch even while it flashes; only its
// picture and its hit box give way to the flash. It is never knocked back:
// it stays on its side of the core.
void UpdateFleurakHead(int Index) {
    FollowCore(Index);
    Sprite& h = Sprites(Index);
    const float r = h.Size / 3.0f;
    AnimateHead(h);
    Shoot(h, r);
    const HeadPlace& at = PlaceOf(h);
    CheckSpriteContact(h.XPos + at.pointX * r, h.YPos + at.pointY * r, r, Index);
    if (h.Hurt == 0)
        DrawHead(Index, r);
    else
        HurtSprite(Index, HeadPicture(h), HeadFlash(), 0, 0);
}
