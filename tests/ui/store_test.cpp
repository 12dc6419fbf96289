// The shops: set-up per shop (greeting, offers, prices, the hero's place),
// the offers drawn and painted each frame, the purchase with too little,
// exactly enough and more money, and the shop's name kept out of the zone file.
#include <string>
#include <vector>

#include "core/Frame.h"
#include "core/Objects.h"
#include "core/scratch_dir.h"
#include "headless.h"
#include "ui/Store.h"
#include "ui/ui_fixture.h"
#include "world/Maps.h"

namespace {

// Each shop item's picture is a plain red of ten times its number, so a pixel's colour tells which
// item was drawn: item 7 reads as red 70. Entry 0 is not used by the set-up.
const Colour kItemColour[10] = {0,
                                ColorRgb(10, 0, 0),
                                ColorRgb(20, 0, 0),
                                ColorRgb(30, 0, 0),
                                ColorRgb(40, 0, 0),
                                ColorRgb(50, 0, 0),
                                ColorRgb(60, 0, 0),
                                ColorRgb(70, 0, 0),
                                ColorRgb(80, 0, 0),
                                ColorRgb(90, 0, 0)};

// The fixture gives plain-coloured item pictures and puts the hero where no shop puts him. The
// tests can then read offers by colour and see the set-up move him.
class StoreTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Overworld(4);
        // Items 1 to 9 take colours 1 to 9 of the table, so item i on screen equals
        // kItemColour[i].
        for (int i = 1; i <= 9; ++i) ShopItemImages(i) = Solid(kItemColour[i]);
        // The hero is drawn once when he is put in place.
        const Handle hero = Solid(ColorRgb(0, 120, 0));
        // All 60 poses and the four shield pictures share one green picture, so any pose drawn at
        // set-up looks the same.
        for (int d = 1; d <= 4; ++d)
            for (int f = 1; f <= 5; ++f)
                for (int t = 1; t <= 3; ++t) PlayerImages(d, f, t) = hero;
        for (int i = 1; i <= 4; ++i) ShieldImages(i) = hero;
        // A start away from (512, 712), so a set-up that places him shows in his position.
        Player.XPos = 100;
        Player.YPos = 300;
    }

    // Clearing ShopReady and ShopSoldOut makes the next SetupShop or DrawShop treat the zone as a
    // fresh shop with its offers for sale.
    static void EnterShop(const std::string& area) {
        CurrentZone.Name = area;
        Game.ShopReady = 0;
        Game.ShopSoldOut = 0;
    }

    // A set-up shop "1": shield 130, bomb 20, candle 80.
    static void ReadyShop() {
        EnterShop("1");
        SetupShop();
    }

    // Specials 1 to 50 are counted by trimmed name, so the shopkeeper stored as "Guy  " counts as
    // "Guy".
    static int ActiveSpecialsNamed(const std::string& name) {
        int n = 0;
        for (int i = 1; i <= 50; ++i)
            if (Specials(i).Active == 1 && Specials(i).Name.Trimmed() == name) ++n;
        return n;
    }
};

// ---------------------------------------------------------------- set-up

struct ShopCase {
    const char* area;
    const char* shown;
    // One entry per slot, with item 0 and price 0 for an empty slot, as in the potion shop's
    // middle.
    int items[3], prices[3];
};

TEST_F(StoreTest, EachShopGreetsAndOffersItsThreeItems) {
    const ShopCase cases[] = {
        {"1", "Shop", {2, 1, 3}, {130, 20, 80}},
        {"2", "Shop", {5, 6, 9}, {80, 250, 60}},
        {"P", "Potion Shop", {7, 0, 8}, {40, 0, 68}},
    };
    for (const ShopCase& c : cases) {
        EnterShop(c.area);
        Game.RedrawHUD = 0;
        const double before = headless::Now();
        SetupShop();
        EXPECT_EQ(512.0f, float{Player.XPos});
        EXPECT_EQ(712.0f, float{Player.YPos});
        EXPECT_EQ(1, Game.ShopReady);
        EXPECT_EQ(1, Game.RedrawHUD);
        // The greeting is typed out over time, so the set-up takes more than two seconds of the
        // headless clock.
        EXPECT_GT(headless::Now() - before, 2.0) << "the greeting is typed";
        EXPECT_TRUE(CellsShow(PanelImage, Game.FontMedium, 17, 1, c.shown, 16)) << "under the greeting";
        for (int slot = 1; slot <= 3; ++slot) {
            EXPECT_EQ(c.items[slot - 1], ShopOfferItem(slot)) << c.area << " slot " << slot;
            EXPECT_EQ(c.prices[slot - 1], ShopOfferPrice(slot)) << c.area << " slot " << slot;
        }
        EXPECT_EQ(c.shown, ShownZoneName());
        // ShownZoneName carries the shop's title, while CurrentZone keeps the area name that is
        // saved with the zone.
        EXPECT_EQ(c.area, CurrentZone.Name.Trimmed());  // the zone keeps its own name
    }
}

