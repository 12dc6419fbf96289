// Putting the zones as built in place of a played world, for a game that
// begins without its save.
#include "world/NewWorld.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileNumber.h"
#include "diagnostics/Error.h"
#include "platform.h"
#include "world/Maps.h"

namespace {

constexpr const char* kWorld = "World";
constexpr const char* kNewWorld = "NewWorld";
// The copy of NewWorld while it is made: it takes World's name only once it
// is whole, so that World is never half a world. Only the game writes it.
constexpr const char* kDraft = "World.tmp";
// Where a played world is kept; an earlier one moves on to the first free
// numbered name, as a damaged save does.
constexpr const char* kKept = "World.old";
constexpr const char* kKeptStem = "World";
constexpr const char* kKeptExtension = ".old";
constexpr std::string_view kZoneExtension = ".qlz";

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

bool Taken(const std::string& name) { return DirExists(name) || FileExists(name); }

std::string FreeKeptName() {
    for (int n = 1;; ++n) {
        const std::string name = kKeptStem + std::to_string(n) + kKeptExtension;
        if (!Taken(name)) return name;
    }
}

// The earlier kept world moves on first: should the second rename fail, both
// are still there.
void KeepPlayedWorld() {
    FileTrace trace(kKept);
    if (Taken(kKept)) FileRename(kKept, FreeKeptName());
    trace.Name(kWorld);
    FileRename(kWorld, kKept);
}

// A draft that a start cut short left behind: a copy of NewWorld's zones, of
// no worth. Anything else in it (a folder, another file) is not the game's:
// it stays, and the draft's removal stops here.
void RemoveDraft() {
    if (!DirExists(kDraft)) return;
    FileTrace trace(kDraft);
    for (const std::string& name : DirFiles(kDraft))
        if (IsZoneFile(name)) FileDelete(In(kDraft, name));
    DirRemove(kDraft);
}

void PutNewWorld(const std::vector<std::string>& zones) {
    RemoveDraft();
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

std::string BeginOnNewWorld() {
    const std::vector<std::string> zones = BuiltZones();
    if (zones.empty()) return "";
    std::string line;
    if (DirExists(kWorld)) {
        if (WorldIsNew(zones)) return "";
        KeepPlayedWorld();
        line = std::string("Engine -> The played zones are kept as ") + kKept +
               "; the new game begins on the zones as built.";
    } else {
        line = "Engine -> No zones in World: the new game begins on the zones as built.";
    }
    PutNewWorld(zones);
    return line;
}
