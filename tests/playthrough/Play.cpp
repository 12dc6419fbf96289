/*
 * Plays one game along a route on the headless runner and gathers what the run left behind. Play
 * clears the output folder and puts the chance shift's wait into the route. It hands the route to
 * the pilot and sets up the runner with seed 1, a fresh world and two hooks. The prepare hook
 * copies an earlier world over the run's copy and then applies ChangeCells. The per-frame hook
 * points the game at the loopback score server, makes the shift's random draws once play begins,
 * records the first title frame after play and the clock gap before it, and then steps the pilot.
 * Afterwards EndingFaults checks the save, the server's exchange and that gap against one another.
 */
#include "playthrough/Play.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/Global.h"
#include "headless.h"
#include "platform.h"
#include "playthrough/pilot/Pilot.h"

namespace playthrough {
namespace fs = std::filesystem;

namespace {

// 60 frames × 60 seconds × 40 = 144000 frames.
constexpr int kFrameBudget = 60 * 60 * 40;  // forty minutes of game time at most

// A track's length as the game's manifest gives it ("music Music/NAME.mp3
// SECONDS ..."), 0 when it is not listed.
double TrackSeconds(const std::string& name) {
    // The manifest is opened afresh on each call; if it is missing, the first getline fails and
    // the result is 0.
    std::ifstream manifest(fs::path(QUENHOLT_GAME_DIR) / "Data" / "manifest.txt");
    const std::string file = "Music/" + name + ".mp3";
    std::string kind, path;
    double seconds = 0;
    for (std::string line; std::getline(manifest, line);) {
        std::istringstream fields(line);
        // A line with fewer than three fields, or with no number in the third, fails extraction
        // and is passed over. The first matching line wins.
        if (fields >> kind >> path >> seconds && kind == "music" && path == file) return seconds;
    }
    return 0;
}

// The shift's wait goes before the first leg past the menus: the title
// screen and the menu draw nothing from the sequence.
std::vector<pilot::Stretch> Shifted(std::vector<pilot::Stretch> route, int shift) {
    // A shift of zero or less, or an empty route, returns the route unchanged.
    if (shift <= 0 || route.empty()) return route;
    std::vector<pilot::Leg>& legs = route.front().legs;
    // In StartToTheFirstPiece this is the Reach of Cave32, after the two Enter presses. If every
    // leg is a Press, first is end() and the wait goes last.
    const auto first =
        std::find_if(legs.begin(), legs.end(), [](const pilot::Leg& leg) { return leg.act != pilot::Act::Press; });
    // The shift goes in as the wait's frame count.
    legs.insert(first, {pilot::Act::Wait, "", shift, 0, "another run of chance"});
    return route;
}

}  // namespace

Chance ChanceFromEnvironment() {
    Chance chance;
    // A negative value clamps to 0, and text that is not a number reads as 0.
    if (const char* shift = std::getenv("PLAYTHROUGH_SHIFT"); shift != nullptr) chance.shift = std::max(0, std::atoi(shift));
    // Any nonzero integer turns the draw on, so "2" counts as well as "1".
    if (const char* draw = std::getenv("PLAYTHROUGH_DRAW"); draw != nullptr) chance.extraDraw = std::atoi(draw) != 0;
    return chance;
}

fs::path OutFolder(const std::string& name) {
    const char* root = std::getenv("PLAYTHROUGH_OUT");
    // An empty PLAYTHROUGH_OUT counts as unset. The default is the parent folder of the game
    // folder.
    const fs::path folder = root != nullptr && *root != 0 ? fs::path(root) : fs::path(QUENHOLT_GAME_DIR).parent_path();
    std::error_code ec;
    // A failure here is ignored and only shows when something is written into the folder.
    fs::create_directories(folder, ec);
    return folder / name;
}

std::string ChangeCells(const fs::path& gameFolder, const std::vector<CellChange>& changes) {
    // A zone file is eight header lines, then a line of right-aligned
    // numbers, four characters each, per row of the grid.
    constexpr int kHeaderLines = 8, kWidth = 4;
    for (const CellChange& c : changes) {
        const fs::path file = gameFolder / "World" / (std::string(c.zone) + ".qlz");
        const std::string where = std::string(c.zone) + " (" + std::to_string(c.col) + "," + std::to_string(c.row) + ")";
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        // Row 1 maps to lines[8], the first grid line, and col 3 maps to from = 8.
        const std::size_t at = static_cast<std::size_t>(kHeaderLines + c.row - 1);
        const std::size_t from = static_cast<std::size_t>((c.col - 1) * kWidth);
        // The cell's first three characters must exist. A 12-character line holds col 3 (8 + 3 ≤
        // 12) but not col 4.
        if (c.row < 1 || c.col < 1 || at >= lines.size() || from + kWidth - 1 > lines[at].size())
            return "no cell " + where + " in " + file.string();
        char number[8];
        // The value is right-aligned in three characters, so 0 becomes "  0". Only the first three
        // of the cell's four characters are replaced.
        std::snprintf(number, sizeof number, "%3d", c.value);
        lines[at].replace(from, kWidth - 1, number);
        // The whole file is rewritten, with each line ended by '\n'. Each change rereads its file,
        // so two changes to one zone both land. Changes before a failing one stay written.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) out << line << '\n';
        if (!out) return "cannot write " + file.string();
    }
    return "";
}

Played Play(const std::vector<pilot::Stretch>& route, const fs::path& out, const Checkpoint* from,
            const std::vector<CellChange>& worldBefore, const fs::path& worldFrom, const Chance& chance) {
    // Output from a previous run into the same folder is removed first.
    fs::remove_all(out);
    fs::create_directories(out / "zones");
    const std::vector<pilot::Stretch> shifted = Shifted(route, chance.shift);
    pilot::Pilot pilot(shifted, (out / "zones").string());
    ScoreServer scores;
    Played played;
    bool inPlay = false;
    double lastFrameClock = 0;
    runner::Options options;
    if (from != nullptr) {
        options.zone = from->zone;
        options.atX = from->x;
        options.atY = from->y;
        options.saveFile = from->save;
    }
    options.gameDir = QUENHOLT_GAME_DIR;
    options.outDir = (out / "run").string();
    options.freshWorld = true;
    options.frames = kFrameBudget;
    // A fixed seed and a fresh world make each run replay the same sequence from the same files.
    options.seed = 1;
    if (!worldBefore.empty() || !worldFrom.empty())
        options.prepare = [&](const std::string& game) -> std::string {
            std::error_code ec;
            if (!worldFrom.empty())
                fs::copy(worldFrom, fs::path(game) / "World",
                         fs::copy_options::overwrite_existing | fs::copy_options::recursive, ec);
            if (ec) return "cannot carry the world over from " + worldFrom.string() + ": " + ec.message();
            // fs::copy of a folder without `recursive` copies nothing and says nothing: every zone checked.
            if (!worldFrom.empty())
                for (const fs::directory_entry& zone : fs::directory_iterator(worldFrom, ec)) {
                    const fs::path copy = fs::path(game) / "World" / zone.path().filename();
                    // Any zone missing from the run's World folder, or with a different size
                    // there, fails the preparation and names that zone.
                    if (!fs::exists(copy) || fs::file_size(copy) != zone.file_size())
                        return "the world was not carried over from " + worldFrom.string() + ": " +
                               zone.path().filename().string();
                }
            return ChangeCells(game, worldBefore);
        };
    options.everyFrame = [&](int frame) {
        // The score server is pointed at on the first frame, before the game can reach its ending.
        if (frame == 1) scores.PointTheGameAtIt();
        // A wait alone would change little: the start screen draws nothing,
        // and a zone entered from a save starts its foes the same however
        // long the hero then stands. So play begins with as many draws of
        // the sequence as the shift's frames, from the title or a save.
        if (!inPlay && Loop.BetweenPlayPasses && !Game.ZoneName.Trimmed().empty())
            for (int draw = 0; draw < chance.shift; ++draw) RandomNext();
        // This is set on the same condition as the draws above, so the shift's draws happen on one
        // frame only.
        inPlay = inPlay || (Loop.BetweenPlayPasses && !Game.ZoneName.Trimmed().empty());
        // The ending asks for the title screen; its first frame still shows
        // the ending's last page.
        if (inPlay && played.titleFrame == 0) {
            if (Game.ShowTitle == 1) {
                played.titleFrame = frame;
                // Both times come from the headless clock: the gap between the title's first frame
                // and the frame before it.
                played.titlePause = headless::Now() - lastFrameClock;
                headless::SavePage((out / "zones" / "title.png").string());
            }
            lastFrameClock = headless::Now();
        }
        pilot.Step(frame);
        // The extra draw happens on every frame, menu frames included, after the pilot has
        // stepped.
        if (chance.extraDraw) RandomNext();
    };
    std::ostringstream log;
    played.result = runner::Run(options, {}, log);
    played.scores = scores.Stop();
    played.failure = pilot.Failure();
    played.finished = pilot.Finished();
    // The shots follow the order of the pilot's ZoneShots, and the title shot, when there is one,
    // comes last.
    for (const auto& [zone, file] : pilot.ZoneShots()) played.shots.push_back(file);
    if (played.titleFrame != 0) played.shots.push_back((out / "zones" / "title.png").string());
    return played;
}

bool ReadRecord(const fs::path& file, PlayerState& record) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The file must hold exactly one record's bytes. A missing file reads as zero bytes and fails,
    // and record is then left untouched.
    if (bytes.size() != sizeof record) return false;
    std::memcpy(&record, bytes.data(), sizeof record);
    return true;
}

