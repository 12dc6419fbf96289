#include "objects/bosses/Fleurak.h"

#include "core/Math.h"
#include "platform.h"
#include "sprites/SpawnSprite.h"

namespace {

// The heads, in the order the core makes them, and the side each one faces
// by the last letter of its code.
constexpr const char* kFleurakHeads[] = {"FleuN", "FleuE", "FleuS", "FleuW"};
struct HeadSide {
    char letter;
    int16 side;
};
constexpr HeadSide kHeadSides[] = {{'N', 1}, {'E', 2}, {'S', 3}, {'W', 4}};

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
