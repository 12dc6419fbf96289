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

TEST(ErrorScreenRun, TheDumpKeyWritesTheReportAndTheFunctionKeysShowTheLayers) {
    namespace fs = std::filesystem;
    const TempFolder out("quenholt-error-screen");
    runner::Options options;
    options.gameDir = QUENHOLT_GAME_DIR;
    options.outDir = out.Path().string();
    options.frames = 400;
    options.debugLevel = 1;  // for the dump key
    // Into the start zone, F12 there; then F2, F5 and F1 in turn, and Esc.
    options.shots = {100, 110, 120, 130};
    std::istringstream script(
        "10 Enter tap\n40 Enter tap\n90 F12 tap\n"
        "105 F2 down\n107 F2 up\n115 F5 tap\n125 F1 tap\n140 Esc down\n");
    std::vector<runner::KeyEvent> events;
    std::string error;
    ASSERT_TRUE(runner::ParseScript(script, events, error)) << error;
    std::ostringstream log;
    const runner::Result result = runner::Run(options, events, log);

    EXPECT_EQ(0, result.status) << log.str();
    EXPECT_LT(result.framesRun, 150) << "Esc ended the error screen";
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

}  // namespace
