// The Jumlor: its rest, its fixed leap and the three ways a leap ends, the
// bounce off the field's sides, and the stun that freezes it.
#include <cmath>

#include "core/Math.h"
#include "core/Objects.h"
#include "objects/enemies/Jumlor.h"
#include "objects/enemies/enemy_frames_fixture.h"
#include "objects/enemies/placed_enemy.h"
#include "sprites/SpawnSprite.h"

namespace {

constexpr int kJumlorSlot = 6;
const Colour kRedPicture = ColorRgb(248, 56, 0);
const Colour kBluePicture = ColorRgb(0, 0, 188);

// Stages.
constexpr int kResting = 1, kLeaping = 2, kDropping = 3;

// Height above the take-off after each of the 40 calls of a leap.
constexpr float kLeapHeight[41] = {0,  5,  10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65,
                                   70, 75, 80, 84, 87, 89, 90, 90, 89, 87, 84, 80, 75, 70,
                                   65, 60, 55, 50, 45, 40, 35, 30, 25, 20, 15, 10, 5};

class JumlorTest : public EnemyFramesTest {
protected:
    void SetUp() override {
        EnemyFramesTest::SetUp();
        for (int f = 1; f <= 2; ++f) {
            JumlorImages(1, f) = Solid(kRedPicture);
            JumlorImages(2, f) = Solid(kBluePicture);
        }
    }

    // A red Jumlor whose rest is over: its next frame starts a leap.
    static Sprite& Jumlor(float x = kX, float y = kY, const char* code = "RJuml") {
        Sprite& s = PutSprite(kJumlorSlot, code, x, y, kSize, 0);
        s.Health = 1;
        s.Damage = 1;
        s.Speed = 5;
        s.MaxDelay = 20;
        s.Frame = 1;
        s.Frame2 = code[0] == 'B' ? 2 : 1;
        s.Hostile = 1;
        s.Stage = kResting;
        s.Counter = 200;
        s.MaxCount = 200;
        return s;
    }
    // One in mid-leap, its clock at Counter, stepping MoveX and MoveY.
    static Sprite& Leaping(float x, float y, int counter, float moveX, float moveY) {
        Sprite& s = Jumlor(x, y);
        s.Stage = kLeaping;
        s.Frame = 2;
        s.Counter = static_cast<int16>(counter);
        s.MoveX = moveX;
        s.MoveY = moveY;
        return s;
    }
    static void Frame(int n = 1) { Frames(UpdateJumlor, kJumlorSlot, n); }

    enum Ending { kApexStop, kFullLeap, kLongDrop };

