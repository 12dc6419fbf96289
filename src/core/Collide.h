// The collision vocabulary: the colours every object paints into the
// collision image and reads from it. The red part of a colour is its class,
// green a kind within the class and blue a table index or direction; black is
// free and a point outside the image reads as (255, 255, 255), which names no
// slot.
#pragma once

#include <array>

#include "platform.h"

// The class reds, for painters and readers.
namespace Collide {
constexpr int Free = 0;        // with green 254: the hero's body or attack box
constexpr int Exit = 10;
constexpr int Wall = 20;
constexpr int Statue = 30;
constexpr int Bomb = 40;
constexpr int Drop = 50;
constexpr int Item = 60;
constexpr int Blast = 70;
constexpr int Smoke = 80;
constexpr int Fire = 90;
constexpr int Dock = 100;
constexpr int ShopSlot = 110;
constexpr int Bait = 120;
constexpr int Water = 130;
constexpr int Princess = 140;
constexpr int EnemyFirst = 250;  // 250..255; the hero's contact takes any red above 249
constexpr int Trap = 250;        // with green 0; the giant urchin with green 1
constexpr int SwordImmune = 251;
constexpr int WeakPoint = 252;   // only arrows hurt it
constexpr int FinalBoss = 253;   // only the silver arrow hurts it
constexpr int Enemy = 254;       // enemies, boss heads and satellites, snake segments
constexpr int Armoured = 255;    // no shot hurts it; also what a read outside the image gives

// Greens and blues that some classes fix.
constexpr int HeroGreen = 254;
// A blast's blue above this names a burning flame's Projectiles slot; at or
// below it, a smoke cloud's Specials slot.
constexpr int FlameBlast = 128;
constexpr int LockedDoorGreen = 10;  // a wall of this kind is a locked door
constexpr int BombDropGreen = 0;
constexpr int OtherDropGreen = 20;   // heart, fairy, clock, currency
constexpr int BombBlue = 200;        // the hero's bomb
constexpr int HoleBlue = 5;          // exits into the secret zone: a hole or stairs,
constexpr int EntranceBlue = 6;      // the secret entrance tile,
constexpr int LakeStairsBlue = 7;    // the stairs of a dried lake

// What the hero cannot walk into or stand on: a wall (a locked door too) or water.
inline bool HoldsHero(Colour c) {
    const int red = ColorRed(c);
    return red == Wall || red == Water;
}
}  // namespace Collide

// What the blue (or green) part of a class colour holds.
enum class CollisionPart {
    Fixed,       // the value given in the table
    Direction,   // 1 north, 2 east, 3 south, 4 west
    SpriteSlot,  // a slot of Sprites
    SpecialSlot, // a slot of Specials (a candle flame's fire: a Projectiles slot)
    BlastMaker,  // a smoke cloud's Specials slot, or a flame's Projectiles slot above Collide::FlameBlast
    ShopSlot,    // 1..3
    Column,      // grid column (statue)
    Row,         // grid row (statue)
};

struct CollisionClass {
    int red;
    int green;
    CollisionPart greenIs;
    int blue;
    CollisionPart blueIs;
    const char* meaning;
};

// Every colour that anything paints into the collision image.
inline constexpr std::array<CollisionClass, 33> kCollisionClasses = {{
    {0, 0, CollisionPart::Fixed, 0, CollisionPart::Fixed, "free"},
    {0, 254, CollisionPart::Fixed, 0, CollisionPart::Direction, "the hero: body side touched, or attack box facing"},
    {10, 0, CollisionPart::Fixed, 0, CollisionPart::Direction, "exit band toward the neighbour zone"},
    {10, 50, CollisionPart::Fixed, 2, CollisionPart::Fixed, "second exit of a full-image room, to the east neighbour"},
    {10, 50, CollisionPart::Fixed, 5, CollisionPart::Fixed, "hole tile down to the secret zone"},
    {10, 0, CollisionPart::Fixed, 5, CollisionPart::Fixed, "stairs object down to the secret zone"},
    {10, 50, CollisionPart::Fixed, 6, CollisionPart::Fixed, "entrance tile of the secret zone"},
    {10, 0, CollisionPart::Fixed, 7, CollisionPart::Fixed, "stairs of a lake dried by the flute"},
    {20, 0, CollisionPart::Fixed, 20, CollisionPart::Fixed, "wall: border, solid tile, shop half, closing door"},
    {20, 0, CollisionPart::Fixed, 0, CollisionPart::Fixed, "wall of a full-image room, sleeping statue, gargoyle"},
    {20, 0, CollisionPart::Fixed, 0, CollisionPart::SpecialSlot, "blocking special: block, character, waterfall"},
    {20, 10, CollisionPart::Fixed, 0, CollisionPart::Direction, "locked door"},
    {30, 0, CollisionPart::Column, 0, CollisionPart::Row, "statue tile"},
    {40, 0, CollisionPart::Fixed, 200, CollisionPart::Fixed, "the hero's bomb"},
    {50, 0, CollisionPart::Fixed, 0, CollisionPart::SpriteSlot, "bomb drop"},
    {50, 20, CollisionPart::Fixed, 0, CollisionPart::SpriteSlot, "heart, fairy, clock or currency drop"},
    {60, 0, CollisionPart::Fixed, 0, CollisionPart::SpecialSlot, "item pickup or relic piece"},
    {70, 0, CollisionPart::Fixed, 0, CollisionPart::BlastMaker, "blast: smoke cloud or burning candle flame"},
    {80, 0, CollisionPart::Fixed, 0, CollisionPart::SpecialSlot, "smoke of an explosion"},
    {90, 50, CollisionPart::Fixed, 0, CollisionPart::SpecialSlot, "fire of a candle flame"},
    {100, 0, CollisionPart::Fixed, 0, CollisionPart::SpecialSlot, "raft dock"},
    {110, 0, CollisionPart::Fixed, 0, CollisionPart::ShopSlot, "shop slot"},
    {120, 0, CollisionPart::Fixed, 0, CollisionPart::SpecialSlot, "food bait"},
    {130, 0, CollisionPart::Fixed, 20, CollisionPart::Fixed, "dungeon water tile"},
    {140, 0, CollisionPart::Fixed, 0, CollisionPart::SpecialSlot, "the princess"},
    {250, 0, CollisionPart::Fixed, 0, CollisionPart::SpriteSlot, "blade trap"},
    {250, 1, CollisionPart::Fixed, 0, CollisionPart::SpriteSlot, "giant urchin boss (the sword passes it)"},
    {251, 0, CollisionPart::Fixed, 0, CollisionPart::SpriteSlot, "target the sword cannot hurt"},
    {252, 50, CollisionPart::Fixed, 0, CollisionPart::SpriteSlot, "crab boss with its eye closed"},
    {253, 1, CollisionPart::Fixed, 0, CollisionPart::SpriteSlot, "final boss"},
    {254, 1, CollisionPart::Fixed, 0, CollisionPart::SpriteSlot, "enemy, boss head or satellite"},
    {254, 0, CollisionPart::Fixed, 0, CollisionPart::SpriteSlot, "segment of a snake's body"},
    {255, 1, CollisionPart::Fixed, 0, CollisionPart::SpriteSlot, "red Magrusk; crab boss with its eye open"},
}};

// The first class a colour fits, or nullptr (a colour nothing paints).
const CollisionClass* FindCollisionClass(Colour Painted);
