// The save file: the hero record, byte for byte, in "Data\Save.qls".
#include "core/Save.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/Log.h"
#include "core/SetAside.h"
#include "diagnostics/Error.h"
#include "platform.h"
#include "world/NewWorld.h"

namespace {

constexpr const char* kSaveFile = "Data\\Save.qls";
// The record is written here first and then renamed over the save file, so a
// failed write never leaves half a save behind.
constexpr const char* kTempFile = "Data\\Save.tmp";
// Where a save file that cannot be read is kept aside. An earlier one there
// moves on to the first free numbered name ("Data\Save1.bad", ...), so that
// nothing a player might recover is lost.
constexpr const char* kDamagedFile = "Data\\Save.bad";
constexpr const char* kDamagedStem = "Data\\Save";
constexpr const char* kDamagedExtension = ".bad";

constexpr std::size_t kRecordSize = sizeof(PlayerState);

bool g_startedAnew = false;  // by the last LoadGame

// Fields that index image tables or divide, and counts the game never takes
// below nothing or gives beyond what the world holds: a value outside its
// range cannot come from the game and would stop it later or spoil it, so
// such a file counts as damaged.
struct FieldRange {
    int16 PlayerState::*field;
    const char* name;
    int min;
    int max;
};

constexpr int kNoLimit = kMostCount;

constexpr FieldRange kFieldRanges[] = {
    {&PlayerState::Direction, "Direction", 1, 4},
    {&PlayerState::Frame, "Frame", 1, 5},
    {&PlayerState::HaveBoomerang, "HaveBoomerang", 0, 2},
    {&PlayerState::HaveCandle, "HaveCandle", 0, 2},
    {&PlayerState::Potion, "Potion", 0, 2},
    {&PlayerState::Ring, "Ring", 1, 3},
    {&PlayerState::SecondarySelected, "SecondarySelected", 0, 8},
    {&PlayerState::SpriteSize, "SpriteSize", 1, 100},
    {&PlayerState::PrimarySelected, "PrimarySelected", 0, 4},
    {&PlayerState::HalvorinPieces, "HalvorinPieces", 0, kRelicPieces},
    {&PlayerState::Zirels, "Zirels", 0, kNoLimit},
    {&PlayerState::Keys, "Keys", 0, kNoLimit},
    {&PlayerState::Bombs, "Bombs", -1, kNoLimit},  // -1: no bomb bag yet
    {&PlayerState::MaxHealth, "MaxHealth", 6, kMostMaxHealth},
};

constexpr float PlayerState::*kFloatFields[] = {
    &PlayerState::AnimationDelay, &PlayerState::DamageFactor, &PlayerState::Health,
    &PlayerState::IsHurt,         &PlayerState::MovementSpeed, &PlayerState::ReturnX,
    &PlayerState::ReturnY,        &PlayerState::XPos,          &PlayerState::YPos,
};

// Some floats of the packed record are not 4-byte aligned: read them bytewise.
float FloatOf(const PlayerState& record, float PlayerState::*field) {
    float value;
    std::memcpy(&value, &(record.*field), sizeof value);
    return value;
}

// The reason a record read from the file cannot be used, or "" when it can.
std::string RecordFault(const PlayerState& record) {
    for (const FieldRange& range : kFieldRanges) {
        const int value = record.*range.field;
        if (value < range.min || value > range.max) {
            return std::string(range.name) + " is " + std::to_string(value);
        }
    }
    for (float PlayerState::*field : kFloatFields) {
        if (!std::isfinite(FloatOf(record, field))) return "a position or measure is not a number";
    }
    // Nothing heals beyond the maximum; a death save holds 0 or less, which is sound.
    if (FloatOf(record, &PlayerState::Health) > record.MaxHealth) return "Health is above MaxHealth";
    return "";
}

// The bytes of the save file past its record, which a save keeps as they are.
std::vector<std::uint8_t> SaveFileTail() {
    std::vector<std::uint8_t> tail;
    if (!FileExists(kSaveFile)) return tail;
    const int file = FileFree();
    FileOpen(kSaveFile, FileMode::Input, file);
    const std::int64_t length = FileLength(file);
    if (length > static_cast<std::int64_t>(kRecordSize)) {
        tail.resize(static_cast<std::size_t>(length) - kRecordSize);
        FileSeek(file, kRecordSize + 1);
        FileGet(file, tail.data(), tail.size());
    }
    FileClose(file);
    return tail;
}

// The new-game values stay, with no bomb bag and no item.
void NewHero() {
    Player.Bombs = -1;
    Player.SecondarySelected = 0;
}

// A save file that cannot be read is moved aside, never overwritten by the
// next save; the start-up says so. An earlier damaged save moves on first:
// should the second rename fail, both files are still there. Only a file is
// a save the game set aside; anything else there is kept too, and said.
std::string SetDamagedFileAside(const std::string& why, std::vector<std::string>& setAside) {
    FileTrace trace(kDamagedFile);
    const PathKind earlier = PathKindOf(kDamagedFile);
    if (earlier == PathKind::File) MoveOn(kDamagedStem, kDamagedExtension);
    else if (earlier != PathKind::None) setAside.push_back(SetAside(kDamagedStem, kDamagedExtension, "a file"));
    trace.Name(kSaveFile);
    FileRename(kSaveFile, kDamagedFile);
    return std::string("Engine -> Save file damaged (") + why + "), kept as " + FileSystemPath(kDamagedFile) +
           "; starting a new game.";
}

// A game without a readable save (none, or a damaged one: why it is) begins
// as new, on the zones as built. The played world goes aside before the
// damaged save: a start cut short between the two leaves the new world with
// the damaged save, which the next start takes as a start without a save
// again. A readable save is never left with a new world, nor a new hero with
// the played one. The page says the save's fate, the world's, then each
// leftover that was in the way.
void StartWithoutSave(const std::string& why) {
    const bool damaged = !why.empty();
    NewWorldStart world = Tools.KeepWorld ? NewWorldStart{} : BeginOnNewWorld(damaged);
    if (damaged) AnnounceStartUp(SetDamagedFileAside(why, world.setAside));
    if (!world.done.empty()) {
        AnnounceStartUp(world.done);
    } else if (damaged && !Tools.KeepWorld && !HasNewWorld()) {
        AnnounceStartUp("Engine -> No zones as built in NewWorld: the new game plays on the zones in World.");
    }
    for (const std::string& line : world.setAside) AnnounceStartUp(line);
    g_startedAnew = damaged || !world.done.empty();
    NewHero();
}

// What only made sense in the moment the save was made: an attack under way,
// pending damage and throw-back, a grabbing enemy's hold, the death wait, the
// raft ride and a ladder laid in another zone. Loaded as saved, any of them
// could lock the hero.
void ClearMomentaryState() {
    Player.PrimaryAttacking = 0;
    Player.SecondaryAttacking = 0;
    Player.IsHurt = 0;
    Player.Counter = 0;
    Player.ThrowbackDirection = 0;
    Player.Invincible = 0;
    Player.GulporumLocked = 0;
    Player.DeathWaitDone = 0;
    Player.OnRaft = 0;
    Player.LadderPlaced = 0;
}

}  // namespace

