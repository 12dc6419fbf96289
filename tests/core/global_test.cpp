#include <gtest/gtest.h>

#include "core/Global.h"
#include "core/Main.h"

// The subsystems' state lives beside the records and must not leak from one
// run (a test, a runner session) into the next.
TEST(Global, ResetGlobalsPutsTheSubsystemsStateBack) {
    Items.BombHoldsAttack = Items.PotionHoldsLock = Items.WandSwinging = true;
    Items.HeldUp = 2;
    Items.PickupCells(7) = {3, 4};
    Transition.StepsShown = 12;
    Transition.NextStepAt = 5;
    Menu.Open = MenuScreen::GameOver;
    SetDebugLevelForTools(2);

    ResetGlobals();

    EXPECT_FALSE(Items.BombHoldsAttack || Items.PotionHoldsLock || Items.WandSwinging);
    EXPECT_EQ(Items.HeldUp, 0);
    EXPECT_EQ(Items.PickupCells(7).Column, 0);
    EXPECT_EQ(Items.PickupCells(7).Row, 0);
    EXPECT_EQ(Transition.StepsShown, 0);
    EXPECT_EQ(Transition.NextStepAt, 0);
    EXPECT_EQ(Menu.Open, MenuScreen::None);
    SetGameConstants();
    EXPECT_EQ(Game.DebugLevel, 0) << "the tools' debug level goes too";
}
