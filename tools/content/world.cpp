// Zone sources into zone files.
//
// A zone source (content/world/<name>.zone) is a header of "key value" lines
// and a grid of one character per cell:
//
//   zone Start32                 the zone's name; must match the file name
//   type 1                       1 overworld, 2 dungeon room, 3/4 dark ground, 5 full-image room
//   subtype 1                    the ground, palette or picture it is drawn in
//   dark                         a dark zone (stored as subtype + 9)
//   music 1                      the track, 0 keeps the music that plays
//   ambient 0                    the ambient loop, 0 stops the loops
//   doors 2 0 0 0                dungeon rooms: door kinds north, east, south, west
//   open 0                       dungeon rooms: when the shutters open
//   exits Wood31 Lake42 NULL NULL  north, east, south, west
//   secret Cave32
//   area NULL                    the area name ("Level-1" ... , "1", "2", "P", "NULL")
//   legend T 93                  this zone's own meaning of a character
//   grid                         then one row per line, one character per cell
//   TTTTTTTTT.....TTTTTTTTT
//   ...
//   end
//
// The characters of the grid mean what the zone's own legend lines say, or
// else what overworld.legend (types other than 2) or dungeon.legend (type 2)
// says. A legend value is a cell value: 0 ground, 1 the arrival cell, 2 to 80
// an object's spawn id, above 80 a terrain tile (tile number + 80); it may be
// written "tile N" for N + 80, and an object by its code in the game's spawn-id
// table (src/sprites/SpawnIds.h) without trailing blanks: "legend k Kryg" is
// "legend k 38". A spawn id that makes no object is a mistake, and so is an
// exit or secret that names a zone no source makes ("NULL" and "Return" aside).
//
// Every field and cell must hold a value the game's zone loader takes for a
// zone of its type (src/world/Maps.h): the build stops at the first one the
// game would refuse, with its file and line.
//
// A region source (content/world/<anything>.region) is a block of screens cut
// from one big grid, so that land drawn across many screens stays one picture
// in its source:
//
//   region overworld             a name, for people only
//   screens 8 6                  columns and rows of screens
//   type 1                       defaults for every screen: type (1, 3, 4 or
//   subtype 1                    5; each screen is 23 x 13 cells), subtype,
//   music 1                      music, ambient, area
//   legend a tile 35             region-wide legend lines
//   screen 3 2 Start32           the screen at column 3, row 2 (from 1); the
//     secret Cave32              indented lines below it are its own keys:
//     exit E NULL                subtype, dark, music, ambient, secret, area,
//     legend b tile 36           exit N|E|S|W <name>, legend <c> <value>
//   grid                         13 lines a row of screens, 23 characters a
//   ...                          column of screens
//   end
//
// Every position of the block needs a screen. Exits are derived: a screen
// links to its neighbour in the block when their shared edge has a cell that
// is walkable on both sides (values 0 to 80, tiles 19 to 33 and 65, as the
// game paints its collision), else NULL; an "exit" line overrides one side.
// A character means what the screen's legend says, else the region's, else
// overworld.legend. Each screen is written exactly as a zone source with the
// same keys and grid would be, and its name may be used by no other source.
#include "world.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Names.h"
#include "sprites/SpawnIds.h"
#include "world/Maps.h"

namespace fs = std::filesystem;

namespace content {
namespace {

constexpr int kTileBase = 80;

struct WorldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& what) {
    throw WorldError(file + ":" + std::to_string(line) + ": error: " + what);
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        if (w[0] == '#') break;
        words.push_back(w);
    }
    return words;
}

int Number(const std::string& file, int line, const std::string& text, int min, int max) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size()) Fail(file, line, "\"" + text + "\" is not a whole number");
    if (value < min || value > max)
        Fail(file, line, text + " is outside " + std::to_string(min) + " to " + std::to_string(max));
    return value;
}

// A number of a field the game holds to a range.
int NumberIn(const std::string& file, int line, const std::string& text, ZoneRange range) {
    return Number(file, line, text, range.least, range.most);
}

