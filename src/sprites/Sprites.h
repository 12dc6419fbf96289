// The sprite system: the three per-frame dispatchers over the object tables.
// Also the umbrella header of the system's other parts: the object images,
// the kill handling, the hurt reaction and the projectile hit tests.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform.h"
#include "sprites/CodeMatch.h"
#include "sprites/Hits.h"
#include "sprites/Hurt.h"
#include "sprites/Kill.h"
#include "sprites/Kinds.h"
#include "sprites/SpriteImages.h"

// One pass over Sprites, Specials or Projectiles: every live slot (Active
// exactly 1), from 1 up, runs the procedure of its kind. UpdateSprites first
// hands a sprite whose health is gone to KillSprite.
void UpdateSprites();
void UpdateSpecials();
void UpdateProjectiles();

// ---- the dispatch tables, as data

// One frame of one object, given its slot.
using ObjectProc = void (*)(int Index);

// A kind's codes, the procedure that runs it and, where the shared code must
// know anything of the kind, its traits. The objects of a kind with a null
// procedure stay where they are, unrun.
struct DispatchEntry {
    std::array<CodeMatch, 4> codes;
    std::string_view procName;
    ObjectProc proc;
    const KindTraits* kind = nullptr;
};

// The first entry of Table that matches Name, or nullptr. Name is a record's
// five-character code: any other length matches nothing.
const DispatchEntry* FindDispatch(std::span<const DispatchEntry> Table, std::string_view Name);

std::span<const DispatchEntry> SpriteDispatch();
std::span<const DispatchEntry> SpecialDispatch();
std::span<const DispatchEntry> ProjectileDispatch();

// The passes themselves over a given table; the Update... procedures run them
// with the game's tables, tests with tables of their own.
void RunSpritePass(std::span<const DispatchEntry> Table);
void RunSpecialPass(std::span<const DispatchEntry> Table);
void RunProjectilePass(std::span<const DispatchEntry> Table);