    // Runs one leap from (kX, y0) to its end and checks the path it takes.
    static Ending RunLeap(float y0) {
        Sprite& s = Jumlor(kX, y0);
        for (int call = 1; call < 40; ++call) {
            Frame();
            EXPECT_EQ(std::abs(s.XPos - kX), 2.5f * call);
            EXPECT_EQ(y0 - s.YPos, kLeapHeight[call]) << call;
            if (call == 20 && s.Stage != kLeaping) {
                EXPECT_EQ(s.Stage, 0);
                Frame();
                EXPECT_EQ(s.Stage, kResting) << "it rests up there";
                EXPECT_EQ(s.YPos, y0 - 90);
                return kApexStop;
            }
            EXPECT_EQ(s.Stage, kLeaping) << call;
        }
        Frame();
        if (s.Stage == 0) {
            EXPECT_EQ(s.YPos, y0 - 5) << "a leap ends 5 pixels up";
            EXPECT_EQ(std::abs(s.XPos - kX), 100);
            return kFullLeap;
        }
        // The drop's first step is made in the leap's last call; it falls
        // 100 pixels and goes 50 further in all.
        EXPECT_EQ(s.Stage, kDropping);
        EXPECT_EQ(s.YPos, y0);
        Frame(18);
        EXPECT_EQ(s.Stage, kDropping);
        Frame();
        EXPECT_EQ(s.Stage, 0);
        EXPECT_EQ(s.YPos, y0 - 5 + 100);
        EXPECT_EQ(std::abs(s.XPos - kX), 150);
        return kLongDrop;
    }
};

TEST_F(JumlorTest, TheFirstFrameChoosesARest) {
    for (int seed = 1; seed <= 6; ++seed) {
        RandomSeed(seed);
        SpawnSprite(seed % 2 ? "RJuml" : "BJuml", kX, kY, 0, 0, 0, 0);
        Sprite& s = Sprites(1);
        ASSERT_EQ(s.Name.View().substr(1), "Juml");
        Frames(UpdateJumlor, 1, 1);
        EXPECT_EQ(s.Stage, kResting);
        EXPECT_GE(s.MaxCount, 150);
        EXPECT_LE(s.MaxCount, 249);
        EXPECT_GE(s.Counter, 101) << "one resting call counted";
        EXPECT_LE(s.Counter, 150);
        EXPECT_EQ(s.XPos, kX);
        EXPECT_EQ(s.YPos, kY);
        EXPECT_EQ(s.Direction, 0);
        RemoveSprite(1);
    }
}

// It bobs while its rest runs (a frame change every 20 resting frames),
// then leaps east or west with an even chance, its first step at once.
TEST_F(JumlorTest, ItRestsBobbingThenLeapsEastOrWest) {
    bool east = false, west = false;
    for (int seed = 1; seed <= 8; ++seed) {
        Sprite& s = Jumlor();
        s.Counter = 100;
        s.MaxCount = 103;
        s.AnimationDelay = 18;
        RandomSeed(seed);
        const bool toWest = Chance(50) == 1;
        RandomSeed(seed);
        const int frames[] = {1, 2, 2};
        for (int f : frames) {
            Frame();
            EXPECT_EQ(s.Stage, kResting);
            EXPECT_EQ(s.Frame, f);
            EXPECT_EQ(s.XPos, kX);
            EXPECT_EQ(s.YPos, kY);
        }
        EXPECT_EQ(s.Counter, 103);
        Frame();
        EXPECT_EQ(s.Stage, kLeaping);
        EXPECT_EQ(s.Frame, 2);
        EXPECT_EQ(s.Counter, -19);
        EXPECT_EQ(s.XPos, toWest ? kX - 2.5f : kX + 2.5f) << seed;
        EXPECT_EQ(s.YPos, kY - 5);
        (toWest ? west : east) = true;
    }
    EXPECT_TRUE(east);
    EXPECT_TRUE(west);
}

// Every leap follows the same arc, 100 pixels sideways and 90 up. It ends
// one of three ways: a stop on top (10 %, only below the top edge), a rest
// 5 pixels above the take-off, or a long drop (30 %, only more than 100
// pixels above the bottom edge; always when it ends above the top edge).
TEST_F(JumlorTest, ALeapEndsOnTopAtItsEndOrInALongDrop) {
    struct Case {
        const char* where;
        float y;
        bool apexStop, fullLeap, longDrop;  // the endings possible there
    };
    const Case cases[] = {
        {"mid-field", kY, true, true, true},
        {"near the bottom", 700, true, true, false},
        {"ending above the top", 204, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        RandomSeed(7);
        bool seen[3] = {false, false, false};
        for (int n = 0; n < 60; ++n) seen[RunLeap(c.y)] = true;
        EXPECT_EQ(seen[kApexStop], c.apexStop);
        EXPECT_EQ(seen[kFullLeap], c.fullLeap);
        EXPECT_EQ(seen[kLongDrop], c.longDrop);
    }
}

// Both chances are drawn on every leaping call, whatever the clock reads.
TEST_F(JumlorTest, EveryLeapingCallDrawsTwice) {
    Leaping(kX, kY, -15, 2.5f, -5);
    RandomSeed(3);
    Frame(10);
    const float next = RandomNext();
    RandomSeed(3);
    for (int i = 0; i < 20; ++i) RandomNext();
    EXPECT_EQ(RandomNext(), next);
}

// Reaching a side in mid-leap clamps it there and starts a fresh leap the
// other way.
TEST_F(JumlorTest, ASideTurnsALeapIntoANewOneAway) {
    const struct {
        const char* side;
        float x, moveX, edge;
    } cases[] = {{"left", 4, -2.5f, 0}, {"right", 1019, 2.5f, 1023}};
    for (const auto& c : cases) {
        Sprite& s = Leaping(c.x, kY, -10, c.moveX, -5);
        Frame(2);
        EXPECT_EQ(s.XPos, c.edge) << c.side;
        EXPECT_EQ(s.Stage, kLeaping) << c.side;
        EXPECT_EQ(s.Counter, -20) << c.side;
        EXPECT_EQ(s.MoveX, -c.moveX) << c.side;
        EXPECT_EQ(s.MoveY, -5) << c.side;
        Frame();
        EXPECT_EQ(s.XPos, c.edge - c.moveX) << c.side;
        EXPECT_EQ(s.YPos, kY - 15) << c.side;
    }
}

// A leap that ends on a side above the top edge must drop: it comes down,
// ends the drop at the side and rests, and never turns into a rise off the
// page.
TEST_F(JumlorTest, ADropChosenOnASideNeverRises) {
    const struct {
        const char* side;
        float x, moveX, edge;
    } cases[] = {{"left", 1, -2.5f, 0}, {"right", 1022, 2.5f, 1023}};
    for (const auto& c : cases) {
        Sprite& s = Leaping(c.x, 150, 19, c.moveX, 5);
        Frame();
        EXPECT_EQ(s.XPos, c.edge) << c.side;
        EXPECT_EQ(s.YPos, 160) << "the leap's step and the drop's" << c.side;
        EXPECT_EQ(s.Stage, 0) << "the drop ends at the side" << c.side;
        Frame();
        EXPECT_EQ(s.Stage, kResting) << c.side;
        EXPECT_EQ(s.YPos, 160) << c.side;
    }
}

// A drop ends on the bottom edge or a side, clamped to it.
TEST_F(JumlorTest, ADropStopsOnTheFieldEdges) {
    const struct {
        const char* edge;
        float x, y, moveX;
        float endX, endY;
    } cases[] = {
        {"bottom", kX, 765, 2.5f, kX + 2.5f, 767},
        {"left", 1, kY, -2.5f, 0, kY + 5},
        {"right", 1021, kY, 2.5f, 1023, kY + 5},
    };
    for (const auto& c : cases) {
        Sprite& s = Jumlor(c.x, c.y);
        s.Stage = kDropping;
        s.Counter = 5;
        s.MoveX = c.moveX;
        s.MoveY = 5;
        Frame();
        EXPECT_EQ(s.XPos, c.endX) << c.edge;
        EXPECT_EQ(s.YPos, c.endY) << c.edge;
        EXPECT_EQ(s.Stage, 0) << c.edge;
    }
}

// Stunned, it hangs in its stage and frame while the stun counts down in 16
// bits, yet its box is painted and a touch hurts the hero.
TEST_F(JumlorTest, AStunFreezesItButLeavesItDangerous) {
    const struct {
        int stun, after;
    } cases[] = {{70, 69}, {1, 0}, {-1, -2}, {-32768, 32767}};
    for (const auto& c : cases) {
        Sprite& s = Leaping(kX, kY, -5, 2.5f, -5);
        s.Stunned = static_cast<int16>(c.stun);
        Player.IsHurt = 0;
        Game.HurtCooldown = 0;
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        Paint(kX + kSize, kY + kSize, kX + kSize + 30, kY + kSize + 30, ColorRgb(0, Collide::HeroGreen, 1));
        RandomSeed(1);
        UpdateJumlor(kJumlorSlot);
        const float next = RandomNext();
        RandomSeed(1);
        EXPECT_EQ(next, RandomNext()) << "no draw";
        EXPECT_EQ(s.Stunned, c.after);
        EXPECT_EQ(s.XPos, kX);
        EXPECT_EQ(s.YPos, kY);
        EXPECT_EQ(s.Counter, -5);
        EXPECT_EQ(Player.IsHurt, 1);
        EXPECT_EQ(Collision(kX - kSize - 5, kY - kSize - 5), ColorRgb(254, 1, kJumlorSlot));
        EXPECT_EQ(Collision(kX - kSize - 6, kY), ColorRgb(0, 0, 0));
    }
}

// Red and blue differ only in the picture row they show.
TEST_F(JumlorTest, EachColourShowsItsOwnPictures) {
    const struct {
        const char* code;
        Colour picture;
    } cases[] = {{"RJuml", kRedPicture}, {"BJuml", kBluePicture}};
    for (const auto& c : cases) {
        Jumlor(kX, kY, c.code);
        Fill(SpriteLayer, ColorRgb(0, 0, 0));
        Frame();
        EXPECT_EQ(Layer(kX, kY - 5), c.picture) << c.code;
    }
}

}  // namespace
