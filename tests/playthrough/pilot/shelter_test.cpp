// The pilot with nothing to fight now in a room: into a doorway, where no
// sword swings, only while no foe shows that the blade hurts (and the fight
// does not spare); else he waits in the field, off the row and column of a
// foe that fires down its way.
#include <gtest/gtest.h>

#include <string>

#include "core/Collide.h"
#include "core/Names.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/pilot_fixture.h"

namespace {

using namespace playthrough::pilot;

constexpr float kFoeX = 300, kFoeY = 400;

struct ShelterCase {
    const char* what;
    const char* name;
    int red;
    bool painted;
    bool spared;
    bool firesAhead;
    float heroY;
    const char* by;  // what he does: "shelter" (to a doorway) or "wait" (in the field)
    int side;        // the way he steps, 0 any (or none: he is where he waits)
};

class PilotShelter : public PilotTest {};

TEST_F(PilotShelter, ShelterInADoorwayOnlyWithNothingTheBladeHurts) {
    const ShelterCase cases[] = {
        {"a foe the blade hurts: he waits where he is", "Grudl", Collide::Enemy, true, false, false, 560, "wait", 0},
        {"in the row of a foe that fires down it: off it", "BMagr", Collide::Enemy, true, false, true, kFoeY + 10,
         "wait", kSouth},
        {"a shell that turns the blade", "BYove", Collide::Armoured, true, false, false, 560, "shelter", 0},
        {"a foe only a shot hurts", "Wispo", Collide::WeakPoint, true, false, false, 560, "shelter", 0},
        {"one the blade hurts, away for now", "RMagr", Collide::Enemy, false, false, false, 560, "shelter", 0},
        {"one the blade hurts, which the fight spares", "BMagr", Collide::Enemy, true, true, false, 560, "shelter", 0},
    };
    for (const ShelterCase& c : cases) {
        FreeGround();
        DungeonView();
        Player.XPos = 600;
        Player.YPos = c.heroY;
        Sight see = Seeing();
        see.room = true;
        see.health = 30;
        Foe f;
        f.slot = 1, f.name = c.name, f.red = c.red, f.painted = c.painted, f.firesAhead = c.firesAhead;
        f.x = kFoeX, f.y = kFoeY, f.halfW = f.halfH = 24, f.facing = kEast;
        see.foes = {f};
        OnePass one(see, Act::Beat);
        if (c.spared) one.pass.spared = [](const Foe&) { return true; };
        ASSERT_TRUE(Shelter(one.pass)) << c.what;
        EXPECT_EQ(std::string(c.by), one.pass.by) << c.what;
        if (c.side != 0) {
            EXPECT_TRUE(one.hands.Wants(kMoveKey[c.side])) << c.what;
        }
    }
}

}  // namespace
