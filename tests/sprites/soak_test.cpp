// Every zone of the built world played with the hero standing unhurt at its
// arrival cell. No creature moves farther in one frame than its own size (a
// walker wedged in a pocket narrower than its body used to be pushed straight
// through the terrain), and no walker's centre is ever inside a wall, statue
// or water, nor its body in one for more than a second.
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

constexpr int kLongestInWall = 60;  // passes: a second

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

// What one kind did against the walls. A body that fills its cell shares
// one pixel with a walled neighbour, whose box is painted one pixel into it:
// that is touching, not standing in the wall.
struct Figures {
    long passes = 0;    // walker-passes seen
    long centreIn = 0;  // ... with the centre inside
    long touching = 0;  // ... with the body's outer pixel on a wall
    long inWall = 0;    // ... with the body two pixels or more inside
    Run deepest, longestTouching, longestInWall;

    void Add(const Figures& o) {
        passes += o.passes;
        centreIn += o.centreIn;
        touching += o.touching;
        inWall += o.inWall;
        deepest.Keep(o.deepest.passes, o.deepest.at);
        longestTouching.Keep(o.longestTouching.passes, o.longestTouching.at);
        longestInWall.Keep(o.longestInWall.passes, o.longestInWall.at);
    }
};
using KindFigures = std::map<std::string, Figures>;

KindFigures& RunFigures() {
    static KindFigures figures;
    return figures;
}

void PrintFigures(std::ostream& out, const KindFigures& figures) {
    out << "kind  walker-passes centre-in touching longest at              in-wall deepest at"
           "              longest at\n";
    const auto run = [&out](const Run& r) { out << std::setw(8) << r.passes << " " << std::left << std::setw(15) << r.at << std::right; };
    for (const auto& [name, f] : figures) {
        out << std::left << std::setw(6) << name << std::right << std::setw(13) << f.passes << std::setw(10)
            << f.centreIn << std::setw(9) << f.touching;
        run(f.longestTouching);
        out << std::setw(8) << f.inWall;
        run(f.deepest);
        run(f.longestInWall);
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

struct Seen {
    bool active = false;
    std::string name;
    float x = 0, y = 0;
    int touching = 0, inWall = 0;  // passes in a row
};

class SoakTest : public StartedGameTest, public ::testing::WithParamInterface<std::string> {
protected:
    headless::Config Config() const override { return {.serviceSleep = 0}; }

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
                Seen now{s.Active == 1, s.Name.Str(), s.XPos, s.YPos};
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
                    now.touching = depth == 1 ? (same ? was.touching : 0) + 1 : 0;
                    now.inWall = depth > 1 ? (same ? was.inWall : 0) + 1 : 0;
                    f.touching += depth == 1;
                    f.inWall += depth > 1;
                    f.deepest.Keep(depth, where);
                    f.longestTouching.Keep(now.touching, where);
                    f.longestInWall.Keep(now.inWall, where);
                    if (walls.At(s.XPos, s.YPos)) {
                        ++f.centreIn;
                        if (!centreToldOnce)
                            faults << shown << " pass " << pass << ": " << now.name << " centre in a wall at ("
                                   << now.x << ", " << now.y << ")\n";
                        centreToldOnce = true;
                    }
                    if (now.inWall == kLongestInWall + 1)
                        faults << shown << " pass " << pass << ": " << now.name << " " << depth
                               << " px in a wall for over a second at (" << now.x << ", " << now.y << ")\n";
                    if (Reporting() && now.touching == passes / 2)
                        std::cout << shown << ": " << now.name << " touching a wall at (" << now.x << ", " << now.y
                                  << ") from pass " << pass - now.touching + 1 << "\n";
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

INSTANTIATE_TEST_SUITE_P(EveryZone, SoakTest, ::testing::ValuesIn(Zones()), [](const auto& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

}  // namespace
