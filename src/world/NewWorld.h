// The world a new game begins on: the zones as the build made them, in the
// game folder's "NewWorld", which the game only ever reads.
#pragma once

#include <string>
#include <vector>

// What a start on the zones as built did, for the start-up page.
struct NewWorldStart {
    std::string done;                   // where the played zones are; "" when World was left as it is
    std::vector<std::string> setAside;  // a line for each leftover that was not the game's, kept aside
};

// For a game that begins without a readable save. When World holds anything
// but NewWorld's zones (a played world, a change cut short, a zone the build
// has changed since), it is kept aside whole as "World.old" (an earlier one
// there moves on to the first free "World1.old", "World2.old", ...) and a copy
// of NewWorld takes its place; nothing of it is deleted or overwritten. Each
// step leaves a state that the next start without a save finishes from: the
// played zones are in World or in World.old, never both gone. Whatever stands
// under a name this uses and is not the game's (a file or a link as
// World.old, anything but the game's own draft as World.tmp) is kept whole
// under a free numbered name; no link is followed. Nothing is done when the
// game folder has no NewWorld. A start whose save was damaged (saveDamaged)
// that finds World already new was cut short once World was in: done says
// where the played zones are all the same.
NewWorldStart BeginOnNewWorld(bool saveDamaged);

// Whether the game folder holds the zones a new game begins on.
bool HasNewWorld();
