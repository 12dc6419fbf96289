/*
 * Reads the zone files of the World folder into ZoneData entries and checks how their exits join
 * up. ReadAll loads each file through the game's LoadZone and copies the NextZone and NextMatrix
 * that it fills. The accessors turn the fixed-width name fields into strings, reading kNoZone as
 * empty. CheckLinks compares one zone's four sides with the loaded set and files each mismatch
 * under the caller's topic.
 */
#include "World.h"

#include <filesystem>

#include "core/Names.h"
#include "world/Maps.h"

namespace maps {

namespace {

constexpr int kDungeonRoom = kZoneDungeonRoom;

std::string Bare(const FixedText<8>& text) {
    std::string s = text.Trimmed();
    // A trimmed kNoZone becomes "", so callers test for no link with empty().
    return s == kNoZone ? std::string() : s;
}

std::string ErrorWords(const PlatformError& e) {
    return "error " + std::to_string(e.code) + " (" + ErrorPlatformText(e.code) + ")";
}

}  // namespace

std::string ZoneData::Exit(Side s) const {
    switch (s) {
    case kNorth: return Bare(zone.ExitNorth);
    case kEast: return Bare(zone.ExitEast);
    case kSouth: return Bare(zone.ExitSouth);
    case kWest: return Bare(zone.ExitWest);
    }
    // Reached only for a Side value outside the four cases.
    return {};
}

int ZoneData::Door(Side s) const {
    switch (s) {
    case kNorth: return zone.DoorNorth;
    case kEast: return zone.DoorEast;
    case kSouth: return zone.DoorSouth;
    case kWest: return zone.DoorWest;
    }
    return 0;
}

std::string ZoneData::Secret() const { return Bare(zone.SecretZone); }

bool IsReturn(const std::string& exit) { return exit == kReturnExit; }

void World::ReadAll(Report& report) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Without the folder nothing is loaded, and the single "world" line is all the report holds
    // from reading.
    if (!fs::is_directory("World", ec)) {
        report.Add("world", "no World folder in the game folder");
        return;
    }
    std::vector<std::string> names;
    // A listing error ends the loop quietly through ec; the names are gathered first and loaded
    // afterwards.
    for (const fs::directory_entry& entry : fs::directory_iterator("World", ec))
        if (entry.path().extension() == ".qlz") names.push_back(entry.path().stem().string());
    for (const std::string& name : names) {
        if (!IsZoneName(name)) {
            report.Add("world", "World/" + name + ".qlz: not a zone name, skipped");
            continue;
        }
        std::string path = name;
        try {
            LoadZone(path, 2);  // as the zone coming in: reads, plays nothing, writes nothing
            // LoadZone fills the game's NextZone and NextMatrix, which are copied at once, before
            // the next file replaces them; a file that throws leaves no entry.
            zones_[name] = ZoneData{name, NextZone, NextMatrix};
        } catch (const PlatformError& e) {
            report.Add("world", "World/" + name + ".qlz: cannot be read: " + ErrorWords(e));
        }
    }
}

const ZoneData* World::Find(const std::string& name) const {
    auto it = zones_.find(name);
    // The pointer leads into zones_, so it belongs to the World that made it.
    return it == zones_.end() ? nullptr : &it->second;
}

std::vector<const ZoneData*> World::All() const {
    std::vector<const ZoneData*> all;
    for (const auto& [name, data] : zones_) all.push_back(&data);
    return all;
}

void CheckLinks(const World& world, const ZoneData& zone, const std::string& topic, Report& report) {
    const bool room = zone.Type() == kDungeonRoom;
    for (Side s : kSides) {
        const std::string exit = zone.Exit(s);
        const std::string where = zone.name + " " + kSideNames[s];
        // An empty exit or a return exit leads nowhere to check; only a room with a door on a side
        // whose exit is empty is reported.
        if (exit.empty() || IsReturn(exit)) {
            if (room && exit.empty() && zone.Door(s) != 0)
                report.Add(topic, where + ": a door (kind " + std::to_string(zone.Door(s)) + ") but no exit");
            continue;
        }
        const ZoneData* beyond = world.Find(exit);
        if (beyond == nullptr) {
            report.Add(topic, where + ": exit to " + exit + ", which does not exist");
            continue;
        }
        // A room's exit through door kind 0 is reported, but the link is still checked further.
        if (room && zone.Door(s) == 0) report.Add(topic, where + ": exit to " + exit + " through a wall (door 0)");
        // A level's way out leads up to the screen whose hole leads down to it.
        if (room && beyond->Type() != kDungeonRoom) {
            if (beyond->Secret() != zone.name)
                report.Add(topic, where + ": leads up to " + exit + ", whose secret is not " + zone.name);
            // A way out of a level skips the back-link and type checks below.
            continue;
        }
        // The target's opposite side must name this zone: if A's east exit is B, then B's west
        // exit must be A.
        const std::string back = beyond->Exit(Opposite(s));
        if (back != zone.name)
            report.Add(topic, where + ": " + exit + "'s " + kSideNames[Opposite(s)] + " exit names " +
                                  (back.empty() ? std::string("nothing") : back) + ", not " + zone.name);
        else if (room && beyond->Type() == kDungeonRoom && beyond->Door(Opposite(s)) == 0)
            report.Add(topic, where + ": " + exit + " has no door back");
        // Any link that gets this far must join two zones of the same type.
        if (beyond->Type() != zone.Type())
            report.Add(topic, where + ": " + exit + " is a zone of type " + std::to_string(beyond->Type()) +
                                  ", not " + std::to_string(zone.Type()));
    }
}

}  // namespace maps
