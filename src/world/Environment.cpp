// The world reacting to the hero: the overworld water, locked doors, a room's
// shutters and bombable walls. A door unlocked or a wall bombed is for good:
// written to this room's file, to the room beyond (so the passage is open from
// both sides) and to the save file.
#include "world/Environment.h"

#include "core/Cleared.h"
#include "core/Global.h"
#include "core/Log.h"
#include "core/Math.h"
#include "core/Names.h"
#include "core/Save.h"
#include "objects/player/Kovi.h"
#include "sound/Audio.h"
#include "world/Draw.h"
#include "world/Maps.h"

namespace {

constexpr int kWaterFrames = 4;

// The door state and exit of a side; anything but north, east and south is west.
int16& DoorOf(Zone& zone, int dir) {
    switch (dir) {
        case kNorth: return zone.DoorNorth;
        case kEast: return zone.DoorEast;
        case kSouth: return zone.DoorSouth;
        default: return zone.DoorWest;
    }
}

FixedText<8>& ExitOf(Zone& zone, int dir) {
    switch (dir) {
        case kNorth: return zone.ExitNorth;
        case kEast: return zone.ExitEast;
        case kSouth: return zone.ExitSouth;
        default: return zone.ExitWest;
    }
}

void Log(std::string_view text) {
    if (Game.DebugLevel != 0) LogMessage(text, 1);
}

// "NULL" marks a side with nothing beyond it: no neighbour file is ever made for it.
bool HasNeighbour(const std::string& name) { return name != "NULL"; }

void RedrawZone() { DrawZone(MapLayer, TopLayer, 0, 0); }

// ---- lock-down: the cases in the order they are tested; the first that holds runs

struct LockdownCase {
    bool (*Holds)(int force);
    int16 NewLockdown;
    bool RevealStairs;
    const char* LogText;
};

constexpr const char* kLockText = "Enviroment -> Detected Kovi inside room. Locking room down.";

const LockdownCase kLockdownCases[] = {
    {[](int) {
         return CurrentZone.OpenCondition >= 1 && IsRoomCleared() == 0 && Player.IsInsideRoom == 1 &&
                Game.Lockdown == 0;
     },
     1, false, kLockText},
    {[](int) { return CurrentZone.OpenCondition == 2 && Player.IsInsideRoom == 1 && Game.Lockdown == 0; }, 1,
     false, kLockText},
    {[](int) { return Game.Lockdown == 1 && IsRoomCleared() == 1 && CurrentZone.OpenCondition == 1; }, -1, false,
     "Enviroment -> Detected cleared room. Opening doors."},
    {[](int force) { return Game.Lockdown == 1 && force == 1; }, -1, true,
     "Enviroment -> Force open triggered. Opening doors."},
    {[](int force) { return Game.Lockdown == -1 && force == 2; }, 1, false,
     "Enviroment -> Force close triggered. Closing doors."},
};

}  // namespace

void AnimateWater() {
    WaterAnim& w = WaterAnimation;
    w.Tick = static_cast<int16>(w.Tick + 1);
    if (w.Tick != w.Period) return;
    w.Tick = 0;
    w.Frame = static_cast<int16>(w.Frame - 1);
    if (w.Frame <= 0) w.Frame = kWaterFrames;
    if (CurrentZone.ZoneType != kZoneOverworld) return;
    DrawWater(w.Frame);
}

void DrawWater(int frame) {
    ImageSetDest(WaterLayer);
    ImageClear();
    ImagePut(WaterImages(frame), WaterLayer, 0, 0, Game.ScreenWidth, Game.ScreenHeight);
    WaterAnimation.Drawn = static_cast<int16>(frame);
    WaterAnimation.Away = false;
}

void GiveWaterBack() {
    if (WaterAnimation.Away) return;
    ImageGiveBack(WaterLayer);
    WaterAnimation.Away = true;
}

void BringWaterBack() {
    if (!WaterAnimation.Away) return;
    WaterAnimation.Away = false;
    if (WaterAnimation.Drawn == 0) return;  // never drawn: clear, as it was given back
    const Handle dest = ImageGetDest();
    DrawWater(WaterAnimation.Drawn);
    ImageSetDest(dest);
}

bool WaterAway() { return WaterAnimation.Away; }

void UnlockDoor(Colour& Colour1, Colour& Colour2) {
    Log("Enviroment -> Unlocking Door");
    Game.SubData = StringFromInt32(ColorBlue(Colour1));

    int dir = 0;
    for (int d = kNorth; d <= kWest && dir == 0; ++d)
        if (ColorBlue(Colour1) == d || ColorBlue(Colour2) == d) dir = d;

    // A key is spent only on a door that really opens: a locked door on a side
    // the probes name, with a key in hand. Anything else changes nothing.
    if (dir == 0 || DoorOf(CurrentZone, dir) != kDoorLocked || Player.Keys < 1) {
        ProbeAhead(Colour1, Colour2);
        return;
    }

    Player.Keys = static_cast<int16>(Player.Keys - 1);
    DoorOf(CurrentZone, dir) = kDoorOpen;
    const std::string beyond = ExitOf(CurrentZone, dir).Trimmed();
    bool openBeyond = false;
    if (HasNeighbour(beyond)) {
        LoadNeighborZone(beyond, dir);
        const bool lockedBeyond = DoorOf(NeighborZone, OppositeDirection(dir)) == kDoorLocked;
        openBeyond = lockedBeyond && NeighborZone.ZoneType == CurrentZone.ZoneType;
    }
    // Both sides in one change, never one open alone; the spent key is saved
    // after them, so that a game cut short in between keeps the key, never
    // spends it on a door still locked.
    if (openBeyond)
        SaveZoneAndNeighbor(beyond, dir, kDoorOpen);
    else
        SaveZone();
    SaveGame("UnlockDoor");
    RedrawZone();
    PlaySound("Door", -1);
    ProbeAhead(Colour1, Colour2);
}

void CheckLockdown(int Force) {
    for (const LockdownCase& c : kLockdownCases) {
        if (!c.Holds(Force)) continue;
        PlaySound("Door", -1);
        Game.Lockdown = c.NewLockdown;
        if (c.RevealStairs) Game.ShowStairs = 1;
        RedrawZone();
        Log(c.LogText);
        return;
    }
}

void BombWall(int Dir, const std::string& Zone) {
    Log("Enviroment -> Detected explosion at bombable wall.");
    // Only the four sides exist; any other value is the west side, here and beyond.
    const int side = IsDirection(Dir) ? Dir : kWest;
    DoorOf(CurrentZone, side) = kDoorBombedOpen;
    const std::string beyond = StringTrimRight(Zone);
    if (HasNeighbour(beyond)) {
        LoadNeighborZone(beyond, side);
        SaveZoneAndNeighbor(beyond, side, kDoorBombedOpen);  // both sides in one change
    } else {
        SaveZone();
    }
    SaveGame("BombWall");
    RedrawZone();
    PlaySound("Secret", -1);
}
