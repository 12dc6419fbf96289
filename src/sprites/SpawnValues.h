// What a kind's start (its init function, in the kind's own file under
// src/objects/) is given, and the start patterns several kinds share.
//
// How a branch is called. For the branches that take one record of a table,
// SpawnSprite has already found the slot, cleared the record (a new object
// never inherits anything from the slot's previous occupant), set Active = 1,
// Name = the code (cut or padded to five characters), XPos = X, YPos = Y, and,
// for the segmented bodies, SnakeNum and its SnakeSlots mark. The init
// function writes the kind's own values, in the order its random draws must
// come in (a fixed seed replays a whole run); a value it does not write stays
// 0. It may move the object (XPos, YPos) and may spawn more objects through
// SpawnSprite. SpawnSprite writes the branch's log line after the init
// returns, with the record's Direction.
//
// The branches that take no record, several records or a fixed weapon slot
// (the OwnSpawn functions) do all of that themselves, their log line included.
#pragma once

#include <string_view>

#include "core/Records.h"

// The arguments of one SpawnSprite call, as passed.
struct SpawnArgs {
    std::string_view Name;
    float X = 0, Y = 0;
    float Direction = 0;
    float Value = 0, Value2 = 0;
    int Master = 0;  // the owner's slot, or a flag
};

using SpriteInit = void (*)(Sprite& s, int slot, const SpawnArgs& a);
using SpecialInit = void (*)(Special& s, int slot, const SpawnArgs& a);
using ProjectileInit = void (*)(Projectile& p, int slot, const SpawnArgs& a);
using OwnSpawn = void (*)(const SpawnArgs& a);

// ---- shared start patterns

// Wander start, first half: Direction 1..4 and the first walk's MaxCount drawn
// from Base .. Base + Range - 1; WalkBase and WalkRange keep Base and Range.
void StartWander(Sprite& s, int range, int base);
// The step of a walker that starts in its Direction at its final Speed: the
// one step field on that axis; any other Direction writes none.
void StepFromDirection(Sprite& s);
// The step of a shot from the Direction argument (compared with 1..4) at the
// projectile's integer Speed.
void StepFromDirection(Projectile& p, float direction);
// A shot fired in a direction: the direction kept, both steps from nothing.
void AimShot(Projectile& p, const SpawnArgs& a);

// A whole number from base to base + range - 1.
int16 RandomWhole(int range, int base);

int16 HeroSize();        // the hero's half size, which most kinds take
float ScreenMiddleX();   // where the kinds that stand in the middle are put

// Half sizes: either fixed, or the hero's half size plus an offset, taken
// when the object is spawned.
struct StartSize {
    bool ofHero;
    int n;
};
constexpr StartSize HeroSized(int offset = 0) { return {true, offset}; }
constexpr StartSize FixedSize(int n) { return {false, n}; }
int16 HalfSize(StartSize s);

// The sprite that an owner index passed in Value or Value2 names (slot 0, never
// filled, reads as zeros), or none when the number is no slot of the table.
const Sprite* OwnerSprite(float value);

// The box of one grid cell less one pixel a side, for the solid objects that
// stand on a cell.
void CellBoxLessOne(Special& s);
void CellBoxLessOne(Projectile& p);
// The tile number of a fixed object's cell from the cell code it was passed.
int16 TileFrame(float value, float offset = 0);

// ---- the hero's weapon slots

// A weapon slot is reused for every thrust, beam and bomb: it starts clear,
// active and at (X, Y).
Sprite& FreshWeapon(int slot, const SpawnArgs& a);
// The log line of a hero's weapon or a shot volley, from debug level 3.
void LogWeapon(std::string_view text);
