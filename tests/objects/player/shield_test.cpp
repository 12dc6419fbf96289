// The sword's hit test against each kind of enemy colour, its test point and
// page margins, and the shield rule.
#include <gtest/gtest.h>

#include "core/Global.h"
#include "hero_fixture.h"
#include "objects/player/Shield.h"

namespace {

// Each test starts from HeroTest's state with a sword that deals 2 damage and the first sword
// selected, so an ordinary hit takes an enemy's health from 10 to 8.
class HeroShieldTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        Player.SwordDamage = 2;
        Player.PrimarySelected = 1;
    }
    // Paints the colour at the point the sword tests for a blade at (500, 480).
    static void Under(int direction, Colour c) {
        // Offsets are indexed by direction 1 to 4, and index 0 is unused: north is 15 up, east 20
        // right, south 15 down and west 20 left. Direction 2, for example, paints (520, 480).
        const int dx[] = {0, 0, 20, 0, -20}, dy[] = {0, -15, 0, 15, 0};
        // Clearing first leaves exactly one painted pixel, so a point left over from an earlier
        // case can't be hit.
        ClearLayer(CollisionImage);
        DrawPixel(500 + dx[direction], 480 + dy[direction], c);
    }
    static void Strike(int direction, int kind) {
        // These are locals because CheckSwordHit can move the point it is given, as the margin
        // test shows, while the fixture's blade must start at (500, 480) each time.
        float x = 500, y = 480;
        CheckSwordHit(x, y, direction, kind);
    }
    // The beam sits in weapon slot 2, away from the struck point, so each case can see whether the
    // hit ended it.
    static void ReadyBeam() {
        Weapons(2) = Sprite{};
        Weapons(2).Active = 1;
        Weapons(2).XPos = 300;
        Weapons(2).YPos = 400;
    }
    static int Sparks() {
        int n = 0;
        // A beam that ends leaves four sparks, so the count shows whether it was ended.
        for (int slot = 1; slot <= 50; ++slot) n += Sprites(slot).Active == 1 && Sprites(slot).Name == "Spark";
        return n;
    }
};

// One row per enemy colour and attack; an example is a sword-immune enemy that takes a thrust and
// is hurt but loses no health.
struct HitCase {
    const char* what;
    // The colour's red channel, which chooses how the enemy meets the sword; its blue channel is
    // the slot, 7 here.
    int red;
    const char* name;
    int facing;   // the sprite's direction; the blade faces east (2)
    int kind;     // 1 thrust, 2 beam
    int sword;
    int health;   // the sprite's health afterwards (10 before)
    int hurt;
    bool shield;  // "Shield" played
    // Whether the beam is gone, leaving four sparks.
    bool beamEnds;
};

TEST_F(HeroShieldTest, EachEnemyColourMeetsTheSwordItsOwnWay) {
    const HitCase cases[] = {
        {"ordinary enemy, thrust", 254, "Rope ", 1, 1, 1, 8, 1, false, false},
        {"ordinary variant, beam", 255, "Rope ", 1, 2, 1, 8, 1, false, true},
        {"not an enemy to the sword", 250, "Trap ", 1, 1, 1, 10, 0, false, false},
        {"sword-immune, thrust", 251, "Bubbl", 1, 1, 1, 10, 1, false, false},
        {"sword-immune, beam", 251, "Bubbl", 1, 2, 1, 10, 0, false, false},
        {"sword-immune, beam of the fourth sword", 251, "Bubbl", 1, 2, 4, 10, 1, false, false},
        {"closed eye", 252, "RYove", 1, 1, 1, 10, 0, true, false},
        {"final boss, beam", 253, "Vrask", 1, 2, 1, 10, 0, true, true},
        {"shield-bearer facing the blade", 254, "RVosk", 4, 1, 1, 10, 0, true, false},
        {"shield-bearer facing the blade, beam", 254, "BVosk", 4, 2, 1, 10, 0, true, true},
        {"shield-bearer from behind", 254, "RVosk", 2, 1, 1, 8, 1, false, false},
        {"shield-bearer from the side", 254, "BVosk", 1, 1, 1, 8, 1, false, false},
        {"open eye", 255, "BYove", 1, 1, 1, 10, 0, true, false},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Played must see only this case's sounds.
        SilenceEffects();
        // Stale sparks or enemies from the last case would spoil the counts.
        for (int slot = 1; slot <= 50; ++slot) Sprites(slot).Active = 0;
        Sprite& target = Enemy(7, c.name, 10, c.facing);
        // 3 marks a miss: a hit overwrites it with the blade's direction, 2.
        target.HurtMove = 3;
        // Only the fourth sword's beam hurts a sword-immune enemy.
        Player.PrimarySelected = static_cast<int16>(c.sword);
        ReadyBeam();
        Under(2, ColorRgb(c.red, 1, 7));
        Strike(2, c.kind);
        EXPECT_EQ(c.health, target.Health);
        EXPECT_EQ(c.hurt, target.Hurt);
        EXPECT_EQ(c.health < 10 ? 2 : 3, target.HurtMove) << "a hit knocks back along the blade";
        EXPECT_EQ(c.shield, Played(hero::kShield));
        EXPECT_EQ(c.beamEnds ? 0 : 1, Weapons(2).Active);
        EXPECT_EQ(c.beamEnds ? 4 : 0, Sparks());
    }
}

