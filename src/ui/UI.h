// The status bar, the item panel and the item selection.
#pragma once

// Repaints the item panel from the hero record and composes the status-bar
// layer HudLayer: band, play-field dimming, the panel at its scroll offset.
// Leaves HudLayer as the destination.
void DrawHUD();

// Paints the whole 1024 x 500 item panel; called by DrawHUD. Leaves
// PanelImage as the destination.
void DrawInventoryPanel();

// One step through the owned secondary items (Step +1 or -1, wrapping 8 to 1
// and 1 to 8): the item number found, or 0 when none is owned. Plays the
// selection sound and sets the selection latch; does not store the result.
int SelectNextItem(int Step);

// The item selection screen: slides the panel down, steps through the items
// until Tab or Start, slides it back.
void ShowItemSelect();
