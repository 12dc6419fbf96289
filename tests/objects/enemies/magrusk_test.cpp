// The two wizards: the red one's fade-in, bolt, fade-out and absence; the
// blue one's ghost walk, landing and the volley timer the blue ones share.
#include <map>
#include <vector>

#include "core/Objects.h"
#include "objects/enemies/Magrusk.h"
#include "objects/enemies/enemy_frames_fixture.h"
#include "sprites/SpawnSprite.h"

namespace {

const Colour kBackground = ColorRgb(0, 0, 0);
const Colour kRobe = ColorRgb(255, 160, 68);

class MagruskTest : public EnemyFramesTest {
protected:
    void SetUp() override {
        EnemyFramesTest::SetUp();
        // A robe on a black background, the background where the fade reads it.
        for (int d = 1; d <= 8; ++d)
            for (int f = 1; f <= 2; ++f) {
                const Handle im = Solid(kRobe);
                ImagePixels(im)[0] = kBackground;
                MagruskImages(d, f) = im;
            }
        for (int f = 1; f <= 3; ++f) DeathImages(f) = Solid(kBackground);
    }
    static void ClearLayers() {
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        Fill(SpriteLayer, 0);
    }
    static int Bolts() {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i)
            if (Projectiles(i).Active == 1 && Projectiles(i).Name == "Magic") ++n;
        return n;
    }
    static const Projectile* Bolt() {
        for (int i = 1; i <= kSlots; ++i)
            if (Projectiles(i).Active == 1 && Projectiles(i).Name == "Magic") return &Projectiles(i);
        return nullptr;
    }
};

// ---------------------------------------------------------------- red

// Undisturbed, one cycle: a frame to choose a free spot, 51 frames fading in
// (the sword-only box), 90 shown (the ordinary box) with one bolt on the 40th
// in the way it faces, 33 fading out to alpha 90, then 100 to 149 away, seen
// by nothing.
TEST_F(MagruskTest, RedWizardRunsItsWholeCycle) {
    RandomSeed(7);
    SpawnSprite("RMagr", 300, 400, 0, 0, 0, 0);
    Sprite& s = Sprites(1);
    std::map<int, int> framesIn;
    int boltFrame = 0, shownFrames = 0, firstAlpha = -1, lastAlpha = -1;
    for (int frame = 1; frame <= 400 && !(s.Stage == 0 && framesIn[4] > 0); ++frame) {
        ClearLayers();
        const int stage = s.Stage;
        UpdateRedMagrusk(1);
        ++framesIn[stage];
        const Colour box = Collision(s.XPos, s.YPos);
        const int alpha = ColorAlpha(Layer(s.XPos + 1, s.YPos + 1));
        switch (stage) {
            case 0:
            case 4: EXPECT_EQ(box, ColorRgb(0, 0, 0)) << frame; break;
            case 1: EXPECT_EQ(box, ColorRgb(255, 1, 1)) << frame; break;
            default: EXPECT_EQ(box, ColorRgb(254, 1, 1)) << frame; break;
        }
        if (stage == 1 && firstAlpha < 0) firstAlpha = alpha;
        if (stage == 3) lastAlpha = alpha;
        if (stage == 2) ++shownFrames;
        if (boltFrame == 0 && Bolts() == 1) {
            boltFrame = shownFrames;
            ASSERT_NE(Bolt(), nullptr);
            EXPECT_EQ(Bolt()->Direction, s.Direction);
        }
        // The wizard's own corner pixel is its background: keyed out in every fade.
        if (stage == 1 || stage == 3) {
            EXPECT_EQ(ColorAlpha(Layer(s.XPos - s.Size, s.YPos - s.Size)), 0) << frame;
        }
    }
    EXPECT_GE(framesIn[0], 1);
    EXPECT_EQ(framesIn[1], 51);
    EXPECT_EQ(framesIn[2], 90);
    EXPECT_EQ(framesIn[3], 33);
    EXPECT_GE(framesIn[4], 100);
    EXPECT_LE(framesIn[4], 149);
    EXPECT_EQ(boltFrame, 40);
    EXPECT_EQ(Bolts(), 1);
    EXPECT_EQ(firstAlpha, 5);
    EXPECT_EQ(lastAlpha, 90);
}

// A spot that is not free is drawn again on the next frame, without limit;
// the spawn position is never used.
TEST_F(MagruskTest, RedWizardWaitsInvisibleForAFreeSpot) {
    SpawnSprite("RMagr", 300, 400, 0, 0, 0, 0);
    Sprite& s = Sprites(1);
    EXPECT_EQ(s.XPos, 0);
    for (int frame = 0; frame < 20; ++frame) {
        Fill(CollisionImage, ColorRgb(20, 1, 0));  // walls everywhere
        UpdateRedMagrusk(1);
        EXPECT_EQ(s.Stage, 0);
    }
    for (int frame = 0; frame < 50 && s.Stage == 0; ++frame) {  // a spot half off the page is not free either
        ClearLayers();
        UpdateRedMagrusk(1);
    }
    EXPECT_EQ(s.Stage, 1);
    EXPECT_GE(s.YPos, Game.FieldTop);
    EXPECT_LT(s.YPos, Game.FieldBottom - s.Size);
}

// Blocked on its facing side while shown, before the 40th frame: the phase
// ends in that frame, without a bolt.
TEST_F(MagruskTest, RedWizardPushedWhileShownLeavesWithoutABolt) {
    SpawnSprite("RMagr", 300, 400, 0, 0, 0, 0);
    Sprite& s = Sprites(1);
    s.Stage = 2;
    s.Counter = 10;
    s.MaxCount = 90;
    s.Direction = kNorth;
    s.XPos = 500;
    s.YPos = 500;
    Fill(CollisionImage, ColorRgb(0, 0, 0));
    Fill(SpriteLayer, 0);
    ImageSetDest(CollisionImage);
    DrawLine(470, 470, 530, 480, ColorRgb(20, 1, 0), LineMode::BoxFill);  // a wall across its top corners
    UpdateRedMagrusk(1);
    EXPECT_EQ(s.Stage, 3);
    EXPECT_EQ(s.Counter, 255);
    EXPECT_EQ(Bolts(), 0);
}

