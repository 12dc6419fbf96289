// The magic bolt: the sound on its first frame, its edges (the play field or
// the page margin, whichever comes first) and the book's flame.
#include <gtest/gtest.h>

#include "core/Objects.h"
#include "objects/enemies/Magic.h"
#include "objects/enemies/enemies_fixture.h"

namespace {

class MagicTest : public EnemiesTest {
protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        // Every direction from 1 to 4 gets an empty Picture before any bolt is updated.
        for (int d = 1; d <= 4; ++d) MagicImages(d) = Picture();
        // Empties slots 1 to 3, which the flame test scans, so nothing left by an earlier test is
        // counted.
        for (int i = 1; i <= 3; ++i) RemoveProjectile(i);
        Player.XPos = 10;  // far from every bolt
        Player.YPos = 10;
    }

    // Puts a bolt in slot 1 and runs its set-up with the same position, direction and owner, then
    // fixes its size at 23 over whatever the set-up chose; each call reuses slot 1.
    static Projectile& Bolt(float x, float y, int direction, int fromPlayer) {
        Projectile& p = PutProjectile(1, "Magic", x, y, direction, fromPlayer);
        InitMagic(p, 1, SpawnArgs{"Magic", x, y, static_cast<float>(direction), 0, 0, fromPlayer});
        p.Size = 23;
        return p;
    }
    // Sets the four bounds UpdateMagic checks: the room cases use 123 to 892 by 306 to 667, the
    // open cases 0 to 1024 by 200 to 768.
    static void Field(float left, float right, float top, float bottom) {
        Game.FieldLeft = left;
        Game.FieldRight = right;
        Game.FieldTop = top;
        Game.FieldBottom = bottom;
    }
};

TEST_F(MagicTest, VanishesPastTheFieldOrShortOfThePageWhicheverComesFirst) {
    struct Case {
        const char* what;
        bool dungeon;
        float x, y;
        int direction;
        bool gone;
    };
    // each bolt is placed one 8-pixel step before the bound it meets
    const Case cases[] = {
        {"room, west", true, 111, 450, 4, false},         {"room, west, past", true, 110.9f, 450, 4, true},
        {"room, east", true, 904, 450, 2, false},         {"room, east, past", true, 904.1f, 450, 2, true},
        {"room, north", true, 500, 294, 1, false},        {"room, north, past", true, 500, 293.9f, 1, true},
        {"room, south", true, 500, 679, 3, false},        {"room, south, past", true, 500, 679.1f, 3, true},
        {"open, west margin", false, 65.5f, 450, 4, false}, {"open, west margin, past", false, 65.4f, 450, 4, true},
        {"open, north margin", false, 500, 265.5f, 1, false}, {"open, north margin, past", false, 500, 265.4f, 1, true},
        {"open, east margin", false, 958.5f, 450, 2, false}, {"open, east margin, past", false, 958.6f, 450, 2, true},
        {"open, south margin", false, 500, 702.5f, 3, false}, {"open, south margin, past", false, 500, 702.6f, 3, true},
    };
    // Each pair brackets one bound by a tenth of a pixel: heading east, 904 survives one update
    // and 904.1 does not, so a bolt exactly at the listed value stays.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.dungeon) {
            Field(123, 892, 306, 667);
        } else {
            // With the field this wide, the page margin is met first: heading west, 65.5 stays and
            // 65.4 goes.
            Field(0, 1024, 200, 768);
        }
        Bolt(c.x, c.y, c.direction, 0);
        UpdateMagic(1);
        // A single update decides each case; a vanished bolt leaves slot 1 with Active 0.
        EXPECT_EQ(c.gone ? 0 : 1, Projectiles(1).Active);
    }
}

TEST_F(MagicTest, SoundsOnceThenFliesStraight) {
    Field(123, 892, 306, 667);
    constexpr int kMagicSound = 9;
    SoundHandles(kMagicSound) = SoundHandles(kShieldSound);  // a silent sound to listen for
    Hush();
    Bolt(500, 450, 2, 0);
    UpdateMagic(1);
    EXPECT_TRUE(Played(kMagicSound));
    // After its first update the bolt is at stage 1.
    EXPECT_EQ(1, Projectiles(1).Stage);
    UpdateMagic(1);
    // Two updates heading east from 500 end at 516 with y unchanged.
    EXPECT_FLOAT_EQ(516, Projectiles(1).XPos);
    EXPECT_FLOAT_EQ(450, Projectiles(1).YPos);
}

TEST_F(MagicTest, WithTheBookTheHerosBoltLeavesAFlameWhereItVanishes) {
    Field(123, 892, 306, 667);
    for (const int book : {0, 1}) {
        SCOPED_TRACE(book);
        // The slots are emptied on each pass so a flame from the pass with the book cannot count
        // for the pass without it.
        for (int i = 1; i <= 3; ++i) RemoveProjectile(i);
        Player.HaveBook = static_cast<int16>(book);
        // A bolt from the hero (last argument 1) at 110 heading west is already past the room's
        // west bound, so it vanishes on its first update.
        Bolt(110, 450, 4, 1);
        UpdateMagic(1);
        EXPECT_EQ(0, Projectiles(1).Active);
        bool flame = false;
        // A flame may land in any of slots 1 to 3, so all three are searched for an active one
        // named Flame.
        for (int i = 1; i <= 3; ++i) flame = flame || (Projectiles(i).Active == 1 && Projectiles(i).Name == "Flame");
        EXPECT_EQ(book == 1, flame);
    }
    Player.HaveBook = 0;
}

}  // namespace
