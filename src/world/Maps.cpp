// Zone map files. A zone is a text file "World\<name>.qlz": its type, subtype,
// music and ambient loop, a dungeon room's door line and open condition, the
// four exits, the grid row by row, the secret zone and the area name. The
// reader takes it field by field through the platform's data-file rules; the
// writer prints every line in one fixed layout and replaces the old file only
// once the new one is complete.
#include "world/Maps.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/FileNumber.h"
#include "core/Global.h"
#include "core/Log.h"
#include "core/Math.h"
#include "core/Names.h"
#include "diagnostics/Error.h"
#include "sound/Audio.h"
#include "sprites/SpawnIds.h"
#include "sprites/SpawnSprite.h"
#include "world/Tiles.h"

namespace {

constexpr std::string_view kWorldFolder = "World\\";
constexpr std::string_view kZoneExtension = ".qlz";
constexpr std::string_view kTempExtension = ".tmp";
constexpr std::string_view kReadyExtension = ".new";
// The journal of two zone files written as one change, and its draft. Zone
// names have no dot, so no zone's files are called so.
constexpr std::string_view kJournal = "World\\Zones.jnl";
constexpr std::string_view kJournalDraft = "World\\Zones.jnd";
constexpr std::size_t kMaxNameLength = 8;

constexpr int kCaveTrack = 4;       // stored music 4 plays (and is saved) as track 10
constexpr int kCaveTrackPlayed = 10;

// ---- zone types and their grids and play fields

struct GridSize {
    int16 Columns;
    int16 Rows;
};

// The one rule for a grid: a screen zone is 23 x 13, everything else a
// 12 x 7 room.
constexpr GridSize GridFor(int type) { return IsScreenZone(type) ? GridSize{23, 13} : GridSize{12, 7}; }

// The dungeon room rectangle on the page; the overworld field is the page
// below the status bar.
struct FieldRect {
    int16 Left, Top, Right, Bottom;
};
constexpr int16 kStatusBarHeight = 200;
constexpr FieldRect kRoomField{123, 306, 892, 667};

// ---- directions

// The place of a side on the file's door line and among its exits, which run
// north, east, south, west.
constexpr std::size_t FileSide(int dir) { return static_cast<std::size_t>(dir - kNorth); }

// ---- what a zone may hold

// Every field of a zone holds a value the game can draw and play, as the
// tables that use it say. Anything else comes from a damaged file: it would
// draw garbage or stop the game later, and the next write of the zone would
// keep it for good.

constexpr int kScreenTiles = decltype(OverworldTiles)::Upper();

// Each zone type: the subtypes it is drawn in and the tile numbers of the tile
// set its cells draw from. A lit subtype above kDarkSubTypeOffset would read
// back as a dark one, so none goes higher. A screen's ground is the water
// behind it, or near black, for every subtype but the overworld's dirt (1) and
// stone (2); a room has a palette, and a full-image room a picture, for each
// of its own.
struct TypeLimits {
    int type;
    ZoneRange subTypes;
    int tiles;
};
constexpr TypeLimits kTypeLimits[] = {
    {kZoneOverworld, {0, kDarkSubTypeOffset}, kScreenTiles},
    {kZoneDungeonRoom, {1, kDarkSubTypeOffset}, decltype(DungeonTiles)::Upper1()},
    {kZoneDark, {0, kDarkSubTypeOffset}, kScreenTiles},
    {kZoneShop, {0, kDarkSubTypeOffset}, kScreenTiles},
    {kZoneFullImage, {1, decltype(RoomImages)::Upper()}, kScreenTiles},
};
// The palette after the rooms' own is the dead hero's.
static_assert(decltype(DungeonTiles)::Upper2() > kDarkSubTypeOffset);

constexpr ZoneRange kMusic{0, kMusicTracks};                           // 0 keeps the music that plays
constexpr ZoneRange kAmbient{0, decltype(AmbientHandles)::Upper()};   // 0 stops the loops
constexpr ZoneRange kDoors{kDoorNone, kDoorClosesBehind};
constexpr ZoneRange kOpenConditions{0, 2};  // never shuts, opens once cleared, opens only by force
// The cave's track, played in place of the stored 4, is one of them.
static_assert(kMusic.Holds(kCaveTrackPlayed));

const TypeLimits* LimitsOf(int type) {
    for (const TypeLimits& limits : kTypeLimits)
        if (limits.type == type) return &limits;
    return nullptr;
}

// The type, subtype (as stored, a dark zone's included), music, ambient loop
// and a room's doors and open condition.
bool IsPlayableHeader(const Zone& zone) {
    if (!IsZoneType(zone.ZoneType)) return false;
    const int subType = zone.SubType > kDarkSubTypeOffset ? zone.SubType - kDarkSubTypeOffset : zone.SubType;
    if (!ZoneSubTypes(zone.ZoneType).Holds(subType)) return false;
    if (!kMusic.Holds(zone.BGM) || !kAmbient.Holds(zone.AmbientSound)) return false;
    if (zone.ZoneType != kZoneDungeonRoom) return true;
    for (int door : {zone.DoorNorth, zone.DoorEast, zone.DoorSouth, zone.DoorWest})
        if (!kDoors.Holds(door)) return false;
    return kOpenConditions.Holds(zone.OpenCondition);
}

// ---- names and paths

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// A name that is not a bare zone name never becomes a path. The report shows
// the offending text in the trace field.
[[noreturn]] void RefuseName(std::string_view given) {
    TraceFile(given);
    ErrorRaise(kErrorBadFileName);  // a broken or crafted zone file
}

std::string ZonePath(std::string_view bare) {
    return std::string(kWorldFolder) + std::string(bare) + std::string(kZoneExtension);
}
std::string TempPath(std::string_view bare) {
    return std::string(kWorldFolder) + std::string(bare) + std::string(kTempExtension);
}
std::string ReadyPath(std::string_view bare) {
    return std::string(kWorldFolder) + std::string(bare) + std::string(kReadyExtension);
}

// The bare name in a zone name or zone path as the loader and the saver take
// it: blanks around it, then a leading "World\" and a trailing ".qlz", exactly
// as written.
std::string_view BareFromPath(std::string_view path) {
    path = TrimBlanks(path);
    if (path.starts_with(kWorldFolder)) path.remove_prefix(kWorldFolder.size());
    if (path.ends_with(kZoneExtension)) path.remove_suffix(kZoneExtension.size());
    return path;
}

// The bare name in a neighbour's name: the zone-file extension goes in any
// letter case, and so do trailing blanks.
std::string_view BareFromNeighborName(std::string_view name) {
    name = TrimBlanks(name);
    if (name.size() >= kZoneExtension.size() &&
        EqualNoCase(name.substr(name.size() - kZoneExtension.size()), kZoneExtension))
        name.remove_suffix(kZoneExtension.size());
    return TrimBlanks(name);
}

// ---- reading

// A zone file open for reading, with its path to name it should it be damaged.
struct ZoneInput {
    explicit ZoneInput(std::string zonePath) : path(std::move(zonePath)) { FileOpen(path, FileMode::Input, file); }
    FileNumber file;
    std::string path;
};

// A damaged zone is refused whole, naming it, as a damaged picture is.
[[noreturn]] void RefuseDamagedZone(const ZoneInput& in, CallSite where = CallSite::current()) {
    TraceFile(in.path);
    ErrorRaise(kErrorFileAccess, where);
}

// Every number field of a zone is a number from end to end, as the game writes
// it. A field that is not (a damaged file: text where a cell was) would read
// as 0 or as its leading digits, a hole in a wall or a stray object.
int16 ReadNumber(ZoneInput& in) {
    const std::optional<double> value = FileInputWholeNumber(in.file);
    if (!value) RefuseDamagedZone(in);
    return ToInt16(*value);
}

// Type, subtype (as stored), music and ambient loop; a room's doors (the file
// has them north, east, south, west) and open condition; the four exits. A
// header the game cannot play is refused before anything is set up for it.
void ReadHeader(ZoneInput& in, Zone& zone) {
    zone.ZoneType = ReadNumber(in);
    zone.SubType = ReadNumber(in);
    zone.BGM = ReadNumber(in);
    zone.AmbientSound = ReadNumber(in);
    if (zone.ZoneType == kZoneDungeonRoom) {
        zone.DoorNorth = ReadNumber(in);
        zone.DoorEast = ReadNumber(in);
        zone.DoorSouth = ReadNumber(in);
        zone.DoorWest = ReadNumber(in);
        zone.OpenCondition = ReadNumber(in);
    }
    zone.ExitNorth = FileInputString(in.file);
    zone.ExitEast = FileInputString(in.file);
    zone.ExitSouth = FileInputString(in.file);
    zone.ExitWest = FileInputString(in.file);
    if (!IsPlayableHeader(zone)) RefuseDamagedZone(in);
}

// Rows 1..H of columns 1..W of a zone of this type; the cells outside keep
// what they held.
void ReadGrid(ZoneInput& in, ZoneGrid& grid, int type) {
    const GridSize size = GridFor(type);
    for (int y = 1; y <= size.Rows; ++y)
        for (int x = 1; x <= size.Columns; ++x) {
            const int16 cell = ReadNumber(in);
            if (!IsZoneCell(type, cell, Game.TileBase)) RefuseDamagedZone(in);
            grid(x, y) = cell;
        }
}

void ReadTrailer(ZoneInput& in, Zone& zone) {
    zone.SecretZone = FileInputString(in.file);
    zone.Name = FileInputString(in.file);
}

// ---- writing

// Everything one zone file holds, as it is to be written.
struct ZoneFileText {
    int16 ZoneType = 0;
    int16 SubType = 0;  // as stored, dark offset included
    int16 BGM = 0;
    int16 AmbientSound = 0;
    std::array<int16, 4> Doors{};  // north, east, south, west
    int16 OpenCondition = 0;
    std::array<std::string, 4> Exits;  // north, east, south, west, as written
    std::string SecretZone;
    std::string Name;
};

ZoneFileText TextOf(const Zone& zone) {
    ZoneFileText text;
    text.ZoneType = zone.ZoneType;
    text.SubType = zone.SubType;
    text.BGM = zone.BGM;
    text.AmbientSound = zone.AmbientSound;
    text.Doors = {zone.DoorNorth, zone.DoorEast, zone.DoorSouth, zone.DoorWest};
    text.OpenCondition = zone.OpenCondition;
    text.Exits = {zone.ExitNorth.Str(), zone.ExitEast.Str(), zone.ExitSouth.Str(), zone.ExitWest.Str()};
    text.SecretZone = zone.SecretZone.Str();
    text.Name = zone.Name.Str();
    return text;
}

// " 2 ", "-1 ": the number's text with its sign place, then one blank.
std::string NumberField(int16 value) { return StringFromInt16(value) + " "; }

// Right-aligned in three places and a blank. A value too wide for three
// places is written whole, without the formatter's "%" mark, so that it reads
// back as the same number.
std::string CellField(int16 value) {
    std::string text = StringFormatUsing("### ", value);
    if (!text.empty() && text.front() == '%') text.erase(0, 1);
    return text;
}

void WriteZoneText(int file, const ZoneFileText& text, const ZoneGrid& grid) {
    FilePrint(file, StringFromInt16(text.ZoneType), true);
    FilePrint(file, StringFromInt16(text.SubType), true);
    FilePrint(file, StringFromInt16(text.BGM), true);
    FilePrint(file, StringFromInt16(text.AmbientSound), true);
    if (text.ZoneType == kZoneDungeonRoom) {
        std::string doors;
        for (int16 door : text.Doors) doors += NumberField(door);
        FilePrint(file, doors);
        FilePrint(file, StringFromInt16(text.OpenCondition), true);
    }
    for (const std::string& exit : text.Exits) FilePrint(file, exit);
    GridSize size = GridFor(text.ZoneType);
    for (int y = 1; y <= size.Rows; ++y) {
        std::string row;
        for (int x = 1; x <= size.Columns; ++x) row += CellField(grid(x, y));
        FilePrint(file, row);
    }
    FilePrint(file, text.SecretZone);
    FilePrint(file, text.Name);
}

// Removes the temporary file unless the write got as far as renaming it.
class TempFileGuard {
public:
    explicit TempFileGuard(std::string path) : path_(std::move(path)) {}
    ~TempFileGuard() {
        if (!committed_) std::remove(FileSystemPath(path_).c_str());
    }
    TempFileGuard(const TempFileGuard&) = delete;
    TempFileGuard& operator=(const TempFileGuard&) = delete;
    void Commit() { committed_ = true; }

private:
    std::string path_;
    bool committed_ = false;
};

// One zone file to be written: its bare name, what it holds and its grid.
struct ZoneWrite {
    std::string bare;
    ZoneFileText text;
    const ZoneGrid* grid = nullptr;
};

// Writes a zone file whole, into a temporary file in World first, which then
// takes the name target (the zone's own file unless told otherwise) at once,
// its bytes on the disk before the name. An error on the way leaves the file
// at target as it was.
void WriteZoneFile(const ZoneWrite& write, const std::string& target) {
    std::string temp = TempPath(write.bare);
    FileTrace trace(temp);
    TempFileGuard guard(temp);
    {
        FileNumber file;
        FileOpen(temp, FileMode::Output, file);
        WriteZoneText(file, write.text, *write.grid);
    }
    trace.Name(target);
    FileRename(temp, target);
    guard.Commit();
}
void WriteZoneFile(const ZoneWrite& write) { WriteZoneFile(write, ZonePath(write.bare)); }

// Two zone files as one change: both sides of a passage. Each is written whole
// beside its zone as "<name>.new"; then the journal naming both is put in
// place, the one moment at which the change is made; then the two files take
// their zones' names and the journal goes. A game that ends before the journal
// is in place leaves both zones as they were; one that ends after it has the
// change finished by the next load of any zone (FinishZoneWrites).
void WriteZoneFilesTogether(const std::array<const ZoneWrite*, 2>& writes) {
    TempFileGuard firstReady(ReadyPath(writes[0]->bare)), secondReady(ReadyPath(writes[1]->bare));
    for (const ZoneWrite* write : writes) WriteZoneFile(*write, ReadyPath(write->bare));
    FileTrace trace(kJournalDraft);
    {
        TempFileGuard draft{std::string(kJournalDraft)};
        {
            FileNumber file;
            FileOpen(std::string(kJournalDraft), FileMode::Output, file);
            for (const ZoneWrite* write : writes) FilePrint(file, write->bare);
        }
        trace.Name(kJournal);
        FileRename(std::string(kJournalDraft), std::string(kJournal));
        draft.Commit();
    }
    firstReady.Commit();
    secondReady.Commit();
    for (const ZoneWrite* write : writes) {
        trace.Name(ZonePath(write->bare));
        FileRename(ReadyPath(write->bare), ZonePath(write->bare));
    }
    trace.Name(kJournal);
    FileDelete(std::string(kJournal));
}

// Finishes the change a journal names, when a game ended in the middle of it:
// the zone files of it still ready take their names. A name that is no zone
// name is passed over, so that a damaged journal names no other file.
void FinishZoneWrites() {
    if (!FileExists(std::string(kJournal))) return;
    FileTrace trace(kJournal);
    std::vector<std::string> names;
    {
        FileNumber file;
        FileOpen(std::string(kJournal), FileMode::Input, file);
        while (!FileEof(file)) names.push_back(FileInputString(file));
    }
    for (const std::string& name : names) {
        if (!IsZoneName(name) || !FileExists(ReadyPath(name))) continue;
        trace.Name(ZonePath(name));
        FileRename(ReadyPath(name), ZonePath(name));
    }
    trace.Name(kJournal);
    FileDelete(std::string(kJournal));
}

void EditorLine(std::string_view text) {
    if (Game.EditorMode != 1) return;
    ImageSetDest(ScreenImage);
    TextPrint(text, true);
}

// What SaveZone writes: CurrentZone and SpawnMatrix, to ActiveFile; nothing
// for a zone called "NULL".
std::optional<ZoneWrite> CurrentZoneWrite() {
    if (Game.DebugLevel != 0) LogMessage("World -> Saving Map: " + ActiveFile, 1);

    std::string bare(BareFromPath(ActiveFile));
    if (!IsZoneName(bare)) RefuseName(ActiveFile);
    if (bare == kNoZone) {
        if (Game.DebugLevel != 0) LogMessage("World -> Not saving a zone called NULL", 1);
        return std::nullopt;
    }
    ActiveFile = ZonePath(bare);

    ZoneFileText text = TextOf(CurrentZone);
    if (CurrentZone.BlackoutMap == 1) text.SubType = static_cast<int16>(text.SubType + kDarkSubTypeOffset);
    // A door on a side without an exit leads nowhere: stored as no door.
    const std::array<std::string, 4> exits = {CurrentZone.ExitNorth.Trimmed(), CurrentZone.ExitEast.Trimmed(),
                                              CurrentZone.ExitSouth.Trimmed(), CurrentZone.ExitWest.Trimmed()};
    for (std::size_t side = 0; side < exits.size(); ++side)
        if (exits[side] == kNoZone) text.Doors[side] = 0;
    return ZoneWrite{bare, text, &SpawnMatrix};
}

// What SaveNeighborZone writes: NeighborZone and NeighborMatrix, with the side
// that faces back linked to the current zone through a door of DoorKind;
// nothing for a neighbour called "NULL".
std::optional<ZoneWrite> NeighborZoneWrite(std::string_view Name, int Direction, int DoorKind) {
    if (!ActiveFile.starts_with("World")) ActiveFile = std::string(kWorldFolder) + ActiveFile;

    std::string_view bare = BareFromNeighborName(Name);
    if (!IsZoneName(bare)) RefuseName(Name);
    if (bare == kNoZone) {
        if (Game.DebugLevel != 0) LogMessage("World -> Not saving a zone called NULL", 1);
        return std::nullopt;
    }
    if (!IsDirection(Direction)) ErrorRaise(kErrorIllegalCall);
    std::string backLink(BareFromPath(ActiveFile));
    if (!IsZoneName(backLink)) RefuseName(ActiveFile);

    ZoneFileText text = TextOf(NeighborZone);
    // The neighbour's side that faces back to the current zone.
    const std::size_t back = FileSide(OppositeDirection(Direction));
    text.Doors[back] = static_cast<int16>(DoorKind);
    text.Exits[back] = backLink;
    // A zone made up beside this one takes its area name.
    if (NeighborZone.Name.Trimmed() == kNoZone) text.Name = CurrentZone.Name.Str();
    return ZoneWrite{std::string(bare), text, &NeighborMatrix};
}

}  // namespace

