// The shops, for now the least the engine needs: a shop with no offers. The
// HUD-and-menus issue replaces this file.
#include "ui/Store.h"

#include "core/Global.h"

void DrawShop() { Game.ShopReady = 1; }