// The spawn id of an object's code as a legend writes it: without the code's
// trailing blanks ("Rope" for "Rope ").
std::optional<int> ObjectId(const std::string& name) {
    for (const SpawnId& s : spawn_ids::kTable) {
        std::string_view code = s.code;
        while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
        if (code == name) return s.id;
    }
    return std::nullopt;
}

// "93", "tile 13" or an object's code ("Kryg").
int LegendValue(const std::string& file, int line, const std::vector<std::string>& words, std::size_t at) {
    if (at < words.size() && words[at] == "tile") {
        if (at + 2 != words.size()) Fail(file, line, "expected: tile N");
        return kTileBase + Number(file, line, words[at + 1], 1, 32767 - kTileBase);
    }
    if (at + 1 != words.size()) Fail(file, line, "expected a cell value, \"tile N\" or an object's code");
    const std::string& word = words[at];
    if (const std::optional<int> id = ObjectId(word)) return *id;
    if (std::isalpha(static_cast<unsigned char>(word[0])))
        Fail(file, line, "\"" + word + "\" is no object's code (see src/sprites/SpawnIds.h)");
    const int value = Number(file, line, word, -32768, 32767);
    if (value > 1 && value <= kTileBase && FindSpawnId(value) == nullptr)
        Fail(file, line, "spawn id " + word + " makes no object");
    return value;
}

using Legend = std::map<char, int>;

Legend ReadLegend(const fs::path& path) {
    Legend legend;
    std::ifstream in(path);
    if (!in) return legend;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const std::vector<std::string> w = Words(text);  // '#' starts a comment, so it is no grid character
        if (w.empty()) continue;
        if (w[0].size() != 1) Fail(path.string(), line, "a legend line is: <character> <value>");
        const char c = w[0][0];
        if (legend.count(c)) Fail(path.string(), line, std::string("character '") + c + "' is defined twice");
        legend[c] = LegendValue(path.string(), line, w, 1);
    }
    return legend;
}

struct ZoneSource {
    std::string name;
    int type = 0, subtype = 0, music = 0, ambient = 0, open = 0;
    bool dark = false;
    int doors[4] = {0, 0, 0, 0};  // north, east, south, west
    std::string exits[4] = {"NULL", "NULL", "NULL", "NULL"};
    std::string secret = "NULL", area = "NULL";
    int exitLines[4] = {0, 0, 0, 0}, secretLine = 0;  // where each was given, for messages
    Legend legend;
    std::vector<std::string> rows;
    int gridLine = 0;
    int gridColumn = 0;          // the column of the grid's first cell in its source, less one
    std::map<std::string, int> seen;  // the keys given and their lines, so none is given twice
};

int Width(int type) { return IsScreenZone(type) ? 23 : 12; }
int Height(int type) { return IsScreenZone(type) ? 13 : 7; }

std::string ZoneName(const std::string& file, int line, const std::string& n) {
    if (n != "NULL" && !IsZoneName(n)) Fail(file, line, "\"" + n + "\" is not a zone name (1 to 8 letters, digits, - or _)");
    return n;
}

