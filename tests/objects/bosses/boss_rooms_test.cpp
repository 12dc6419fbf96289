// The horned dragon and the four-headed plant fought in their rooms of the
// built world, through the real program on the headless back end: a hero with
// a sword stands in the room and strikes with sword beams until the boss is
// gone; the room opens and the way leads on into its relic room. The hero is
// kept at full health, so that the fight is decided by the boss's rules and
// not by how well a blind script dodges.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "core/Global.h"
#include "core/Main.h"
#include "core/StartInZone.h"
#include "headless.h"
#include "platform.h"

namespace {

namespace fs = std::filesystem;

struct Fight {
    const char* room;
    const char* boss;         // its code
    const char* bossId;       // its spawn id as the zone file writes it
    float heroX, heroY;       // where the hero stands, facing east
    int swordGrade, swordDamage;
    int walkEastFrames;       // the way out once the boss is gone: east, then
    int exitKey;              // this direction
    const char* relicRoom;
};

// Set by the test before the run; the game's entry takes no arguments.
const Fight* g_fight = nullptr;

void PlayTheRoom() {
    StartUp();
    BeginPlayInZone(g_fight->room, g_fight->heroX, g_fight->heroY);
    for (;;) MainLoopPass();
}

bool BossLives(const char* code) {
    for (int i = 1; i <= Game.SlotCount; ++i)
        if (Sprites(i).Active == 1 && Sprites(i).Name == code) return true;
    return false;
}

bool RelicLies() {
    for (int i = 1; i <= Game.SlotCount; ++i)
        if (Specials(i).Active == 1 && Specials(i).Name == "P-Hal") return true;
    return false;
}

class BossRoomRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quenholt-boss-room-XXXXXX").string();
        ASSERT_NE(nullptr, ::mkdtemp(pattern.data()));
        root_ = pattern;
        const fs::path built = QUENHOLT_GAME_DIR;
        for (const char* folder : {"Images", "Sounds", "Music"}) fs::create_directory_symlink(built / folder, root_ / folder);
        fs::copy(built / "Data", root_ / "Data", fs::copy_options::recursive);
        fs::remove(root_ / "Data" / "Save.qls");
        fs::copy(QUENHOLT_WORLD_DIR, root_ / "World", fs::copy_options::recursive);
        before_ = fs::current_path();
        fs::current_path(root_);
    }
    void TearDown() override {
        fs::current_path(before_);
        fs::remove_all(root_);
    }

    // Plays the fight for at most `frames` frames; the frame the boss was last
    // seen alive, or 0 when it outlived the run.
    int Play(const Fight& fight, int frames) {
        g_fight = &fight;
        headless::Config config;
        config.frameBudget = frames;
        config.serviceSleep = 0;
        headless::Start(config);
        int beaten = 0, arrived = 0;
        for (int f = 1; f < frames; ++f) {
            headless::OnFrameDo(f, [f, &fight, &beaten, &arrived] {
                if (f == 1) {
                    Player.PrimarySelected = static_cast<int16>(fight.swordGrade);
                    Player.SwordDamage = static_cast<int16>(fight.swordDamage);
                    Player.Direction = 2;
                }
                Player.Health = static_cast<float>(Player.MaxHealth);
                // Arrived: a few frames in the relic room, then the run has
                // shown what it should.
                if (beaten != 0 && arrived == 0 && Game.ZoneName.Trimmed() == fight.relicRoom) arrived = f;
                if (arrived != 0 && f == arrived + 30) {
                    headless::CloseWindow();
                    return;
                }
                if (beaten == 0 && Game.ZoneName.Trimmed() == fight.room && BossLives(fight.boss)) {
                    if (f % 20 == 0) {
                        headless::ScriptKey(f + 1, 'E', true);
                        headless::ScriptKey(f + 4, 'E', false);
                    }
                } else if (beaten == 0) {
                    beaten = f;
                    if (fight.walkEastFrames > 0) {
                        headless::ScriptKey(f + 30, 'D', true);
                        headless::ScriptKey(f + 30 + fight.walkEastFrames, 'D', false);
                    }
                    headless::ScriptKey(f + 31 + fight.walkEastFrames, fight.exitKey, true);
                }
            });
        }
        ResetGlobals();
        PlatformRun(0, nullptr, PlayTheRoom);
        headless::Stop();
        return beaten;
    }

    std::string ZoneFile(const char* room) const {
        std::ifstream in(root_ / "World" / (std::string(room) + ".qlz"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path root_, before_;
};

// clang-format off
const Fight kFights[] = {
    // The dragon's row; beams of the first sword, one damage each.
    {"L1-5",  "Kryg ", " 38 ", 420, 457, 1, 1, 23, 'W', "L1-6"},
    // The plant's middle row, at the west wall, whose shutter leads to the relic.
    {"L4-10", "FleuM", " 40 ", 165, 486, 3, 4, 0,  'A', "L4-11"},
};
// clang-format on

TEST_F(BossRoomRun, EachBossFallsAndItsRelicRoomFollows) {
    for (const Fight& fight : kFights) {
        SCOPED_TRACE(fight.room);
        ASSERT_NE(std::string::npos, ZoneFile(fight.room).find(fight.bossId));
        const int beaten = Play(fight, 4000);
        EXPECT_NE(0, beaten) << fight.boss << " outlived the run";

        EXPECT_EQ(fight.relicRoom, Game.ZoneName.Trimmed());
        EXPECT_TRUE(RelicLies());
        // Gone for good: the room's file no longer holds it.
        EXPECT_EQ(std::string::npos, ZoneFile(fight.room).find(fight.bossId));
        EXPECT_FALSE(fs::exists(root_ / "Error.txt"));
    }
}

}  // namespace
