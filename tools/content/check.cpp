/*
 * CheckWorld loads a folder of built zone files and runs the world checker on them, with the
 * game's own code running headless. The game finds zones by a relative path, so ScratchGameFolder
 * makes a temporary folder whose World entry links to the zone folder and moves the working
 * directory into it for the life of the object. The call order matters: the folder is made first,
 * then the game is started, reset and loaded, then stopped. When the function returns, the folder
 * object puts the old working directory back and deletes the scratch folder.
 */
#include "check.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/Main.h"
#include "headless.h"
#include "worldcheck/world_model.h"

namespace fs = std::filesystem;

namespace content {
namespace {

// The zone the explorer starts from; it is passed to the checker and named in the printed summary.
constexpr const char* kStartZone = "Start32";

// The game reads "World\<name>.qlz" from its working folder: a scratch
// folder whose World is the zone folder, gone again when the check ends.
class ScratchGameFolder {
public:
    explicit ScratchGameFolder(const fs::path& zones) {
        std::string pattern = (fs::temp_directory_path() / "quenholt-check-XXXXXX").string();
        // mkdtemp fills in the XXXXXX of the pattern in place, which is why it gets the string's
        // own buffer; on failure root_ stays empty, so the destructor has nothing to remove.
        if (::mkdtemp(pattern.data()) == nullptr) return;
        root_ = pattern;
        std::error_code ec;
        // The link needs an absolute target, since it is followed from inside the scratch folder;
        // CheckWorld makes the path absolute before this.
        fs::create_directory_symlink(zones, root_ / "World", ec);
        old_ = fs::current_path();
        // The directory is entered only if the link was made, and ok_ is true only if neither step
        // set an error.
        if (!ec) fs::current_path(root_, ec);
        ok_ = !ec;
    }
    ~ScratchGameFolder() {
        std::error_code ec;
        // The old directory is restored before the removal because the scratch folder is the
        // current one; remove_all deletes the World link itself, not the zone folder it points to.
        if (!old_.empty()) fs::current_path(old_, ec);
        if (!root_.empty()) fs::remove_all(root_, ec);
    }
    ScratchGameFolder(const ScratchGameFolder&) = delete;
    ScratchGameFolder& operator=(const ScratchGameFolder&) = delete;

    bool Ok() const { return ok_; }

private:
    fs::path root_, old_;
    bool ok_ = false;
};

}  // namespace

int CheckWorld(const std::string& zoneDir) {
    std::error_code ec;
    // The path is made absolute here because the scratch folder changes the working directory,
    // after which a relative zoneDir would name another place.
    const fs::path zones = fs::absolute(zoneDir, ec);
    const std::vector<std::string> names = worldcheck::ZoneFilesIn(zones.string());
    if (ec || names.empty()) {
        std::fprintf(stderr, "%s: error: no zone files (<name>.qlz) to check\n", zoneDir.c_str());
        return 1;
    }
    ScratchGameFolder folder(zones);
    if (!folder.Ok()) {
        std::fprintf(stderr, "%s: error: cannot make a scratch folder for the check\n", zoneDir.c_str());
        return 1;
    }

    // The game is started, its globals reset and given start values, with no debug output, before
    // any zone is read.
    headless::Start();
    ResetGlobals();
    SetStartValues();
    Game.DebugLevel = 0;
    const worldcheck::World world = worldcheck::LoadWorld(names);
    worldcheck::Outcome outcome;
    const std::vector<std::string> problems = worldcheck::CheckEverything(world, kStartZone, &outcome);
    headless::Stop();

    // The explorer's summary and tables go to stdout whatever the result; each problem goes to
    // stderr, and any problem makes the exit code 1.
    std::printf("%s: %zu zones, explored from %s\n%s%s", zoneDir.c_str(), names.size(), kStartZone,
                outcome.summary.c_str(), outcome.tables.c_str());
    for (const std::string& p : problems) std::fprintf(stderr, "%s: error: %s\n", zoneDir.c_str(), p.c_str());
    if (problems.empty()) {
        std::printf("%s: no problems\n", zoneDir.c_str());
        return 0;
    }
    std::fprintf(stderr, "%s: %zu problem(s)\n", zoneDir.c_str(), problems.size());
    return 1;
}

}  // namespace content
