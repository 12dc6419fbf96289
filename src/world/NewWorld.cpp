// Putting the zones as built in place of a played world, for a game that
// begins without its save.
#include "world/NewWorld.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileNumber.h"
#include "core/SetAside.h"
#include "diagnostics/Error.h"
#include "platform.h"
#include "world/Maps.h"

namespace {

constexpr const char* kWorld = "World";
constexpr const char* kNewWorld = "NewWorld";
// The copy of NewWorld while it is made: it takes World's name only once it
// is whole, so that World is never half a world. Only the game writes it;
// what else a start finds under its name is kept aside, never cleared.
constexpr const char* kDraft = "World.tmp";
constexpr const char* kDraftExtension = ".tmp";
// Where a played world is kept; an earlier one moves on to the first free
// numbered name, as a damaged save does.
constexpr const char* kKept = "World.old";
constexpr const char* kKeptExtension = ".old";
constexpr std::string_view kZoneExtension = ".qlz";

const std::string kKeptLine = std::string("Engine -> The played zones are kept as ") + kKept +
                              "; the new game begins on the zones as built.";
const std::string kNoWorldLine = "Engine -> No zones in World: the new game begins on the zones as built.";
const std::string kNoWorldKeptLine = std::string("Engine -> No zones in World: the played zones are kept as ") +
                                     kKept + "; the new game begins on the zones as built.";

std::string In(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

// "<zone name>.qlz": only such a name found in a folder becomes a path.
bool IsZoneFile(std::string_view name) {
    return name.ends_with(kZoneExtension) && IsZoneName(name.substr(0, name.size() - kZoneExtension.size()));
}

// NewWorld's zone files; nothing else there is a zone.
std::vector<std::string> BuiltZones() {
    std::vector<std::string> zones;
    if (!DirExists(kNewWorld)) return zones;
    for (const std::string& name : DirFiles(kNewWorld))
        if (IsZoneFile(name)) zones.push_back(name);
    return zones;
}

std::vector<std::uint8_t> FileBytes(const std::string& path) {
    FileNumber file;
    FileOpen(path, FileMode::Input, file);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(FileLength(file)));
    if (!bytes.empty()) FileGet(file, bytes.data(), bytes.size());
    return bytes;
}

// World holds NewWorld's zones, byte for byte, and no other file (no journal
// of a change cut short, no zone of its own).
bool WorldIsNew(const std::vector<std::string>& zones) {
    FileTrace trace(kWorld);
    if (DirFiles(kWorld) != zones) return false;
    for (const std::string& zone : zones) {
        trace.Name(In(kWorld, zone));
        if (FileBytes(In(kWorld, zone)) != FileBytes(In(kNewWorld, zone))) return false;
    }
    return true;
}

// The earlier kept world moves on first: should the second rename fail, both
// are still there. Only a folder is a world the game kept.
void KeepPlayedWorld(std::vector<std::string>& setAside) {
    FileTrace trace(kKept);
    const PathKind earlier = PathKindOf(kKept);
    if (earlier == PathKind::Folder) MoveOn(kWorld, kKeptExtension);
    else if (earlier != PathKind::None) setAside.push_back(SetAside(kWorld, kKeptExtension, "a folder"));
    trace.Name(kWorld);
    FileRename(kWorld, kKept);
}

// A draft that a start cut short left behind is a real folder holding copies
// of NewWorld's zones, whole or cut short, and nothing else: of no worth.
bool IsOwnDraft(const std::vector<std::string>& zones) {
    if (PathKindOf(kDraft) != PathKind::Folder) return false;
    for (const std::string& name : DirNames(kDraft)) {
        if (std::find(zones.begin(), zones.end(), name) == zones.end()) return false;
        const std::string path = In(kDraft, name);
        if (PathKindOf(path) != PathKind::File) return false;
        const std::vector<std::uint8_t> copy = FileBytes(path), built = FileBytes(In(kNewWorld, name));
        if (copy.size() > built.size() || !std::equal(copy.begin(), copy.end(), built.begin())) return false;
    }
    return true;
}

// The game's own draft is removed; anything else under its name (a file, a
// link, a folder holding what the game never puts there) is kept whole.
void ClearDraft(const std::vector<std::string>& zones, std::vector<std::string>& setAside) {
    if (PathKindOf(kDraft) == PathKind::None) return;
    FileTrace trace(kDraft);
    if (!IsOwnDraft(zones)) {
        setAside.push_back(SetAside(kWorld, kDraftExtension, "the game's draft"));
        return;
    }
    for (const std::string& name : DirNames(kDraft)) FileDelete(In(kDraft, name));
    DirRemove(kDraft);
}

void PutNewWorld(const std::vector<std::string>& zones, std::vector<std::string>& setAside) {
    ClearDraft(zones, setAside);
    FileTrace trace(kDraft);
    DirMake(kDraft);
    for (const std::string& zone : zones) {
        trace.Name(In(kDraft, zone));
        FileCopy(In(kNewWorld, zone), In(kDraft, zone));
    }
    trace.Name(kWorld);
    FileRename(kDraft, kWorld);
}

}  // namespace

bool HasNewWorld() { return !BuiltZones().empty(); }

NewWorldStart BeginOnNewWorld(bool saveDamaged) {
    NewWorldStart start;
    const std::vector<std::string> zones = BuiltZones();
    if (zones.empty()) return start;
    const bool keptBefore = PathKindOf(kKept) == PathKind::Folder;
    if (DirExists(kWorld)) {
        if (WorldIsNew(zones)) {
            // The damaged save still there: a start cut short once the new
            // world was in, whose page never said it.
            if (saveDamaged && keptBefore) start.done = kKeptLine;
            return start;
        }
        KeepPlayedWorld(start.setAside);
        start.done = kKeptLine;
    } else {
        // A start cut short between keeping World and putting the new one in.
        start.done = keptBefore ? kNoWorldKeptLine : kNoWorldLine;
    }
    PutNewWorld(zones, start.setAside);
    return start;
}