// One "key value" line of a zone, or of a region or one of its screens (which
// allow fewer keys). False when the key is not one of the allowed.
bool SetKey(ZoneSource& z, const std::vector<std::string>& w, const std::set<std::string>& allowed,
            const std::string& file, int line) {
    const std::string& key = w[0];
    if (!allowed.count(key)) return false;
    if (key == "legend") {
        if (w.size() < 3 || w[1].size() != 1) Fail(file, line, "expected: legend <character> <value>");
        z.legend[w[1][0]] = LegendValue(file, line, w, 2);
        return true;
    }
    if (!z.seen.emplace(key, line).second) Fail(file, line, "\"" + key + "\" is given twice");
    auto one = [&]() -> const std::string& {
        if (w.size() != 2) Fail(file, line, "\"" + key + "\" takes one value");
        return w[1];
    };
    if (key == "zone") {
        z.name = one();
    } else if (key == "type") {
        z.type = Number(file, line, one(), -32768, 32767);
        if (!IsZoneType(z.type)) Fail(file, line, one() + " is no zone type");
    } else if (key == "subtype") {
        z.subtype = Number(file, line, one(), -32768, 32767);  // its zone's type holds it to a range
    } else if (key == "music") {
        z.music = NumberIn(file, line, one(), ZoneMusic());
    } else if (key == "ambient") {
        z.ambient = NumberIn(file, line, one(), ZoneAmbient());
    } else if (key == "open") {
        z.open = NumberIn(file, line, one(), ZoneOpenConditions());
    } else if (key == "secret") {
        z.secret = ZoneName(file, line, one());
        z.secretLine = line;
    } else if (key == "area") {
        z.area = one();
        if (z.area.size() > 16) Fail(file, line, "an area name has at most 16 characters");
    } else if (key == "dark") {
        if (w.size() != 1) Fail(file, line, "\"dark\" takes no value");
        z.dark = true;
    } else if (key == "exits") {
        if (w.size() != 5) Fail(file, line, "expected: exits <north> <east> <south> <west>");
        for (int i = 0; i < 4; ++i) {
            z.exits[i] = ZoneName(file, line, w[1 + i]);
            z.exitLines[i] = line;
        }
    } else if (key == "doors") {
        if (w.size() != 5) Fail(file, line, "expected: doors <north> <east> <south> <west>");
        for (int i = 0; i < 4; ++i) z.doors[i] = NumberIn(file, line, w[1 + i], ZoneDoors());
    }
    return true;
}

// The subtype against the zone's type; a dark zone's must read back as dark.
void CheckSubtype(int type, int subtype, bool dark, const std::string& file, int line) {
    const ZoneRange range = ZoneSubTypes(type);
    if (!range.Holds(subtype))
        Fail(file, line, "subtype " + std::to_string(subtype) + " is outside " + std::to_string(range.least) + " to " +
                             std::to_string(range.most) + " for a zone of type " + std::to_string(type));
    if (dark && subtype + kDarkSubTypeOffset <= kDarkSubTypeOffset)
        Fail(file, line, "a dark zone's subtype is stored " + std::to_string(kDarkSubTypeOffset) + " higher, and " +
                             std::to_string(subtype) + " would read back as a lit one");
}

const std::set<std::string> kZoneKeys = {"zone",   "type",  "subtype", "music", "ambient", "exits",
                                         "secret", "area",  "doors",   "open",  "dark",    "legend"};

ZoneSource ReadZone(const fs::path& path) {
    const std::string file = path.string();
    std::ifstream in(path);
    if (!in) Fail(file, 0, "cannot be read");
    ZoneSource z;
    std::string text;
    bool inGrid = false, ended = false;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (ended) {
            if (!Words(text).empty()) Fail(file, line, "text after \"end\"");
            continue;
        }
        if (inGrid) {
            if (Words(text) == std::vector<std::string>{"end"}) {
                ended = true;
                continue;
            }
            z.rows.push_back(text);
            continue;
        }
        const std::vector<std::string> w = Words(text);
        if (w.empty()) continue;
        if (w[0] == "grid") {
            if (w.size() != 1) Fail(file, line, "\"grid\" stands alone; the rows follow it");
            inGrid = true;
            z.gridLine = line + 1;
            continue;
        }
        if (!SetKey(z, w, kZoneKeys, file, line)) Fail(file, line, "unknown key \"" + w[0] + "\"");
    }
    if (!ended) Fail(file, line, "the grid is not closed by \"end\"");
    const std::string stem = path.stem().string();
    if (z.name != stem) Fail(file, 1, "the zone is called \"" + z.name + "\" but its file \"" + stem + "\"");
    if (!IsZoneName(z.name) || z.name == "NULL") Fail(file, 1, "\"" + z.name + "\" is not a zone name");
    if (!z.seen.count("type") || !z.seen.count("subtype")) Fail(file, 1, "a zone needs its type and subtype");
    if (z.type != kZoneDungeonRoom && (z.seen.count("doors") || z.seen.count("open")))
        Fail(file, 1, "only dungeon rooms (type 2) have doors and an open condition");
    CheckSubtype(z.type, z.subtype, z.dark, file, z.seen.at("subtype"));
    for (int i = 0; i < 4; ++i)
        if (z.doors[i] != 0 && z.exits[i] == "NULL")
            Fail(file, 1, "a door on a side without an exit (the game would store it as 0)");
    return z;
}

