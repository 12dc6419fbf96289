// A bought item ("ISold"): held up, then granted and saved.
#pragma once

// Specials slot of the "ISold".
void TakeShopItem(int Index);
