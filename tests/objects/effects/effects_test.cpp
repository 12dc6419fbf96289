#include <gtest/gtest.h>

#include <string_view>

#include "core/Actions.h"
#include "core/Collide.h"
#include "core/Objects.h"
#include "objects/effects/Effects.h"
#include "objects/items/Items.h"
#include "objects/items/items_fixture.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Sprites.h"

namespace {

// The effects on the item fixture, whose bomb spawns them for real. Each image
// of a cloud or a puff has its own colour, so a pixel tells which one is drawn.
class ShortLivedEffectsTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        for (int n = 1; n <= 4; ++n) CloudImages(n) = Solid(ImageColour(n));
        for (int n = 1; n <= 3; ++n) DeathImages(n) = Solid(ImageColour(n));
    }
    static Colour ImageColour(int n) { return ColorRgb(10 * n, 100, 200); }

    static int SpecialNamed(std::string_view name) {
        for (int i = 1; i <= kSlots; ++i)
            if (Specials(i).Active == 1 && Specials(i).Name == name) return i;
        return 0;
    }
    static int SpriteNamed(std::string_view name) {
        for (int i = 1; i <= kSlots; ++i)
            if (Sprites(i).Active == 1 && Sprites(i).Name == name) return i;
        return 0;
    }
    static int LiveObjects() {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i) n += (Specials(i).Active != 0) + (Sprites(i).Active != 0);
        return n;
    }
};

// ---------------------------------------------------------------- the cloud

// The cloud's life in its own updates: the image it shows (0 none) and the
// class of the disc it paints (a blast only when spawned as one).
struct CloudPhase {
    int first, last, image, disc;
};
constexpr CloudPhase kCloudLife[] = {
    {1, 7, 1, Collide::Blast}, {8, 27, 1, 0},  {28, 34, 2, 0}, {35, 41, 3, 0},
    {42, 48, 4, 0},            {49, 49, 0, 0}, {50, 55, 0, Collide::Smoke},
};

TEST_F(ShortLivedEffectsTest, ACloudShowsFourImagesBlastsOnlyWhenAskedSmokesLastAndReportsAtItsEnd) {
    constexpr float x = 400, y = 450;
    constexpr int waiting = 1;  // a bombable rock waiting for its cloud, updated before it
    const Colour wall = ColorRgb(Collide::Wall, 0, 0), black = ColorRgb(0, 0, 0);
    for (int master : {0, 1}) {
        SCOPED_TRACE(master);
        RemoveAllSpecials();
        Specials(waiting).Active = 1;
        Specials(waiting).Name = "BExRo";
        Specials(waiting).Stage = 2;
        SpawnSprite("Cloud", x, y, 0, waiting, 0, master);
        const int slot = SpecialNamed("Cloud");
        ASSERT_NE(0, slot);
        for (const CloudPhase& phase : kCloudLife) {
            for (int update = phase.first; update <= phase.last; ++update) {
                SCOPED_TRACE(update);
                Fill(SpriteLayer, black);
                Fill(CollisionImage, wall);
                UpdateSpecials();
                const int disc = phase.disc == Collide::Blast && master == 0 ? 0 : phase.disc;
                const Colour painted = disc == 0 ? wall : ColorRgb(disc, 0, slot);
                EXPECT_EQ(phase.image == 0 ? black : ImageColour(phase.image), Pixel(SpriteLayer, x, y));
                EXPECT_EQ(phase.image == 0 ? black : ImageColour(phase.image), Pixel(SpriteLayer, x + 23, y - 23));
                EXPECT_EQ(black, Pixel(SpriteLayer, x + 24, y));
                // a disc of radius 34.5 that replaces the wall inside it
                EXPECT_EQ(painted, Collision(x, y));
                EXPECT_EQ(painted, Collision(x - 33, y));
                EXPECT_EQ(painted, Collision(x, y + 33));
                EXPECT_EQ(wall, Collision(x + 36, y));
                EXPECT_EQ(2, Specials(waiting).Stage);
            }
        }
        UpdateSpecials();  // update 56
        EXPECT_EQ(0, Specials(slot).Active);
        EXPECT_EQ(3, Specials(waiting).Stage);
    }
}

TEST_F(ShortLivedEffectsTest, ACloudWithoutAWaiterReportsToNobody) {
    Specials(1).Active = 1;  // slot 1 is taken, so the cloud lands in 2
    Specials(1).Name = "Other";
    Specials(1).Stage = 5;
    SpawnSprite("Cloud", 400, 450, 0, 0, 0, 0);
    ASSERT_EQ(2, SpecialNamed("Cloud"));
    for (int update = 1; update <= 56; ++update) UpdateSpecials();
    EXPECT_EQ(0, Specials(2).Active);
    EXPECT_EQ(5, Specials(1).Stage);
}

// ---------------------------------------------------------------- the flash

