// quenholt_maps <game-dir> <out-dir>: pictures of the world as the game draws
// it. Reads the game folder's zone files and images, never writes there.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "Canvas.h"
#include "Report.h"
#include "Sheets.h"
#include "Thumbnail.h"
#include "World.h"
#include "core/Global.h"
#include "core/Main.h"
#include "headless.h"

namespace {

namespace fs = std::filesystem;

// One picture per dungeon level, drawn as level1.png to level9.png.
constexpr int kLevels = 9;

// The list of problems beside the pictures, one "picture: problem" a line.
bool WriteReport(const maps::Report& report, const fs::path& outDir) {
    // Truncating replaces an earlier run's list. The stream's state after the last write tells
    // whether opening and every write worked.
    std::ofstream out(outDir / "maps.txt", std::ios::trunc);
    for (const auto& [topic, line] : report.All()) out << topic << ": " << line << "\n";
    return static_cast<bool>(out);
}

bool DrawAll(const fs::path& outDir, maps::Report& report) {
    const std::string out = outDir.string();
    maps::LoadLabelFont();
    // A non-empty result names images that could not be prepared. It is reported, but drawing
    // still goes on.
    const std::string missing = maps::PrepareDrawing();
    if (!missing.empty()) report.Add("world", "images: " + missing);
    maps::World world;
    world.ReadAll(report);

    maps::Drawn drawn;
    bool saved = maps::DrawOverworld(world, out, report, drawn);
    // The call comes before `&& saved`, so a failed level does not short-circuit the later levels
    // out of being drawn.
    for (int level = 1; level <= kLevels; ++level) saved = maps::DrawLevel(world, level, out, report, drawn) && saved;
    saved = maps::DrawOthers(world, out, report, drawn) && saved;
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quenholt_maps <game-dir> <out-dir>\n"
                     "Draws overworld.png, level1.png .. level9.png, others.png and maps.txt into <out-dir>.\n";
        return 2;
    }
    std::error_code ec;
    const fs::path gameDir = fs::absolute(argv[1], ec);
    if (ec || !fs::is_directory(gameDir)) {
        std::cerr << "quenholt_maps: no game folder " << argv[1] << "\n";
        return 2;
    }
    const fs::path outDir = fs::absolute(argv[2], ec);
    fs::create_directories(outDir, ec);
    if (ec || !fs::is_directory(outDir)) {
        std::cerr << "quenholt_maps: cannot make " << argv[2] << "\n";
        return 2;
    }

    // The back end and the game's globals must be set up before any zone file is read.
    headless::Start();
    ResetGlobals();
    SetStartValues();
    Game.DebugLevel = 0;
    Game.EditorMode = 0;
    // The game's paths ("World\\Start32.qlz") are relative to its folder.
    const fs::path old = fs::current_path();
    fs::current_path(gameDir);

    maps::Report report;
    bool saved = false;
    // A PlatformError from the game's code stops the drawing and becomes one report line. `saved`
    // then stays false, so the exit status is 1.
    try {
        saved = DrawAll(outDir, report);
    } catch (const PlatformError& e) {
        report.Add("world", "stopped by error " + std::to_string(e.code) + " (" + ErrorPlatformText(e.code) +
                                ") at " + e.file + ":" + std::to_string(e.line));
    }
    // This is reached whether or not drawing threw, so the caller's folder always comes back.
    fs::current_path(old);
    headless::Stop();

    for (const auto& [topic, line] : report.All()) std::cerr << topic << ": " << line << "\n";
    const bool listed = WriteReport(report, outDir);
    std::cout << "quenholt_maps: pictures in " << outDir.string() << ", " << report.All().size()
              << " problem(s) listed in maps.txt\n";
    // Status 0 only when every picture and maps.txt were written; problems listed in the report
    // alone do not change it.
    return saved && listed ? 0 : 1;
}
