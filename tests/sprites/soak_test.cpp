// Every zone of the built world played with the hero standing unhurt at its
// arrival cell. No creature moves farther in one frame than its own size (a
// walker wedged in a pocket narrower than its body must not be pushed straight
// through the terrain), and no walker's centre is ever inside a wall, statue
// or water, nor its body on one, by as little as a pixel, for more than a
// second.
//
// The suite plays each zone 30 s. QUENHOLT_SOAK_PASSES sets another length,
// and then the figures of every walking kind are printed at the end of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/StartInZone.h"
#include "core/started_game_fixture.h"
#include "sprites/wall_map.h"

namespace {

namespace fs = std::filesystem;

// The sanitizer build plays each zone 5 s: the same code every pass, at
// several times the cost; the release build the whole 30 s.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kPasses = 5 * 60;
#else
constexpr int kPasses = 30 * 60;
#endif

constexpr int kLongestOnWall = 60;  // passes: a second

int Passes() {
    const char* text = std::getenv("QUENHOLT_SOAK_PASSES");
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : kPasses;
}
bool Reporting() { return std::getenv("QUENHOLT_SOAK_PASSES") != nullptr; }

// Kinds that vanish and come up elsewhere by design: the red wizard, the
// river monster and the sand burrowers.
bool ComesUpElsewhere(const std::string& name) {
    for (const char* code : {"RMagr", "RNurv", "BNurv", "Quor "})
        if (name == code) return true;
    return false;
}

// The kinds that walk, which walls, statues and water stop; a hop passes
// over them.
bool Walks(const Sprite& s) {
    if (s.Flying != 0 || s.Jumping != 0) return false;
    static const char* const kCodes[] = {"RVosk", "BVosk", "Rundo", "Ossif", "KOssi", "Wispo", "Rope ",
                                         "RPind", "BPind", "RGrud", "BGrud", "RQarn", "BQarn", "RFenk",
                                         "BFenk", "Gel  ", "Mub  ", "Skiv ", "Bubbl", "Gulpo", "Echor",
                                         "BNurv", "Tovak", "Thurg", "BMagr"};
    for (const char* code : kCodes)
        if (s.Name == code) return true;
    return false;
}

// The zones of the built world, by name.
std::vector<std::string> Zones() {
    std::vector<std::string> names;
    if (!fs::is_directory(QUENHOLT_WORLD_DIR)) return names;
    for (const auto& entry : fs::directory_iterator(QUENHOLT_WORLD_DIR))
        if (entry.path().extension() == ".qlz") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A run of passes and the pass it ended on.
struct Run {
    int passes = 0;
    std::string at;
    void Keep(int n, const std::string& where) {
        if (n <= passes) return;
        passes = n;
        at = where;
    }
};

// What one kind did against the walls. A body is on a wall when a pixel of
// its painted box lies in a wall's painted box; a wall cell's box reaches a
// pixel into its neighbours, so a hero-sized body (47 px) centred on a cell
// is on every walled neighbour, and fits between two walls only two cells
// apart.
struct Figures {
    long passes = 0;    // walker-passes seen
    long centreIn = 0;  // ... with the centre inside
    long onWall = 0;    // ... with the body on a wall
    Run deepest, longestOnWall;

    void Add(const Figures& o) {
        passes += o.passes;
        centreIn += o.centreIn;
        onWall += o.onWall;
        deepest.Keep(o.deepest.passes, o.deepest.at);
        longestOnWall.Keep(o.longestOnWall.passes, o.longestOnWall.at);
    }
};
using KindFigures = std::map<std::string, Figures>;

KindFigures& RunFigures() {
    static KindFigures figures;
    return figures;
}

void PrintFigures(std::ostream& out, const KindFigures& figures) {
    out << "kind  walker-passes centre-in  on-wall longest at              deepest at\n";
    const auto run = [&out](const Run& r) { out << std::setw(8) << r.passes << " " << std::left << std::setw(15) << r.at << std::right; };
    for (const auto& [name, f] : figures) {
        out << std::left << std::setw(6) << name << std::right << std::setw(13) << f.passes << std::setw(10)
            << f.centreIn << std::setw(9) << f.onWall;
        run(f.longestOnWall);
        run(f.deepest);
        out << "\n";
    }
}

class PrintFiguresAtEnd : public ::testing::Environment {
public:
    void TearDown() override {
        if (Reporting() && !RunFigures().empty()) PrintFigures(std::cout, RunFigures());
    }
};
const auto* const kPrinter = ::testing::AddGlobalTestEnvironment(new PrintFiguresAtEnd);

// What the terrain painters read: while it stays, the wall map does.
struct TerrainKey {
    std::string zone;
    int lockdown, insideRoom;
    decltype(SpawnMatrix.cells) cells;
    int doors[4];
    bool operator==(const TerrainKey&) const = default;
};
TerrainKey KeyNow() {
    return {Game.ZoneName.Str(),
            Game.Lockdown,
            Player.IsInsideRoom,
            SpawnMatrix.cells,
            {CurrentZone.DoorNorth, CurrentZone.DoorEast, CurrentZone.DoorSouth, CurrentZone.DoorWest}};
}

// The soak's measure of a walker against the walls: the passes in a row its
// body has been on one, by as little as a pixel. It is named at the pass
// that makes them more than a second.
struct OnWall {
    int passes = 0;

    // A pass at `depth` (WallMap::Depth); whether it names the walker.
    bool Pass(int depth) {
        passes = depth > 0 ? passes + 1 : 0;
        return passes == kLongestOnWall + 1;
    }
};

struct Seen {
    bool active = false;
    std::string name;
    float x = 0, y = 0;
    OnWall onWall;
};

class SoakTest : public StartedGameTest, public ::testing::WithParamInterface<std::string> {
protected:
    headless::Config Config() const override { return {.serviceSleep = 0}; }
    int PassesAtMost() const override { return Passes() + kPassesAtMost; }

    // The zone played; what went wrong, a line each.
    static std::string Soak(const std::string& zone, KindFigures& figures) {
        BeginPlayInZone(zone, -1, -1);
        std::vector<Seen> before(kSlots + 1);
        std::ostringstream faults;
        std::string shown = Game.ZoneName.Trimmed();
        WallMap walls;
        TerrainKey key{};
        bool centreToldOnce = false;
        const int passes = Passes();
        for (int pass = 0; pass < passes; ++pass) {
            Player.Health = Player.MaxHealth = 30000;
            MainLoopPass();
            if (Game.ShowTitle != 0) break;  // the princess's touch ended the game
            if (Game.ZoneName.Trimmed() != shown) {  // another zone's creatures in the slots
                shown = Game.ZoneName.Trimmed();
                std::fill(before.begin(), before.end(), Seen{});
            }
            if (const TerrainKey now = KeyNow(); !(now == key)) {
                key = now;
                walls.Take();
            }
            for (int i = 1; i <= kSlots; ++i) {
                const Sprite& s = Sprites(i);
                Seen now{s.Active == 1, s.Name.Str(), s.XPos, s.YPos, {}};
                const Seen& was = before[static_cast<std::size_t>(i)];
                const bool same = now.active && was.active && now.name == was.name;
                const float move = std::max(std::abs(now.x - was.x), std::abs(now.y - was.y));
                if (same && move > s.Size && !ComesUpElsewhere(now.name))
                    faults << shown << " pass " << pass << ": " << now.name << " (" << was.x << ", " << was.y
                           << ") -> (" << now.x << ", " << now.y << ")\n";
                if (now.active && Walks(s)) {
                    Figures& f = figures[now.name];
                    const std::string where = shown + ":" + std::to_string(pass);
                    ++f.passes;
                    const int depth = walls.Depth(s.XPos, s.YPos, s.Size);
                    now.onWall = same ? was.onWall : OnWall{};
                    const bool named = now.onWall.Pass(depth);
                    f.onWall += depth > 0;
                    f.deepest.Keep(depth, where);
                    f.longestOnWall.Keep(now.onWall.passes, where);
                    if (walls.At(s.XPos, s.YPos)) {
                        ++f.centreIn;
                        if (!centreToldOnce)
                            faults << shown << " pass " << pass << ": " << now.name << " centre in a wall at ("
                                   << now.x << ", " << now.y << ")\n";
                        centreToldOnce = true;
                    }
                    if (named)
                        faults << shown << " pass " << pass << ": " << now.name << " " << depth
                               << " px on a wall for over a second at (" << now.x << ", " << now.y << ") from pass "
                               << pass - kLongestOnWall << "\n";
                }
                before[static_cast<std::size_t>(i)] = now;
            }
        }
        return faults.str();
    }
};

TEST_P(SoakTest, NoCreatureJumpsNorStandsInAWall) {
    KindFigures figures;
    EXPECT_EQ("", Soak(GetParam(), figures));
    for (const auto& [name, f] : figures) RunFigures()[name].Add(f);
}

// The soak's measure against a wall's painted box: Coast46's forest row
// above row 5 ends at y 383. A body centred on a half pixel is painted with
// each edge rounded on its own, halves to even.
class WallMapTest : public StartedGameTest {};

TEST_F(WallMapTest, ABodyReachesAsFarAsItsPaintedBox) {
    BeginPlayInZone("Coast46", -1, -1);
    MainLoopPass();
    WallMap walls;
    walls.Take();
    struct Case {
        float y;
        int depth;
    };
    const Case cases[] = {
        {405.5f, 2},  // painted from 382
        {406.0f, 1},  // from 383: the forest's last row
        {406.5f, 0},  // from 384 (the rounded centre, 406, less 23 would be 383)
        {407.0f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(walls.Depth(380, c.y, 23), c.depth) << "centre y " << c.y;
}

// A walker held a pixel on the forest's last row for more than a second is
// named once; one that touches it for a second, or leaves it between two
// seconds, is not.
TEST_F(WallMapTest, AWalkerHeldAPixelOnAWallForOverASecondIsNamed) {
    BeginPlayInZone("Coast46", -1, -1);
    MainLoopPass();
    WallMap walls;
    walls.Take();
    constexpr float kOnWall = 406.0f, kClear = 407.0f;  // 1 px deep, and clear of it
    ASSERT_EQ(1, walls.Depth(380, kOnWall, 23));
    ASSERT_EQ(0, walls.Depth(380, kClear, 23));
    struct Stay {
        float y;
        int passes;
    };
    const struct {
        const char* what;
        std::vector<Stay> stays;
        int named;  // passes at which it is named
    } cases[] = {
        {"61 passes", {{kOnWall, 61}}, 1},
        {"long after, named once", {{kOnWall, 200}}, 1},
        {"60 passes", {{kOnWall, 60}, {kClear, 1}}, 0},
        {"60, away one pass, 60", {{kOnWall, 60}, {kClear, 1}, {kOnWall, 60}}, 0},
        {"60, away one pass, 61", {{kOnWall, 60}, {kClear, 1}, {kOnWall, 61}}, 1},
    };
    for (const auto& c : cases) {
        OnWall walker;
        int named = 0;
        for (const Stay& stay : c.stays)
            for (int pass = 0; pass < stay.passes; ++pass) named += walker.Pass(walls.Depth(380, stay.y, 23));
        EXPECT_EQ(c.named, named) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryZone, SoakTest, ::testing::ValuesIn(Zones()), [](const auto& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

}  // namespace
