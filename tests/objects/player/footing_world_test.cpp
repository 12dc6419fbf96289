// Every screen of the built world, overworld and dungeon alike: from every
// cell the hero can stand on beside a wall or the page's edge (at its middle
// and pressed against what holds him), a throw-back each way with every key
// held through it and on after it, and a step each way. Each pass must leave
// him where he can stand, on the page, in his zone or leaving it through an
// open exit; and the neighbour an exit scrolls him into must have ground
// where he arrives, as must every zone's arrival cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/Actions.h"
#include "core/Collide.h"
#include "core/Global.h"
#include "core/Math.h"
#include "core/Names.h"
#include "core/Objects.h"
#include "core/Transitions.h"
#include "core/Update.h"
#include "core/started_game_fixture.h"
#include "objects/player/Contact.h"
#include "objects/player/Footing.h"
#include "world_zones.h"
#include "objects/player/Kovi.h"
#include "world/Maps.h"

namespace {

const char* const kWalks[] = {"North", "East", "South", "West"};  // by direction 1..4
// The sanitizer build, some twenty times slower, throws from every fourth
// start of every zone; the release build from all of them.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kStartShare = 4;
#else
constexpr int kStartShare = 1;
#endif
constexpr int kThrowPasses = 11;
constexpr int kStepsAfter = 3;  // passes a key stays held after the throw

// Where the hero stands on one zone's page, a pixel centre each, as the
// game's own rule reads its terrain, triggers and exit bands.
struct StandMap {
    int type = 0;
    int width = 0, height = 0;
    std::vector<bool> stands;
    bool At(float x, float y) const {
        const int px = static_cast<int>(std::nearbyint(x)), py = static_cast<int>(std::nearbyint(y));
        if (px < 0 || py < 0 || px >= width || py >= height) return false;
        return stands[static_cast<std::size_t>(py * width + px)];
    }
};

struct Start {
    float x, y;
    const char* how;
};

class FootingWorldTest : public StartedGameTest {
protected:
    void SetUp() override {
        StartedGameTest::SetUp();
        hero_ = Player;
    }

    // The zone as the current one, its collision image painted as a pass
    // paints it before the objects come: terrain, triggers, exit bands.
    static void Show(const std::string& name) {
        ClearAllObjects();
        std::string path = name + Game.MapExtension.Trimmed();
        LoadZone(path, 1);
        Game.ZoneName = name;
        grid_ = SpawnMatrix;
        DrawTileCollision();
        DrawTriggerCollision();
        DrawDoorCollision();
    }

    static StandMap MapOfShown() {
        StandMap map;
        map.type = CurrentZone.ZoneType;
        map.width = ImageWidth(CollisionImage);
        map.height = ImageHeight(CollisionImage);
        map.stands.resize(static_cast<std::size_t>(map.width * map.height));
        const Footing footing;
        for (int y = 0; y < map.height; ++y)
            for (int x = 0; x < map.width; ++x)
                map.stands[static_cast<std::size_t>(y * map.width + x)] =
                    footing.StandsAt(static_cast<float>(x), static_cast<float>(y));
        return map;
    }

    // One pass of the main loop for the hero alone, on the painted page: the
    // key, the hurt, then the contact chain. An exit both probes read is not
    // taken (a transition per exit would take minutes): its blue part is
    // returned, and the pass ends there.
    static int HeroPass(int key) {
        if (key != 0) HandleAction(kWalks[key - 1]);
        if (Player.IsHurt != 0) HurtPlayer();
        ContactSamples s;
        ProbeAhead(s.Colour1, s.Colour2);
        if (s.Both(Collide::Exit)) return ColorBlue(s.Colour1);
        const float hurt = Player.IsHurt;  // applied above, as the chain's first step would
        Player.IsHurt = 0;
        HandlePlayerContact();
        Player.IsHurt = hurt;
        return 0;
    }

    void Reset(float x, float y, int facing) {
        if (SpawnMatrix.cells != grid_.cells) {  // a statue woken in the run before
            ClearAllObjects();
            SpawnMatrix = grid_;
        }
        Player = hero_;
        Player.XPos = x;
        Player.YPos = y;
        Player.Direction = static_cast<int16>(facing);
        Game.InputLock = 0;
        Game.HurtCooldown = 0;
    }

