// The final boss in a dungeon room, through the sprite dispatcher: unseen and
// harmless until the hero brings all eight pieces, then struck open by the
// sword, ended by the silver arrow, and dying over 180 passes into the relic.
#include <string_view>
#include <vector>

#include "core/Objects.h"
#include "objects/bosses/Bosses.h"
#include "objects/enemies/enemy_frames_fixture.h"
#include "objects/player/Shield.h"
#include "sound/Audio.h"
#include "sprites/Hits.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Sprites.h"

namespace {

constexpr int kAmbientLoop = 1;
const Colour kBlack = ColorRgb(0, 0, 0);
const Colour kUnmetBox = ColorRgb(250, 1, 1);
const Colour kMetBox = ColorRgb(251, 1, 1);
const Colour kWeakenedBox = ColorRgb(253, 1, 1);

class VraknTest : public EnemyFramesTest {
protected:
    void SetUp() override {
        EnemyFramesTest::SetUp();
        DungeonRoom();
        for (int n = 1; n <= 6; ++n) VraskonImages(n) = Solid(Pose(n));
        SparkImages.Fill(Solid(ColorRgb(255, 255, 255)));
        for (int n : {kKillSound, kSoundVrakn}) SoundHandles(n) = SoundOpen("silence.wav");
        AmbientHandles(kAmbientLoop) = SoundOpen("silence.wav");
        RandomSeed(7);
        Player.SpriteSize = 23;
        Player.XPos = 300;
        Player.YPos = 400;
        Player.HalvorinPieces = 8;
        SpawnSprite("Vrask", 0, 0, 0, 0, 0, 0);
    }

    // Each picture of the boss in a colour of its own.
    static Colour Pose(int n) { return ColorRgb(40 * n, 90, 200); }
    static Sprite& Boss() { return Sprites(1); }

    // Passes of the sprite dispatcher, which also runs the kill handling.
    static void Pass(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Fill(CollisionImage, kBlack);
            Fill(SpriteLayer, kBlack);
            UpdateSprites();
        }
    }
    static Colour Box() { return Collision(Boss().XPos, Boss().YPos); }
    static Colour Drawn() { return Layer(Boss().XPos, Boss().YPos); }

    // A stab from the west into the middle of its left side, as the blade tests it.
    static void Stab() {
        float x = Boss().XPos - Boss().Size - 10, y = Boss().YPos;
        CheckSwordHit(x, y, kEast, 1);
    }
    // An arrow of the hero at its middle; whether it was stopped there.
    static bool Shoot(const char* arrow) {
        Projectile& p = PutProjectile(1, arrow, Boss().XPos, Boss().YPos, kEast, 1);
        p.Damage = static_cast<int16>(arrow == std::string_view("BArro") ? 4 : 2);
        CheckProjectileHit(1);
        return Projectiles(1).Active == 0;
    }
    static int Count(std::string_view code) {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i) n += Projectiles(i).Active == 1 && Projectiles(i).Name == code;
        return n;
    }
    // The hero walks in with the pieces; the cry that ends the intro is short.
    static void Meet() {
        SoundHandles(kSoundVrakn) = 0;
        Pass(102);
        ASSERT_EQ(2, Boss().Stage);
        ASSERT_EQ(251, Boss().Misc);
    }
    // A stab and the two passes that open the window.
    static void Strike() {
        Stab();
        ASSERT_EQ(1, Boss().Hurt);
        Pass(2);
        ASSERT_EQ(9, Boss().Stage);
    }
};

// Without all eight pieces in the play field it never shows itself: it roams
// unseen in the class no weapon harms, holds no fire, and its box never
// leaves the field by more than one step.
TEST_F(VraknTest, UntilTheHeroBringsTheEightPiecesItRoamsUnseenAndHarmless) {
    struct Hero {
        const char* what;
        int pieces;
        float x;
    };
    for (const Hero hero : {Hero{"seven pieces", 7, 300}, Hero{"outside the field", 8, 140}}) {
        SCOPED_TRACE(hero.what);
        for (int i = 1; i <= kSlots; ++i) Sprites(i) = Sprite{};
        SpawnSprite("Vrask", 0, 0, 0, 0, 0, 0);
        Player.HalvorinPieces = static_cast<int16>(hero.pieces);
        Player.XPos = hero.x;
        for (int pass = 1; pass <= 400; ++pass) {
            Pass();
            ASSERT_EQ(2, Boss().Stage) << pass;
            ASSERT_EQ(kUnmetBox, Box()) << pass;
            ASSERT_EQ(kBlack, Drawn()) << pass;
            Stab();
            ASSERT_EQ(0, Boss().Hurt) << pass;
            EXPECT_GE(Boss().XPos - Boss().Size, Game.FieldLeft - 3);
            EXPECT_LE(Boss().XPos + Boss().Size, Game.FieldRight + 3);
            EXPECT_GE(Boss().YPos - Boss().Size, Game.FieldTop - 3);
            EXPECT_LE(Boss().YPos + Boss().Size, Game.FieldBottom + 3);
        }
        EXPECT_EQ(0, Count("FireB"));
        EXPECT_EQ(4, Boss().Health);
        EXPECT_EQ(0, Game.InputLock);
        EXPECT_TRUE(SoundPlaying(AmbientHandles(kAmbientLoop)));
    }
}

