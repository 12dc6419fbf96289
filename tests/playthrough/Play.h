// One game played along a route on the headless back end, with a fixed seed
// and a fresh world, the ending's score submission going to a loopback score
// server.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Runner.h"
#include "core/Records.h"
#include "playthrough/ScoreServer.h"
#include "playthrough/pilot/Legs.h"

namespace playthrough {

// Where a run begins other than at the title screen: the hero's save file,
// the zone, and his pixel there (-1, -1: the zone's arrival cell).
struct Checkpoint {
    std::string save;  // the save file
    std::string zone;
    int x = 0, y = 0;
};

// A cell of a zone file set to a value: the world as earlier play leaves it
// (a character gone, a rock bombed), for a part played on its own.
struct CellChange {
    std::string_view zone;
    int col = 0, row = 0;
    int value = 0;
};

struct Played {
    runner::Result result;
    std::string failure;
    bool finished = false;
    std::vector<std::string> shots;
    ScoreServer::Heard scores;  // what the score server heard
    int titleFrame = 0;         // the first frame of the title screen after play, 0 for none
    // The virtual seconds between that frame and the one before: the last
    // pass of the ending, and what it waited for (the score server, the relic
    // fanfare that plays under "NEW TIME!").
    double titlePause = 0;
};

// Which run of the game's random sequence a route is played with. A route
// must not care: both are harmless to a player.
struct Chance {
    int shift = 0;  // frames let pass before the first leg played in the game (past the menus), and as
                    // many draws of the random sequence as play begins
    bool extraDraw = false;  // one more draw of the random sequence every pass, as a game change would add
};
// PLAYTHROUGH_SHIFT=k and PLAYTHROUGH_DRAW=1, for the tests and the shift table.
Chance ChanceFromEnvironment();

// Where the play-through's runs write (build/ unless PLAYTHROUGH_OUT names
// another folder, so that runs side by side keep apart): folder `name` in it.
std::filesystem::path OutFolder(const std::string& name);

// The pilot along a route of goals, from the title screen or from where
// `from` says. Screenshots go into out/zones, the run's working copy of the
// game into out/run/game. worldFrom: a World folder whose zone files (as an
// earlier run left them) go over the fresh ones before worldBefore's changes.
Played Play(const std::vector<pilot::Stretch>& route, const std::filesystem::path& out,
            const Checkpoint* from = nullptr, const std::vector<CellChange>& worldBefore = {},
            const std::filesystem::path& worldFrom = {}, const Chance& chance = {});

// Sets the cells in the zone files of the game folder's world; a message
// naming the zone and cell when one cannot be set, else "".
std::string ChangeCells(const std::filesystem::path& gameFolder, const std::vector<CellChange>& changes);

// What the ending of a game played into `out` left undone, a line each, ""
// when nothing: the title screen back, the save written, its time the one the
// score server received, and "NEW TIME!" shown exactly when the board took
// that time (it stands over the page while the relic fanfare plays, which the
// ending waits out before the title screen's first frame).
std::string EndingFaults(const Played& played, const std::filesystem::path& out);

// The hero record of a save file; false when the file holds none.
bool ReadRecord(const std::filesystem::path& file, PlayerState& record);
// A save file holding the hero record; false when it cannot be written.
bool WriteRecord(const std::filesystem::path& file, const PlayerState& record);

}  // namespace playthrough
