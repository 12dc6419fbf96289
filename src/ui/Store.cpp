// The three shops. A shop is a black room (zone type 4) whose area name in its
// zone file is "1", "2" or "P". On the first frame of a visit the hero is put
// at the bottom centre and the keeper greets him; then up to three offers lie
// side by side with their prices, each with a trigger box in the collision
// image that the hero's contact handling turns into a purchase. One purchase
// sells the shop out until the hero leaves the zone.
//
// The shop's own name ("Shop", "Potion Shop") is only shown in the status bar:
// the zone keeps its area name, so a zone saved while the hero is in the shop
// still names the shop and it sells again after a reload.
#include "ui/Store.h"

#include <string>
#include <string_view>

#include "core/Collide.h"
#include "core/Frame.h"
#include "core/Global.h"
#include "core/Names.h"
#include "core/Objects.h"
#include "objects/player/Kovi.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Sprites.h"
#include "world/Draw.h"

namespace {

constexpr int kPriceRow = 36;

struct Offer {
    int item;   // ShopItemImages entry and the id the grant knows (0 = none)
    int price;  // Zirels
};

struct Shop {
    std::string_view area;   // the zone's area name, trailing blanks removed
    std::string_view shown;  // what the status bar calls it
    std::string_view greeting;
    Offer offers[3];
};

// Item ids: 1 bomb, 2 magic shield, 3 blue candle, 5 key, 6 blue ring,
// 7 blue potion, 8 red potion, 9 food.
constexpr Shop kShops[] = {
    {"1", "Shop", "Buy somethin' will ya.", {{2, 130}, {1, 20}, {3, 80}}},
    {"2", "Shop", "Boy, this is really expensive!", {{5, 80}, {6, 250}, {9, 60}}},
    {"P", "Potion Shop", "Buy medicine before you go.", {{7, 40}, {0, 0}, {8, 68}}},
};

// The three places on the counter; y and the price row are shared.
struct SlotPlace {
    int x;          // centre; 0 means the middle of the screen
    int priceColumn;
};
constexpr SlotPlace kSlotPlaces[] = {{344, 18}, {0, 28}, {666, 36}};
constexpr int kSlotY = 528;

int SlotX(int slot) {
    const int x = kSlotPlaces[slot - 1].x;
    return x != 0 ? x : Game.ScreenWidth / 2;
}

const Shop* ShopNamed(const std::string& area) {
    for (const Shop& shop : kShops)
        if (area == shop.area) return &shop;
    return nullptr;
}

// The shop of this visit, once it is set up.
const Shop* CurrentShop() {
    if (CurrentZone.ZoneType != kZoneShop || Game.ShopReady != 1) return nullptr;
    return ShopNamed(CurrentZone.Name.Trimmed());
}

int16& ItemField(int slot) {
    switch (slot) {
        case 1: return Game.ShopItem1;
        case 2: return Game.ShopItem2;
        default: return Game.ShopItem3;
    }
}
int16& PriceField(int slot) {
    switch (slot) {
        case 1: return Game.ShopPrice1;
        case 2: return Game.ShopPrice2;
        default: return Game.ShopPrice3;
    }
}

bool ValidSlot(int slot) { return slot >= 1 && slot <= 3; }

// The item's picture number, when it names one.
Handle ItemPicture(int item) { return item >= 1 && item <= 9 ? ShopItemImages(item) : 0; }

void DrawOffers() {
    const float half = 0.75f * Player.SpriteSize;
    ImageSetDest(MapLayer);
    // A black cell behind each digit: the prices are printed again every
    // frame, and over black the same picture results each time.
    TextSetColor(ColorRgb(255, 255, 255), ColorRgb(0, 0, 0));
    for (int slot = 1; slot <= 3; ++slot) {
        const int item = ShopOfferItem(slot);
        if (item < 1) continue;
        const Handle picture = ItemPicture(item);
        const float x = static_cast<float>(SlotX(slot));
        if (picture != 0) ImagePut(picture, SpriteLayer, x - half, kSlotY - half, x + half, kSlotY + half);
        TextLocate(kPriceRow, kSlotPlaces[slot - 1].priceColumn);
        TextPrintNumber(ShopOfferPrice(slot), false);
    }
    TextSetColor(ColorRgb(255, 255, 255));
}

void PaintTriggerBoxes() {
    const float half = Player.SpriteSize;
    ImageSetDest(CollisionImage);
    for (int slot = 1; slot <= 3; ++slot) {
        if (ShopOfferItem(slot) < 1) continue;
        const float x = static_cast<float>(SlotX(slot));
        FillOpaqueBox(CollisionImage, x - half, kSlotY - half, x + half, kSlotY + half,
                      ColorRgb(Collide::ShopSlot, 0, slot));
    }
}

}  // namespace

void DrawShop() {
    if (Game.ShopReady == 0) SetupShop();
    ImageSetDest(MapLayer);
    if (Game.FontSmall != 0) FontSet(Game.FontSmall);
    if (Game.ShopSoldOut == 0) {
        DrawOffers();
        PaintTriggerBoxes();
    }
    ImageSetDest(CollisionImage);
}

void SetupShop() {
    const int s = Player.SpriteSize;
    Player.XPos = static_cast<float>(Game.ScreenWidth / 2);
    Player.YPos = static_cast<float>(Game.ScreenHeight - 2 * (s + 5));
    const Shop* shop = ShopNamed(CurrentZone.Name.Trimmed());
    // The shop takes its own name before its one frame is shown: the status
    // bar under the greeting being typed names it, not the zone's letter.
    if (shop != nullptr) {
        Game.ShopReady = 1;
        Game.RedrawHUD = 1;
    }
    DrawPlayerImage(SpriteLayer);
    UpdateSpecials();
    UpdateProjectiles();
    DrawFrame();

    if (shop != nullptr) {
        std::string greeting(shop->greeting);
        ShowText(greeting);
        for (int slot = 1; slot <= 3; ++slot) {
            ItemField(slot) = static_cast<int16>(shop->offers[slot - 1].item);
            PriceField(slot) = static_cast<int16>(shop->offers[slot - 1].price);
        }
        Game.RedrawHUD = 1;
    }
    Game.ShopReady = 1;
}

int ShopOfferItem(int Slot) { return ValidSlot(Slot) ? ItemField(Slot) : 0; }
int ShopOfferPrice(int Slot) { return ValidSlot(Slot) ? PriceField(Slot) : 0; }

bool CanBuyShopItem(int Slot) {
    if (Game.ShopSoldOut != 0 || ShopOfferItem(Slot) < 1) return false;
    // Money still being counted in or out is already the hero's, or spent.
    const int money = Player.Zirels + Game.CashPending;
    return money >= ShopOfferPrice(Slot);
}

bool BuyShopItem(int Slot) {
    if (!CanBuyShopItem(Slot)) return false;
    const int item = ShopOfferItem(Slot);
    Game.ShopSoldOut = 1;
    Game.CashPending = static_cast<int16>(Game.CashPending - ShopOfferPrice(Slot));
    RemoveAllSpecials();
    DrawZone(MapLayer, TopLayer, 0, 0);
    SpawnSprite("ISold", 0, 0, 0, static_cast<float>(item), 0, 0);
    return true;
}

std::string ShownZoneName() {
    if (const Shop* shop = CurrentShop()) return std::string(shop->shown);
    return CurrentZone.Name.Str();
}
