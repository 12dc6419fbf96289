// The grid of a zone as its file holds it, read straight from the file as the
// writer lays it out (a row a line after the header): for tests of changes
// that must be saved. It disturbs nothing of the game and asks nothing of the
// zone's header, which a test's own zone need not fill in.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/Names.h"

inline ZoneGrid GridOnFile(const std::string& name = "Test") {
    std::ifstream in("World/" + name + ".qlz", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ZoneGrid grid;
    if (lines.empty()) return grid;
    const bool room = std::stoi(lines[0]) == kZoneDungeonRoom;
    // Type, subtype, music and ambient loop; a room's doors and open condition; the four exits.
    const std::size_t firstRow = room ? 10 : 8;
    const int columns = room ? 12 : 23, rows = room ? 7 : 13;
    for (int y = 1; y <= rows && firstRow + y - 1 < lines.size(); ++y) {
        std::istringstream row(lines[firstRow + static_cast<std::size_t>(y) - 1]);
        for (int x = 1; x <= columns; ++x) row >> grid(x, y);
    }
    return grid;
}
