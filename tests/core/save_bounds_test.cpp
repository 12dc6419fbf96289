// The bounds a save's fields are read within: a value one past either edge
// marks the file damaged and a new game starts; the edge itself loads as
// saved, so that no game that play can make is ever set aside.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/Global.h"
#include "core/Log.h"
#include "core/Main.h"
#include "core/Save.h"
#include "core/scratch_dir.h"
#include "platform/platform_fixture.h"

namespace {

// Returns the hero record's raw bytes, as written to the save file; the test compares these byte
// vectors to tell which record the hero ended up with.
std::vector<unsigned char> HeroRecord(const PlayerState& p) {
    std::vector<unsigned char> b(sizeof p);
    std::memcpy(b.data(), &p, sizeof p);
    return b;
}

class SaveBoundsTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ResetGlobals();
        SetStartValues();
        ScreenImage = ImageNew(1024, 768);
        ImageSetDest(ScreenImage);
        ForgetHeldStartUpLines();
        // fresh_ differs from Midway in Bombs (-1 against 3) and SecondarySelected (0 against 4),
        // so a refused file, which leaves fresh_ in place, can be told apart from a loaded one.
        fresh_ = Player;
        fresh_.Bombs = -1;
        fresh_.SecondarySelected = 0;
    }
    void TearDown() override {
        ResetGlobals();
        PlatformTest::TearDown();
    }
    // A hero part-way through a game, every bounded field well inside its bounds.
    static PlayerState Midway() {
        PlayerState p = Player;
        p.Direction = 2;
        p.Frame = 2;
        p.HaveBoomerang = 1;
        p.HaveCandle = 1;
        p.Potion = 1;
        p.Ring = 2;
        p.SecondarySelected = 4;
        p.SpriteSize = 23;
        p.PrimarySelected = 2;
        p.HalvorinPieces = 4;
        p.Zirels = 50;
        p.Keys = 2;
        p.Bombs = 3;
        p.MaxHealth = 16;
        p.Health = 6;
        return p;
    }

    // Scratch directory that holds Data/Save.qls and any Data/Save.bad the loader makes.
    ScratchDir dir_;
    PlayerState fresh_;
};

TEST_F(SaveBoundsTest, EachFieldLoadsAtItsEdgesAndIsRefusedOnePast) {
    struct Bound {
        int16 PlayerState::*field;
        const char* name;
        int16 min, max;
    };
    const Bound bounds[] = {
        {&PlayerState::Direction, "Direction", 1, 4},
        {&PlayerState::Frame, "Frame", 1, 5},
        {&PlayerState::HaveBoomerang, "HaveBoomerang", 0, 2},
        {&PlayerState::HaveCandle, "HaveCandle", 0, 2},
        {&PlayerState::Potion, "Potion", 0, 2},
        {&PlayerState::Ring, "Ring", 1, 3},
        {&PlayerState::SecondarySelected, "SecondarySelected", 0, 8},
        {&PlayerState::SpriteSize, "SpriteSize", 1, 100},
        {&PlayerState::PrimarySelected, "PrimarySelected", 0, 4},
        {&PlayerState::HalvorinPieces, "HalvorinPieces", 0, 8},
        {&PlayerState::MaxHealth, "MaxHealth", 6, kMostMaxHealth},
    };
    for (const Bound& b : bounds) {
        // Four values per field: both edges and one past each. For example, Direction 0 and 5 are
        // refused, while 1 and 4 load.
        for (const int16 value : {b.min, b.max, static_cast<int16>(b.min - 1), static_cast<int16>(b.max + 1)}) {
            SCOPED_TRACE(testing::Message() << b.name << " " << value);
            const bool sound = value >= b.min && value <= b.max;
            // Removes the Save.bad left by an earlier round, so the check below sees only this
            // round's outcome.
            std::filesystem::remove(dir_.Path("Data/Save.bad"));
            PlayerState p = Midway();
            p.*b.field = value;
            dir_.Write("Data/Save.qls", HeroRecord(p));
            // Player is reset before each load, so a refused save shows fresh_ rather than the
            // previous round's hero.
            Player = fresh_;
            LoadGame();
            // A sound value loads p byte for byte; one past an edge leaves fresh_ and writes
            // Save.bad.
            EXPECT_EQ(HeroRecord(sound ? p : fresh_), HeroRecord(Player));
            EXPECT_EQ(!sound, dir_.Exists("Data/Save.bad"));
        }
    }
}

}  // namespace
