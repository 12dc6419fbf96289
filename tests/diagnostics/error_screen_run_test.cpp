// The error screen in a run of the real program: the debug key that forces a
// dump, the function keys that show the layers, and Esc that ends the run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Runner.h"
#include "core/temp_folder.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A run of the real program with the debug keys on (F12 forces a dump),
// writing into `out`; `options` gives the frames, the shots and the zone.
runner::Result RunWithKeys(runner::Options options, const TempFolder& out, const std::string& keys,
                           std::ostringstream& log) {
    options.gameDir = QUENHOLT_GAME_DIR;
    options.outDir = out.Path().string();
    options.debugLevel = 1;
    std::istringstream script(keys);
    std::vector<runner::KeyEvent> events;
    std::string error;
    EXPECT_TRUE(runner::ParseScript(script, events, error)) << error;
    return runner::Run(options, events, log);
}

TEST(ErrorScreenRun, TheDumpKeyWritesTheReportAndTheFunctionKeysShowTheLayers) {
    const TempFolder out("quenholt-error-screen");
    runner::Options options;
    options.frames = 400;
    // Into the start zone, F12 there; then F2, F5 and F1 in turn, and Esc.
    options.shots = {100, 110, 120, 130};
    std::ostringstream log;
    const runner::Result result = RunWithKeys(options, out,
                                              "10 Enter tap\n40 Enter tap\n90 F12 tap\n"
                                              "105 F2 down\n107 F2 up\n115 F5 tap\n125 F1 tap\n140 Esc down\n",
                                              log);

    EXPECT_EQ(runner::kStatusErrorScreen, result.status) << log.str();
    EXPECT_LT(result.framesRun, 150) << "Esc ended the error screen";
    const std::string said = log.str();
    const std::string lastLine = said.substr(said.rfind('\n', said.size() - 2) + 1);
    EXPECT_NE(std::string::npos, lastLine.find("error screen, error 97")) << lastLine;
    const std::string& report = result.errorReport;
    const std::size_t lines = static_cast<std::size_t>(std::count(report.begin(), report.end(), '\n'));
    EXPECT_EQ(363u + 13, lines) << "a report with the start zone's matrix";
    EXPECT_EQ(0u, report.find("Error Timestamp "));
    EXPECT_NE(std::string::npos, report.find("\r\nError Code: 97 in source file: Main on line:"));
    EXPECT_NE(std::string::npos, report.find("\r\nIntentional error to cause a dump\r\n"));

    // Before a key: the screen page with its message; then the collision
    // image, the object layer, and the screen page again.
    ASSERT_EQ(4u, result.shots.size()) << log.str();
    std::vector<std::string> pngs;
    for (const std::string& shot : result.shots) pngs.push_back(ReadFile(shot));
    EXPECT_NE(pngs[0], pngs[1]);
    EXPECT_NE(pngs[1], pngs[2]);
    EXPECT_NE(pngs[0], pngs[2]);
    EXPECT_EQ(pngs[0], pngs[3]) << "F1 shows the screen page as the error left it";
}

// A run whose frames run out while the error screen shows fails as well.
TEST(ErrorScreenRun, ARunThatEndsOnTheErrorScreenFails) {
    const TempFolder out("quenholt-error-screen-held");
    runner::Options options;
    options.frames = 30;
    options.zone = "Start32";
    std::ostringstream log;
    const runner::Result result = RunWithKeys(options, out, "5 F12 tap\n", log);

    EXPECT_EQ(runner::kStatusErrorScreen, result.status) << log.str();
    EXPECT_NE(std::string::npos, result.gameError.find("error 97")) << result.gameError;
    EXPECT_FALSE(result.errorReport.empty());
}

}  // namespace
