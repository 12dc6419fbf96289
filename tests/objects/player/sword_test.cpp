// The sword: the thrust's twelve passes and its test points, the beam at
// exactly full health or with the fourth sword, one beam at a time, and the
// bounds at which a beam is taken back.
#include <gtest/gtest.h>

#include "core/Global.h"
#include "hero_fixture.h"
#include "objects/player/Sword.h"
#include "sprites/SpawnSprite.h"

namespace {

class HeroSwordTest : public HeroTest {
protected:
    // MovementEnabled starts at 1 so the tests can see a thrust turn it off and back on.
    void SetUp() override {
        HeroTest::SetUp();
        Player.PrimarySelected = 1;
        Player.SwordDamage = 1;
        Player.MovementEnabled = 1;
    }
    // What HandleAction("Primary") does.
    static void Attack() {
        Player.PrimaryAttacking = 1;
        // The blade is spawned at the hero's centre; each UpdatePlayerSword call then runs one
        // pass of the thrust.
        SpawnSprite("Sword", Player.XPos, Player.YPos, 0, 0, 0, 0);
    }
    // How far ahead of the hero's centre the blade lies, along direction d.
    static float Ahead(int d) {
        const Sprite& blade = Weapons(1);
        switch (d) {
            // Screen y grows downward, so north measures from the hero up to the blade.
            case 1: return Player.YPos - blade.YPos;
            case 2: return blade.XPos - Player.XPos;
            case 3: return blade.YPos - Player.YPos;
            default: return Player.XPos - blade.XPos;
        }
    }
};

TEST_F(HeroSwordTest, AThrustRunsTwelvePassesOutAndBack) {
    // Blade distance after each pass; it steps every second pass.
    const float after[] = {27, 30, 30, 33, 33, 36, 36, 33, 33, 30, 30, 27};
    for (int d = 1; d <= 4; ++d) {
        SCOPED_TRACE(d);
        SilenceEffects();
        Player.Direction = static_cast<int16>(d);
        Player.Health = 5;  // no beam
        Attack();
        for (int pass = 0; pass < 12; ++pass) {
            // ASSERT stops the loop if the blade vanishes early.
            ASSERT_EQ(1, Weapons(1).Active) << "pass " << pass + 1;
            UpdatePlayerSword();
            if (pass == 0) {
                EXPECT_TRUE(Played(hero::kSlash));
                // Only north and south thrusts widen the hero, by 8.
                EXPECT_EQ(d == 1 || d == 3 ? 8 : 0, Player.WidthMod);
                EXPECT_EQ(0, Player.MovementEnabled);
            }
            EXPECT_FLOAT_EQ(after[pass], Ahead(d)) << "pass " << pass + 1;
        }
        // Ending the thrust restores movement and width, and with 5 health no beam flies.
        EXPECT_EQ(0, Weapons(1).Active) << "over after twelve passes";
        EXPECT_EQ(0, Player.PrimaryAttacking);
        EXPECT_EQ(1, Player.MovementEnabled);
        EXPECT_EQ(0, Player.WidthMod);
        EXPECT_EQ(0, Weapons(2).Active);
    }
}

TEST_F(HeroSwordTest, TheThrustTestsSixPointsBeyondTheBlade) {
    // An enemy one pixel wide, on the line east of the hero: a thrust strikes
    // it at every step whose test point (20 beyond the blade) lies on it.
    Player.Direction = 2;
    Player.Health = 5;
    Player.SwordDamage = 2;
    Enemy(9, "Rope ", 100);
    for (int x = 540; x <= 560; ++x) {
        Sprites(9).Health = 100;
        ClearLayer(CollisionImage);
        // A one-pixel-wide column coloured for slot 9, with rows 470 to 490 around the line.
        Box(CollisionImage, x, 470, x, 490, ColorRgb(254, 1, 9));
        Attack();
        for (int pass = 0; pass < 12; ++pass) UpdatePlayerSword();
        // Points at 47, 50, 53, 56, 53, 50 ahead of x 500.
        int hits = 0;
        // Repeated points count twice: an enemy at x 550 is struck twice and ends at 96, one at
        // 547 once and ends at 98, and one at 548 never.
        for (int p : {547, 550, 553, 556, 553, 550}) hits += p == x ? 1 : 0;
        EXPECT_EQ(100 - 2 * hits, Sprites(9).Health) << "enemy at x " << x;
    }
}

TEST_F(HeroSwordTest, DrawsTheBladeOfTheSwordHeHolds) {
    Player.Direction = 3;
    Player.PrimarySelected = 3;
    Player.Health = 5;
    Attack();
    UpdatePlayerSword();  // blade 27 south of 480: the picture from (488, 487) to (512, 532)
    // The blade's centre and top-left corner carry the third sword's south picture, and the pixels
    // just left of it and just below it stay empty.
    EXPECT_EQ(hero::BladeOf(3, 3), Pixel(SpriteLayer, 500, 507));
    EXPECT_EQ(hero::BladeOf(3, 3), Pixel(SpriteLayer, 488, 487));
    EXPECT_EQ(0u, Pixel(SpriteLayer, 487, 507));
    EXPECT_EQ(0u, Pixel(SpriteLayer, 500, 533));
}

struct BeamCase {
    const char* what;
    // A float so a quarter short of full, 5.75, can be tested.
    float health;
    int maxHealth;
    int sword;
    bool beam;
};

TEST_F(HeroSwordTest, TheBeamNeedsExactlyFullHealthOrTheFourthSword) {
    const BeamCase cases[] = {
        {"full health", 6, 6, 1, true},          {"full health, second sword", 10, 10, 2, true},
        {"a quarter short", 5.75f, 6, 1, false}, {"a quarter short, third sword", 5.75f, 6, 3, false},
        {"fourth sword, hurt", 1, 6, 4, true},   {"fourth sword, full", 6, 6, 4, true},
    };
    for (const BeamCase& c : cases) {
        SCOPED_TRACE(c.what);
        SilenceEffects();
        // Clears the beam slot, because a beam still flying from the last case would block this
        // one.
        Weapons(2).Active = 0;
        Player.Direction = 2;
        Player.Health = c.health;
        Player.MaxHealth = static_cast<int16>(c.maxHealth);
        Player.PrimarySelected = static_cast<int16>(c.sword);
        Attack();
        // Six passes are enough to launch: the beam starts at the blade's furthest point, 36
        // ahead, and has already moved 10.
        for (int pass = 0; pass < 6; ++pass) UpdatePlayerSword();
        EXPECT_EQ(c.beam ? 1 : 0, Weapons(2).Active);
        EXPECT_EQ(c.beam, Played(hero::kSwordShoot));
        if (c.beam) {
            EXPECT_FLOAT_EQ(500 + 46, Weapons(2).XPos) << "launched at 36, moved 10 at once";
        }
        // Finishes the thrust so the next case's Attack starts clean.
        for (int pass = 0; pass < 6; ++pass) UpdatePlayerSword();
    }
}

TEST_F(HeroSwordTest, AFlyingBeamBlocksASecondOne) {
    Player.Direction = 4;
    Attack();
    // The full thrust launches a beam west and leaves it flying.
    for (int pass = 0; pass < 12; ++pass) UpdatePlayerSword();
    ASSERT_EQ(1, Weapons(2).Active);
    const float first = Weapons(2).XPos;
    SilenceEffects();
    Player.XPos = 900;  // so a second beam would start far from the first
    Attack();
    for (int pass = 0; pass < 6; ++pass) UpdatePlayerSword();
    // The beam moves 10 west on each of the six passes.
    EXPECT_FLOAT_EQ(first - 6 * 10, Weapons(2).XPos) << "still the first beam";
    EXPECT_FALSE(Played(hero::kSwordShoot));
}

TEST_F(HeroSwordTest, TheBeamFliesShowingTheFourBladesInTurn) {
    Player.Direction = 1;
    Attack();
    for (int pass = 0; pass < 6; ++pass) UpdatePlayerSword();
    ASSERT_EQ(1, Weapons(2).Active);
    // The beam shows frames 1 to 4 in turn and climbs 10 each pass.
    for (int frame : {2, 3, 4, 1, 2}) {
        const float y = Weapons(2).YPos;
        UpdatePlayerSword();
        EXPECT_EQ(frame, Weapons(2).Frame);
        EXPECT_FLOAT_EQ(y - 10, Weapons(2).YPos);
    }
}

struct BoundCase {
    bool dungeon;
    float x, y;
    bool removed;
};

TEST_F(HeroSwordTest, ABeamOutsideItsBoundsIsTakenBack) {
    const BoundCase cases[] = {
        // Overworld: the page's margins decide (x 25..999, y 225..743).
        {false, 24.9f, 480, true}, {false, 25, 480, false}, {false, 999.5f, 480, true}, {false, 999, 480, false},
        {false, 500, 224.5f, true}, {false, 500, 225, false}, {false, 500, 743.5f, true}, {false, 500, 743, false},
        // Dungeon room: the field plus 20 (x 103..912, y 286..687).
        {true, 102.5f, 480, true}, {true, 103, 480, false}, {true, 912.5f, 480, true}, {true, 912, 480, false},
        {true, 500, 285.5f, true}, {true, 500, 286, false}, {true, 500, 687.5f, true}, {true, 500, 687, false},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.dungeon ? " dungeon" : ""));
        if (c.dungeon) DungeonRoom();
        else Overworld();
        // Only this beam's sparks may be counted.
        for (int slot = 1; slot <= 50; ++slot) Sprites(slot).Active = 0;
        Sprite& beam = Weapons(2);
        beam = Sprite{};
        beam.Active = 1;
        // Stage 1 is a beam already in flight, heading north.
        beam.Stage = 1;
        beam.Direction = 1;
        beam.XPos = c.x;
        beam.YPos = c.y;
        UpdatePlayerSword();
        // A kept beam at y 225 is not removed though its 10-pixel move takes it past 225, so the
        // bounds are checked on the position the pass starts from.
        EXPECT_EQ(c.removed ? 0 : 1, beam.Active);
        if (c.removed) {
            EXPECT_FLOAT_EQ(c.y, beam.YPos) << "no move in the pass it is taken back";
            int sparks = 0;
            for (int slot = 1; slot <= 50; ++slot) sparks += Sprites(slot).Active == 1 && Sprites(slot).Name == "Spark";
            EXPECT_EQ(4, sparks);
        }
    }
}

}  // namespace
