// Shared set-up of the pilot's behaviour tests: the hero on free ground in an
// overworld screen, what the pilot sees there with nothing else about, and
// one pass of a leg to hand a behaviour.
#pragma once

#include "playthrough/pilot/Pass.h"
#include "world/world_fixture.h"

class PilotTest : public WorldTest {
protected:
    // Where a case stands him: the middle of the field.
    static constexpr float kHeroX = 500, kHeroY = 484;

    // An overworld field with no wall in it: its collision image clear, to
    // paint what a case needs on.
    static void FreeGround() {
        OverworldView();
        CollisionImage = ImageNew(1024, 768);
        ImageSetDest(CollisionImage);
        ImageClear();
    }

    // The hero at (x, y) on such a field.
    static void OnFreeGround(float x, float y) {
        FreeGround();
        Player.XPos = x;
        Player.YPos = y;
    }

    // What he sees, free to move, before any foe, shot or trap is set.
    static playthrough::pilot::Sight Seeing() {
        playthrough::pilot::Sight see;
        see.Read();
        see.inPlay = see.free = true;
        see.foes.clear();
        see.shots.clear();
        see.traps.clear();
        see.rests.clear();
        return see;
    }

    // One pass of a leg of kind `act` over what he sees; `unsafe`: the ways Dodge bars.
    struct OnePass {
        playthrough::pilot::Ground ground;
        playthrough::pilot::Hands hands;
        playthrough::pilot::Leg leg;
        playthrough::pilot::Memory memory;
        playthrough::pilot::Pass pass;
        OnePass(const playthrough::pilot::Sight& see, playthrough::pilot::Act act, unsigned unsafe = 0)
            : leg{act, "", 0, 0, ""}, pass{see, ground, hands, leg, memory, 0, {}, false, unsafe, "", false, {}, false} {
            ground.Refresh(see, 0);
        }
    };
};
