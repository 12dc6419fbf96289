// The hero's picture: the pose and tunic for each state, the flash, the
// widened attack pose, the raft, the shield rule, the holding blob, and the
// recoloured copies given back.
#include <gtest/gtest.h>

#include "core/Global.h"
#include "hero_fixture.h"
#include "objects/player/Image.h"

namespace {

class HeroImageTest : public HeroTest {
protected:
    // The hero stands at (500, 480) with half size 23: his box runs over
    // x 477..523 and y 457..503.
    static Colour Left() { return Pixel(SpriteLayer, 485, 480); }
    static Colour Right() { return Pixel(SpriteLayer, 515, 480); }
    static void Draw() {
        ClearLayer(SpriteLayer, true);
        DrawPlayerImage(SpriteLayer);
    }
};

struct PoseCase {
    const char* what;
    int direction, frame, ring, attacking, widthMod;
    float hurt;
    int timeFreeze;
    bool flashes;
    int poseFrame, poseRing;  // the picture drawn
    int left, right;          // the box's horizontal extent
};

TEST_F(HeroImageTest, EachStateDrawsItsPoseInItsTunic) {
    const PoseCase cases[] = {
        {"walking, no ring", 3, 1, 1, 0, 0, 0, 0, false, 1, 1, 477, 523},
        {"walking, blue ring", 2, 2, 2, 0, 0, 0, 0, false, 2, 2, 477, 523},
        {"holding up, red ring", 3, 5, 3, 0, 0, 0, 0, false, 5, 3, 477, 523},
        {"attacking north, widened", 1, 1, 3, 1, 8, 0, 0, false, 3, 3, 469, 531},
        {"attacking east", 2, 2, 2, 1, 0, 0, 0, false, 3, 2, 477, 523},
        {"hurt, red ring: the flash starts from green", 4, 2, 3, 0, 0, 10, 0, true, 2, 1, 477, 523},
        {"harmless touch flashes too", 3, 1, 2, 0, 0, 0.1f, 0, true, 1, 1, 477, 523},
        {"frozen clock", 1, 1, 1, 0, 0, 0, 1, true, 1, 1, 477, 523},
        {"hurt while attacking: attack pose, not widened", 1, 1, 2, 1, 8, 10, 0, true, 3, 1, 477, 523},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.what);
        Player.Direction = static_cast<int16>(c.direction);
        Player.Frame = static_cast<int16>(c.frame);
        Player.Ring = static_cast<int16>(c.ring);
        Player.PrimaryAttacking = static_cast<int16>(c.attacking);
        Player.WidthMod = static_cast<int16>(c.widthMod);
        Player.IsHurt = c.hurt;
        Player.TimeFreeze = static_cast<int16>(c.timeFreeze);
        Draw();
        EXPECT_EQ(hero::PoseOf(c.direction, c.poseFrame, c.poseRing), Right());
        if (c.flashes) {
            EXPECT_NE(hero::TunicOf(1), Left()) << "the green is replaced";
            EXPECT_NE(0u, Left());
            EXPECT_EQ(255, ColorAlpha(Left()));
            for (int part : {ColorRed(Left()), ColorGreen(Left()), ColorBlue(Left())}) {
                EXPECT_GE(part, 1);
                EXPECT_LE(part, 253);
            }
        } else {
            EXPECT_EQ(hero::TunicOf(c.ring), Left());
        }
        EXPECT_NE(0u, Pixel(SpriteLayer, c.left, 480));
        EXPECT_NE(0u, Pixel(SpriteLayer, c.right, 480));
        EXPECT_EQ(0u, Pixel(SpriteLayer, c.left - 1, 480));
        EXPECT_EQ(0u, Pixel(SpriteLayer, c.right + 1, 480));
        EXPECT_NE(0u, Pixel(SpriteLayer, 500, 457));
        EXPECT_EQ(0u, Pixel(SpriteLayer, 500, 456));
    }
}

TEST_F(HeroImageTest, TheFlashGivesItsCopyBack) {
    Player.IsHurt = 10;
    // A freed image's slot is the next one taken, so a copy left behind
    // would push the next new image into another slot. (Handles keep their
    // slot in the low 20 bits.)
    const Handle before = ImageNew(1, 1);
    ImageFree(before);
    Draw();
    const Handle after = ImageNew(1, 1);
    EXPECT_EQ(before & 0xFFFFF, after & 0xFFFFF);
}

