// The status bar, the item panel and the item selection.
#pragma once

void DrawHUD();
void DrawInventoryPanel();
float SelectNextItem(float Step);
void ShowItemSelect();
