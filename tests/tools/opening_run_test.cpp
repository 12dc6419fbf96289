// A new player's first minutes, played by the real program from the title
// screen: after START the hero is not touched, whether he stands still on the
// start screen or walks into the first cave, whatever run of chance he gets;
// and a plain walk takes him to the first level over most seeds, never
// touched in the first two seconds after a scroll. Without a seed the game
// seeds from the virtual clock, the same in every run, so the first test
// draws from the sequence a number of times as play begins, as the
// play-through's shifts do; the walk gives the runner its seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <tuple>
#include <utility>

#include "Runner.h"
#include "core/Global.h"
#include "core/temp_folder.h"
#include "headless.h"
#include "platform.h"
#include "world/Maps.h"

namespace {

constexpr int kStartFrame = 40;      // the second Enter: START on the main menu
constexpr int kTenSeconds = 10 * 60;  // passes

TEST(OpeningRun, StartLeavesTheHeroUntouchedForTenSeconds) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        const char* keys;  // after the two Enters
        const char* zone;  // where he is at the end
    };
    const Case cases[] = {
        {"standing still", "", "Start32"},
        {"walking into the first cave", "90 W down\n200 W up\n", "Cave32"},
    };
    for (const Case& c : cases)
        for (int draws : {0, 1, 2, 3, 7, 11, 42}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(draws) + " draws");
            const TempFolder folder("quenholt-opening");
            runner::Options options;
            options.gameDir = QUENHOLT_GAME_DIR;
            options.outDir = folder.Path().string();
            options.frames = kStartFrame + kTenSeconds;
            options.freshWorld = true;
            options.prepare = [](const std::string& game) {
                fs::remove(fs::path(game) / "Data" / "Save.qls");  // a new game, as a new player has it
                return std::string();
            };
            float lowest = 1e9f;
            int lowestFrame = 0;
            bool inPlay = false;
            options.everyFrame = [&](int frame) {
                if (!inPlay && Loop.BetweenPlayPasses && !Game.ZoneName.Trimmed().empty()) {
                    inPlay = true;
                    for (int d = 0; d < draws; ++d) RandomNext();
                }
                if (frame <= kStartFrame + 5 || Player.Health >= lowest) return;
                lowest = Player.Health;
                lowestFrame = frame;
            };
            std::istringstream script(std::string("10 Enter tap\n40 Enter tap\n") + c.keys);
            std::vector<runner::KeyEvent> events;
            std::string error;
            ASSERT_TRUE(runner::ParseScript(script, events, error)) << error;
            std::ostringstream log;
            const runner::Result result = runner::Run(options, events, log);
            ASSERT_EQ(0, result.status) << log.str();
            EXPECT_EQ(Player.MaxHealth, static_cast<int>(lowest)) << "hurt at frame " << lowestFrame;
            EXPECT_EQ(Player.MaxHealth, static_cast<int>(Player.Health));
            EXPECT_EQ(c.zone, Game.ZoneName.Trimmed());
        }
}

}  // namespace

