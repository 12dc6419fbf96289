/*
 * Checks the bow through a fixture that gives the hero a bow, selects it and faces him right.
 * UseBow fires an arrow into a projectile slot that ArrowSlot finds by its name ending in "Arro",
 * and UpdateArrow steps it until the arrow removes itself. A shot is paid for through
 * Game.CashPending rather than Player.Zirels, and the tests check both that debt and what an arrow
 * does to a painted enemy box or at the room's and page's edges.
 */
#include <gtest/gtest.h>

#include "core/Objects.h"
#include "objects/items/Items.h"
#include "objects/items/items_fixture.h"

namespace {

class BowItemTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        Player.HaveBow = 1;
        Player.SecondarySelected = 3;
        Player.Direction = 2;
    }
    static int ArrowSlot() {
        for (int i = 1; i <= kSlots; ++i)
            if (Projectiles(i).Active == 1 && Projectiles(i).Name.View().ends_with("Arro")) return i;
        return 0;
    }
    static void Paint(int x1, int y1, int x2, int y2, Colour c) {
        ImageSetDest(CollisionImage);
        DrawLine(x1, y1, x2, y2, c, LineMode::BoxFill);
    }
};

// With no money the call changes nothing: no arrow, no debt, no attack lock and no sound.
TEST_F(BowItemTest, WithoutMoneyTheBowDoesNothing) {
    Player.Zirels = 0;
    UseBow();
    EXPECT_EQ(0, ArrowSlot());
    EXPECT_EQ(0, Game.CashPending);
    EXPECT_EQ(0, Player.SecondaryAttacking);
    EXPECT_FALSE(Played(items::kBoomerang));
}

// The shot leaves Zirels at 1 and books the cost as -1 pending, ends a sword pose under way and
// locks the secondary attack until the arrow is gone.
TEST_F(BowItemTest, AShotCostsOneUnitCountedOffLater) {
    Player.Zirels = 1;
    Player.PrimaryAttacking = 1;
    UseBow();
    const int slot = ArrowSlot();
    ASSERT_NE(0, slot);
    EXPECT_EQ("RArro", Projectiles(slot).Name.Str());
    EXPECT_EQ(2, Projectiles(slot).Direction);
    EXPECT_EQ(1, Projectiles(slot).FromPlayer);
    EXPECT_EQ(1, Player.Zirels);
    EXPECT_EQ(-1, Game.CashPending);
    EXPECT_EQ(0, Player.PrimaryAttacking);
    EXPECT_EQ(1, Player.SecondaryAttacking);
    EXPECT_TRUE(Played(items::kBoomerang));
}

// Zirels of 1 plus the pending -1 leaves nothing to spend, so the second UseBow fires nothing even
// though the first arrow is already gone and its lock released.
TEST_F(BowItemTest, MoneyAlreadySpentOnAShotCannotPayForAnother) {
    Player.Zirels = 1;
    UseBow();
    RemoveProjectile(ArrowSlot());  // the arrow is gone before the counter ticks
    EXPECT_EQ(0, Player.SecondaryAttacking);
    UseBow();
    EXPECT_EQ(0, ArrowSlot());
    EXPECT_EQ(-1, Game.CashPending);
}

TEST_F(BowItemTest, TheSilverArrowHitsHarder) {
    Player.Zirels = 5;
    Player.HaveSilverArrow = 1;
    UseBow();
    const Projectile& arrow = Projectiles(ArrowSlot());
    EXPECT_EQ("BArro", arrow.Name.Str());
    EXPECT_EQ(4, arrow.Damage);
}

TEST_F(BowItemTest, AnArrowTakesTwoHealthFromAnEnemyAndIsGone) {
    Player.Zirels = 5;
    UseBow();
    const int slot = ArrowSlot();
    Sprite& rope = PutSprite(7, "Rope ", 540, 480);
    rope.Health = 5;
    Paint(530, 470, 550, 490, ColorRgb(254, 1, 7));
    // The arrow flies right from X 500 into the rope's box at 530 to 550; it is stopped after 10
    // updates should it never hit.
    for (int i = 0; i < 10 && Projectiles(slot).Active == 1; ++i) UpdateArrow(slot);
    EXPECT_EQ(0, Projectiles(slot).Active);
    EXPECT_EQ(3, rope.Health);
    EXPECT_EQ(1, rope.Hurt);
    EXPECT_EQ(2, rope.HurtMove);
    EXPECT_EQ(0, Player.SecondaryAttacking);
}

TEST_F(BowItemTest, InADungeonRoomAnArrowGoesPastTheWallBand) {
    // From X 150 going left the arrow crosses the field's west edge at 123 into the wall band; its
    // last drawn X is at or past 103 but within one 8-pixel step of it.
    DungeonRoom();
    Player.Zirels = 5;
    Player.Direction = 4;
    Player.XPos = 150;
    Player.YPos = 480;
    UseBow();
    const int slot = ArrowSlot();
    float last = 0;
    while (Projectiles(slot).Active == 1) {
        last = Projectiles(slot).XPos;
        UpdateArrow(slot);
    }
    EXPECT_GE(last, 103);  // the last point drawn
    EXPECT_LT(last - 8, 103);
}

// Fired right from X 1000 it flies four updates and is removed past the page's width, without
// reading any collision there that would play the shield sound.
TEST_F(BowItemTest, BeyondThePageAnArrowMeetsNothing) {
    Player.Zirels = 5;
    Player.XPos = 1000;
    UseBow();
    const int slot = ArrowSlot();
    int updates = 0;
    while (Projectiles(slot).Active == 1 && updates < 20) {
        UpdateArrow(slot);
        ++updates;
    }
    EXPECT_FALSE(Played(items::kShield));
    EXPECT_EQ(4, updates);  // at 1024 still flying, past the page's width removed
}

}  // namespace