struct ShieldCase {
    int direction, frame, attacking;
    float hurt;
    bool shown;
};

TEST_F(HeroImageTest, TheMagicShieldShowsOnlyAtTheSidesAndFrontInTheWalkingPoses) {
    const ShieldCase cases[] = {
        {2, 1, 0, 0, true}, {3, 2, 0, 0, true}, {4, 1, 0, 0, true}, {1, 1, 0, 0, false},
        {3, 4, 0, 0, false}, {3, 5, 0, 0, false}, {3, 3, 0, 0, false},
        {2, 1, 1, 0, false},  // the plain attack pose has no shield
        {2, 1, 0, 10, true},  // the flash keeps it
    };
    Player.HaveMagicShield = 1;
    for (const ShieldCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " frame " << c.frame);
        Player.Direction = static_cast<int16>(c.direction);
        Player.Frame = static_cast<int16>(c.frame);
        Player.PrimaryAttacking = static_cast<int16>(c.attacking);
        Player.IsHurt = c.hurt;
        Draw();
        EXPECT_EQ(c.shown, Right() == hero::ShieldOf(c.direction));
    }
    Player.HaveMagicShield = 0;
    Player.Direction = 2;
    Player.Frame = 1;
    Player.PrimaryAttacking = 0;
    Player.IsHurt = 0;
    Draw();
    EXPECT_EQ(hero::PoseOf(2, 1, 1), Right());
}

TEST_F(HeroImageTest, TheRaftLiesUnderHimCoveringLessFacingEastOrWest) {
    const Handle clear = Solid(0);
    for (int d = 1; d <= 4; ++d)
        for (int f = 1; f <= 5; ++f) PlayerImages(d, f, 1) = clear;  // a hero one can see through
    Player.OnRaft = 1;
    for (int d = 1; d <= 4; ++d) {
        SCOPED_TRACE(d);
        Player.Direction = static_cast<int16>(d);
        Draw();
        const bool sideways = d == 2 || d == 4;
        EXPECT_EQ(hero::RaftOf(d), Pixel(SpriteLayer, 500, 503));
        EXPECT_EQ(hero::RaftOf(d), Pixel(SpriteLayer, 500, 470));  // Y - S / 2 = 468.5
        EXPECT_EQ(sideways ? 0u : hero::RaftOf(d), Pixel(SpriteLayer, 500, 460));
    }
    Player.OnRaft = 0;
    Draw();
    EXPECT_EQ(0u, Pixel(SpriteLayer, 500, 500));
}

TEST_F(HeroImageTest, TheHoldingBlobIsDrawnOverHimFlashingWhileHurt) {
    Sprite& blob = Enemy(6, "Gulpo");
    blob.XPos = 510;
    blob.YPos = 490;
    blob.Size = 30;
    blob.Frame = 3;
    Player.GulporumLocked = 6;
    Draw();
    EXPECT_EQ(hero::BlobOf(3), Pixel(SpriteLayer, 481, 462));
    EXPECT_EQ(hero::BlobOf(3), Pixel(SpriteLayer, 540, 520));
    EXPECT_EQ(0u, Pixel(SpriteLayer, 541, 521));

    blob.Hurt = 10;
    Draw();
    const Colour flash = Pixel(SpriteLayer, 510, 490);
    EXPECT_NE(hero::BlobOf(2), flash) << "the blob's colour is replaced";
    EXPECT_NE(hero::BlobOf(3), flash);

    blob.Active = 0;  // a hold on a slot no longer in use draws nothing
    Draw();
    EXPECT_EQ(hero::PoseOf(3, 1, 1), Right());
}

TEST_F(HeroImageTest, AtADebugLevelTheProbePointsAreMarked) {
    Game.DebugLevel = 1;
    Player.Direction = 2;
    ClearLayer(DebugImage, true);
    Draw();
    // East: (X + S, Y - S + C) and (X + S, Y + S - C), circles of radius 5.
    EXPECT_EQ(ColorRgb(100, 254, 0), Pixel(DebugImage, 523 + 5, 463));
    EXPECT_EQ(ColorRgb(100, 254, 0), Pixel(DebugImage, 523 + 5, 497));
    EXPECT_EQ(0u, Pixel(SpriteLayer, 528, 463)) << "the circles are not on the picture";
}

}  // namespace