// A zone that is no known shop still places the hero and counts as ready. It types no greeting
// (under half a second), leaves the HUD flag alone and offers item 0 in every slot, including
// out-of-range slots 0 and 4.
TEST_F(StoreTest, AnotherBlackRoomPlacesTheHeroButOffersNothing) {
    EnterShop("Cellar");
    Game.RedrawHUD = 0;
    const double before = headless::Now();
    SetupShop();
    EXPECT_EQ(712.0f, float{Player.YPos});
    EXPECT_EQ(1, Game.ShopReady);
    EXPECT_EQ(0, Game.RedrawHUD);
    EXPECT_LT(headless::Now() - before, 0.5);
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(0, ShopOfferItem(slot));
    EXPECT_EQ("Cellar", CurrentZone.Name.Trimmed());
    EXPECT_EQ(0, ShopOfferItem(0));
    EXPECT_EQ(0, ShopOfferItem(4));
}

// ---------------------------------------------------------------- each frame

TEST_F(StoreTest, OffersArePicturedPricedAndPaintedEachFrame) {
    EnterShop("P");
    ImageSetDest(CollisionImage);
    // Zone "P" is not ready yet, so this call runs the whole set-up. The draw target must come
    // back as CollisionImage afterwards.
    DrawShop();  // the first frame sets the shop up
    EXPECT_EQ(CollisionImage, ImageGetDest());

    // The layers are emptied so the checks below see only what the second frame paints.
    ClearLayer(SpriteLayer, true);
    ClearLayer(CollisionImage);
    DrawShop();
    EXPECT_EQ(CollisionImage, ImageGetDest());
    // Slot 1 at x 344, slot 3 at x 666; pictures of half size 17.25, boxes of 23.
    EXPECT_EQ(kItemColour[7], Pixel(SpriteLayer, 344, 528));
    // The picture reaches 17 pixels from the centre but not 19. The collision box reaches 23 but
    // not 24.
    EXPECT_EQ(kItemColour[7], Pixel(SpriteLayer, 344 - 17, 528 - 17));
    EXPECT_EQ(0u, Pixel(SpriteLayer, 344 - 19, 528));
    EXPECT_EQ(kItemColour[8], Pixel(SpriteLayer, 666, 528));
    EXPECT_EQ(0u, Pixel(SpriteLayer, 512, 528));  // no offer in the middle
    // A collision box is coloured (110, 0, slot): slot 1 gives (110, 0, 1) and slot 3 gives (110,
    // 0, 3).
    EXPECT_EQ(ColorRgb(110, 0, 1), Collision(344, 528));
    EXPECT_EQ(ColorRgb(110, 0, 1), Collision(344 - 23, 528 + 23));
    EXPECT_EQ(ColorRgb(0, 0, 0), Collision(344 - 24, 528));
    EXPECT_EQ(ColorRgb(110, 0, 3), Collision(666 + 23, 528 - 23));
    EXPECT_EQ(ColorRgb(0, 0, 0), Collision(512, 528));
    // Prices under the offers, in the small font at row 36.
    EXPECT_TRUE(CellsShow(MapLayer, Game.FontSmall, 36, 18, " 40 ", 4));
    EXPECT_TRUE(CellsShow(MapLayer, Game.FontSmall, 36, 28, "", 4, 0));  // the layer as it was
    EXPECT_TRUE(CellsShow(MapLayer, Game.FontSmall, 36, 36, " 68 ", 4));
}

TEST_F(StoreTest, ASoldOutShopPaintsNoOffers) {
    ReadyShop();
    // Once sold out, DrawShop leaves both the picture and the collision box unpainted.
    Game.ShopSoldOut = 1;
    ClearLayer(SpriteLayer, true);
    ClearLayer(CollisionImage);
    DrawShop();
    EXPECT_EQ(0u, Pixel(SpriteLayer, 344, 528));
    EXPECT_EQ(ColorRgb(0, 0, 0), Collision(344, 528));
}

