#include "objects/bosses/Snakes.h"

#include <string_view>

#include "platform.h"

namespace {

// A body keeps TrailLength points of its head's trail, six segments apart.
constexpr int kBodySegments = 6;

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

}  // namespace

void InitSnake(Sprite& s, int, const SpawnArgs& a) { StartSnake(s, a, "FSnak"); }

void InitBurwix(Sprite& s, int, const SpawnArgs& a) { StartSnake(s, a, "*Burw"); }