bool WriteRecord(const fs::path& file, const PlayerState& record) {
    std::ofstream out(file, std::ios::binary);
    // The record is written as its raw bytes, the same layout ReadRecord copies back.
    out.write(reinterpret_cast<const char*>(&record), sizeof record);
    return out.good();
}

std::string EndingFaults(const Played& played, const fs::path& out) {
    std::ostringstream faults;
    if (played.titleFrame == 0) faults << "the ending did not bring the title screen back\n";
    const ScoreServer::Heard& heard = played.scores;
    if (!heard.contacted) faults << "the score server was not contacted\n";
    if (heard.contacted && !heard.closed) faults << "the exchange with the score server did not end with goodbye\n";
    PlayerState saved{};
    if (!ReadRecord(out / "run" / "game" / "Data" / "Save.qls", saved)) {
        faults << "no save written\n";
    } else if (heard.time.empty() || saved.PlayTime != std::atoi(heard.time.c_str())) {
        faults << "the server received the time \"" << heard.time << "\", the save holds " << saved.PlayTime << "\n";
    }
    const double fanfare = TrackSeconds("Halvorin");
    if (fanfare <= 0) faults << "the relic fanfare is not in the manifest\n";
    // The board taking the time must match the pause lasting at least the fanfare. With a 4 s
    // fanfare, a 4.5 s pause and the time taken there is no fault; a 1 s pause with the time taken
    // is a fault.
    if (heard.placed != (played.titlePause >= fanfare))
        faults << "the board " << (heard.placed ? "took" : "did not take") << " the time, and the ending paused "
               << played.titlePause << " s before the title screen (the relic fanfare under \"NEW TIME!\" lasts "
               << fanfare << " s)\n";
    return faults.str();
}

}  // namespace playthrough