int16 CountPlus(int16 Count, int Amount) { return static_cast<int16>(std::min(Count + Amount, kMostCount)); }

void SaveGame(std::string_view Reason) {
    if (Game.DebugLevel > 0) LogMessage("Engine -> Saving game, called from: " + std::string(Reason), 1);
    FileTrace trace(kSaveFile);
    const std::vector<std::uint8_t> tail = SaveFileTail();
    // Random mode keeps what a file holds: a temporary file left from an
    // interrupted save must not lend its bytes to this one.
    trace.Name(kTempFile);
    if (FileExists(kTempFile)) FileDelete(kTempFile);
    const int file = FileFree();
    FileOpen(kTempFile, FileMode::Random, file);
    FilePut(file, &Player, kRecordSize);
    if (!tail.empty()) FilePut(file, tail.data(), tail.size());
    FileClose(file);
    trace.Name(kSaveFile);
    FileRename(kTempFile, kSaveFile);
}

void LoadGame() {
    g_startedAnew = false;
    if (!FileExists(kSaveFile)) {
        StartWithoutSave("");
        return;
    }
    // Read only: a save that cannot be written must not keep the game from
    // starting; the next save reports it.
    FileTrace trace(kSaveFile);
    const int file = FileFree();
    FileOpen(kSaveFile, FileMode::Input, file);
    const std::int64_t length = FileLength(file);
    PlayerState record;
    if (length >= static_cast<std::int64_t>(kRecordSize)) FileGet(file, &record, kRecordSize);
    FileClose(file);

    if (length < static_cast<std::int64_t>(kRecordSize)) {
        StartWithoutSave("only" + StringFromInt32(static_cast<int32>(length)) + " of 128 bytes");
        return;
    }
    const std::string fault = RecordFault(record);
    if (!fault.empty()) {
        StartWithoutSave(fault);
        return;
    }
    Player = record;
    ClearMomentaryState();
}

bool StartedAnew() { return g_startedAnew; }
