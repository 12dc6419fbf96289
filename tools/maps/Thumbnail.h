// One zone as the game shows it with nobody in it: drawn by the game's own
// zone drawing into the map and top layers, stacked over the water as a frame
// is, cut to the play field and scaled down, with a mark on every cell that
// holds something.
#pragma once

#include <string>

#include "World.h"
#include "platform.h"

namespace maps {

// Makes the layers and loads the tile sets, doors and water out of the
// current folder (the game folder). Returns "" or what went wrong; drawing
// then goes on and each zone that needs a missing image reports it.
std::string PrepareDrawing();

// 1/4 for the wide zones, 1/2 for a dungeon room (its doors included).
int ThumbnailScale(int zoneType);
int ThumbnailWidth(int zoneType);
int ThumbnailHeight(int zoneType);

// A new image of ThumbnailWidth x ThumbnailHeight. Error gets why drawing
// stopped halfway (the picture then shows what was drawn, framed in red).
Handle DrawThumbnail(const ZoneData& zone, std::string& error);

// The centre of cell (x, y) of a zone in its thumbnail.
void CellCentre(int zoneType, int x, int y, int& px, int& py);

// The point of a dungeon room's door on side s in the thumbnail.
void DoorPoint(Side s, int& px, int& py);

}  // namespace maps
