// The terrain the per-pass update keeps between passes, played in the built
// world: a zone left for a shop (which keeps none) and entered again from it
// must have every wall of its cells in the collision image. Once, the image
// made anew for it was taken for the terrain kept before the shop, and the
// zone came back without a wall: the hero walked through its trees.
#include <gtest/gtest.h>

#include <string>

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Main.h"
#include "core/Names.h"
#include "core/StartInZone.h"
#include "core/Terrain.h"
#include "core/started_game_fixture.h"

namespace {

class KeptTerrainTest : public StartedGameTest {
protected:
    // Holds the key until the zone is `zone`, at most `passes` passes.
    static bool WalkInto(int key, const std::string& zone, int passes) {
        Hold(key, true);
        for (int i = 0; i < passes && Game.ZoneName.Trimmed() != zone; ++i) MainLoopPass();
        Hold(key, false);
        return Game.ZoneName.Trimmed() == zone;
    }

    // The cells the zone's own grid makes walls whose middle the collision
    // image does not read as wall (nor as an object painted over it).
    static int WallsMissing() {
        int missing = 0;
        ImageSetSource(CollisionImage);
        for (int row = 1; row <= CurrentZone.SpriteLimitY; ++row)
            for (int col = 1; col <= CurrentZone.SpriteLimitX; ++col) {
                const int cell = SpawnMatrix(col, row);
                if (cell <= Game.TileBase || TerrainOf(CurrentZone.ZoneType, cell - Game.TileBase) != TerrainPaint::Wall)
                    continue;
                const float x = Game.FieldLeft + Game.TileWidth * (static_cast<float>(col) - 0.5f);
                const float y = Game.FieldTop + Game.TileHeight * (static_cast<float>(row) - 0.5f);
                const Colour c = PixelRead(x, y);
                const bool painted = ColorRed(c) == Collide::Wall || ColorRed(c) >= Collide::EnemyFirst ||
                                     ColorGreen(c) == Collide::HeroGreen;
                missing += painted ? 0 : 1;
            }
        return missing;
    }
};

TEST_F(KeptTerrainTest, AZoneEnteredAgainFromAShopHasEveryWallOfItsCells) {
    ASSERT_TRUE(BeginPlayInZone("Vale34", 529, 420));
    Game.ZoneName = "Vale34";
    Player.Invincible = 1;
    MainLoopPass();
    ASSERT_EQ(0, WallsMissing()) << "before the shop";
    ASSERT_TRUE(WalkInto('W', "Shop1", 60)) << "down the hole into the shop";
    ASSERT_TRUE(WalkInto('S', "Vale34", 90)) << "out of the shop again";
    MainLoopPass();
    EXPECT_EQ(0, WallsMissing()) << "back from the shop";
}

}  // namespace