// The cell value of a character of zone z, if any legend gives it one.
std::optional<int> CellValue(const ZoneSource& z, const Legend& defaults, char c) {
    if (auto own = z.legend.find(c); own != z.legend.end()) return own->second;
    if (auto def = defaults.find(c); def != defaults.end()) return def->second;
    return std::nullopt;
}

// ---------------------------------------------------------------- regions

// Where a zone comes from, for messages: "file:line".
struct Origin {
    std::string file;
    int line = 0;
};

struct RegionScreen {
    ZoneSource zone;
    int x = 0, y = 0;  // from 1
    bool exitGiven[4] = {false, false, false, false};
    Origin origin;
};

struct Region {
    ZoneSource defaults;  // the region-wide keys and legend
    int columns = 0, rows = 0, screensLine = 0;
    std::vector<RegionScreen> screens;
    std::vector<std::string> grid;
    int gridLine = 0;
};

const std::set<std::string> kRegionKeys = {"type", "subtype", "music", "ambient", "area", "legend"};
const std::set<std::string> kScreenKeys = {"subtype", "dark", "music", "ambient", "secret", "area", "legend"};

// The same rule as the game's terrain collision on an overworld screen.
bool Walkable(int value) {
    if (value >= 0 && value <= kTileBase) return true;
    const int tile = value - kTileBase;
    return (tile >= 19 && tile <= 33) || tile == 65;
}

int Side(const std::string& file, int line, const std::string& letter) {
    static const std::string kSides = "NESW";
    const std::size_t at = letter.size() == 1 ? kSides.find(letter[0]) : std::string::npos;
    if (at == std::string::npos) Fail(file, line, "a side is N, E, S or W, not \"" + letter + "\"");
    return static_cast<int>(at);
}

void ReadScreenLine(Region& region, const std::vector<std::string>& w, const std::string& file, int line) {
    if (region.columns == 0) Fail(file, line, "\"screens <columns> <rows>\" comes before the first screen");
    if (w.size() != 4) Fail(file, line, "expected: screen <column> <row> <name>");
    RegionScreen s;
    s.x = Number(file, line, w[1], 1, region.columns);
    s.y = Number(file, line, w[2], 1, region.rows);
    s.zone.name = w[3];
    s.origin = {file, line};
    if (!IsZoneName(s.zone.name) || s.zone.name == "NULL")
        Fail(file, line, "\"" + s.zone.name + "\" is not a zone name (1 to 8 letters, digits, - or _)");
    for (const RegionScreen& other : region.screens) {
        if (other.x == s.x && other.y == s.y)
            Fail(file, line, "column " + w[1] + ", row " + w[2] + " already holds " + other.zone.name);
        if (other.zone.name == s.zone.name) Fail(file, line, "a second screen called " + s.zone.name);
    }
    region.screens.push_back(s);
}

void ReadScreenKey(RegionScreen& s, const std::vector<std::string>& w, const std::string& file, int line) {
    if (w[0] == "exit") {
        if (w.size() != 3) Fail(file, line, "expected: exit N|E|S|W <name>");
        const int side = Side(file, line, w[1]);
        if (s.exitGiven[side]) Fail(file, line, "the exit " + w[1] + " is given twice");
        s.exitGiven[side] = true;
        s.zone.exits[side] = ZoneName(file, line, w[2]);
        s.zone.exitLines[side] = line;
        return;
    }
    if (!SetKey(s.zone, w, kScreenKeys, file, line))
        Fail(file, line, "\"" + w[0] + "\" is no key of a screen");
}

