// The pilot's shelter in a room's doorway, where no sword swings: only while
// no foe shows that the blade hurts (and the fight does not spare).
#include <gtest/gtest.h>

#include "core/Collide.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/pilot_fixture.h"

namespace {

using namespace playthrough::pilot;

struct ShelterCase {
    const char* what;
    const char* name;
    int red;
    bool painted;
    bool spared;
    bool shelters;
};

class PilotShelter : public PilotTest {};

TEST_F(PilotShelter, ShelterInADoorwayOnlyWithNothingTheBladeHurts) {
    const ShelterCase cases[] = {
        {"a foe the blade hurts", "BMagr", Collide::Enemy, true, false, false},
        {"a shell that turns the blade", "BYove", Collide::Armoured, true, false, true},
        {"a foe only a shot hurts", "Wispo", Collide::WeakPoint, true, false, true},
        {"one the blade hurts, away for now", "RMagr", Collide::Enemy, false, false, true},
        {"one the blade hurts, which the fight spares", "BMagr", Collide::Enemy, true, true, true},
    };
    FreeGround();
    DungeonView();
    Player.XPos = 500;
    Player.YPos = 484;
    for (const ShelterCase& c : cases) {
        Sight see = Seeing();
        see.room = true;
        see.health = 30;
        Foe f;
        f.slot = 1, f.name = c.name, f.red = c.red, f.painted = c.painted;
        f.x = 300, f.y = 400, f.halfW = f.halfH = 24;
        see.foes = {f};
        OnePass one(see, Act::Beat);
        if (c.spared) one.pass.spared = [](const Foe&) { return true; };
        EXPECT_EQ(c.shelters, Shelter(one.pass)) << c.what;
    }
}

}  // namespace
