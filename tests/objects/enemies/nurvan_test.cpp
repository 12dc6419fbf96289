// The two sand burrowers: the red one surfacing ahead of the hero and running
// back at him, the blue one wandering through its seven stages.
#include "objects/enemies/Nurvan.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "core/Objects.h"
#include "objects/enemies/enemy_frames_fixture.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Sprites.h"

namespace {

// Each picture its own colour, so a test can tell which frame was drawn: the
// frame in green, the row in red.
Colour FramePicture(int row, int frame) { return ColorRgb(row == 1 ? 11 : 111, frame, 7); }

// What one frame of a Nurvan showed: its stage after the update, the frame it
// drew (0 when nothing was drawn) and whether its box was painted.
struct Seen {
    int stage;
    int frame;
    bool boxed;
    float x, y;
};

class NurvanTest : public EnemyFramesTest {
protected:
    void SetUp() override {
        EnemyFramesTest::SetUp();
        for (int c = 1; c <= 2; ++c)
            for (int f = 1; f <= 5; ++f) NurvanImages(c, f) = Solid(FramePicture(c, f));
        for (int i = 1; i <= 3; ++i) DeathImages(i) = Solid(ColorRgb(1, 1, 1));
        Player.SpriteSize = 23;
        Player.XPos = 500;
        Player.YPos = 480;
        Player.Direction = kEast;
    }

    static Sprite& RedNurvan() {
        SpawnSprite("RNurv", 300, 300, 0, 0, 0, 0);
        return Sprites(1);
    }

    // One frame with both layers cleared; what the Nurvan left there.
    template <typename Update>
    static Seen Frame(Update update, const Sprite& s) {
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        Fill(SpriteLayer, ColorRgb(0, 0, 0));
        update(1);
        return Look(s);
    }
    static Seen Look(const Sprite& s) {
        Seen seen{s.Stage, 0, false, s.XPos, s.YPos};
        const float reach = s.Size + 5.0f;  // the box's corner
        if (s.XPos < reach || s.XPos + reach >= 1024 || s.YPos < reach || s.YPos + reach >= 768) return seen;
        const Colour c = Layer(s.XPos, s.YPos);
        if (c != ColorRgb(0, 0, 0)) seen.frame = ColorGreen(c);
        seen.boxed = Collision(s.XPos - reach, s.YPos - reach) == EnemyColour(1);
        return seen;
    }

    // Each frame drew the picture range of its stage (0 for none) and painted
    // a box only in Boxed. Entering burrowing from Sinking it shows the
    // half-out picture once more.
    struct Pictures {
        int stage, first, last;
    };
    static void ExpectPictures(const std::vector<Seen>& seen, std::initializer_list<Pictures> table, int sinking,
                               int boxed) {
        int before = -1;
        for (const Seen& f : seen) {
            SCOPED_TRACE(f.stage);
            EXPECT_EQ(f.boxed, f.stage == boxed);
            for (const Pictures& p : table) {
                if (p.stage != f.stage) continue;
                const bool leftOver = before == sinking && f.stage == sinking + 1;
                EXPECT_GE(f.frame, leftOver ? 3 : p.first);
                EXPECT_LE(f.frame, leftOver ? 3 : p.last);
            }
            before = f.stage;
        }
    }