// ---------------------------------------------------------------- blue

// Each wizard switches the shared timer as its own attack starts and ends:
// a second attacker changes nothing, and either one stopping silences both
// until one starts again.
TEST_F(MagruskTest, BlueWizardsShareOneVolleyTimer) {
    Loop.BetweenPlayPasses = true;  // as between two passes of play
    Player.XPos = 500;
    Player.YPos = 500;
    SpawnSprite("BMagr", 300, 500, 0, 0, 0, 0);  // sees the hero to the east
    SpawnSprite("BMagr", 500, 700, 0, 0, 0, 0);  // sees him to the north
    Sprites(1).Direction = kEast;
    Sprites(2).Direction = kNorth;
    const auto frame = [] {
        ClearLayers();
        UpdateBlueMagrusk(1);
        UpdateBlueMagrusk(2);
    };
    frame();
    EXPECT_TRUE(EventTimerOn(MagruskTimer));
    EXPECT_EQ(Sprites(1).SegmentHealth, 1);
    EXPECT_EQ(Sprites(2).SegmentHealth, 1);
    headless::Advance(0.55);
    EXPECT_EQ(Bolts(), 2);

    // The hero steps out of the second one's line only.
    Player.XPos = 380;
    frame();
    EXPECT_EQ(Sprites(1).Attacking, 1);
    EXPECT_EQ(Sprites(2).Attacking, 0);
    EXPECT_FALSE(EventTimerOn(MagruskTimer));
    headless::Advance(1.2);
    EXPECT_EQ(Bolts(), 2);
}

// A walking wizard now and then turns ghost, but never while the hero is in
// its line: an attacker stays solid and keeps firing.
TEST_F(MagruskTest, BlueWizardTurnsGhostOnlyWhileNotAttacking) {
    struct Case {
        const char* what;
        float heroX, heroY;
        int frames;  // the charge reaches the hero after about 375
        bool ghosts;
    } const cases[] = {
        {"the hero out of its line", 100, 100, 1000, true},
        {"the hero far ahead in its line", 950, 500, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearAllObjects();
        RandomSeed(5);
        Player.XPos = c.heroX;
        Player.YPos = c.heroY;
        SpawnSprite("BMagr", 200, 500, 0, 0, 0, 0);
        Sprite& s = Sprites(1);
        s.Direction = kEast;
        bool ghosted = false;
        for (int frame = 0; frame < c.frames && !ghosted; ++frame) {
            ClearLayers();
            UpdateBlueMagrusk(1);
            if (s.Stage != 1) continue;
            ghosted = true;
            EXPECT_EQ(s.Attacking, 0) << frame;
        }
        EXPECT_EQ(ghosted, c.ghosts);
    }
}

// The volley spawns only between passes of play, and a full projectile table
// skips it instead of ending the game.
TEST_F(MagruskTest, TheVolleyFiresOnlyInPlayAndNeverIntoAFullTable) {
    struct Case {
        const char* what;
        bool inPlay;
        int freeSlots;
        int bolts;
    } const cases[] = {
        {"in play", true, kSlots, 1},
        {"a menu or a screen is up", false, kSlots, 0},
        {"the table is full", true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearAllObjects();
        SpawnSprite("BMagr", 300, 500, 0, 0, 0, 0);
        Sprites(1).Attacking = 1;
        for (int i = c.freeSlots + 1; i <= kSlots; ++i) {
            Projectiles(i).Active = 1;
            Projectiles(i).Name = "PindR";
        }
        Loop.BetweenPlayPasses = c.inPlay;
        FireBlueMagrusks();
        EXPECT_EQ(Bolts(), c.bolts);
    }
}

// The ghost walk is drawn half transparent on a keyed background; landing on
// a free spot walks on in a new direction, an occupied one starts another
// ghost walk.
TEST_F(MagruskTest, BlueWizardRushesAsAGhostAndLandsOnlyWhereItIsFree) {
    Player.XPos = 100;
    Player.YPos = 250;
    SpawnSprite("BMagr", 500, 500, 0, 0, 0, 0);
    Sprite& s = Sprites(1);
    s.Stage = 1;
    ClearLayers();
    UpdateBlueMagrusk(1);
    EXPECT_EQ(s.Stage, 2);
    EXPECT_EQ(s.Speed, 4);
    ClearLayers();
    UpdateBlueMagrusk(1);
    EXPECT_EQ(ColorAlpha(Layer(s.XPos + 1, s.YPos + 1)), 128);
    EXPECT_EQ(ColorAlpha(Layer(s.XPos - s.Size, s.YPos - s.Size)), 0);
    EXPECT_EQ(Collision(s.XPos, s.YPos), ColorRgb(254, 1, 1));

    for (int from = 1; from <= 4; ++from) {
        for (const bool free : {true, false}) {
            s.Stage = 3;
            s.Direction = static_cast<int16>(from);
            Fill(CollisionImage, free ? ColorRgb(0, 0, 0) : ColorRgb(254, 1, 9));
            UpdateBlueMagrusk(1);
            if (free) {
                EXPECT_EQ(s.Stage, 0);
                EXPECT_NE(s.Direction, from);
                EXPECT_EQ(s.Speed, 2);
            } else {
                EXPECT_EQ(s.Stage, 1);
            }
        }
    }
}

}  // namespace