bool IsZoneType(int ZoneType) { return LimitsOf(ZoneType) != nullptr; }

ZoneRange ZoneSubTypes(int ZoneType) {
    const TypeLimits* limits = LimitsOf(ZoneType);
    return limits != nullptr ? limits->subTypes : ZoneRange{1, 0};
}

ZoneRange ZoneMusic() { return kMusic; }
ZoneRange ZoneAmbient() { return kAmbient; }
ZoneRange ZoneDoors() { return kDoors; }
ZoneRange ZoneOpenConditions() { return kOpenConditions; }

bool IsZoneCell(int ZoneType, int Cell, int TileBase) {
    const TypeLimits* limits = LimitsOf(ZoneType);
    if (limits == nullptr) return false;
    if (Cell == 0 || Cell == kArrivalId) return true;
    const int tile = Cell - TileBase;
    if (tile < 1) return FindSpawnId(Cell) != nullptr;
    return tile <= limits->tiles || !FixedObjectCode(ZoneType, tile).empty();
}

bool IsZoneName(std::string_view Name) {
    if (Name.empty() || Name.size() > kMaxNameLength) return false;
    for (char c : Name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_';
        if (!ok) return false;
    }
    return true;
}

void LoadZone(std::string& ZoneName, int Mode) {
    if (Game.DebugLevel != 0) LogMessage("World -> Loading Map: " + ZoneName, 1);
    FinishZoneWrites();

    std::string_view bare = BareFromPath(ZoneName);
    if (!IsZoneName(bare)) RefuseName(ZoneName);
    std::string path = ZonePath(bare);
    ZoneName = path;
    TraceFile(path);

    bool current = Mode == 1;
    Zone zone;
    ZoneGrid& target = current ? SpawnMatrix : NextMatrix;
    ZoneGrid grid = target;  // filled whole before it replaces the zone's grid
    {
        ZoneInput in(path);
        ReadHeader(in, zone);
        GridSize size = GridFor(zone.ZoneType);
        zone.SpriteLimitX = size.Columns;
        zone.SpriteLimitY = size.Rows;
        SetupZoneView(zone.ZoneType, zone.SpriteLimitX, zone.SpriteLimitY);
        ReadGrid(in, grid, zone.ZoneType);
        ReadTrailer(in, zone);
    }
    target = grid;

    if (zone.SubType > kDarkSubTypeOffset) {
        zone.SubType = static_cast<int16>(zone.SubType - kDarkSubTypeOffset);
        zone.BlackoutMap = 1;
    }
    // A room's objects draw its tiles too, not only the room's own drawing.
    if (zone.ZoneType == kZoneDungeonRoom) PrepareDungeonPalette(zone.SubType);

    if (!current) {
        NextZone = zone;
        return;
    }
    CurrentZone = zone;
    ActiveFile = path;
    if (CurrentZone.BGM == kCaveTrack) CurrentZone.BGM = kCaveTrackPlayed;
    PlayMusic(CurrentZone.BGM);
    PlaySound("", CurrentZone.AmbientSound);
}