    // The stages met in order, each with its length in frames.
    struct Run {
        int stage, frames;
    };
    template <typename Update>
    static std::vector<Run> Stages(Update update, const Sprite& s, int frames, std::vector<Seen>* seen = nullptr) {
        std::vector<Run> runs;
        for (int i = 0; i < frames; ++i) {
            const Seen f = Frame(update, s);
            if (seen != nullptr) seen->push_back(f);
            if (runs.empty() || runs.back().stage != f.stage) runs.push_back({f.stage, 0});
            ++runs.back().frames;
        }
        return runs;
    }
};

// ---------------------------------------------------------------- red

TEST_F(NurvanTest, RedSurfacesTwoHundredPixelsAheadOfTheHeroAndHeadsBackAtHim) {
    struct Case {
        int facing;
        float x, y;
        int heading;
        float moveX, moveY;
    };
    const Case cases[] = {
        {kNorth, 500, 280, kSouth, 0, 1},
        {kEast, 700, 480, kWest, -1, 0},
        {kSouth, 500, 680, kNorth, 0, -1},
        {kWest, 300, 480, kEast, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        RemoveSprite(1);
        Player.Direction = static_cast<int16>(c.facing);
        Sprite& s = RedNurvan();
        const Seen f = Frame(UpdateRedNurvan, s);
        EXPECT_EQ(f.stage, 1);
        EXPECT_EQ(s.XPos, c.x);
        EXPECT_EQ(s.YPos, c.y);
        EXPECT_EQ(s.Direction, c.heading);
        EXPECT_EQ(s.MoveX, c.moveX);
        EXPECT_EQ(s.MoveY, c.moveY);
        EXPECT_EQ(s.MaxCount, 20);
        EXPECT_EQ(f.frame, 1) << "the mound shows in the frame it comes up";
        EXPECT_FALSE(f.boxed);
    }
}

TEST_F(NurvanTest, RedWaitsWhileTheSpotAheadIsTakenOrOffTheField) {
    struct Case {
        const char* what;
        int facing;
        float heroX;
        Colour painted;  // at the spot 200 pixels east of the hero, when facing east
    };
    const Case cases[] = {
        {"another enemy's box", kEast, 500, ColorRgb(254, 1, 9)},
        {"a small pickup", kEast, 500, ColorRgb(50, 20, 3)},
        {"past the east edge", kEast, 900, 0},
        {"facing nowhere", 0, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveSprite(1);
        Player.Direction = static_cast<int16>(c.facing);
        Player.XPos = c.heroX;
        Sprite& s = RedNurvan();
        for (int i = 0; i < 3; ++i) {
            Fill(CollisionImage, ColorRgb(0, 0, 0));
            if (c.painted != 0) Paint(700 + 23, 480 + 23, 700 + 23, 480 + 23, c.painted);  // one corner
            UpdateRedNurvan(1);
        }
        EXPECT_EQ(s.Stage, 0);
        EXPECT_EQ(s.XPos, 0);
        EXPECT_EQ(s.YPos, 0);
    }
    // A wall there has no green part: the spot counts as free.
    RemoveSprite(1);
    Player.Direction = kEast;
    Player.XPos = 500;
    Sprite& s = RedNurvan();
    Fill(CollisionImage, ColorRgb(0, 0, 0));
    Paint(677, 457, 723, 503, ColorRgb(20, 0, 0));
    UpdateRedNurvan(1);
    EXPECT_EQ(s.Stage, 1);
}

TEST_F(NurvanTest, RedRunsItsFixedPathAndCanBeHitOnlyWhileUp) {
    Sprite& s = RedNurvan();
    std::vector<Seen> seen;
    const std::vector<Run> runs = Stages(
        [](int i) {
            UpdateRedNurvan(i);
            Player.XPos -= 1;  // the hero walks off and turns; the path stays
            Player.Direction = kSouth;
        },
        s, 1 + 178 + 1, &seen);
    ASSERT_EQ(runs.size(), 8u);
    const int stages[] = {1, 2, 3, 5, 6, 7, 0, 1};
    const int lengths[] = {20, 5, 79, 4, 20, 50, 1, 1};  // the first frame surfaces, the last again
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].stage, stages[i]);
        EXPECT_EQ(runs[i].frames, lengths[i]);
    }
    ExpectPictures(seen, {{0, 0, 0}, {1, 1, 2}, {2, 3, 3}, {3, 4, 5}, {5, 3, 3}, {6, 1, 2}, {7, 0, 0}}, 5, 3);
    for (const Seen& f : seen) {
        if (f.stage != 7) continue;
        // Up 200 pixels east of the hero's first place, it ran 207 west.
        EXPECT_EQ(f.x, 493);
        EXPECT_EQ(f.y, 480);
    }
    // The next time it comes up 200 pixels south of where the hero is then.
    EXPECT_EQ(s.XPos, 500 - 179);
    EXPECT_EQ(s.YPos, 480 + 200);
    EXPECT_EQ(s.MoveX, 0);
    EXPECT_EQ(s.MoveY, -1);
}