// ---------------------------------------------------------------- purchase

struct PurchaseCase {
    // Money held and money still counting in; a negative pending value is money already spent.
    int zirels, pending;
    bool buys;
};

TEST_F(StoreTest, APurchaseNeedsTheMoneyAndExactlyThePriceIsEnough) {
    // Slot 1 of shop "1" costs 130. Held plus pending must reach it: 100 + 30 = 130 buys, while
    // 200 - 71 = 129 does not.
    const PurchaseCase cases[] = {
        {129, 0, false}, {130, 0, true}, {131, 0, true}, {0, 0, false},
        {100, 30, true},                  // coins still counting in are his
        {200, -71, false},                // money already spent is not
    };
    for (const PurchaseCase& c : cases) {
        ClearAllObjects();
        ReadyShop();
        // The shopkeeper is placed by hand so the test can check that a purchase removes him and a
        // refusal keeps him.
        Specials(5).Active = 1;  // the shopkeeper
        Specials(5).Name = "Guy  ";
        const int keepers = ActiveSpecialsNamed("Guy");
        Player.Zirels = static_cast<int16>(c.zirels);
        Game.CashPending = static_cast<int16>(c.pending);

        EXPECT_EQ(c.buys, CanBuyShopItem(1)) << c.zirels << " + " << c.pending;
        EXPECT_EQ(c.buys, BuyShopItem(1)) << c.zirels << " + " << c.pending;
        // The price goes into CashPending instead of Zirels. With 100 held and 30 pending,
        // CashPending becomes 30 - 130 = -100.
        EXPECT_EQ(c.zirels, Player.Zirels);  // the money counter takes it later
        if (c.buys) {
            EXPECT_EQ(1, Game.ShopSoldOut);
            EXPECT_EQ(c.pending - 130, Game.CashPending);
            EXPECT_EQ(0, ActiveSpecialsNamed("Guy"));
            ASSERT_EQ(1, ActiveSpecialsNamed("ISold"));
            for (int i = 1; i <= 50; ++i) {
                if (Specials(i).Name.Trimmed() == "ISold") {
                    // The sold item's number shows in the "ISold" special's Frame.
                    EXPECT_EQ(2, Specials(i).Frame);  // the magic shield
                }
            }
        } else {
            // Nothing taken, removed, held up or sold.
            EXPECT_EQ(0, Game.ShopSoldOut);
            EXPECT_EQ(c.pending, Game.CashPending);
            EXPECT_EQ(keepers, ActiveSpecialsNamed("Guy"));
            EXPECT_EQ(0, ActiveSpecialsNamed("ISold"));
        }
    }
}

// After any single purchase every slot is refused, and only the bomb's 20 is charged.
TEST_F(StoreTest, OnePurchaseSellsTheShopOut) {
    ReadyShop();
    Player.Zirels = 999;
    EXPECT_TRUE(BuyShopItem(2));
    EXPECT_FALSE(CanBuyShopItem(1));
    EXPECT_FALSE(BuyShopItem(3));
    EXPECT_EQ(-20, Game.CashPending);
}

TEST_F(StoreTest, EmptyOrUnknownSlotsSellNothing) {
    EnterShop("P");
    SetupShop();
    Player.Zirels = 999;
    // Slot 2 of shop "P" is empty, and 0, 4 and 255 lie outside the three slots. None sells, even
    // with 999 held.
    for (int slot : {0, 2, 4, 255}) {
        EXPECT_FALSE(CanBuyShopItem(slot)) << slot;
        EXPECT_FALSE(BuyShopItem(slot)) << slot;
    }
    EXPECT_EQ(0, Game.ShopSoldOut);
}

// ---------------------------------------------------------------- the zone file

TEST_F(StoreTest, AZoneSavedInTheShopStillSellsAfterAReload) {
    ScratchDir dir;
    EnterShop("2");
    // The zone is saved under this file name, which the reload below opens as "Shop2".
    ActiveFile = "World\\Shop2.qlz";
    SetupShop();
    SaveZone();

    std::string name = "Shop2";
    LoadZone(name, 1);
    // After the reload the area name is still "2" and ShopReady is cleared, so a second SetupShop
    // rebuilds the same offers and title.
    EXPECT_EQ("2", CurrentZone.Name.Trimmed());
    EXPECT_EQ(0, Game.ShopReady);
    SetupShop();
    EXPECT_EQ(5, ShopOfferItem(1));
    EXPECT_EQ("Shop", ShownZoneName());
}

}  // namespace
