// The walker's step test, the standing contact test and the free-spot test,
// on small fixture collision images.
#include <gtest/gtest.h>

#include "sprites/Probes.h"
#include "sprites/sprites_fixture.h"

namespace {

const Colour kBomb = ColorRgb(40, 0, 200);

Colour Hero(int side) { return ColorRgb(0, 254, side); }
Colour Enemy(int slot) { return ColorRgb(254, 1, slot); }
Colour Trap(int slot) { return ColorRgb(250, 0, slot); }
Colour Blast(int slot) { return ColorRgb(70, 0, slot); }

class ProbesTest : public SpritesTest {
protected:
    // A walker heading north at (500, 400) with half size 10: its probes are
    // A (490, 390) and B (510, 390).
    static Sprite& Walker(const char* name = "Rope ") {
        Sprite& s = PutSprite(3, name, 500, 400, 10, 1);
        s.Damage = 1;
        s.Counter = 2;
        s.MaxCount = 40;
        s.Health = 5;
        return s;
    }
    static constexpr int kAx = 490, kBx = 510, kY = 390;
};

TEST_F(ProbesTest, HeroAtTheFirstProbeIsHurtAndThrownAway) {
    Sprite& s = Walker();
    Dot(kAx, kY, Hero(3));
    CheckSpriteCollision(3);
    EXPECT_EQ(Player.IsHurt, 1);
    EXPECT_EQ(Player.ThrowbackDirection, 1);  // touched at its bottom: thrown north
    EXPECT_EQ(s.Counter, s.MaxCount);
    EXPECT_EQ(Game.ContactThisFrame, 1);
    EXPECT_EQ(ImageGetSource(), CollisionImage);
    EXPECT_EQ(ImageGetDest(), SpriteLayer);
}

TEST_F(ProbesTest, TheSecondProbesSideWinsAndTheTrapSparesIt) {
    Walker();
    Dot(kAx, kY, Hero(2));
    Dot(kBx, kY, Hero(4));
    CheckSpriteCollision(3);
    EXPECT_EQ(Player.ThrowbackDirection, 2);  // the side under B (4, west) gives east

    Player.IsHurt = 0;
    Fill(CollisionImage, 0);
    Sprite& trap = Walker("Trap ");
    Dot(kBx, kY, Hero(3));
    CheckSpriteCollision(3);
    EXPECT_EQ(Player.IsHurt, 0);
    EXPECT_EQ(trap.Counter, 2);
}

TEST_F(ProbesTest, WhoHurtsTheHeroByTouch) {
    struct Case {
        const char* name;
        int stage;
        bool hurts;
    } cases[] = {
        // The Gulporum's touch takes the hero in (tests/objects/enemies).
        {"Rope ", 0, true},  {"Fairy", 0, false}, {"FleuN", 0, false},
        {"BNurv", 3, false}, {"BNurv", 4, true},  {"RNurv", 4, false}, {"RNurv", 3, true},
    };
    for (const Case& c : cases) {
        Player.IsHurt = 0;
        Game.ContactThisFrame = 0;
        Sprite& s = Walker(c.name);
        s.Stage = static_cast<int16>(c.stage);
        Dot(kAx, kY, Hero(3));
        CheckSpriteCollision(3);
        EXPECT_EQ(Player.IsHurt != 0, c.hurts) << c.name << " " << c.stage;
        EXPECT_EQ(Game.ContactThisFrame == 1, c.hurts) << c.name;
    }
}

TEST_F(ProbesTest, DuringTheCooldownContactOnlyHoldsIt) {
    Sprite& s = Walker();
    Game.HurtCooldown = 3;
    Dot(kAx, kY, Hero(3));
    CheckSpriteCollision(3);
    EXPECT_EQ(Player.IsHurt, 0);
    EXPECT_EQ(Game.ContactThisFrame, 1);
    EXPECT_EQ(s.Counter, 2);
}

TEST_F(ProbesTest, TheBubblesTouchTakesTheSword) {
    BubbleTimer = EventTimerNew();
    Sprite& s = Walker("Bubbl");
    s.Damage = 0.1f;
    Dot(kAx, kY, Hero(3));
    CheckSpriteCollision(3);
    EXPECT_FLOAT_EQ(Player.IsHurt, 0.1f);
    EXPECT_EQ(Game.AttackLatch, 1);
}

TEST_F(ProbesTest, WallsEndTheWalkOfWalkersNotOfFliers) {
    Sprite& s = Walker();
    s.Attacking = 1;
    Dot(kBx, kY, kWall);
    CheckSpriteCollision(3);
    EXPECT_EQ(s.Counter, 40);
    EXPECT_EQ(s.Attacking, 0);

    Sprite& flier = Walker("Skrae");
    flier.Flying = 1;
    flier.Attacking = 1;
    CheckSpriteCollision(3);
    EXPECT_EQ(flier.Counter, 2);
    EXPECT_EQ(flier.Attacking, 1);
}

// The two probes lie on the corners of the leading side, whichever it is: a
// wall under either one ends the walk, a wall under the side behind does not.
TEST_F(ProbesTest, TheLeadingCornersMeetTheWall) {
    const struct {
        int direction, x, y;
        bool ends;
    } cases[] = {
        {1, 490, 390, true},  {1, 510, 390, true},  {1, 490, 410, false}, {2, 510, 390, true},
        {2, 510, 410, true},  {2, 490, 410, false}, {3, 490, 410, true},  {3, 510, 410, true},
        {3, 510, 390, false}, {4, 490, 390, true},  {4, 490, 410, true},  {4, 510, 410, false},
    };
    for (const auto& c : cases) {
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        Sprite& s = Walker();
        s.Direction = static_cast<int16>(c.direction);
        Dot(c.x, c.y, kWall);
        CheckSpriteCollision(3);
        EXPECT_EQ(s.Counter, c.ends ? 40 : 2) << c.direction << " " << c.x << ", " << c.y;
    }
}

TEST_F(ProbesTest, OtherObjectsEndTheWalkButTheHerosBombDoesNot) {
    struct Case {
        Colour colour;
        bool ends;
    } cases[] = {
        {Enemy(9), true}, {ColorRgb(50, 20, 4), true}, {ColorRgb(10, 0, 1), true}, {kBomb, false},
    };
    for (const Case& c : cases) {
        Fill(CollisionImage, 0);
        Sprite& s = Walker();
        Dot(kAx, kY, c.colour);
        CheckSpriteCollision(3);
        EXPECT_EQ(s.Counter == s.MaxCount, c.ends) << std::hex << c.colour;
    }
}

TEST_F(ProbesTest, ADashingTrapMetTurnsHome) {
    Sprite& trap = PutSprite(5, "Trap ", 700, 600);
    trap.Stage = 1;
    trap.MaxCount = 30;
    Walker();
    Dot(kAx, kY, Trap(5));
    CheckSpriteCollision(3);
    EXPECT_EQ(trap.Stage, 2);
    EXPECT_EQ(trap.Counter, 30);

    // A trap at rest, or on its way home, is left alone.
    trap.Stage = 0;
    CheckSpriteCollision(3);
    EXPECT_EQ(trap.Stage, 0);
}

// Blue parts name a trap only when the colour is a trap's and the slot holds
// a live trap now; the wall's blue 20 beside it is no slot.
TEST_F(ProbesTest, ColoursThatNameNoLiveTrapChangeNothing) {
    Sprite& bystander = PutSprite(20, "Rope ", 100, 600);
    bystander.Stage = 1;
    Sprite& trap = PutSprite(5, "Trap ", 700, 600);
    trap.Stage = 1;
    Walker();
    Dot(kAx, kY, kWall);
    Dot(kBx, kY, Trap(5));
    CheckSpriteCollision(3);
    EXPECT_EQ(bystander.Stage, 1);
    EXPECT_EQ(trap.Stage, 2);

    struct Case {
        int slot;
        bool live;
    } cases[] = {{5, false}, {60, true}, {255, true}, {0, true}};
    for (const Case& c : cases) {
        trap = Sprite{};
        PutSprite(5, "Trap ", 700, 600).Stage = 1;
        Sprites(5).Active = c.live ? 1 : 0;
        Walker();
        Fill(CollisionImage, 0);
        Dot(kAx, kY, Trap(c.slot));
        CheckSpriteCollision(3);
        EXPECT_EQ(Sprites(5).Stage, 1) << c.slot;
    }
}

TEST_F(ProbesTest, ABlastHurtsAndThrowsBackAgainstTheWalk) {
    PutSpecial(8, "Cloud", 4);
    PutSpecial(9, "Cloud", 2);
    Sprite& s = Walker();
    Dot(kAx, kY, Blast(8));
    Dot(kBx, kY, Blast(9));
    CheckSpriteCollision(3);
    EXPECT_EQ(s.Health, 3);  // B's blast
    EXPECT_EQ(s.Hurt, 1);
    EXPECT_EQ(s.HurtMove, 3);

    for (const char* boss : {"Orbix", "FleuM", "Thurg"}) {
        Sprite& b = Walker(boss);
        CheckSpriteCollision(3);
        EXPECT_EQ(b.Health, 5) << boss;
        EXPECT_EQ(b.Counter, 2) << boss;
    }

    // A blast colour whose slot is free or out of range does nothing.
    Specials(9).Active = 0;
    Fill(CollisionImage, 0);
    Dot(kAx, kY, Blast(60));
    Dot(kBx, kY, Blast(9));
    Sprite& t = Walker();
    CheckSpriteCollision(3);
    EXPECT_EQ(t.Health, 5);
    EXPECT_EQ(t.Hurt, 0);
}

TEST_F(ProbesTest, ThurgolSeesTheBombInFrontOfItsMouth) {
    Sprite& s = Walker("Thurg");
    Dot(500, kY, kBomb);
    CheckSpriteCollision(3);
    EXPECT_EQ(s.Hurt, 1);
    EXPECT_EQ(s.Counter, 2);
}

TEST_F(ProbesTest, ASnakeProbesFromItsTrailOnlyForATrailRow) {
    Sprite& s = Walker("FSnak");
    s.SnakeNum = 2;
    SegX(2, 1) = 300;
    SegY(2, 1) = 600;
    Dot(290, 590, Hero(3));
    CheckSpriteCollision(3);
    EXPECT_EQ(Player.IsHurt, 1);

    // A Tovak keeps a tile number there: it probes from its own centre.
    Player.IsHurt = 0;
    Sprite& t = Walker("Tovak");
    t.SnakeNum = 19;
    Dot(kAx, kY, Hero(3));
    CheckSpriteCollision(3);
    EXPECT_EQ(Player.IsHurt, 1);
}

TEST_F(ProbesTest, NoDirectionReadsNothingAndTheClampTakesOneAxisAtATime) {
    Paint(0, 0, 1023, 767, Hero(1));
    Sprite& s = PutSprite(3, "Rope ", 2, 150, 10, 0);
    s.MaxCount = 40;
    CheckSpriteCollision(3);
    EXPECT_EQ(Player.IsHurt, 0);
    EXPECT_EQ(s.XPos, 0 + 10 + 6);
    EXPECT_EQ(s.YPos, 150);
    EXPECT_EQ(s.Counter, 40);
    CheckSpriteCollision(3);
    EXPECT_EQ(s.YPos, 200 + 10 + 6);

    // The trap is never clamped.
    Sprite& trap = PutSprite(3, "Trap ", 2, 150, 10, 0);
    CheckSpriteCollision(3);
    EXPECT_EQ(trap.XPos, 2);
}

// Beyond any edge's margin (its half size and 5) the centre is put its half
// size and 6 inside, and the walk ends.
TEST_F(ProbesTest, TheClampPutsTheCentreSixPastItsHalfSizeInside) {
    const struct {
        float x, y, clampedX, clampedY;
    } cases[] = {
        {14, 480, 16, 480}, {1009, 480, 1007, 480}, {500, 214, 500, 216}, {500, 753, 500, 751}, {500, 752, 500, 752},
    };
    for (const auto& c : cases) {
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        Sprite& s = PutSprite(3, "Rope ", c.x, c.y, 10, 0);
        s.MaxCount = 40;
        CheckSpriteCollision(3);
        EXPECT_EQ(s.XPos, c.clampedX) << c.x << ", " << c.y;
        EXPECT_EQ(s.YPos, c.clampedY) << c.x << ", " << c.y;
        EXPECT_EQ(s.Counter, c.x == c.clampedX && c.y == c.clampedY ? 0 : 40) << c.x << ", " << c.y;
    }
}

// ---- CheckSpriteContact

TEST_F(ProbesTest, StandingContactHoldsTheCooldownAndThrowsAgainstTheFacing) {
    Sprite& s = Walker();
    s.Damage = 2;
    Player.Direction = 2;
    Dot(490, 410, Hero(1));
    CheckSpriteContact(500, 400, 10, 3);
    EXPECT_EQ(Game.ContactThisFrame, 1);
    EXPECT_EQ(Player.IsHurt, 2);
    EXPECT_EQ(Player.ThrowbackDirection, 4);

    for (const auto& [cooldown, pending] : {std::pair{3, 0.0f}, std::pair{0, 1.0f}}) {
        Game.ContactThisFrame = 0;
        Game.HurtCooldown = static_cast<int16>(cooldown);
        Player.IsHurt = pending;
        CheckSpriteContact(500, 400, 10, 3);
        EXPECT_EQ(Game.ContactThisFrame, 1);
        EXPECT_EQ(Player.IsHurt, pending);
    }
}

TEST_F(ProbesTest, ContactBoxesByKind) {
    struct Case {
        const char* name;
        int x, y;  // a probe point of that kind's box around (500, 400), half size 10
    } cases[] = {{"Kryg ", 530, 430}, {"Kryg ", 490, 390}, {"ZuvoM", 490, 400}, {"Rope ", 510, 410}};
    for (const Case& c : cases) {
        Fill(CollisionImage, 0);
        Player.IsHurt = 0;
        Walker(c.name);
        Dot(c.x, c.y, Hero(1));
        CheckSpriteContact(500, 400, 10, 3);
        EXPECT_EQ(Player.IsHurt, 1) << c.name << " " << c.x << "," << c.y;
    }
    // The Zuvorn body is not probed above its centre.
    Fill(CollisionImage, 0);
    Player.IsHurt = 0;
    Walker("ZuvoM");
    Dot(490, 390, Hero(1));
    CheckSpriteContact(500, 400, 10, 3);
    EXPECT_EQ(Player.IsHurt, 0);
}

TEST_F(ProbesTest, ObjectsOnTheLeadingSideEndTheWalkWallsDoNot) {
    Sprite& s = Walker();
    Dot(490, 390, Enemy(4));
    Dot(510, 390, ColorRgb(50, 20, 6));
    CheckSpriteContact(500, 400, 10, 3);
    EXPECT_EQ(s.Counter, 40);

    Fill(CollisionImage, 0);
    Sprite& t = Walker();
    Paint(480, 380, 520, 390, kWall);
    CheckSpriteContact(500, 400, 10, 3);
    EXPECT_EQ(t.Counter, 2);

    // Only one probe on the leading side is not enough.
    Fill(CollisionImage, 0);
    Sprite& u = Walker();
    Dot(490, 390, Enemy(4));
    CheckSpriteContact(500, 400, 10, 3);
    EXPECT_EQ(u.Counter, 2);
}

TEST_F(ProbesTest, StandingInABlastTakesTheLastProbesDamage) {
    PutSpecial(8, "Cloud", 4);
    PutSpecial(9, "Cloud", 1);
    Sprite& s = Walker("Orbix");  // bosses included
    Dot(490, 390, Blast(8));
    Dot(510, 410, Blast(9));
    CheckSpriteContact(500, 400, 10, 3);
    EXPECT_EQ(s.Health, 4);
    EXPECT_EQ(s.Hurt, 1);
    EXPECT_EQ(s.HurtMove, 3);

    Sprite& t = Walker("Thurg");
    CheckSpriteContact(500, 400, 10, 3);
    EXPECT_EQ(t.Health, 5);
    EXPECT_EQ(t.Stunned, 120);
    EXPECT_EQ(t.Hurt, 0);

    // A stale blast slot is no blast.
    Specials(8).Active = 0;
    Specials(9).Active = 0;
    Sprite& u = Walker();
    CheckSpriteContact(500, 400, 10, 3);
    EXPECT_EQ(u.Health, 5);
}

// ---- IsSpotFree

TEST_F(ProbesTest, ASpotIsFreeOfGreenPartsAndInsideTheField) {
    DungeonRoom();  // field x 123..892, y 306..667
    struct Case {
        float x, y;
        Colour under;
        float free;
    } cases[] = {
        {500, 400, 0, 1},
        {500, 400, kWall, 1},              // walls carry no green part
        {500, 400, Enemy(3), 0},
        {500, 400, Hero(2), 0},
        {892, 400, 0, 1},                   // on the right edge
        {893, 400, 0, 0},                   // one pixel beyond it
        {500, 305, 0, 0},
        {500, 306, 0, 1},
    };
    for (const Case& c : cases) {
        Fill(CollisionImage, 0);
        if (c.under != 0) Dot(static_cast<int>(c.x), static_cast<int>(c.y), c.under);
        EXPECT_EQ(IsSpotFree(0, c.x, c.y, 10), c.free) << c.x << "," << c.y << " " << std::hex << c.under;
    }
    // With a slot, the sprite's own spot; the arguments are ignored.
    Fill(CollisionImage, 0);
    PutSprite(6, "RMagr", 300, 500, 10);
    Dot(310, 510, Enemy(1));
    EXPECT_EQ(IsSpotFree(6, 500, 400, 10), 0);
    EXPECT_EQ(IsSpotFree(0, 500, 400, 10), 1);
}

TEST_F(ProbesTest, LiveSlotsOnlyForSlotsInUse) {
    PutSprite(4, "Rope ", 1, 1);
    PutSpecial(4, "Cloud", 1);
    EXPECT_EQ(LiveSpriteSlot(Enemy(4)), 4);
    EXPECT_EQ(LiveSpecialSlot(Blast(4)), 4);
    EXPECT_EQ(LiveSpriteSlot(Enemy(5)), 0);
    EXPECT_EQ(LiveSpriteSlot(Enemy(0)), 0);
    EXPECT_EQ(LiveSpriteSlot(Enemy(51)), 0);
    EXPECT_EQ(LiveSpriteSlot(0xFFFFFFFFu), 0);
    Sprites(4).Active = 2;  // only exactly 1 is live
    EXPECT_EQ(LiveSpriteSlot(Enemy(4)), 0);
}

}  // namespace
