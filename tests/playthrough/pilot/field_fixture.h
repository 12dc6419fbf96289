// The pilot's tests: the overworld's field of free ground, its collision
// image clear, to paint what a case needs on.
#pragma once

#include "world/world_fixture.h"

class PilotFieldTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        OverworldView();
        CollisionImage = ImageNew(1024, 768);
        ImageSetDest(CollisionImage);
        ImageClear();
    }
};