TEST_F(ShortLivedEffectsTest, TheFlashLightsAnUnlitZoneAndLetsTheDarkBackInTwentyFiveFrames) {
    Game.RoomUnlit = 1;
    Game.AlphaEffect = 250;
    SpawnSprite("Flash", 400, 450, 0, 0, 0, 1);
    const int slot = SpecialNamed("Flash");
    ASSERT_NE(0, slot);
    Game.RedrawHUD = 0;
    UpdateSpecials();
    EXPECT_EQ(0, Game.AlphaEffect);
    EXPECT_EQ(0, Game.RedrawHUD);
    for (int frame = 1; frame <= 25; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(1, Specials(slot).Active);
        Game.RedrawHUD = 0;
        UpdateSpecials();
        EXPECT_EQ(10 * frame, Game.AlphaEffect);
        EXPECT_EQ(1, Game.RedrawHUD);
    }
    EXPECT_EQ(0, Specials(slot).Active);
}

TEST_F(ShortLivedEffectsTest, TheFlashGoesAtOnceWhereTheZoneIsOrBecomesLit) {
    struct Case {
        const char* what;
        int unlitUpdates;  // updates in the dark before the zone is lit
        int alphaAfter;
    };
    const Case cases[] = {{"lit zone", 0, 77}, {"lit after the flash began", 4, 77}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveAllSpecials();
        Game.RoomUnlit = 1;
        Game.AlphaEffect = 250;
        SpawnSprite("Flash", 400, 450, 0, 0, 0, 1);
        const int slot = SpecialNamed("Flash");
        for (int i = 0; i < c.unlitUpdates; ++i) UpdateSpecials();
        Game.RoomUnlit = 0;
        Game.AlphaEffect = 77;  // whatever lights the zone
        UpdateSpecials();
        EXPECT_EQ(0, Specials(slot).Active);
        EXPECT_EQ(c.alphaAfter, Game.AlphaEffect);
    }
}

// ---------------------------------------------------------------- the puff

TEST_F(ShortLivedEffectsTest, ThePuffCyclesItsThreeImagesSmallLargeSmallThenGoes) {
    struct Look {
        int image, size;
    };
    // one short cycle at the base size, two doubled, one at the base size
    const Look kPuff[] = {{2, 12}, {3, 12}, {1, 24}, {2, 24}, {3, 24}, {1, 24},
                          {2, 24}, {3, 24}, {1, 12}, {2, 12}, {3, 12}};
    constexpr float x = 300, y = 400;
    const Colour black = ColorRgb(0, 0, 0);
    SpawnSprite("Death", x, y, 0, 0, 0, 0);
    const int slot = SpriteNamed("Death");
    ASSERT_NE(0, slot);
    EXPECT_EQ(0, Sprites(slot).Hostile);
    Sprites(slot).Stunned = -1;  // the clock freezes the enemies, never the puff
    int update = 0;
    for (const Look& look : kPuff) {
        SCOPED_TRACE(++update);
        Fill(SpriteLayer, black);
        Fill(CollisionImage, black);
        UpdateSprites();
        EXPECT_EQ(ImageColour(look.image), Pixel(SpriteLayer, x, y));
        EXPECT_EQ(ImageColour(look.image), Pixel(SpriteLayer, x - look.size, y + look.size));
        EXPECT_EQ(black, Pixel(SpriteLayer, x + look.size + 1, y));
        EXPECT_EQ(black, Collision(x, y));  // nothing can touch it
    }
    Fill(SpriteLayer, black);
    UpdateSprites();
    EXPECT_EQ(0, Sprites(slot).Active);
    EXPECT_EQ(black, Pixel(SpriteLayer, x, y));
}

// ---------------------------------------------------------------- the bomb

// Each bomb holds eight specials (seven clouds and the flash) for a while:
// without their ends the table fills before the eighth goes off.
TEST_F(ShortLivedEffectsTest, EightBombsInOneScreenLeaveNoObjectBehind) {
    for (int unlit : {0, 1}) {
        SCOPED_TRACE(unlit);
        ClearAllObjects();
        Game.RoomUnlit = static_cast<int16>(unlit);
        Game.AlphaEffect = static_cast<int16>(unlit != 0 ? 250 : 0);
        Player.Bombs = 8;
        Player.SecondarySelected = 2;
        for (int bomb = 1; bomb <= 8; ++bomb) {
            SCOPED_TRACE(bomb);
            HandleAction("Secondary");
            ASSERT_EQ(1, Weapons(3).Active);
            for (int frame = 0; frame < 100 && Weapons(3).Active == 1; ++frame) {
                UpdateSpecials();
                UpdateBomb();
            }
            ASSERT_EQ(0, Weapons(3).Active);
            EXPECT_NE(0, SpecialNamed("Flash"));
        }
        EXPECT_EQ(0, Player.Bombs);
        for (int frame = 0; frame < 56; ++frame) UpdateSpecials();
        EXPECT_EQ(0, LiveObjects());
        EXPECT_EQ(unlit != 0 ? 250 : 0, Game.AlphaEffect);
    }
}

}  // namespace
