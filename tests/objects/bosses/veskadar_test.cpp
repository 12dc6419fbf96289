// The giant urchin: it drifts as a trap-class box only blasts wear down, and
// the flute splits it into one to four small urchins fought as enemies.
#include <set>

#include "core/Objects.h"
#include "objects/bosses/Bosses.h"
#include "objects/enemies/enemy_frames_fixture.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Sprites.h"

namespace {

constexpr float kSpawnX = 500, kSpawnY = 480;

class VeskadarTest : public EnemyFramesTest {
protected:
    void SetUp() override {
        EnemyFramesTest::SetUp();
        for (int k = 1; k <= 2; ++k)
            for (int f = 1; f <= 2; ++f) VeskadarImages(k, f) = Solid(ColorRgb(255, 160, 68));
        for (int f = 1; f <= 3; ++f) DeathImages(f) = Solid(ColorRgb(1, 1, 1));
        SpawnSprite("Veska", kSpawnX, kSpawnY, 0, 0, 0, 0);
    }
    static Sprite& Giant() { return Sprites(1); }
};

TEST_F(VeskadarTest, TheGiantDriftsAsATrapClassBox) {
    Frames(UpdateVeskadar, 1, 1);
    EXPECT_EQ(Giant().Stage, 1);
    EXPECT_EQ(Giant().Size, 58);
    for (int i = 0; i < 40; ++i) {
        Frames(UpdateVeskadar, 1, 1);
        EXPECT_EQ(Collision(Giant().XPos, Giant().YPos), ColorRgb(250, 1, 1)) << i;
    }
    EXPECT_EQ(Giant().Health, 8);
}

// The flute's split: one to four small urchins at the giant's centre, each
// naming the giant's slot, and the giant's slot freed in the same pass.
TEST_F(VeskadarTest, TheFluteSplitsItIntoOneToFourSmallOnes) {
    std::set<int> counts;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        ClearAllObjects();
        RandomSeed(seed);
        SpawnSprite("Veska", kSpawnX, kSpawnY, 0, 0, 0, 0);
        Frames(UpdateVeskadar, 1, 1);
        Giant().Stage = 2;
        const float x = Giant().XPos, y = Giant().YPos;
        Frames(UpdateVeskadar, 1, 1);
        EXPECT_NE(Giant().Name, "Veska");
        const int small = Live("MVesk");
        counts.insert(small);
        for (int i = 1; i <= kSlots; ++i) {
            const Sprite& s = Sprites(i);
            if (s.Active != 1 || s.Name != "MVesk") continue;
            EXPECT_EQ(s.XPos, x);
            EXPECT_EQ(s.YPos, y);
            EXPECT_EQ(s.ControlLoc, 1.0f);
        }
    }
    EXPECT_EQ(counts, (std::set<int>{1, 2, 3, 4}));
}

// A small one paints the ordinary enemy box; while its hurt flash runs it
// paints nothing, so it cannot be struck again, and it drifts on.
TEST_F(VeskadarTest, ASmallOneIsAnEnemyWithoutABoxWhileHurt) {
    ClearAllObjects();
    SpawnSprite("MVesk", kSpawnX, kSpawnY, 0, 0, 9, 0);
    Sprite& s = Sprites(1);
    Frames(UpdateSmallVeskadar, 1, 1);
    EXPECT_EQ(Collision(s.XPos, s.YPos), ColorRgb(254, 1, 1));
    s.Hurt = 1;
    const float x = s.XPos, y = s.YPos;
    Frames(UpdateSmallVeskadar, 1, 3);
    EXPECT_EQ(Collision(s.XPos, s.YPos), ColorRgb(0, 0, 0));
    EXPECT_TRUE(s.XPos != x || s.YPos != y);
}

}  // namespace