Region ReadRegionText(const fs::path& path) {
    const std::string file = path.string();
    std::ifstream in(path);
    if (!in) Fail(file, 0, "cannot be read");
    Region region;
    std::string text;
    bool inGrid = false, ended = false, named = false;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (ended) {
            if (!Words(text).empty()) Fail(file, line, "text after \"end\"");
            continue;
        }
        if (inGrid) {
            if (Words(text) == std::vector<std::string>{"end"})
                ended = true;
            else
                region.grid.push_back(text);
            continue;
        }
        const std::vector<std::string> w = Words(text);
        if (w.empty()) continue;
        const bool indented = text[0] == ' ' || text[0] == '\t';
        if (indented) {
            if (region.screens.empty()) Fail(file, line, "an indented line belongs to a screen, and none comes before it");
            ReadScreenKey(region.screens.back(), w, file, line);
        } else if (w[0] == "screen") {
            ReadScreenLine(region, w, file, line);
        } else if (w[0] == "grid") {
            if (w.size() != 1) Fail(file, line, "\"grid\" stands alone; the rows follow it");
            if (region.columns == 0) Fail(file, line, "a region needs \"screens <columns> <rows>\" before its grid");
            inGrid = true;
            region.gridLine = line + 1;
        } else if (!region.screens.empty()) {
            Fail(file, line, "region-wide keys come before the first screen; a screen's own keys are indented");
        } else if (w[0] == "region") {
            if (named || w.size() != 2) Fail(file, line, "expected one line: region <name>");
            named = true;
        } else if (w[0] == "screens") {
            if (region.columns != 0 || w.size() != 3) Fail(file, line, "expected one line: screens <columns> <rows>");
            region.columns = Number(file, line, w[1], 1, 64);
            region.rows = Number(file, line, w[2], 1, 64);
            region.screensLine = line;
        } else if (!SetKey(region.defaults, w, kRegionKeys, file, line)) {
            Fail(file, line, "unknown key \"" + w[0] + "\"");
        }
    }
    if (!ended) Fail(file, line, "the grid is not closed by \"end\"");
    if (!region.defaults.seen.count("type") || !region.defaults.seen.count("subtype"))
        Fail(file, 1, "a region needs its type and subtype");
    if (!IsScreenZone(region.defaults.type)) Fail(file, 1, "a region holds overworld-sized screens: type 1, 3, 4 or 5");
    return region;
}

// The region's keys and legend under each screen's own, and the screen's rows
// cut from the big grid.
void CutScreens(Region& region, const Legend& defaults, const std::string& file) {
    const ZoneSource& d = region.defaults;
    const int w = Width(d.type), h = Height(d.type);
    if (static_cast<int>(region.grid.size()) != h * region.rows)
        Fail(file, region.gridLine, "the grid has " + std::to_string(region.grid.size()) + " rows; " +
                                        std::to_string(region.rows) + " rows of screens need " +
                                        std::to_string(h * region.rows));
    for (std::size_t r = 0; r < region.grid.size(); ++r)
        if (static_cast<int>(region.grid[r].size()) != w * region.columns)
            Fail(file, region.gridLine + static_cast<int>(r),
                 "the row has " + std::to_string(region.grid[r].size()) + " cells; " + std::to_string(region.columns) +
                     " columns of screens need " + std::to_string(w * region.columns));
    for (int y = 1; y <= region.rows; ++y)
        for (int x = 1; x <= region.columns; ++x) {
            const bool named = std::any_of(region.screens.begin(), region.screens.end(),
                                           [&](const RegionScreen& s) { return s.x == x && s.y == y; });
            if (!named)
                Fail(file, region.screensLine,
                     "no screen is named at column " + std::to_string(x) + ", row " + std::to_string(y));
        }
    for (RegionScreen& s : region.screens) {
        ZoneSource& z = s.zone;
        const auto given = [&](const char* key) { return z.seen.count(key) > 0; };
        z.type = d.type;
        if (!given("subtype")) z.subtype = d.subtype;
        CheckSubtype(z.type, z.subtype, z.dark, file, (given("subtype") ? z.seen : d.seen).at("subtype"));
        if (!given("music")) z.music = d.music;
        if (!given("ambient")) z.ambient = d.ambient;
        if (!given("area")) z.area = d.area;
        for (const auto& [c, value] : d.legend) z.legend.emplace(c, value);  // the screen's own come first
        z.gridLine = region.gridLine + (s.y - 1) * h;
        z.gridColumn = (s.x - 1) * w;
        for (int r = 0; r < h; ++r) {
            z.rows.push_back(region.grid[(s.y - 1) * h + r].substr((s.x - 1) * w, w));
            for (int c = 0; c < w; ++c)
                if (!CellValue(z, defaults, z.rows[r][c]))
                    Fail(file, z.gridLine + r,
                         std::string("no legend gives '") + z.rows[r][c] + "' a meaning (column " +
                             std::to_string((s.x - 1) * w + c + 1) + ", in " + z.name + ")");
        }
    }
}

