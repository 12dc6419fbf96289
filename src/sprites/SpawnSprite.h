// Creating objects from their five-character codes, and a zone's objects from
// its spawn matrix.
#pragma once

#include <string_view>

// Creates one object of the code (compared exactly: blanks and case count) at
// X, Y. Direction, Value, Value2 and Master mean what the code's kind makes of
// them. An unknown code creates nothing (logged from debug level 1); a full
// table raises its error (98 sprites, 93 projectiles, 94 specials, 96 snakes).
void SpawnSprite(std::string_view Name, float X, float Y, float Direction, float Value, float Value2, int Master);

// Whether the kind of this code takes one of the four trail rows of the
// segmented bodies when it is spawned.
bool TakesTrailRow(std::string_view Name);

// Creates the object of every cell of the current zone's grid at the cell's
// centre (less one pixel). SkipEnemies other than 0 leaves the enemies and
// bosses out (a zone on the cleared list).
void SpawnZoneSprites(int SkipEnemies);

// Creates the object that terrain tile Id carries (stairs, switches, blocks,
// hidden keys, statues; bombable rocks, burnable trees, the raft dock, lake
// pieces), by the current zone's type. Any other Id creates nothing.
void SpawnFixedObject(int Id, float X, float Y);

// The code of the fixed object that terrain tile Tile (the cell value less
// TileBase) carries in a zone of ZoneType, or "" for none.
std::string_view FixedObjectCode(int ZoneType, int Tile);
