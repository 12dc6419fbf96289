// Generators for enemy and boss images.
//
// Add generators here as new functions and register each one in
// RegisterMonsterProcs() below. The registry and the ProcContext API are in procs.h;
// drawing helpers in canvas.h.
#include "procs.h"

namespace content {

void RegisterMonsterProcs() {}

}  // namespace content