void SaveZone() {
    if (const std::optional<ZoneWrite> write = CurrentZoneWrite()) WriteZoneFile(*write);
}

void SetZoneSize() {
    GridSize size = GridFor(CurrentZone.ZoneType);
    CurrentZone.SpriteLimitX = size.Columns;
    CurrentZone.SpriteLimitY = size.Rows;
}

void SetupZoneView(int ZoneType, int Width, int Height) {
    if (MagruskTimer > 0) EventTimerSwitch(MagruskTimer, TimerSwitch::Off);

    Game.Lockdown = 0;
    Game.ShopSoldOut = 0;
    Game.ShopReady = 0;
    Game.ShopPrice1 = Game.ShopPrice2 = Game.ShopPrice3 = 0;
    Game.ShopItem1 = Game.ShopItem2 = Game.ShopItem3 = 0;
    Player.TimeFreeze = 0;
    Player.CandleUsed = 0;
    Player.IsInsideRoom = 0;
    Player.SecondaryAttacking = 0;
    Player.FluteUsed = 0;

    if (IsScreenZone(ZoneType)) {
        Game.FieldLeft = 0;
        Game.FieldTop = kStatusBarHeight;
        Game.FieldRight = static_cast<int16>(Game.ScreenWidth - 1);
        Game.FieldBottom = static_cast<int16>(Game.ScreenHeight - 1);
        Game.TileWidth = 2.0f * Player.SpriteSize;
        Game.TileHeight = 2.0f * Player.SpriteSize;
    } else if (ZoneType == kZoneDungeonRoom) {
        if (Width <= 0 || Height <= 0) ErrorRaise(kErrorDivisionByZero);
        Game.FieldLeft = kRoomField.Left;
        Game.FieldTop = kRoomField.Top;
        Game.FieldRight = kRoomField.Right;
        Game.FieldBottom = kRoomField.Bottom;
        Game.TileWidth = static_cast<float>(kRoomField.Right - kRoomField.Left) / Width;
        Game.TileHeight = static_cast<float>(kRoomField.Bottom - kRoomField.Top) / Height;
        Game.ShowStairs = 0;
    }
}