// Whether the edge of screen a toward side shares a walkable cell with its
// neighbour b.
bool EdgeOpen(const ZoneSource& a, const ZoneSource& b, int side, const Legend& defaults) {
    const int w = Width(a.type), h = Height(a.type);
    const bool vertical = side == 0 || side == 2;
    const int length = vertical ? w : h;
    for (int i = 0; i < length; ++i) {
        char ca, cb;
        switch (side) {
            case 0: ca = a.rows[0][i], cb = b.rows[h - 1][i]; break;
            case 1: ca = a.rows[i][w - 1], cb = b.rows[i][0]; break;
            case 2: ca = a.rows[h - 1][i], cb = b.rows[0][i]; break;
            default: ca = a.rows[i][0], cb = b.rows[i][w - 1]; break;
        }
        if (Walkable(*CellValue(a, defaults, ca)) && Walkable(*CellValue(b, defaults, cb))) return true;
    }
    return false;
}

void DeriveExits(Region& region, const Legend& defaults) {
    static const int kStep[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (RegionScreen& s : region.screens)
        for (int side = 0; side < 4; ++side) {
            if (s.exitGiven[side]) continue;
            const int nx = s.x + kStep[side][0], ny = s.y + kStep[side][1];
            const auto n = std::find_if(region.screens.begin(), region.screens.end(),
                                        [&](const RegionScreen& o) { return o.x == nx && o.y == ny; });
            const bool open = n != region.screens.end() && EdgeOpen(s.zone, n->zone, side, defaults);
            s.zone.exits[side] = open ? n->zone.name : "NULL";
        }
}

std::vector<RegionScreen> ReadRegion(const fs::path& path, const Legend& defaults) {
    Region region = ReadRegionText(path);
    CutScreens(region, defaults, path.string());
    DeriveExits(region, defaults);
    return region.screens;
}

// The number form of the zone writer: a leading blank when not negative,
// then one blank. Printed, not added up: g++ 12 warns falsely of a text put
// before a temporary string.
std::string NumberItem(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "% d ", value);
    return text;
}

std::string Padded(const std::string& text, std::size_t width) {
    std::string s = text.substr(0, width);
    s.resize(width, ' ');
    return s;
}

std::string Cell(int value) {
    std::string s = std::to_string(value);
    if (s.size() < 3) s.insert(0, 3 - s.size(), ' ');
    return s + " ";
}

// A cell value as a legend means it.
std::string CellText(int value) {
    if (value > kTileBase) return "tile " + std::to_string(value - kTileBase);
    if (value > 1) return "spawn id " + std::to_string(value);
    return "cell value " + std::to_string(value);
}

