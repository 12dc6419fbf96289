// quenholt_runner: see HelpText() in Runner.cpp.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <unistd.h>

#include "Runner.h"

#ifndef QUENHOLT_GAME_DIR
#define QUENHOLT_GAME_DIR "game"
#endif
#ifndef QUENHOLT_WORLD_DIR
#define QUENHOLT_WORLD_DIR "world"
#endif

int main(int argc, char** argv) {
    runner::Options options;
    // The build's definitions set these defaults, and without them the folders "game" and "world"
    // are used, relative to the working directory. The command line may replace either.
    options.gameDir = QUENHOLT_GAME_DIR;
    options.builtWorldDir = QUENHOLT_WORLD_DIR;
    std::string error;
    // Each failure before the run starts exits with status 2.
    if (!runner::ParseOptions(argc, argv, options, error)) {
        std::cerr << "quenholt_runner: " << error << "\n(--help lists the options)\n";
        return 2;
    }
    if (options.help) {
        std::cout << runner::HelpText();
        return 0;
    }
    std::vector<runner::KeyEvent> events;
    if (!options.scriptFile.empty()) {
        std::ifstream script(options.scriptFile);
        if (!script) {
            std::cerr << "quenholt_runner: cannot read " << options.scriptFile << "\n";
            return 2;
        }
        if (!runner::ParseScript(script, events, error)) {
            std::cerr << "quenholt_runner: " << options.scriptFile << ": " << error << "\n";
            return 2;
        }
    }
    if (!std::filesystem::is_directory(options.gameDir)) {
        std::cerr << "quenholt_runner: no game folder " << options.gameDir << "\n";
        return 2;
    }
    // The game's debug console writes to stderr: keep it beside the run's log,
    // and the user's stderr for a run that does not start.
    std::FILE* user = fdopen(dup(STDERR_FILENO), "w");
    // The output folder must exist before console.log can be opened in it. From here on stderr
    // ends in that file, so any message meant for the user goes through `user`, the duplicate of
    // the original stderr taken just before.
    std::filesystem::create_directories(options.outDir);
    const std::string console = (std::filesystem::path(options.outDir) / "console.log").string();
    if (std::freopen(console.c_str(), "w", stderr) == nullptr) {
        std::cerr << "quenholt_runner: cannot write " << console << "\n";
        return 2;
    }
    // Run gives std::cout the same lines it writes to run.log.
    const runner::Result result = runner::Run(options, events, std::cout);
    // Both the run's own error and the game's error-screen message go to the user's original
    // stderr, because stderr itself now ends in console.log.
    if (user != nullptr) {
        if (!result.error.empty()) std::fprintf(user, "quenholt_runner: %s\n", result.error.c_str());
        if (!result.gameError.empty())
            std::fprintf(user, "quenholt_runner: the game ended on its error screen, %s\n", result.gameError.c_str());
    }
    // The runner exits with the game's status, or with kStatusErrorScreen when the game ended on
    // its error screen.
    return result.status;
}