void LoadNeighborZone(std::string_view Name, int Direction) {
    ImageSetDest(ScreenImage);
    std::string_view bare = BareFromNeighborName(Name);
    if (!IsZoneName(bare)) RefuseName(Name);
    std::string path = ZonePath(bare);

    if (Game.DebugLevel != 0) LogMessage("World -> Loading map: " + std::string(Name) + " to link with", 1);
    FinishZoneWrites();
    EditorLine("Linking file with: " + path);
    FileTrace trace(path);

    // "NULL" is the mark of a missing exit, never a zone of its own.
    if (bare != kNoZone && FileExists(path)) {
        Zone zone = NeighborZone;
        ZoneGrid grid = NeighborMatrix;
        {
            ZoneInput in(path);
            ReadHeader(in, zone);
            GridSize size = GridFor(zone.ZoneType);
            zone.SpriteLimitX = size.Columns;
            zone.SpriteLimitY = size.Rows;
            ReadGrid(in, grid, zone.ZoneType);
            ReadTrailer(in, zone);
        }
        NeighborZone = zone;
        NeighborMatrix = grid;
        if (NeighborZone.ZoneType != CurrentZone.ZoneType) {
            EditorLine("Map types do not match. Aborting link with: " + path);
            return;
        }
    } else {
        EditorLine("File does not exist, creating data for new file.");
        NeighborZone.ZoneType = CurrentZone.ZoneType;
        NeighborZone.SubType = CurrentZone.SubType;
        NeighborZone.BGM = CurrentZone.BGM;
        NeighborZone.AmbientSound = 0;
        if (NeighborZone.ZoneType == kZoneDungeonRoom) {
            NeighborZone.DoorNorth = NeighborZone.DoorEast = NeighborZone.DoorSouth = NeighborZone.DoorWest = 0;
            NeighborZone.OpenCondition = 0;
        }
        NeighborZone.ExitNorth = kNoZone;
        NeighborZone.ExitEast = kNoZone;
        NeighborZone.ExitSouth = kNoZone;
        NeighborZone.ExitWest = kNoZone;
        GridSize size = GridFor(NeighborZone.ZoneType);
        NeighborZone.SpriteLimitX = size.Columns;
        NeighborZone.SpriteLimitY = size.Rows;
        for (int y = 1; y <= size.Rows; ++y)
            for (int x = 1; x <= size.Columns; ++x) NeighborMatrix(x, y) = 0;
        NeighborZone.SecretZone = kNoZone;
        NeighborZone.Name = kNoZone;
        EditorLine(" Creating: " + path);
    }

    // Two overworld screens share the cells of their common edge.
    if (NeighborZone.ZoneType != kZoneOverworld || CurrentZone.ZoneType != kZoneOverworld) return;
    const int w = NeighborZone.SpriteLimitX, h = NeighborZone.SpriteLimitY;
    switch (Direction) {
    case kNorth:  // the neighbour's south edge
        for (int x = 1; x <= w; ++x) NeighborMatrix(x, h) = SpawnMatrix(x, 1);
        break;
    case kEast:  // its west edge
        for (int y = 1; y <= h; ++y) NeighborMatrix(1, y) = SpawnMatrix(w, y);
        break;
    case kSouth:  // its north edge
        for (int x = 1; x <= w; ++x) NeighborMatrix(x, 1) = SpawnMatrix(x, h);
        break;
    case kWest:  // its east edge
        for (int y = 1; y <= h; ++y) NeighborMatrix(w, y) = SpawnMatrix(1, y);
        break;
    default:
        break;
    }
}

