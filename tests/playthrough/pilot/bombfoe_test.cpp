// The pilot laying a bomb for a foe the blade passes through: only where the
// foe, going on as it goes, will stand in the blast; not for one coming to a
// stop, which turns next, nor for one a wall on its way will turn, nor for
// what its picture shows beyond its body.
#include <gtest/gtest.h>

#include <string_view>

#include "core/Collide.h"
#include "core/Global.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/pilot_fixture.h"
#include "sprites/SpawnValues.h"

namespace {

using namespace playthrough::pilot;

class PilotBombFoe : public PilotTest {};

TEST_F(PilotBombFoe, LaysOnlyWhereTheFoeWillStandInTheBlast) {
    // He faces north; a bomb laid so lies 40 pixels north of him.
    const struct {
        const char* what;
        float x, y;          // the foe, from him
        float halfW, halfH;  // its box as painted
        float vx, vy;        // its pace this pass
        float driftX, driftY;  // ... and over the last few
        bool block;            // a block across its way, between it and the blast
        bool lays;
    } cases[] = {
        {"walking south into where the bomb goes off", 0, -150, 23, 23, 0, 1.8f, 0, 1.8f, false, true},
        {"the same with a block on its way", 0, -150, 23, 23, 0, 1.8f, 0, 1.8f, true, false},
        {"walking away north", 0, -150, 23, 23, 0, -1.8f, 0, -1.8f, false, false},
        {"standing a while where the bomb goes off", 0, -64, 23, 23, 0, 0, 0, 0, false, true},
        {"coming to a stop there: its walk ended, it turns next", 0, -64, 23, 23, 0, 0, 0, -1.5f, false, false},
        {"pressed to a wall there, the last step pushed back", 0, -64, 23, 23, 0, 0.1f, 0, -1.4f, false, false},
        {"standing east with only its head in reach of the blast", 145, 0, 39, 23, 0, 0, 0, 0, false, false},
        {"the same with its body in reach", 128, 0, 39, 23, 0, 0, 0, 0, false, true},
    };
    for (const auto& c : cases) {
        OnFreeGround(kHeroX, kHeroY);
        if (c.block)
            ImageFillBox(CollisionImage, static_cast<int>(kHeroX) - 60, static_cast<int>(kHeroY) - 100,
                         static_cast<int>(kHeroX) + 60, static_cast<int>(kHeroY) - 90, ColorRgb(Collide::Wall, 0, 0));
        Player.SpriteSize = HeroSize();
        Player.Bombs = 4;
        Sight see = Seeing();
        see.facing = 1;
        see.room = see.inField = true;
        see.selected = kBombs;
        Foe f;
        f.slot = 1, f.name = "Thurg", f.bite = 1;
        f.x = kHeroX + c.x, f.y = kHeroY + c.y, f.halfW = c.halfW, f.halfH = c.halfH;
        f.vx = c.vx, f.vy = c.vy, f.driftX = c.driftX, f.driftY = c.driftY;
        see.foes = {f};
        OnePass one(see, Act::Beat);
        BombFoe(one.pass);
        EXPECT_EQ(c.lays, std::string_view(one.pass.by) == "bomb") << c.what << " (by " << one.pass.by << ")";
    }
}

}  // namespace
