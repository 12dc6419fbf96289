// A bought item ("ISold", its item id in Frame): held up over the hero's head
// for 200 frames, then granted and saved. A grant never lowers what the hero
// already has.
#include "objects/items/ShopGrant.h"

#include <cmath>

#include "core/Global.h"
#include "core/Objects.h"
#include "core/Save.h"
#include "objects/items/Items.h"
#include "objects/player/HoldUp.h"

namespace {

// What each shop item id gives; ids without a row give nothing.
struct ShopGrant {
    int16 id;
    void (*grant)();
};

constexpr ShopGrant kGrants[] = {
    {1, [] {
         // The first bomb also brings the bag (-1 means never had bombs).
         Player.Bombs = CountPlus(Player.Bombs, 1);
         if (Player.Bombs == 0) Player.Bombs = 1;
     }},
    {2, [] { Player.HaveMagicShield = 1; }},
    {3, [] { if (Player.HaveCandle != 2) Player.HaveCandle = 1; }},
    {5, [] { Player.Keys = CountPlus(Player.Keys, 1); }},
    {6, [] {
         if (Player.Ring == 3) return;
         Player.Ring = 2;
         Player.DamageFactor = 0.5f;
     }},
    {7, [] { if (Player.Potion != 2) Player.Potion = 1; }},
    {8, [] { Player.Potion = 2; }},
    {9, [] { Player.HaveFood = 1; }},
};

void Grant(int16 id) {
    for (const ShopGrant& g : kGrants) {
        if (g.id == id) g.grant();
    }
}

}  // namespace

void TakeShopItem(int Index) {
    Special& item = Specials(Index);
    if (item.Stage == 0) {
        item.Stage = 1;
        HoldUpItem(Index, kHoldUpOrdinary);
    } else if (item.Stage == 1) {
        item.Counter = static_cast<int16>(item.Counter + 1);
        if (item.Counter == item.MaxCount) {
            Grant(item.Frame);
            Game.RedrawHUD = 1;
            SaveGame("Item Sold");
            HoldUpItem(Index, kHoldUpEnd);
            RemoveSpecial(Index);
            return;
        }
    }
    // Only the nine sold items have a picture. It is drawn as it stood in the
    // shop, one of its pixels to one of the screen's (a squeezed copy would
    // break its cells into uneven ones), centred where the hold-up put it.
    if (item.Frame < 1 || item.Frame > 9) return;
    const Handle picture = ShopItemImages(item.Frame);
    if (picture == 0) return;
    ImagePutAt(picture, SpriteLayer, std::floor(item.XPos - ImageWidth(picture) / 2.0f),
               std::floor(item.YPos - ImageHeight(picture) / 2.0f));
}

// ---------------------------------------------------------------- start values

void InitShopItem(Special& s, int, const SpawnArgs& a) {
    s.Frame = ToInt16(a.Value);  // the kind of item bought
    s.Size = HeroSize();
    // Not placed: its procedure puts it above the hero when it is held up.
    s.XPos = 0;
    s.YPos = 0;
}
