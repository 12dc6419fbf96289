#include <gtest/gtest.h>

#include <functional>

#include "objects/items/Items.h"
#include "objects/items/items_fixture.h"
#include "sprites/SpawnSprite.h"

namespace {

class ShopGrantTest : public ItemsTest {
protected:
    // Buys item Id and runs the sold item's frames to its end; the number of frames.
    static int Buy(int id) {
        SpawnSprite("ISold", 0, 0, 0, static_cast<float>(id), 0, 0);
        int slot = 0;
        for (int i = 1; i <= kSlots; ++i)
            if (Specials(i).Active == 1 && Specials(i).Name == "ISold") slot = i;
        int frames = 0;
        while (slot != 0 && Specials(slot).Active == 1 && frames < 400) {
            TakeShopItem(slot);
            ++frames;
        }
        return frames;
    }
};

struct GrantCase {
    const char* what;
    int id;
    std::function<void()> before;
    std::function<bool(const PlayerState&)> after;
};

TEST_F(ShopGrantTest, WhatEachItemGives) {
    const GrantCase cases[] = {
        {"first bomb", 1, [] { Player.Bombs = -1; }, [](const PlayerState& p) { return p.Bombs == 1; }},
        {"fourth bomb", 1, [] { Player.Bombs = 3; }, [](const PlayerState& p) { return p.Bombs == 4; }},
        {"magic shield", 2, [] {}, [](const PlayerState& p) { return p.HaveMagicShield == 1; }},
        {"blue candle", 3, [] { Player.HaveCandle = 0; }, [](const PlayerState& p) { return p.HaveCandle == 1; }},
        {"blue candle, red kept", 3, [] { Player.HaveCandle = 2; },
         [](const PlayerState& p) { return p.HaveCandle == 2; }},
        {"key", 5, [] { Player.Keys = 999; }, [](const PlayerState& p) { return p.Keys == 1000; }},
        {"blue ring", 6, [] {}, [](const PlayerState& p) { return p.Ring == 2 && p.DamageFactor == 0.5f; }},
        {"blue ring, red kept", 6,
         [] {
             Player.Ring = 3;
             Player.DamageFactor = 0.25f;
         },
         [](const PlayerState& p) { return p.Ring == 3 && p.DamageFactor == 0.25f; }},
        {"blue potion", 7, [] { Player.Potion = 0; }, [](const PlayerState& p) { return p.Potion == 1; }},
        {"blue potion, red kept", 7, [] { Player.Potion = 2; }, [](const PlayerState& p) { return p.Potion == 2; }},
        {"red potion", 8, [] { Player.Potion = 1; }, [](const PlayerState& p) { return p.Potion == 2; }},
        {"food", 9, [] {}, [](const PlayerState& p) { return p.HaveFood == 1; }},
    };
    for (const GrantCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetStartValues();
        Player.XPos = 500;
        Player.YPos = 480;
        c.before();
        EXPECT_EQ(201, Buy(c.id));  // the first frame only starts the hold-up
        EXPECT_TRUE(c.after(Player));
        EXPECT_TRUE(c.after(Saved()));
        EXPECT_EQ(1, Game.RedrawHUD);
        EXPECT_EQ(1, Player.Frame);
        EXPECT_EQ(0, Player.SecondaryAttacking);
    }
}

TEST_F(ShopGrantTest, TheItemIsHeldUpAtHalfItsSize) {
    SpawnSprite("ISold", 0, 0, 0, 9, 0, 0);
    int slot = 0;
    for (int i = 1; i <= kSlots; ++i)
        if (Specials(i).Active == 1 && Specials(i).Name == "ISold") slot = i;
    TakeShopItem(slot);
    EXPECT_EQ(12, Specials(slot).Size);
    EXPECT_EQ(200, Specials(slot).MaxCount);
    EXPECT_EQ(4, Player.Frame);
}

TEST_F(ShopGrantTest, AnItemWithoutANumberGivesNothingAndDrawsNothing) {
    const PlayerState before = Player;
    EXPECT_EQ(201, Buy(0));
    EXPECT_EQ(before.Bombs, Player.Bombs);
    EXPECT_EQ(before.Keys, Player.Keys);
    EXPECT_EQ(before.Potion, Player.Potion);
}

}  // namespace
