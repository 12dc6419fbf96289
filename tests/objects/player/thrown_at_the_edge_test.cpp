// Real hits by real enemies beside a screen's edge of trees, played by keys
// through the runner: the hero waits beside the edge facing away from it,
// an enemy's touch throws him toward it, and he holds the key toward the
// edge through the throw and after. A throw there once left him in the
// edge's trees, and the next step took the exit beyond them into the
// neighbour's forest, where the push out carried him off the page.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "Runner.h"
#include "core/Global.h"
#include "core/Main.h"
#include "core/Math.h"
#include "core/Names.h"
#include "headless.h"
#include "objects/player/Footing.h"

namespace {

constexpr int kEdgeMoveKey[5] = {0, 'W', 'D', 'S', 'A'};

struct EdgeHit {
    const char* zone;
    unsigned seed;
    int startX, startY;
    float viaX, viaY;    // a corner of the way there: first along y, then x
    float waitX, waitY;  // beside the edge's trees
    int facing;          // away from the edge: a touch in front throws him toward it
    int frames;
};

// Wood31: the Voskar of its north-east corner comes down on him where the
// edge's column of trees runs beside row 5. Lake43: its Voskar comes south
// on him above the last row's trees.
const EdgeHit kEdgeHits[] = {
    {"Wood31", 5, 712, 452, 712, 407, 943, 407, kWest, 800},
    {"Lake43", 1185, 250, 500, 250, 729, 621, 729, kNorth, 500},
};

struct EdgeRun {
    bool hit = false;
    float hitX = 0, hitY = 0;
    int thrown = 0;
    std::string failure;  // the first frame he did not stand on the page
    std::string endZone;
};

EdgeRun PlayEdgeHit(const EdgeHit& e) {
    runner::Options options;
    options.gameDir = QUENHOLT_GAME_DIR;
    options.outDir = (std::filesystem::temp_directory_path() / ("quenholt-edge-" + std::string(e.zone))).string();
    options.frames = e.frames;
    options.zone = e.zone;
    options.atX = e.startX;
    options.atY = e.startY;
    options.freshWorld = true;
    options.seed = e.seed;
    EdgeRun run;
    int held = 0, afterHit = 0;
    bool via = false;
    std::string zone;
    options.everyFrame = [&](int frame) {
        const auto hold = [&](int key) {
            if (key == held) return;
            if (held) headless::ScriptKey(frame, held, false);
            held = key;
            if (held) headless::ScriptKey(frame, held, true);
        };
        if (!Loop.BetweenPlayPasses) return;
        const std::string now = Game.ZoneName.Trimmed();
        const bool arrived = now != zone;  // settled in the pass to come
        zone = now;
        const float s = Player.SpriteSize;
        const bool onPage = Player.XPos - s >= 0 && Player.XPos + s <= Game.ScreenWidth - 1 &&
                            Player.YPos - s >= 200 && Player.YPos + s <= Game.ScreenHeight - 1;
        if (!arrived && run.failure.empty() && (!onPage || !HeroStandsAt(Player.XPos, Player.YPos))) {
            std::ostringstream where;
            where << "frame " << frame << " in " << zone << " at " << Player.XPos << "," << Player.YPos;
            run.failure = where.str();
        }
        if (run.hit) {
            // Toward the edge through the throw and on after it.
            hold(++afterHit < 180 ? kEdgeMoveKey[run.thrown] : 0);
            return;
        }
        if (Player.IsHurt != 0) {
            run.hit = true;
            run.hitX = Player.XPos;
            run.hitY = Player.YPos;
            run.thrown = Player.ThrowbackDirection;
            hold(kEdgeMoveKey[run.thrown]);
            return;
        }
        if (!via && std::abs(e.viaX - Player.XPos) <= 2 && std::abs(e.viaY - Player.YPos) <= 2) via = true;
        const float dx = (via ? e.waitX : e.viaX) - Player.XPos, dy = (via ? e.waitY : e.viaY) - Player.YPos;
        if (std::abs(dy) > 2) hold(kEdgeMoveKey[dy < 0 ? kNorth : kSouth]);
        else if (std::abs(dx) > 2) hold(kEdgeMoveKey[dx < 0 ? kWest : kEast]);
        else if (Player.Direction != e.facing) hold(kEdgeMoveKey[e.facing]);
        else hold(0);
    };
    std::ostringstream log;
    const runner::Result result = runner::Run(options, {}, log);
    EXPECT_EQ(0, result.status) << log.str();
    run.endZone = Game.ZoneName.Trimmed();
    std::filesystem::remove_all(options.outDir);
    return run;
}

TEST(ThrownAtTheEdge, AHitBesideTheEdgesTreesLeavesHimOnGroundOnThePage) {
    for (const EdgeHit& e : kEdgeHits) {
        SCOPED_TRACE(e.zone);
        const EdgeRun run = PlayEdgeHit(e);
        ASSERT_TRUE(run.hit) << "no enemy reached him: the run no longer shows the hit";
        EXPECT_EQ(OppositeDirection(e.facing), run.thrown);
        EXPECT_LT(std::hypot(run.hitX - e.waitX, run.hitY - e.waitY), 120) << "hit near the edge";
        EXPECT_EQ("", run.failure);
        EXPECT_EQ(e.zone, run.endZone) << "the edge's trees hold him: no exit through them";
    }
}

}  // namespace
