#include "objects/bosses/Snakes.h"

#include <string_view>

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Math.h"
#include "platform.h"
#include "sound/Audio.h"
#include "sprites/Probes.h"
#include "sprites/Wander.h"
#include "world/Tiles.h"

namespace {

// A body keeps TrailLength points of its head's trail, six segments apart.
constexpr int kBodySegments = 6;

// The first pass lays the trail at the spawn point; then the body lives.
enum SnakeStage { kLaying = 1, kAlive = 2 };

// A hurt body flashes this many passes, counted in Frame2.
constexpr int kFlashPasses = 16;

// The worms' colour sets (Frame) and their two pictures.
constexpr int kBlueWorm = 2;
constexpr int kFrontPicture = 1, kBodyPicture = 2;

struct SnakeStart {
    std::string_view code;
    int16 frame, health;
    StartSize size;
    float speed, damage;
    int16 segmentGap, lootGroup;
};

// A family row ("*Burw") serves a code of the family without a row of its own.
// clang-format off
constexpr SnakeStart kSnakes[] = {
    //          code    frame hp  size           speed damage gap loot
    SnakeStart{"FSnak", 1,    2, FixedSize(13), 1.0f, 1.0f,  20, 4},
    SnakeStart{"RBurw", 1,    5, FixedSize(15), 4.0f, 4.0f,   7, 4},
    SnakeStart{"BBurw", 2,    6, FixedSize(15), 5.0f, 4.0f,   6, 3},
    SnakeStart{"*Burw", 0,    0, FixedSize(15), 0.0f, 4.0f,   0, 0},
};
// clang-format on

void StartSnake(Sprite& s, const SpawnArgs& a, std::string_view family) {
    const SnakeStart* row = nullptr;
    for (const SnakeStart& r : kSnakes)
        if (r.code == a.Name) row = &r;
    if (row == nullptr)
        for (const SnakeStart& r : kSnakes)
            if (r.code == family) row = &r;
    if (row == nullptr) ErrorRaise(5);
    s.Frame = row->frame;
    s.MaxCount = 16;
    s.Health = row->health;
    s.SegmentHealth = row->health;
    s.Size = HalfSize(row->size);
    s.Speed = row->speed;
    s.Stage = 1;  // the first update lays the trail at the head
    s.Damage = row->damage;
    s.SegmentGap = row->segmentGap;
    s.TrailLength = static_cast<int16>(kBodySegments * row->segmentGap);
    s.WalkRange = 50;
    s.WalkBase = 30;
    s.LootGroup = row->lootGroup;
    s.Hostile = 1;
}

bool IsFireSnake(const Sprite& s) { return s.Name == "FSnak"; }

// The fire snake is a chain of fireballs; a worm shows its front picture at
// the first segment and its body picture at the others.
Handle SegmentImage(const Sprite& s, int point) {
    if (IsFireSnake(s)) return FireballImage;
    return BurwixImages(s.Frame, point == s.SegmentGap ? kFrontPicture : kBodyPicture);
}

// The colour of a segment's picture that flashes: the blue worm's pictures
// are the red ones recoloured.
Colour FlashColour(const Sprite& s) {
    if (!IsFireSnake(s) && s.Frame == kBlueWorm) return ColorRgb(0, 0, 188);
    return ColorRgb(248, 56, 0);
}

Colour SegmentColour(int Index) { return ColorRgb(Collide::Enemy, 0, Index); }

void LayTrail(Sprite& s) {
    for (int k = 1; k <= s.TrailLength; ++k) {
        SegX(s.SnakeNum, k) = s.XPos;
        SegY(s.SnakeNum, k) = s.YPos;
    }
    s.Segments = kBodySegments;
    s.Stage = kAlive;
    s.Frame2 = 0;
}

// Every point moves one back; the head's new position becomes point 1.
// Points behind the last segment are no longer used and keep what they hold.
void ShiftTrail(Sprite& s) {
    const int row = s.SnakeNum;
    for (int k = s.SegmentGap * s.Segments; k >= 2; --k) {
        SegX(row, k) = SegX(row, k - 1);
        SegY(row, k) = SegY(row, k - 1);
    }
    SegX(row, 1) = s.XPos;
    SegY(row, 1) = s.YPos;
}

// One segment's box: the picture put into it and the segment colour painted.
void PutSegment(int Index, Handle image, float x, float y) {
    const float size = Sprites(Index).Size;
    ImagePut(image, SpriteLayer, x - size, y - size, x + size, y + size);
    ImageSetDest(CollisionImage);
    DrawLine(x - size, y - size, x + size, y + size, SegmentColour(Index), LineMode::BoxFill);
}

// The segments, front first, each touching what lies under it.
void DrawSegments(int Index) {
    const Sprite& s = Sprites(Index);
    for (int k = s.SegmentGap; k <= s.Segments * s.SegmentGap; k += s.SegmentGap) {
        const float x = SegX(s.SnakeNum, k), y = SegY(s.SnakeNum, k);
        CheckSpriteContact(x, y, s.Size, Index);
        PutSegment(Index, SegmentImage(s, k), x, y);
    }
}

// The flash: the sounds of its passes, and every segment in a colour of its
// own, drawn anew each pass. The pass that ends the flash still draws it.
void FlashSegments(int Index) {
    Sprite& s = Sprites(Index);
    s.Frame2 = ToInt16(s.Frame2 + 1);
    if (s.Frame2 == 1) PlaySound("Hit", -1);
    if (IsFireSnake(s)) PlaySound("BossHit", -1);
    if (s.Frame2 == kFlashPasses) {
        s.Hurt = 0;
        s.Frame2 = 0;
    }
    for (int k = s.SegmentGap; k <= s.Segments * s.SegmentGap; k += s.SegmentGap) {
        const int r = static_cast<int>(RandomRange(254, 0, 0));
        const int g = static_cast<int>(RandomRange(254, 0, 0));
        const int b = static_cast<int>(RandomRange(254, 0, 0));
        const Handle copy = SwapColor(SegmentImage(s, k), FlashColour(s), ColorRgb(r, g, b));
        PutSegment(Index, copy, SegX(s.SnakeNum, k), SegY(s.SnakeNum, k));
        ImageFree(copy);
    }
}

}  // namespace

void InitSnake(Sprite& s, int, const SpawnArgs& a) { StartSnake(s, a, "FSnak"); }

void InitBurwix(Sprite& s, int, const SpawnArgs& a) { StartSnake(s, a, "*Burw"); }

void UpdateSnake(int Index) {
    Sprite& s = Sprites(Index);
    switch (s.Stage) {
        case kLaying:
            LayTrail(s);
            return;
        case kAlive:
            // The last segment is gone: the kill handling ends the body next pass.
            if (s.Segments == 0) {
                s.Health = 0;
                return;
            }
            WanderSprite(IsFireSnake(s) ? 8 : 4, Index, s.WalkRange, s.WalkBase, 0);
            ShiftTrail(s);
            // A blast under a segment starts the flash in the same pass.
            if (s.Hurt == 0) DrawSegments(Index);
            if (s.Hurt != 0) FlashSegments(Index);
            return;
        default:
            return;
    }
}