// For each direction, only that direction's point finds the pixel. The next strike uses direction
// d % 4 + 1, so after 4 it tests direction 1, where nothing is painted.
TEST_F(HeroShieldTest, TheTestPointLiesBeyondTheBladeInItsDirection) {
    for (int d = 1; d <= 4; ++d) {
        SCOPED_TRACE(d);
        Sprite& target = Enemy(7, "Rope ", 10);
        Under(d, ColorRgb(254, 1, 7));
        Strike(d, 1);
        EXPECT_EQ(8, target.Health);
        EXPECT_EQ(d, target.HurtMove);
        Strike(d % 4 + 1, 1);
        EXPECT_EQ(8, target.Health) << "nothing at another direction's point";
    }
}

TEST_F(HeroShieldTest, ColoursThatNameNoSpriteInUseDoNothing) {
    Enemy(7, "Rope ", 10);
    // Blue 8 names an empty slot and blue 0 names no slot; the last two colours are not enemy
    // colours.
    const Colour cases[] = {ColorRgb(254, 1, 8), ColorRgb(254, 1, 0), ColorRgb(255, 255, 255), 0xFFFFFFFFu};
    for (Colour c : cases) {
        Under(2, c);
        Strike(2, 1);
        EXPECT_EQ(10, Sprites(7).Health);
        EXPECT_FALSE(Played(hero::kShield));
    }
    // Above the page the read gives all bits set: no slot 255, no error.
    float x = 500, y = 10;
    CheckSwordHit(x, y, 1, 1);
    EXPECT_FLOAT_EQ(10, y) << "no lower bound";
}

// Out-of-range x is clamped to 21..1003 and y to at most 752, for example x 5 becomes 21 and y 900
// becomes 752.
TEST_F(HeroShieldTest, TheBladeIsKeptOnThePageAndOnAHeldHero) {
    float x = 5, y = 900;
    CheckSwordHit(x, y, 2, 1);
    EXPECT_FLOAT_EQ(21, x);
    EXPECT_FLOAT_EQ(752, y);
    x = 1020;
    CheckSwordHit(x, y, 2, 1);
    EXPECT_FLOAT_EQ(1003, x);

    // With the lock on slot 4 set, any given point is replaced by the hero's centre.
    Enemy(4, "Gulpo");
    Player.GulporumLocked = 4;
    x = 600;
    y = 300;
    CheckSwordHit(x, y, 2, 1);
    EXPECT_FLOAT_EQ(500, x) << "the blade strikes from the hero's centre";
    EXPECT_FLOAT_EQ(480, y);
}

struct BlockCase {
    int facing;
    // The direction the blow comes from, compared with the hero's facing.
    int side;
    int shieldClass;
    int magicShield;
    int attacking;
    // 1 when IsShieldBlocking stops the blow, 0 when it doesn't.
    float blocks;
};

// Going by the cases, a block needs facing equal to side and no attack under way, and shield class
// 1 also needs the magic shield.
TEST_F(HeroShieldTest, TheShieldStopsOnlyWhatComesFromTheFront) {
    const BlockCase cases[] = {
        {2, 2, 0, 0, 0, 1}, {2, 2, 1, 0, 0, 0}, {2, 2, 1, 1, 0, 1}, {2, 3, 0, 0, 0, 0}, {2, 3, 0, 1, 0, 0},
        {2, 2, 0, 1, 1, 0}, {1, 1, 0, 0, 0, 1}, {4, 4, 1, 1, 0, 1}, {3, 1, 0, 1, 0, 0},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " side " << c.side << " class " << c.shieldClass
                                        << " magic " << c.magicShield << " attacking " << c.attacking);
        Player.Direction = static_cast<int16>(c.facing);
        Player.HaveMagicShield = static_cast<int16>(c.magicShield);
        Player.PrimaryAttacking = static_cast<int16>(c.attacking);
        EXPECT_EQ(c.blocks, IsShieldBlocking(c.side, c.shieldClass));
    }
}

}  // namespace