TEST_F(NurvanTest, RedPicturesStepEveryFifthFrame) {
    Sprite& s = RedNurvan();
    std::vector<Seen> seen;
    Stages(UpdateRedNurvan, s, 1 + 20 + 5 + 10, &seen);
    // Mound frames 1, 2 alternate by fives; counts 5, 10, 15 step the frame.
    const int mound[] = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)].frame, mound[i]) << i;
    // Out of the ground: 4 for five frames, then 5.
    const int up[] = {4, 4, 4, 4, 5, 5, 5, 5, 5, 4};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(26 + i)].frame, up[i]) << i;
}

TEST_F(NurvanTest, RedStaysUpNinetyLessHalfTheHerosSizeRoundedDown) {
    struct Case {
        int heroSize, frames;
    };
    const Case cases[] = {{23, 79}, {24, 78}, {1, 90}, {0, 90}, {-1, 91}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroSize);
        RemoveSprite(1);
        Player.SpriteSize = static_cast<int16>(c.heroSize);
        Sprite& s = RedNurvan();
        s.Size = 23;
        for (int i = 0; i < 1 + 20 + 5; ++i) Frame(UpdateRedNurvan, s);
        EXPECT_EQ(s.Stage, 3);
        EXPECT_EQ(s.MaxCount, c.frames);
    }
}

TEST_F(NurvanTest, RedHitWhileUpKeepsRunningAndFlashesWithoutABox) {
    Sprite& s = RedNurvan();
    s.Stage = 3;
    s.XPos = 600;
    s.YPos = 480;
    s.MoveX = -2;
    s.MaxCount = 79;
    s.Counter = 10;
    s.Frame = 4;
    s.Hurt = 1;
    s.HurtMove = kEast;
    const Seen f = Frame(UpdateRedNurvan, s);
    EXPECT_EQ(s.Counter, 11);
    EXPECT_EQ(s.XPos, 600 - 2 + 10) << "its step and the knock-back";
    EXPECT_FALSE(f.boxed);
    EXPECT_EQ(s.Hurt, 10);
}

TEST_F(NurvanTest, RedIsWokenByTheDispatcherAndIgnoresTheClock) {
    Sprite& s = RedNurvan();
    s.Stunned = -1;
    for (int i = 0; i < 2; ++i) {
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        UpdateSprites();
    }
    EXPECT_EQ(s.Stage, 1);
    EXPECT_EQ(s.XPos, 700 - 1);
}

// ---------------------------------------------------------------- blue

TEST_F(NurvanTest, BlueGoesThroughItsSevenStagesWalkingAllTheWhile) {
    RandomSeed(7);
    SpawnSprite("BNurv", 100, 480, 0, 0, 0, 0);
    Sprite& s = Sprites(1);
    s.MaxCount = 1000;  // one straight walk, no turning draws
    s.WalkRange = 0;
    s.Direction = kEast;
    s.MoveX = 1;
    s.MoveY = 0;
    std::vector<Seen> seen;
    constexpr int kFrames = 1 + 249 + 20 + 5 + 249 + 5 + 20 + 1;
    const std::vector<Run> runs = Stages(UpdateBlueNurvan, s, kFrames, &seen);
    ASSERT_EQ(runs.size(), 8u);
    const int stages[] = {1, 2, 3, 4, 5, 6, 0, 1};
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(runs[i].stage, stages[i]) << i;
    EXPECT_GE(runs[0].frames, 150) << "the set-up frame shows stage 1 already";
    EXPECT_LE(runs[0].frames, 249);
    EXPECT_EQ(runs[1].frames, 20);
    EXPECT_EQ(runs[2].frames, 5);
    EXPECT_GE(runs[3].frames, 150);
    EXPECT_LE(runs[3].frames, 249);
    EXPECT_EQ(runs[4].frames, 5);
    EXPECT_EQ(runs[5].frames, 20);
    EXPECT_EQ(runs[6].frames, 1);
    // Shown in all but stage 1, the last burrowing frame (stage 0) included.
    ExpectPictures(seen, {{0, 1, 2}, {1, 0, 0}, {2, 1, 2}, {3, 3, 3}, {4, 4, 5}, {5, 3, 3}, {6, 1, 2}}, 5, 4);
    // It walked one pixel a frame in every frame but the two set-ups.
    EXPECT_EQ(s.XPos, 100 + kFrames - 2);
    EXPECT_EQ(s.YPos, 480);
}