// The intro: the hero frozen, holding the pieces up under the raised relic,
// the boss shown below the page's middle for 100 passes; the last of them
// waits for the end of its cry. A strike that lands meanwhile is lost.
TEST_F(VraknTest, EightPiecesStartTheIntroOnceAndItsEndWaitsForTheCry) {
    Pass();
    EXPECT_EQ(2, Boss().Stage);  // the first pass only starts the ambience
    Pass();
    EXPECT_EQ(1, Boss().Stage);
    EXPECT_EQ(1, Game.InputLock);
    EXPECT_EQ(5, Player.Frame);
    EXPECT_EQ(kSouth, Player.Direction);
    EXPECT_EQ(512, Boss().XPos);
    EXPECT_EQ(584, Boss().YPos);
    EXPECT_EQ(kMetBox, Box());
    EXPECT_TRUE(Played(kBossHitSound));
    EXPECT_TRUE(SoundPlaying(SoundHandles(kSoundVrakn)));
    const Special& relic = Specials(1);
    EXPECT_EQ("L-Hal", relic.Name.Str());
    EXPECT_EQ(300, relic.XPos);
    EXPECT_EQ(400 - 23 - 20, relic.YPos);
    EXPECT_EQ(0, relic.Master);

    const double start = ClockMonotonic();
    for (int pass = 1; pass <= 99; ++pass) {
        Pass();
        ASSERT_EQ(1, Boss().Stage) << pass;
        ASSERT_EQ(Pose(1), Drawn()) << pass;
        if (pass == 50) Stab();
    }
    EXPECT_EQ(0, Boss().Hurt);
    EXPECT_LT(ClockMonotonic() - start, 0.5);
    Pass();
    EXPECT_GE(ClockMonotonic() - start, 0.99);  // the cry's second
    EXPECT_FALSE(SoundPlaying(SoundHandles(kSoundVrakn)));
    EXPECT_EQ(2, Boss().Stage);
    EXPECT_EQ(0, Game.InputLock);
    EXPECT_EQ(1, Player.Frame);
    EXPECT_EQ(kEast, Player.Direction);  // away from the nearer west wall

    Pass(300);
    EXPECT_EQ(251, Boss().Misc);
    EXPECT_EQ(0, Game.InputLock);
    EXPECT_EQ(1, Live("Vrask"));
}

// A fireball at every 60th roaming pass, none in the passes of a window.
TEST_F(VraknTest, FiresOnEverySixtiethRoamingPass) {
    Meet();
    Boss().Counter = 0;
    std::vector<int> firedAt;
    int roaming = 0;
    while (roaming < 200) {
        const bool roams = Boss().Stage == 2;
        const int before = Count("FireB");
        Pass();
        if (roams) ++roaming;
        if (Count("FireB") != before) firedAt.push_back(roaming);
        if (roaming == 90 && roams) Stab();
    }
    EXPECT_EQ((std::vector<int>{60, 120, 180}), firedAt);
}

