// What the overworld's hidden ways down share: an invisible watcher on a rock
// or tree cell that reads the collision image at the cell's centre and, once
// set off, turns the cell into its opening for good.
#pragma once

#include "core/Records.h"

// The colour at the watcher's centre has the red part Trigger. Only that one
// point counts; the debug drawing outlines the cell and marks the point.
bool WatcherTriggered(float XPos, float YPos, int HalfWidth, int HalfHeight, int Trigger);

// The cell (Column, Row) now holds Opening: the zone is drawn again from the
// changed grid at once, "Secret" plays, and the zone file is rewritten so the
// opening is there at every later visit. The watcher is already removed.
void ShowOpening(int Column, int Row, int Opening);
