// Every zone of the built world played for 30 seconds with the hero standing
// at its arrival cell: no creature moves farther in one frame than its own
// size. A walker wedged in a pocket narrower than its body used to be pushed
// straight through the terrain, hundreds of pixels in a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/StartInZone.h"
#include "core/started_game_fixture.h"

namespace {

namespace fs = std::filesystem;

// The sanitizer build plays each zone 5 s: the same code every pass, at
// several times the cost; the release build soaks the whole 30 s.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kPasses = 5 * 60;
#else
constexpr int kPasses = 30 * 60;
#endif

// Kinds that vanish and come up elsewhere by design: the red wizard, the
// river monster and the sand burrower.
bool ComesUpElsewhere(const std::string& name) {
    for (const char* code : {"RMagr", "RNurv", "BNurv", "Quor "})
        if (name == code) return true;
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

struct Seen {
    bool active = false;
    std::string name;
    float x = 0, y = 0;
};

class SoakTest : public StartedGameTest, public ::testing::WithParamInterface<std::string> {
protected:
    headless::Config Config() const override { return {.serviceSleep = 0}; }

    // The jumps of one zone, one line each.
    static std::string Jumps(const std::string& zone) {
        BeginPlayInZone(zone, -1, -1);
        std::vector<Seen> before(kSlots + 1);
        std::ostringstream jumps;
        std::string shown = Game.ZoneName.Str();
        for (int pass = 0; pass < kPasses; ++pass) {
            Player.Health = Player.MaxHealth = 30000;
            MainLoopPass();
            if (Game.ZoneName.Str() != shown) {  // another zone's creatures in the slots
                shown = Game.ZoneName.Str();
                std::fill(before.begin(), before.end(), Seen{});
            }
            for (int i = 1; i <= kSlots; ++i) {
                const Sprite& s = Sprites(i);
                Seen now{s.Active == 1, s.Name.Str(), s.XPos, s.YPos};
                const Seen& was = before[static_cast<std::size_t>(i)];
                const float move = std::max(std::abs(now.x - was.x), std::abs(now.y - was.y));
                if (now.active && was.active && now.name == was.name && move > s.Size && !ComesUpElsewhere(now.name))
                    jumps << shown << " pass " << pass << ": " << now.name << " (" << was.x << ", " << was.y
                          << ") -> (" << now.x << ", " << now.y << ")\n";
                before[static_cast<std::size_t>(i)] = now;
            }
        }
        return jumps.str();
    }
};

TEST_P(SoakTest, NoCreatureJumpsFartherThanItsSizeInAFrame) { EXPECT_EQ("", Jumps(GetParam())); }

INSTANTIATE_TEST_SUITE_P(EveryZone, SoakTest, ::testing::ValuesIn(Zones()), [](const auto& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

}  // namespace