std::string ZoneFileText(const ZoneSource& z, const Legend& defaults, const std::string& file) {
    const int w = Width(z.type), h = Height(z.type);
    if (static_cast<int>(z.rows.size()) != h)
        Fail(file, z.gridLine, "the grid has " + std::to_string(z.rows.size()) + " rows; this zone type has " +
                                   std::to_string(h));
    const std::string crlf = "\r\n";
    std::string out;
    out += NumberItem(z.type) + crlf;
    out += NumberItem(z.subtype + (z.dark ? kDarkSubTypeOffset : 0)) + crlf;
    out += NumberItem(z.music) + crlf;
    out += NumberItem(z.ambient) + crlf;
    if (z.type == kZoneDungeonRoom) {
        for (int d : z.doors) out += NumberItem(d);
        out += crlf;
        out += NumberItem(z.open) + crlf;
    }
    for (const std::string& e : z.exits) out += Padded(e, 8) + crlf;
    for (int r = 0; r < h; ++r) {
        const std::string& row = z.rows[r];
        if (static_cast<int>(row.size()) != w)
            Fail(file, z.gridLine + r,
                 "the row has " + std::to_string(row.size()) + " cells; this zone type has " + std::to_string(w));
        for (int x = 0; x < w; ++x) {
            const char c = row[x];
            const std::optional<int> value = CellValue(z, defaults, c);
            if (!value) Fail(file, z.gridLine + r, std::string("no legend gives '") + c + "' a meaning");
            if (!IsZoneCell(z.type, *value, kTileBase))
                Fail(file, z.gridLine + r,
                     std::string("'") + c + "' (column " + std::to_string(z.gridColumn + x + 1) + ", in " + z.name +
                         ") is " + CellText(*value) + ", which no zone of type " + std::to_string(z.type) + " holds");
            out += Cell(*value);
        }
        out += crlf;
    }
    out += Padded(z.secret, 8) + crlf;
    out += Padded(z.area, 16) + crlf;
    return out;
}

// Every exit and secret of a zone leads to a zone that some source makes.
void CheckWaysOut(const ZoneSource& z, const std::string& file, const std::map<std::string, Origin>& made) {
    const auto check = [&](const std::string& name, const std::string& what, int line) {
        if (name == "NULL" || name == "Return" || made.count(name)) return;
        Fail(file, line, what + " of " + z.name + " names \"" + name + "\", which no source makes");
    };
    static const char* const kSideNames[4] = {"the north exit", "the east exit", "the south exit", "the west exit"};
    for (int i = 0; i < 4; ++i) check(z.exits[i], kSideNames[i], z.exitLines[i]);
    check(z.secret, "the secret", z.secretLine);
}

void WriteIfChanged(const fs::path& path, const std::string& text) {
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream old;
            old << in.rdbuf();
            if (old.str() == text) return;
        }
    }
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) throw WorldError(tmp.string() + ": error: cannot be written");
    }
    fs::rename(tmp, path);
}

}  // namespace

int BuildWorld(const std::string& sourceDir, const std::string& outDir) {
    try {
        const Legend overworld = ReadLegend(fs::path(sourceDir) / "overworld.legend");
        const Legend dungeon = ReadLegend(fs::path(sourceDir) / "dungeon.legend");
        std::vector<fs::path> zoneFiles, regionFiles;
        for (const auto& entry : fs::directory_iterator(sourceDir)) {
            if (entry.path().extension() == ".zone") zoneFiles.push_back(entry.path());
            if (entry.path().extension() == ".region") regionFiles.push_back(entry.path());
        }
        std::sort(zoneFiles.begin(), zoneFiles.end());
        std::sort(regionFiles.begin(), regionFiles.end());

        // Every zone with where it comes from: one name, one source.
        std::vector<std::pair<ZoneSource, Origin>> zones;
        std::map<std::string, Origin> made;
        auto add = [&](ZoneSource z, const Origin& origin) {
            const auto [at, fresh] = made.emplace(z.name, origin);
            if (!fresh)
                Fail(origin.file, origin.line,
                     "\"" + z.name + "\" is made by " + at->second.file + ":" + std::to_string(at->second.line) +
                         " already");
            zones.emplace_back(std::move(z), origin);
        };
        for (const fs::path& source : zoneFiles) add(ReadZone(source), {source.string(), 1});
        for (const fs::path& source : regionFiles)
            for (RegionScreen& s : ReadRegion(source, overworld)) add(std::move(s.zone), s.origin);

        for (const auto& [z, origin] : zones) CheckWaysOut(z, origin.file, made);

        fs::create_directories(outDir);
        for (const auto& [z, origin] : zones) {
            const std::string text = ZoneFileText(z, z.type == kZoneDungeonRoom ? dungeon : overworld, origin.file);
            WriteIfChanged(fs::path(outDir) / (z.name + ".qlz"), text);
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

}  // namespace content
