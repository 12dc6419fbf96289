// The save file as the game meets it: read at start-up, and, when it was
// taken, written back by the next save. A file the reader refuses is kept
// aside whole, never lost.
#include "core/Save.h"
#include "harness.h"
#include "platform.h"

namespace fuzz {

void Save(Input bytes) {
    GameScope game;
    game.Put("Data/Save.qls", bytes);
    if (!Accepted(LoadGame)) return;
    if (FileExists("Data\\Save.qls")) {
        Accepted([] { SaveGame("fuzz"); });
    } else if (!game.Holds("Data/Save.bad", bytes)) {
        Broken("a refused save file was not kept aside whole");
    }
}

}  // namespace fuzz
