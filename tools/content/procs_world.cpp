// Generators for world, dungeon and screen images (large backgrounds, the
// title picture, tile variants).
//
// Add generators here as new functions and register each one in
// RegisterWorldProcs() below. The registry and the ProcContext API are in procs.h;
// drawing helpers in canvas.h. The families
// live in files of their own:
//   procs_world_dungeon.cpp  dungeon_room, dungeon_door, cave_room
//   procs_world_screens.cpp  title_picture, status_panel
//   procs_world_common.*     palette lookups, small textures, the 5 x 7 letters
#include "procs.h"
#include "procs_world_common.h"

namespace content {

void RegisterWorldProcs() {
    world::RegisterDungeonProcs();
    world::RegisterScreenProcs();
}

}  // namespace content
