// The world a new game begins on: the zones as the build made them, in the
// game folder's "NewWorld", which the game only ever reads.
#pragma once

#include <string>

// For a game that begins without a readable save. When World holds anything
// but NewWorld's zones (a played world, a change cut short, a zone the build
// has changed since), it is kept aside whole as "World.old" (an earlier one
// there moves on to the first free "World1.old", "World2.old", ...) and a copy
// of NewWorld takes its place; nothing of it is deleted or overwritten. Each
// step leaves a state that the next start without a save finishes from: the
// played zones are in World or in World.old, never both gone. Returns the
// start-up line that says what was done, "" when nothing was (World already
// held the new world, or the game folder has no NewWorld).
std::string BeginOnNewWorld();

// Whether the game folder holds the zones a new game begins on.
bool HasNewWorld();
