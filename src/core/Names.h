// The numbers and words that zone files and the records hold for small closed
// sets, named once: the zone types, the names an exit takes besides a zone's,
// the directions and a dungeon room's door states. The collision classes are
// named in core/Update.h, the error numbers in diagnostics/Error.h.
#pragma once

#include <string_view>

// ---- zone types (Zone::ZoneType)

inline constexpr int kZoneOverworld = 1;    // an overworld screen, the water layer behind it
inline constexpr int kZoneDungeonRoom = 2;  // a room of 12 x 7 cells inside its walls, with doors
inline constexpr int kZoneDark = 3;         // a screen on near black (caves); never counts as cleared
inline constexpr int kZoneShop = 4;         // near black, the shop's counter across its upper half
inline constexpr int kZoneFullImage = 5;    // one whole-room picture, chosen by the subtype

// A full screen of 23 x 13 cells: every type but the dungeon room (and 0 or
// below, which no zone file holds).
constexpr bool IsScreenZone(int type) { return type == kZoneOverworld || type > kZoneDungeonRoom; }

// ---- exit names (Zone::ExitNorth ... ExitWest, Zone::SecretZone)

inline constexpr std::string_view kNoZone = "NULL";         // an exit or secret that leads nowhere
inline constexpr std::string_view kReturnExit = "Return";  // leads back out of a secret zone

// ---- directions: facings, sides of a zone or a body, exits and doors

inline constexpr int kNorth = 1;
inline constexpr int kEast = 2;
inline constexpr int kSouth = 3;
inline constexpr int kWest = 4;
// The diagonals, which only an eight-way walker draws for its next walk.
inline constexpr int kNorthEast = 5;
inline constexpr int kSouthEast = 6;
inline constexpr int kSouthWest = 7;
inline constexpr int kNorthWest = 8;

constexpr bool IsDirection(int dir) { return dir >= kNorth && dir <= kWest; }
constexpr bool IsVertical(int dir) { return dir == kNorth || dir == kSouth; }
constexpr bool IsHorizontal(int dir) { return dir == kEast || dir == kWest; }

// ---- door states of a dungeon room's sides (Zone::DoorNorth ... DoorWest)

inline constexpr int kDoorNone = 0;          // plain wall
inline constexpr int kDoorOpen = 1;
inline constexpr int kDoorLocked = 2;        // a key opens it, on both sides
inline constexpr int kDoorShutter = 3;       // closed while the room is locked down
inline constexpr int kDoorBombable = 4;      // looks like wall; a bomb opens it for good
inline constexpr int kDoorBombedOpen = 5;
inline constexpr int kDoorPassage = 6;       // looks like wall, walks like an open door
inline constexpr int kDoorClosesBehind = 7;  // a passage that turns to wall once the hero is inside
