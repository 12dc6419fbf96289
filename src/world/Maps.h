// Zone map files: reading and writing "World\<name>.qlz", the play field of
// each zone type, and linking the current zone with the zone beyond a door.
#pragma once

#include <string>
#include <string_view>

// Reads the zone file named by ZoneName. Mode 1 makes it the current zone
// (CurrentZone, SpawnMatrix, ActiveFile, music and ambient loop); any other
// mode loads it as the next zone of a transition (NextZone, NextMatrix).
// ZoneName receives the completed path "World\<name>.qlz". A name that is not
// a bare zone name (1 to 8 letters, digits, '-' or '_') is error 52. A
// damaged file, one with a number field that is not a number or that holds a
// value the game cannot draw or play (a type, subtype, track, ambient loop,
// door, open condition or cell that no zone has), is error 75 with the zone's
// path traced, before anything of it is taken.
void LoadZone(std::string& ZoneName, int Mode);

// Writes CurrentZone and SpawnMatrix to ActiveFile, whole or not at all.
void SaveZone();

// CurrentZone's grid size from its type: 23 x 13, or 12 x 7 for a dungeon room.
void SetZoneSize();

// The page position of a grid cell's centre (cells counted from 1), where the
// zone's objects are placed.
float CellCentreX(int Column);
float CellCentreY(int Row);

// Resets the per-zone state and sets the play field and tile size for a zone
// type with a grid of Width x Height cells.
void SetupZoneView(int ZoneType, int Width, int Height);

// Brings the zone beyond side Direction (1 north, 2 east, 3 south, 4 west)
// into NeighborZone and NeighborMatrix, from its file or made up when there is
// none; two overworld zones get the shared edge copied. A damaged file is
// refused as LoadZone refuses it.
void LoadNeighborZone(std::string_view Name, int Direction);

// Writes NeighborZone back to its file with the door that faces the current
// zone set to DoorKind and the exit that faces it naming the current zone.
// A neighbour called "NULL" is never written.
void SaveNeighborZone(std::string_view Name, int Direction, int DoorKind);

// SaveNeighborZone and SaveZone as one change, for a passage opened on both
// sides: whatever fault or end of the game comes on the way, both files are
// found as they were or both as they are now, never one side open alone. A
// change cut short by the game's end is finished by the next zone load.
void SaveZoneAndNeighbor(std::string_view Name, int Direction, int DoorKind);

// ---- what a zone may hold
//
// The values each field of a zone can take, from the tables that draw and
// play it. The loader refuses a zone that holds anything else, and the tools
// that make and check the world hold to the same limits.

// A field's values, both ends included.
struct ZoneRange {
    int least, most;
    constexpr bool Holds(int value) const { return value >= least && value <= most; }
};

// A dark zone's subtype is stored this much higher; a stored subtype above it
// reads back as dark.
inline constexpr int kDarkSubTypeOffset = 9;

// Whether a zone may be of this type.
bool IsZoneType(int ZoneType);
// The subtypes, lit, that a zone of the type is drawn in; none for a type no
// zone may have.
ZoneRange ZoneSubTypes(int ZoneType);
// The music (0 keeps what plays), the ambient loop (0 stops the loops), a
// room's door kinds and its open conditions.
ZoneRange ZoneMusic();
ZoneRange ZoneAmbient();
ZoneRange ZoneDoors();
ZoneRange ZoneOpenConditions();
// Whether a cell value may stand in a zone of the type, its tiles counted
// above TileBase: ground, the hero's arrival, an object the spawner knows, or
// a tile of the type's tile set or one that makes a fixed object there.
bool IsZoneCell(int ZoneType, int Cell, int TileBase);

// True for a bare zone name: 1 to 8 characters, each a letter, a digit, '-'
// or '_'. Only such names become file paths.
bool IsZoneName(std::string_view Name);
