// The pilot's ground under what stands on it: a hole he was thrown onto by
// a hit, his own paint over it, is still the way down, as it was before he
// stood there.
#include <gtest/gtest.h>

#include "core/Collide.h"
#include "core/Names.h"
#include "playthrough/pilot/Ground.h"
#include "world/world_fixture.h"

namespace {

using playthrough::pilot::Ground;
using playthrough::pilot::kNowhere;
using playthrough::pilot::Sight;
using playthrough::pilot::Target;

constexpr int kHoleX = 529, kHoleY = 403, kHalfCell = 23;

class PilotGround : public WorldTest {};

TEST_F(PilotGround, AHoleHeStandsOnIsStillAWayDown) {
    OverworldView();
    CollisionImage = ImageNew(1024, 768);
    ImageSetDest(CollisionImage);
    ImageClear();
    ImageFillBox(CollisionImage, kHoleX - kHalfCell, kHoleY - kHalfCell, kHoleX + kHalfCell, kHoleY + kHalfCell,
                 ColorRgb(Collide::Exit, 0, Collide::HoleBlue));
    Player.SpriteSize = 23;  // half his size
    Player.XPos = kHoleX;
    Player.YPos = kHoleY + 96;
    Sight see;
    see.Read();
    Ground ground;
    ground.Refresh(see, 0);
    Target down;
    down.out = [](int blue) { return blue == Collide::HoleBlue; };
    ASSERT_NE(kNowhere, ground.Walk(see, down)) << "seen from below";

    // Thrown onto it: his body's paint covers the hole's.
    const int half = Player.SpriteSize;
    ImageFillBox(CollisionImage, kHoleX - half, kHoleY - half, kHoleX + half, kHoleY + half,
                 ColorRgb(Collide::Free, Collide::HeroGreen, 0));
    Player.YPos = kHoleY;
    see.Read();
    ground.Refresh(see, 1000);
    EXPECT_NE(kNowhere, ground.Walk(see, down)) << "standing on it";
}

}  // namespace