// Three strikes each open a window in which it shows itself and nothing
// reaches it, and whose end costs it a point; the fourth opens the weakened
// window, in which only the silver arrow gets through.
TEST_F(VraknTest, FourStrikesAndTheSilverArrowInTheLastWindow) {
    Meet();
    for (int health = 4; health >= 2; --health) {
        SCOPED_TRACE(health);
        Hush();
        Stab();
        Pass();
        EXPECT_EQ(8, Boss().Stage);
        EXPECT_EQ(kBlack, Box());
        EXPECT_EQ(kBlack, Drawn());
        Pass();
        EXPECT_TRUE(Played(kHitSound));
        EXPECT_TRUE(Played(kBossHitSound));
        for (int pass = 1; pass < 100; ++pass) {
            Pass();
            ASSERT_EQ(kBlack, Box()) << pass;
            ASSERT_GE(Boss().Frame, 1);
            ASSERT_LE(Boss().Frame, 4);
            ASSERT_EQ(Pose(Boss().Frame), Drawn()) << pass;
            ASSERT_FALSE(Shoot("BArro")) << pass;
        }
        EXPECT_EQ(9, Boss().Stage);
        Pass();  // the window's hundredth pass
        EXPECT_EQ(2, Boss().Stage);
        EXPECT_EQ(health - 1, Boss().Health);
        EXPECT_EQ(kMetBox, Box());
    }

    SoundStop(SoundHandles(kKillSound));
    Strike();
    EXPECT_TRUE(SoundPlaying(SoundHandles(kKillSound)));
    Pass();
    EXPECT_EQ(kWeakenedBox, Box());
    int flickers = 0;
    while (Boss().Frame != 5) {
        ASSERT_EQ(4, Boss().Frame);
        Pass();
        ASSERT_LT(++flickers, 50);
    }
    Pass(3);
    EXPECT_EQ(5, Boss().Frame);  // the last weakened pose stays
    EXPECT_EQ(Pose(5), Drawn());

    Hush();
    Stab();
    EXPECT_EQ(-1, Boss().Hurt);
    EXPECT_TRUE(Played(kShieldSound));
    EXPECT_TRUE(Shoot("RArro"));  // stopped, harmless
    EXPECT_EQ(1, Boss().Health);
    EXPECT_TRUE(Shoot("BArro"));
    EXPECT_EQ(-3, Boss().Health);
    EXPECT_EQ(1, Boss().Hurt);
}

// A weakened window that passes without the silver arrow gives it all its
// health back. In its last pass the roaming box is painted over the weakened
// one, so an arrow then flies through.
TEST_F(VraknTest, AWeakenedWindowMissedGivesBackFullHealth) {
    Meet();
    Boss().Health = 1;
    Strike();
    Pass(99);
    EXPECT_EQ(kWeakenedBox, Box());
    Pass();
    EXPECT_EQ(4, Boss().Health);
    EXPECT_EQ(kMetBox, Box());
    EXPECT_FALSE(Shoot("BArro"));
    EXPECT_EQ(4, Boss().Health);
}

// Its death lasts 180 passes however it began, while the fireball count runs
// on beside it; meanwhile its pose flickers in random colours. It ends in four
// sparks and the relic where it stood, with the hidden companion that keeps
// the room locked until the relic is taken.
TEST_F(VraknTest, TheDeathLastsOneHundredEightyPassesAndLeavesTheRelic) {
    const Colour flickering = ColorRgb(228, 92, 16);
    VraskonImages(2) = Solid(flickering);
    struct Start {
        const char* what;
        int fireCount;  // the roaming count when its health goes; -1 by the arrow
    };
    for (const Start start : {Start{"the silver arrow", -1}, Start{"roaming, even count", 10},
                              Start{"roaming, odd count", 11}, Start{"roaming, count past a shot", 70}}) {
        SCOPED_TRACE(start.what);
        for (int i = 1; i <= kSlots; ++i) {
            Sprites(i) = Sprite{};
            Specials(i) = Special{};
            Projectiles(i) = Projectile{};
        }
        SpawnSprite("Vrask", 0, 0, 0, 0, 0, 0);
        Meet();
        SoundHandles(kSoundVrakn) = SoundOpen("silence.wav");  // its last cry
        if (start.fireCount < 0) {
            Boss().Health = 1;
            Strike();
            Pass(20);
            ASSERT_TRUE(Shoot("BArro"));
        } else {
            Boss().Frame = 2;
            Boss().Counter = static_cast<int16>(start.fireCount);
            Boss().Health = 0;
        }
        SoundLoop(AmbientHandles(kAmbientLoop));
        int passes = 0;
        float lastX = 0, lastY = 0;
        while (Sprites(1).Active == 1 && Sprites(1).Name == "Vrask" && passes < 1000) {
            lastX = Boss().XPos;
            lastY = Boss().YPos;
            Pass();
            ++passes;
            if (passes == 1) {
                EXPECT_FALSE(SoundPlaying(AmbientHandles(kAmbientLoop)));
            }
            if (Sprites(1).Active != 1) continue;
            ASSERT_NE(kBlack, Drawn()) << passes;
            if (start.fireCount >= 0) {
                ASSERT_NE(flickering, Drawn()) << passes;
            }
        }
        EXPECT_EQ(180, passes);
        EXPECT_TRUE(SoundPlaying(SoundHandles(kSoundVrakn)));
        EXPECT_EQ(4, Live("Spark"));
        EXPECT_EQ(1, Live("Halph"));
        ASSERT_EQ(1, LiveSpecials("Halp "));
        for (int i = 1; i <= kSlots; ++i) {
            if (Specials(i).Active != 1 || Specials(i).Name != "Halp ") continue;
            EXPECT_EQ(lastX, Specials(i).XPos);
            EXPECT_EQ(lastY, Specials(i).YPos);
        }
    }
}

}  // namespace