    // Where a scroll out by an exit of direction `dir` puts him in the neighbour.
    static void ScrolledArrival(int dir, float& x, float& y) {
        const float s = Player.SpriteSize;
        constexpr float kFar = 5 * 205;
        if (dir == kNorth) y = std::fmin(y + kFar, Game.ScreenHeight - (s + 25));
        else if (dir == kEast) x = std::fmax(x - kFar, s + 25);
        else if (dir == kSouth) y = std::fmax(y - kFar, s + 225);
        else x = std::fmin(x + kFar, Game.ScreenWidth - (s + 25));
    }

    // Judges the hero where a pass left him, from (fromX, fromY); false ends the run.
    bool Judge(const std::string& zone, float fromX, float fromY, int exitBlue, const std::string& what) {
        const StandMap& here = maps_.at(zone);
        const std::string at = " at " + std::to_string(Player.XPos) + "," + std::to_string(Player.YPos);
        if (exitBlue == 0) {
            if (!here.At(Player.XPos, Player.YPos)) Fail(zone + ": " + what + ": cannot stand" + at);
            // The page itself, whatever the rule says: his box below the status bar and inside the edges.
            const float s = Player.SpriteSize;
            if (Player.XPos - s < 0 || Player.XPos + s > Game.ScreenWidth - 1 || Player.YPos - s < 200 ||
                Player.YPos + s > Game.ScreenHeight - 1)
                Fail(zone + ": " + what + ": off the page" + at);
            return true;
        }
        // His step onto the band takes him into it: he came from ground.
        if (!here.At(fromX, fromY))
            Fail(zone + ": " + what + ": takes exit " + std::to_string(exitBlue) + " from where he cannot stand" + at);
        if (exitBlue > kWest) return false;  // into a secret zone: its own placement
        const std::string next = ExitName(exitBlue);
        const auto it = maps_.find(next);
        if (it == maps_.end() || it->second.type != here.type) return false;  // stairs or a fade: placed there
        float x = Player.XPos, y = Player.YPos;
        ScrolledArrival(exitBlue, x, y);
        // The first pass there settles him on the nearest ground: no further than a step.
        const int reach = static_cast<int>(Player.MovementSpeed);
        bool near = false;
        for (int dy = -reach; dy <= reach && !near; ++dy)
            for (int dx = -reach; dx <= reach && !near; ++dx) near = it->second.At(x + dx, y + dy);
        if (!near)
            Fail(zone + ": " + what + ": the exit" + at + " arrives in " + next + " at " + std::to_string(x) + "," +
                 std::to_string(y) + ", with no ground he can stand on within a step");
        return false;
    }

    static std::string ExitName(int dir) {
        switch (dir) {
            case kNorth: return CurrentZone.ExitNorth.Trimmed();
            case kEast: return CurrentZone.ExitEast.Trimmed();
            case kSouth: return CurrentZone.ExitSouth.Trimmed();
            default: return CurrentZone.ExitWest.Trimmed();
        }
    }

    void Fail(const std::string& what) {
        if (failures_.size() < 40) failures_.push_back(what);
        ++failureCount_;
    }

    // The cells he can stand on beside a wall or the page's edge: at their
    // middle, and where walking from there toward what holds him stops him.
    std::vector<Start> StartsIn(const std::string& zone) {
        const StandMap& map = maps_.at(zone);
        std::vector<Start> starts;
        const float tw = Game.TileWidth, th = Game.TileHeight;
        for (int row = 1; row <= CurrentZone.SpriteLimitY; ++row) {
            for (int col = 1; col <= CurrentZone.SpriteLimitX; ++col) {
                const float x = Game.FieldLeft + tw * static_cast<float>(col - 1) + tw / 2;
                const float y = Game.FieldTop + th * static_cast<float>(row - 1) + th / 2;
                if (!map.At(x, y)) continue;
                const float ahead[4][2] = {{x, y - th}, {x + tw, y}, {x, y + th}, {x - tw, y}};
                bool beside = false;
                for (int dir = kNorth; dir <= kWest; ++dir) {
                    if (map.At(ahead[dir - 1][0], ahead[dir - 1][1])) continue;
                    beside = true;
                    Reset(x, y, dir);
                    for (int step = 0; step < 16; ++step) {
                        const float before = Player.XPos + Player.YPos;
                        if (HeroPass(dir) != 0) break;
                        if (Player.XPos + Player.YPos != before) continue;
                        if (Player.XPos != x || Player.YPos != y) starts.push_back({Player.XPos, Player.YPos, "pressed"});
                        break;
                    }
                }
                if (beside) starts.push_back({x, y, "cell middle"});
            }
        }
        return starts;
    }