namespace {

// The way to the first level as a new player walks it, by the plainest of
// hands: from START into the first cave for the wooden sword, out, north
// through Wood31 and east into Wood41 to the hole of the first level. The
// walk goes from corner to corner of a fixed route (a cell each, straightening
// first when a knock has put the hero off the line) and swings the sword
// whenever a foe stands in front; it never dodges, waits or turns back.
struct Corner {
    const char* zone;
    int x, y;  // a cell of the zone; one beyond its side to leave by
};
constexpr Corner kWayToTheFirstLevel[] = {
    {"Start32", 6, 0},                                          // north into the cave
    {"Cave32", 12, 6}, {"Cave32", 12, 14},                      // up to the sword, and out
    {"Start32", 11, 6}, {"Start32", 11, 0},                     // east to the way north, and north
    {"Wood31", 11, 7}, {"Wood31", 20, 7}, {"Wood31", 20, 9},    // up the corridor, east, down
    {"Wood31", 24, 9},                                          // east into Wood41
    {"Wood41", 11, 9}, {"Wood41", 11, 5}, {"Wood41", 12, 5},    // east, north, to the hole's column
    {"Wood41", 12, 4},                                          // into the hole
};
constexpr int kWayFrames = 90 * 60;  // a minute and a half of play at most
constexpr int kGraceFrames = 2 * 60;
// Pixels off a corner's line that the walk straightens first: a gap of one
// cell between trees lets the hero through no further off.
constexpr float kOnLine = 2;
constexpr int kSwordKey = 'E';
constexpr int kMoveKey[5] = {0, 'W', 'D', 'S', 'A'};

struct Walked {
    bool reached = false;      // stood in L1
    bool died = false;
    int frames = 0;            // of play until L1, or all of them
    float lowest = 0;          // health
    std::string hurtAfterScroll;  // the screen where a foe touched him within the grace, or ""
    int swings = 0;
    std::string where;         // the zone and cell he ended in, short of the level
};

int CellOfX(float x) { return static_cast<int>((x - Game.FieldLeft) / Game.TileWidth) + 1; }
int CellOfY(float y) { return static_cast<int>((y - Game.FieldTop) / Game.TileHeight) + 1; }

// A foe whose box lies within a sword's reach ahead of the hero.
bool FoeInFront() {
    const float half = Player.SpriteSize;
    const float dx[5] = {0, 0, 1, 0, -1}, dy[5] = {0, -1, 0, 1, 0};
    const int d = Player.Direction;
    if (d < 1 || d > 4) return false;
    for (int i = 1; i <= Game.SlotCount; ++i) {
        const Sprite& s = Sprites(i);
        if (s.Active != 1 || s.Hostile != 1 || s.Health <= 0) continue;
        const float ahead = (s.XPos - Player.XPos) * dx[d] + (s.YPos - Player.YPos) * dy[d];
        const float across = std::abs((s.XPos - Player.XPos) * dy[d] - (s.YPos - Player.YPos) * dx[d]);
        const float reach = half + static_cast<float>(s.Size);
        if (ahead > 0 && ahead <= reach + 2 * half && across < reach) return true;
    }
    return false;
}

Walked WalkTheWay(unsigned seed) {
    namespace fs = std::filesystem;
    const TempFolder folder("quenholt-way");
    runner::Options options;
    options.gameDir = QUENHOLT_GAME_DIR;
    options.outDir = folder.Path().string();
    options.frames = kStartFrame + kWayFrames;
    options.freshWorld = true;
    options.seed = seed;
    options.prepare = [](const std::string& game) {
        fs::remove(fs::path(game) / "Data" / "Save.qls");
        return std::string();
    };
    Walked w;
    std::size_t leg = 0, legAxisOf = std::size(kWayToTheFirstLevel);
    bool vertical = true;
    std::string zone;
    int enteredAt = 0, held = 0, lastSwing = -100, playFrames = 0;  // frames of the run
    float healthAtEntry = 0;
    w.lowest = 1e9f;
    options.everyFrame = [&](int frame) {
        auto key = [&](int k, bool down) { headless::ScriptKey(frame, k, down); };
        const std::string now = Game.ZoneName.Trimmed();
        if (!Loop.BetweenPlayPasses || now.empty() || w.reached || w.died) return;
        ++playFrames;
        w.lowest = std::min(w.lowest, Player.Health);
        if (Player.Health <= 0) w.died = true;
        if (now != zone) {
            zone = now;
            enteredAt = frame;
            healthAtEntry = Player.Health;
            if (zone == "L1") {
                w.reached = true;
                w.frames = playFrames;
                if (held) key(held, false);
                return;
            }
            while (leg < std::size(kWayToTheFirstLevel) && zone != kWayToTheFirstLevel[leg].zone) ++leg;
        }
        if (frame - enteredAt <= kGraceFrames && Player.Health < healthAtEntry && w.hurtAfterScroll.empty() &&
            zone != "Cave32")
            w.hurtAfterScroll = zone;
        if (leg >= std::size(kWayToTheFirstLevel)) return;
        auto last = [&] { return leg + 1 >= std::size(kWayToTheFirstLevel) || kWayToTheFirstLevel[leg + 1].zone != zone; };
        auto target = [&] {
            const Corner& c = kWayToTheFirstLevel[leg];
            return std::pair{CellCentreX(c.x) - Player.XPos, CellCentreY(c.y) - Player.YPos};
        };
        auto [dx, dy] = target();
        if (!last() && std::abs(dx) <= 3 && std::abs(dy) <= 3) {
            ++leg;
            std::tie(dx, dy) = target();
        }
        // Along the leg's axis, taken as the leg begins, once the other one
        // is on the line: a knock back along the leg is walked again, a knock
        // off it straightened first.
        if (legAxisOf != leg) {
            legAxisOf = leg;
            vertical = std::abs(dy) >= std::abs(dx);
        }
        int side = 0;
        if (vertical) side = std::abs(dx) > kOnLine ? (dx < 0 ? 4 : 2) : (dy < 0 ? 1 : 3);
        else side = std::abs(dy) > kOnLine ? (dy < 0 ? 1 : 3) : (dx < 0 ? 4 : 2);
        if (FoeInFront() && frame - lastSwing >= 12) {
            key(kSwordKey, true);
            headless::ScriptKey(frame + 2, kSwordKey, false);
            lastSwing = frame;
            ++w.swings;
        }
        if (kMoveKey[side] != held) {
            if (held) key(held, false);
            held = kMoveKey[side];
            key(held, true);
        }
    };
    std::istringstream script("10 Enter tap\n40 Enter tap\n");
    std::vector<runner::KeyEvent> events;
    std::string error;
    EXPECT_TRUE(runner::ParseScript(script, events, error)) << error;
    std::ostringstream log;
    const runner::Result result = runner::Run(options, events, log);
    EXPECT_EQ(0, result.status) << log.str();
    if (!w.reached) w.frames = playFrames;
    w.died = w.died || Player.Health <= 0;
    if (!w.reached)
        w.where = zone + " (" + std::to_string(CellOfX(Player.XPos)) + "," + std::to_string(CellOfY(Player.YPos)) + ")";
    return w;
}

TEST(OpeningRun, APlainWalkReachesTheFirstLevel) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer build plays START and the first level in the play-through";
#endif
    constexpr unsigned kSeeds = 20;
    int reached = 0;
    std::ostringstream table;
    table << "seed reached seconds lowest-health swings hurt-within-2s-of-a-scroll stopped-in\n";
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        const Walked w = WalkTheWay(seed);
        reached += w.reached;
        char line[200];
        std::snprintf(line, sizeof line, "%4u %7s %7.1f %13.0f %6d %-27s %s\n", seed,
                      w.reached ? "yes" : w.died ? "died" : "no", w.frames / 60.0, w.lowest, w.swings,
                      w.hurtAfterScroll.empty() ? "-" : w.hurtAfterScroll.c_str(), w.where.empty() ? "-" : w.where.c_str());
        table << line;
        EXPECT_EQ("", w.hurtAfterScroll) << "seed " << seed;
    }
    std::printf("%s", table.str().c_str());
    EXPECT_GE(reached, 15) << table.str();
}

}  // namespace
