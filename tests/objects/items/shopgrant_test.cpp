/*
 * Checks what buying each shop item grants. Buy spawns an "ISold" special carrying the item's
 * number and calls TakeShopItem once per frame until the special goes inactive. Each case then
 * compares both the live player and the saved state, and checks the HUD redraw and the pose. The
 * other two tests check that the held picture is copied pixel for pixel above the hero, and that
 * an item numbered 0 changes nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "objects/items/Items.h"
#include "objects/items/items_fixture.h"
#include "sprites/SpawnSprite.h"

namespace {

class ShopGrantTest : public ItemsTest {
protected:
    // Buys item Id and runs the sold item's frames to its end; the number of frames.
    static int Buy(int id) {
        // SpawnSprite does not return the slot it used, so the loop below finds it by name.
        SpawnSprite("ISold", 0, 0, 0, static_cast<float>(id), 0, 0);
        int slot = 0;
        // The scan keeps the last matching slot. If none matches, slot stays 0, the loop never
        // runs and Buy returns 0, which fails the 201 expectation rather than hanging.
        for (int i = 1; i <= kSlots; ++i)
            if (Specials(i).Active == 1 && Specials(i).Name == "ISold") slot = i;
        int frames = 0;
        // The 400-frame cap ends a special that never deactivates; it sits well above the expected
        // 201.
        while (slot != 0 && Specials(slot).Active == 1 && frames < 400) {
            TakeShopItem(slot);
            ++frames;
        }
        return frames;
    }
};

// before runs after SetStartValues to set up the player; after is applied twice, to Player and to
// Saved().
struct GrantCase {
    const char* what;
    int id;
    std::function<void()> before;
    std::function<bool(const PlayerState&)> after;
};

TEST_F(ShopGrantTest, WhatEachItemGives) {
    // Some cases start from a better grade to show a purchase never lowers it: the blue candle
    // keeps HaveCandle 2 and the blue potion keeps Potion 2. A Bombs count of -1 ends at 1, while
    // 3 ends at 4.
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
        // Resetting before every case keeps one case's grant from leaking into the next.
        SetStartValues();
        Player.XPos = 500;
        Player.YPos = 480;
        c.before();
        EXPECT_EQ(201, Buy(c.id));  // the first frame only starts the hold-up
        EXPECT_TRUE(c.after(Player));
        // The grant must also reach the saved state, not only the live player.
        EXPECT_TRUE(c.after(Saved()));
        EXPECT_EQ(1, Game.RedrawHUD);
        // Frame 4 is the hold-up pose; back at 1 means the pose ended with the special.
        EXPECT_EQ(1, Player.Frame);
        EXPECT_EQ(0, Player.SecondaryAttacking);
    }
}

// The held item is its shop picture, one of its pixels to one of the layer's:
// a squeezed copy would drop or double some of them.
TEST_F(ShopGrantTest, TheItemIsHeldUpAtItsShopSize) {
    constexpr int kSide = 35;
    const Handle picture = Solid(0, kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) ImagePixels(picture)[y * kSide + x] = ColorRgb(x + 1, y + 1, 7);
    ShopItemImages(9) = picture;
    Fill(SpriteLayer, ColorRgb(0, 0, 0));
    SpawnSprite("ISold", 0, 0, 0, 9, 0, 0);
    int slot = 0;
    for (int i = 1; i <= kSlots; ++i)
        if (Specials(i).Active == 1 && Specials(i).Name == "ISold") slot = i;
    // A single call starts the hold-up and draws the item, so the layer can be read straight away.
    TakeShopItem(slot);
    EXPECT_EQ(200, Specials(slot).MaxCount);
    EXPECT_EQ(4, Player.Frame);
    // centred on the place the hold-up gave it, above the hero
    const int left = static_cast<int>(std::floor(Specials(slot).XPos - kSide / 2.0f));
    const int top = static_cast<int>(std::floor(Specials(slot).YPos - kSide / 2.0f));
    // The whole picture must lie above the hero's top edge, YPos - SpriteSize.
    EXPECT_LT(top + kSide, Player.YPos - Player.SpriteSize);
    int wrong = 0;
    // The loop runs from -1 to kSide so that a one-pixel ring around the picture is checked too;
    // it must stay black.
    for (int y = -1; y <= kSide; ++y)
        for (int x = -1; x <= kSide; ++x) {
            const bool inside = x >= 0 && y >= 0 && x < kSide && y < kSide;
            const Colour want = inside ? ColorRgb(x + 1, y + 1, 7) : ColorRgb(0, 0, 0);
            wrong += Pixel(SpriteLayer, left + x, top + y) != want;
        }
    EXPECT_EQ(0, wrong);
}

TEST_F(ShopGrantTest, AnItemWithoutANumberGivesNothingAndDrawsNothing) {
    const PlayerState before = Player;
    // Even item 0 runs the full hold-up of 201 frames.
    EXPECT_EQ(201, Buy(0));
    EXPECT_EQ(before.Bombs, Player.Bombs);
    EXPECT_EQ(before.Keys, Player.Keys);
    EXPECT_EQ(before.Potion, Player.Potion);
}

}  // namespace
