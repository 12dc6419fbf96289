// A room holding one of each walking kind replays exactly from a fixed seed:
// every draw the walkers make comes from the one shared generator.
#include <gtest/gtest.h>

#include <vector>

#include "core/Objects.h"
#include "core/Update.h"
#include "objects/enemies/enemies_fixture.h"
#include "sprites/SpawnSprite.h"

namespace {

struct Place {
    float x, y;
    bool operator==(const Place&) const = default;
};

class WalkersReplayTest : public EnemiesTest {
protected:
    // 600 frames of the whole update from seed 7; the positions of every slot
    // after each frame.
    std::vector<std::vector<Place>> Play() {
        ClearAllObjects();
        Player = hero_;
        Game = game_;
        Player.XPos = 512;
        Player.YPos = 480;
        Player.Health = 30000;  // long enough to outlive every touch
        RandomSeed(7);
        const char* kinds[] = {"RVosk", "BVosk", "Rundo", "Ossif", "KOssi", "Wispo", "Rope ", "Gulpo"};
        float x = 120;
        for (const char* k : kinds) {
            SpawnSprite(k, x, 300 + (x / 3), 0, 0, 0, 0);
            x += 110;
        }
        std::vector<std::vector<Place>> run;
        for (int frame = 0; frame < 600; ++frame) {
            UpdateFrame();
            std::vector<Place> now;
            for (int i = 1; i <= kSlots; ++i) now.push_back({Sprites(i).XPos, Sprites(i).YPos});
            now.push_back({Player.XPos, Player.YPos});
            run.push_back(std::move(now));
        }
        return run;
    }
    void SetUp() override {
        EnemiesTest::SetUp();
        hero_ = Player;
        game_ = Game;
    }

    PlayerState hero_;
    GameState game_;
};

TEST_F(WalkersReplayTest, SixHundredFramesReplayFromTheSeed) {
    const auto first = Play();
    const auto second = Play();
    ASSERT_EQ(first.size(), 600u);
    for (std::size_t f = 0; f < first.size(); ++f) ASSERT_EQ(first[f], second[f]) << "frame " << f;
    // They did walk.
    EXPECT_NE(first.front(), first.back());
}

}  // namespace