void SaveNeighborZone(std::string_view Name, int Direction, int DoorKind) {
    const std::optional<ZoneWrite> write = NeighborZoneWrite(Name, Direction, DoorKind);
    if (!write) return;
    WriteZoneFile(*write);
    EditorLine("Done");
}

void SaveZoneAndNeighbor(std::string_view Name, int Direction, int DoorKind) {
    const std::optional<ZoneWrite> beyond = NeighborZoneWrite(Name, Direction, DoorKind);
    const std::optional<ZoneWrite> here = CurrentZoneWrite();
    if (beyond && here && beyond->bare != here->bare) {
        WriteZoneFilesTogether({&*beyond, &*here});
        EditorLine("Done");
        return;
    }
    // One file or none to write: it needs no journal. A zone that is its own
    // neighbour ends as the current zone's write leaves it.
    if (here)
        WriteZoneFile(*here);
    else if (beyond)
        WriteZoneFile(*beyond);
}

float CellCentreX(int Column) {
    return static_cast<float>(Game.FieldLeft) + Game.TileWidth * static_cast<float>(Column - 1) +
           (Game.TileWidth / 2 - 1);
}

float CellCentreY(int Row) {
    return static_cast<float>(Game.FieldTop) + Game.TileHeight * static_cast<float>(Row - 1) +
           (Game.TileHeight / 2 - 1);
}
