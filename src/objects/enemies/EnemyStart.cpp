/*
 * Writes an enemy's start values from its kind's table: StartWalker finds the row of the spawn
 * code and copies all its fields, always marking the sprite hostile, while StartColour overlays a
 * colour variant's picture row and loot group.
 */
#include "objects/enemies/EnemyStart.h"

#include "platform.h"

namespace {

const WalkerStart& FindWalker(std::span<const WalkerStart> rows, std::string_view code, std::string_view family) {
    // The whole table is searched for the code before any family row, so a family row listed first
    // never shadows a code's own row.
    for (const WalkerStart& w : rows)
        if (w.code == code) return w;
    for (const WalkerStart& w : rows)
        if (w.code == family) return w;
    ErrorRaise(5);
}

}  // namespace

void StartWalker(Sprite& s, const SpawnArgs& a, std::span<const WalkerStart> rows, std::string_view family) {
    const WalkerStart& w = FindWalker(rows, a.Name, family);
    StartWander(s, w.walkRange, w.walkBase);
    s.Speed = w.speed;
    s.MaxDelay = w.maxDelay;
    s.AnimationDelay = w.animationDelay;
    s.Frame = w.frame;
    s.Frame2 = w.frame2;
    s.Size = HalfSize(w.size);
    s.Damage = w.damage;
    s.Health = w.health;
    s.LootGroup = w.lootGroup;
    s.Stage = w.stage;
    s.Flying = w.flying;
    s.MaxCount2 = w.maxCount2;
    s.ProbeTurns = w.probeTurns;
    s.Hostile = 1;
}

void StartColour(Sprite& s, const SpawnArgs& a, std::span<const ColourValues> colours) {
    // Every matching row is written, so with a duplicated code the last row wins.
    for (const ColourValues& c : colours)
        if (a.Name == c.code) {
            s.Frame2 = c.frame2;
            s.LootGroup = c.lootGroup;
        }
}