    // A throw-back toward `thrown`, then every key held from the pass its end
    // frees them (until then the keys are locked, and no key moves him).
    void Throw(const std::string& zone, const Start& s, int thrown) {
        Reset(s.x, s.y, OppositeDirection(thrown));
        Player.IsHurt = 0.1f;  // harmless: the throw without the health
        Player.ThrowbackDirection = static_cast<int16>(thrown);
        const std::string what = std::string(s.how) + " " + std::to_string(s.x) + "," + std::to_string(s.y) +
                                 ", thrown " + std::to_string(thrown);
        for (int pass = 1; Player.IsHurt != 0; ++pass) {
            const float x = Player.XPos, y = Player.YPos;
            if (!Judge(zone, x, y, HeroPass(0), what + ", pass " + std::to_string(pass))) return;
            if (pass > kThrowPasses) {
                Fail(zone + ": " + what + ": the throw does not end");
                return;
            }
        }
        const PlayerState thrownHero = Player;
        const GameState thrownGame = Game;
        for (int key = kNorth; key <= kWest; ++key) {
            Player = thrownHero;
            Game = thrownGame;
            for (int pass = 1; pass <= kStepsAfter; ++pass) {
                const float x = Player.XPos, y = Player.YPos;
                if (!Judge(zone, x, y, HeroPass(key), what + ", then key " + std::to_string(key) + " pass " + std::to_string(pass)))
                    break;
            }
        }
    }

    PlayerState hero_{};
    static inline ZoneGrid grid_{};
    std::map<std::string, StandMap> maps_;
    std::vector<std::string> failures_;
    int failureCount_ = 0;
};

TEST_F(FootingWorldTest, EveryThrowAndStepBesideAWallOrTheEdgeEndsWhereHeStands) {
    const std::vector<std::string> zones = hero::WorldZoneNames();
    ASSERT_GT(zones.size(), 100u);
    for (const std::string& zone : zones) {
        Show(zone);
        maps_[zone] = MapOfShown();
    }
    int starts = 0, arrivals = 0;
    for (const std::string& zone : zones) {
        Show(zone);
        // The arrival cell of a zone that has one.
        bool hasArrival = false;
        for (int row = 1; row <= CurrentZone.SpriteLimitY; ++row)
            for (int col = 1; col <= CurrentZone.SpriteLimitX; ++col) hasArrival = hasArrival || SpawnMatrix(col, row) == 1;
        if (hasArrival) {
            ++arrivals;
            PlacePlayerOnCode(1, 1);
            if (!maps_.at(zone).At(Player.XPos, Player.YPos))
                Fail(zone + ": the arrival cell at " + std::to_string(Player.XPos) + "," + std::to_string(Player.YPos) +
                     " is no ground he can stand on");
        }
        try {
            int index = 0;
            for (const Start& s : StartsIn(zone)) {
                if (index++ % kStartShare != 0) continue;
                ++starts;
                for (int thrown = kNorth; thrown <= kWest; ++thrown) Throw(zone, s, thrown);
            }
        } catch (const PlatformError& e) {
            Fail(zone + ": the game raised error " + std::to_string(e.code) + " at " + e.file + ":" +
                 std::to_string(e.line) + " with the hero at " + std::to_string(Player.XPos) + "," +
                 std::to_string(Player.YPos));
        }
    }
    std::string list;
    for (const std::string& f : failures_) list += f + "\n";
    EXPECT_EQ(0, failureCount_) << failureCount_ << " of the runs from " << starts << " places in " << zones.size()
                                << " zones fail, among them:\n"
                                << list;
    EXPECT_GT(starts, 5000 / kStartShare);
    EXPECT_GT(arrivals, 50);
}

}  // namespace
