// The three shops: their offers drawn and painted every frame, the greeting
// once per visit, and the purchase that the hero's contact handling asks for.
#pragma once

#include <string>

// Every frame of a shop zone (zone type 4) while it is not sold out, from the
// collision painter with the collision image as destination, which it leaves
// as the destination. Runs SetupShop on the first frame of a visit.
void DrawShop();

// Once per visit: the hero to the bottom centre, one frame shown, and for the
// shops "1", "2" and "P" the greeting typed and the three offers filled in.
void SetupShop();

// The offer in shop slot 1..3 of this visit: its item id (0 = no offer) and
// its price. Any other slot has no offer.
int ShopOfferItem(int Slot);
int ShopOfferPrice(int Slot);

// Whether the hero can pay for the offer in Slot: the shop is not sold out,
// the slot holds an offer, and his money (counting what the money counter
// has still to add or take) is at least the price. Exactly the price is enough.
bool CanBuyShopItem(int Slot);

// The purchase, for the hero's contact with shop slot Slot (the blue part of
// the shop colour). When the hero can pay: sold out, the price charged
// through the money counter, every special removed, the zone redrawn (which
// wipes the prices) and an "ISold" special spawned with the item id, which
// holds the item up and grants it. Otherwise nothing at all happens.
// Returns whether the item was bought.
bool BuyShopItem(int Slot);

// The name the status bar shows for the current zone: a set-up shop shows
// "Shop" or "Potion Shop", every other zone its area name. The zone's own
// name is never changed, so a zone saved in a shop keeps selling.
std::string ShownZoneName();
