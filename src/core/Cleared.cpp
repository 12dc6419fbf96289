// The cleared-zone ring and the room tests.
#include "core/Cleared.h"

#include "core/Global.h"
#include "core/Log.h"
#include "core/Names.h"

namespace {

// Scans every entry (a name listed twice logs twice).
float ScanClearedList(bool log) {
    float result = 0;
    for (int i = 1; i <= Game.ClearedCount; ++i) {
        if (ClearedZones(i) == Game.ZoneName) {
            result = 1;
            if (log && Game.DebugLevel != 0) LogMessage("World -> Zone on cleared list, ignoring spawn matrix.", 1);
        }
    }
    return result;
}

}  // namespace

float IsZoneCleared() { return ScanClearedList(true); }

float IsZoneOnClearedList() { return ScanClearedList(false); }

void AddClearedZone() {
    // Nothing is added once the death wait is done, and a zone already listed is never stored a
    // second time.
    if (Player.DeathWaitDone != 0 || IsZoneOnClearedList() != 0) return;
    // The cursor wraps over entries 1..ClearedCount: with ClearedCount 5, a cursor of 5 becomes 6
    // and then 1, so the oldest entry is overwritten.
    Game.ClearedCursor = static_cast<int16>(Game.ClearedCursor + 1);
    if (Game.ClearedCursor > Game.ClearedCount) Game.ClearedCursor = 1;
    ClearedZones(Game.ClearedCursor) = Game.ZoneName;
    if (Game.DebugLevel != 0) LogMessage("Engine -> Added map: " + Game.ZoneName.Str() + " to cleared list.", 1);
}

void ResetClearedZones() {
    for (int i = 1; i <= Game.ClearedCount; ++i) ClearedZones(i) = "";
    if (Game.DebugLevel != 0) LogMessage("Engine -> Reset cleared zone list", 1);
}

float IsRoomCleared() {
    // Starts at 1; the first active hostile sprite found sets 0 and ends the scan.
    float result = 1;
    for (int i = 1; i <= Game.SlotCount; ++i) {
        if (Sprites(i).Active == 1 && Sprites(i).Hostile == 1) {
            result = 0;
            break;
        }
    }
    // A dark zone counts as uncleared whatever its sprites.
    if (CurrentZone.ZoneType == kZoneDark) result = 0;
    return result;
}

float IsPlayerInPlayfield() {
    const int size = Player.SpriteSize;
    // The tests are strict: with FieldLeft 0 and SpriteSize 16, XPos must exceed 16, so 16 itself
    // counts as outside.
    const bool inside = Player.XPos > Game.FieldLeft + size && Player.XPos < Game.FieldRight - size &&
                        Player.YPos > Game.FieldTop + size && Player.YPos < Game.FieldBottom - size;
    return inside ? 1 : 0;
}

std::string ZoneBaseName(std::string& Path) {
    // Blanks are trimmed first, so the "World\" and ".qlz" tests see the real ends; each is
    // removed once, only when present, and the match is case-sensitive.
    Path = StringTrimLeft(StringTrimRight(Path));
    if (Path.compare(0, 6, "World\\") == 0) Path.erase(0, 6);
    if (Path.size() >= 4 && Path.compare(Path.size() - 4, 4, ".qlz") == 0) Path.erase(Path.size() - 4);
    return Path;
}