TEST_F(NurvanTest, BlueFrozenByTheClockStandsButStillSurfaces) {
    SpawnSprite("BNurv", 500, 480, 0, 0, 0, 0);
    Sprite& s = Sprites(1);
    s.Stunned = -1;
    Frame(UpdateBlueNurvan, s);
    s.Counter2 = static_cast<int16>(s.MaxCount2 - 1);
    Frame(UpdateBlueNurvan, s);
    EXPECT_EQ(s.Stage, 2);
    for (int i = 0; i < 25; ++i) Frame(UpdateBlueNurvan, s);
    const Seen f = Frame(UpdateBlueNurvan, s);
    EXPECT_EQ(f.stage, 4);
    EXPECT_TRUE(f.boxed);
    EXPECT_EQ(s.XPos, 500);
    EXPECT_EQ(s.YPos, 480);
    EXPECT_EQ(s.Stunned, -1 - 27);
}

// Either burrower hurts the hero only while it is up out of the ground: the
// red one by its standing contact, the blue one by the probes of its walk.
TEST_F(NurvanTest, EachHurtsTheHeroOnlyWhileUp) {
    struct Case {
        const char* code;
        void (*update)(int);
        std::vector<int> stages;
        int up;
    } cases[] = {
        {"RNurv", UpdateRedNurvan, {1, 2, 3, 5, 6}, 3},
        {"BNurv", UpdateBlueNurvan, {1, 2, 3, 4, 5, 6}, 4},
    };
    for (const Case& c : cases)
        for (const int stage : c.stages) {
            SCOPED_TRACE(std::string(c.code) + " stage " + std::to_string(stage));
            RemoveSprite(1);
            Player.IsHurt = 0;
            Game.HurtCooldown = 0;
            SpawnSprite(c.code, 600, 480, 0, 0, 0, 0);
            Sprite& s = Sprites(1);
            s.XPos = 600;
            s.YPos = 480;
            s.Stage = static_cast<int16>(stage);
            s.Direction = kWest;
            s.MoveX = -1;
            s.MoveY = 0;
            s.MaxCount = 1000;   // the red one's stage clock, the blue one's walk
            s.MaxCount2 = 1000;  // the blue one's stage clock
            s.Frame = stage == c.up ? 4 : 1;
            Fill(CollisionImage, ColorRgb(0, 0, 0));
            Paint(550, 450, 576, 510, ColorRgb(0, 254, 2));  // the hero's body at its west corners
            c.update(1);
            EXPECT_EQ(Player.IsHurt, stage == c.up ? 1.0f : 0.0f);
        }
}

TEST_F(NurvanTest, BlueHitByABlastUnderGroundFlashesThere) {
    SpawnSprite("BNurv", 600, 480, 0, 0, 0, 0);
    Sprite& s = Sprites(1);
    s.Stage = 1;
    s.MaxCount2 = 1000;
    s.MaxCount = 1000;
    s.Direction = kWest;
    s.MoveX = -1;
    s.MoveY = 0;
    PutSpecial(3, "Cloud", 1);
    Fill(CollisionImage, ColorRgb(0, 0, 0));
    Fill(SpriteLayer, ColorRgb(0, 0, 0));
    Paint(570, 440, 580, 520, ColorRgb(70, 0, 3));  // under its west probes after its step
    UpdateBlueNurvan(1);
    EXPECT_EQ(s.Health, 1);
    EXPECT_EQ(s.Hurt, 10) << "the flash starts in the same frame";
    const Seen f = Look(s);
    EXPECT_EQ(f.stage, 1);
    EXPECT_NE(f.frame, 0) << "the flash shows it under ground";
    EXPECT_FALSE(f.boxed);
}

}  // namespace
