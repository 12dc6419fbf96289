// The shops.
#pragma once

void DrawShop();
