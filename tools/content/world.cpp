// Zone sources into zone files.
//
// A zone source (content/world/<name>.zone) is a header of "key value" lines
// and a grid of one character per cell:
//
//   zone Start32                 the zone's name; must match the file name
//   type 1                       1 overworld, 2 dungeon room, 3/4 dark ground, 5 full-image room
//   subtype 1                    1 to 9
//   dark                         a dark zone (stored as subtype + 9)
//   music 1                      0 to 10
//   ambient 0                    0 to 4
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
// written "tile N" for N + 80.
#include "world.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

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

bool IsZoneName(const std::string& name) {
    if (name.empty() || name.size() > 8) return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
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

// "93" or "tile 13".
int LegendValue(const std::string& file, int line, const std::vector<std::string>& words, std::size_t at) {
    if (at < words.size() && words[at] == "tile") {
        if (at + 2 != words.size()) Fail(file, line, "expected: tile N");
        return kTileBase + Number(file, line, words[at + 1], 1, 106);
    }
    if (at + 1 != words.size()) Fail(file, line, "expected a cell value or \"tile N\"");
    return Number(file, line, words[at], -32768, 32767);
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
    Legend legend;
    std::vector<std::string> rows;
    int gridLine = 0;
    bool seen[16] = {};
};

int Width(int type) { return type == 1 || type > 2 ? 23 : 12; }
int Height(int type) { return type == 1 || type > 2 ? 13 : 7; }

ZoneSource ReadZone(const fs::path& path) {
    const std::string file = path.string();
    std::ifstream in(path);
    if (!in) Fail(file, 0, "cannot be read");
    ZoneSource z;
    std::string text;
    bool inGrid = false, ended = false;
    int line = 0;
    enum Key { kZone, kType, kSubtype, kMusic, kAmbient, kExits, kSecret, kArea, kDoors, kOpen, kDark };
    const std::map<std::string, Key> keys = {{"zone", kZone},       {"type", kType},     {"subtype", kSubtype},
                                             {"music", kMusic},     {"ambient", kAmbient}, {"exits", kExits},
                                             {"secret", kSecret},   {"area", kArea},     {"doors", kDoors},
                                             {"open", kOpen},       {"dark", kDark}};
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
        if (w[0] == "legend") {
            if (w.size() < 3 || w[1].size() != 1) Fail(file, line, "expected: legend <character> <value>");
            z.legend[w[1][0]] = LegendValue(file, line, w, 2);
            continue;
        }
        const auto key = keys.find(w[0]);
        if (key == keys.end()) Fail(file, line, "unknown key \"" + w[0] + "\"");
        if (z.seen[key->second]) Fail(file, line, "\"" + w[0] + "\" is given twice");
        z.seen[key->second] = true;
        auto one = [&]() -> const std::string& {
            if (w.size() != 2) Fail(file, line, "\"" + w[0] + "\" takes one value");
            return w[1];
        };
        auto zoneName = [&](const std::string& n) {
            if (n != "NULL" && !IsZoneName(n)) Fail(file, line, "\"" + n + "\" is not a zone name (1 to 8 letters, digits, - or _)");
            return n;
        };
        switch (key->second) {
            case kZone: z.name = one(); break;
            case kType: z.type = Number(file, line, one(), 1, 5); break;
            case kSubtype: z.subtype = Number(file, line, one(), 1, 9); break;
            case kMusic: z.music = Number(file, line, one(), 0, 10); break;
            case kAmbient: z.ambient = Number(file, line, one(), 0, 4); break;
            case kOpen: z.open = Number(file, line, one(), -32768, 32767); break;
            case kSecret: z.secret = zoneName(one()); break;
            case kArea:
                z.area = one();
                if (z.area.size() > 16) Fail(file, line, "an area name has at most 16 characters");
                break;
            case kDark:
                if (w.size() != 1) Fail(file, line, "\"dark\" takes no value");
                z.dark = true;
                break;
            case kExits:
                if (w.size() != 5) Fail(file, line, "expected: exits <north> <east> <south> <west>");
                for (int i = 0; i < 4; ++i) z.exits[i] = zoneName(w[1 + i]);
                break;
            case kDoors:
                if (w.size() != 5) Fail(file, line, "expected: doors <north> <east> <south> <west>");
                for (int i = 0; i < 4; ++i) z.doors[i] = Number(file, line, w[1 + i], 0, 7);
                break;
        }
    }
    if (!ended) Fail(file, line, "the grid is not closed by \"end\"");
    const std::string stem = path.stem().string();
    if (z.name != stem) Fail(file, 1, "the zone is called \"" + z.name + "\" but its file \"" + stem + "\"");
    if (!IsZoneName(z.name) || z.name == "NULL") Fail(file, 1, "\"" + z.name + "\" is not a zone name");
    if (!z.seen[kType] || !z.seen[kSubtype]) Fail(file, 1, "a zone needs its type and subtype");
    if (z.type != 2 && (z.seen[kDoors] || z.seen[kOpen]))
        Fail(file, 1, "only dungeon rooms (type 2) have doors and an open condition");
    for (int i = 0; i < 4; ++i)
        if (z.doors[i] != 0 && z.exits[i] == "NULL")
            Fail(file, 1, "a door on a side without an exit (the game would store it as 0)");
    return z;
}

// The number form of the zone writer: a leading blank when not negative,
// then one blank.
std::string NumberItem(int value) { return (value < 0 ? "" : " ") + std::to_string(value) + " "; }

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

std::string ZoneFileText(const ZoneSource& z, const Legend& defaults, const std::string& file) {
    const int w = Width(z.type), h = Height(z.type);
    if (static_cast<int>(z.rows.size()) != h)
        Fail(file, z.gridLine, "the grid has " + std::to_string(z.rows.size()) + " rows; this zone type has " +
                                   std::to_string(h));
    const std::string crlf = "\r\n";
    std::string out;
    out += NumberItem(z.type) + crlf;
    out += NumberItem(z.subtype + (z.dark ? 9 : 0)) + crlf;
    out += NumberItem(z.music) + crlf;
    out += NumberItem(z.ambient) + crlf;
    if (z.type == 2) {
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
        for (char c : row) {
            auto own = z.legend.find(c);
            int value;
            if (own != z.legend.end()) {
                value = own->second;
            } else {
                auto def = defaults.find(c);
                if (def == defaults.end()) Fail(file, z.gridLine + r, std::string("no legend gives '") + c + "' a meaning");
                value = def->second;
            }
            out += Cell(value);
        }
        out += crlf;
    }
    out += Padded(z.secret, 8) + crlf;
    out += Padded(z.area, 16) + crlf;
    return out;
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
        std::vector<fs::path> sources;
        for (const auto& entry : fs::directory_iterator(sourceDir))
            if (entry.path().extension() == ".zone") sources.push_back(entry.path());
        std::sort(sources.begin(), sources.end());
        fs::create_directories(outDir);
        for (const fs::path& source : sources) {
            const ZoneSource z = ReadZone(source);
            const std::string text = ZoneFileText(z, z.type == 2 ? dungeon : overworld, source.string());
            WriteIfChanged(fs::path(outDir) / (z.name + ".qlz"), text);
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

}  // namespace content
