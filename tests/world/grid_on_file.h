// The grid of a zone as its file holds it, read without disturbing the current
// zone, its grid or ActiveFile: for tests of changes that must be saved.
#pragma once

#include <string>

#include "core/Global.h"
#include "world/Maps.h"

inline ZoneGrid GridOnFile(std::string name = "Test") {
    const ZoneGrid kept = SpawnMatrix;
    const Zone keptZone = CurrentZone;
    const std::string keptFile = ActiveFile;
    LoadZone(name, 1);
    const ZoneGrid onFile = SpawnMatrix;
    SpawnMatrix = kept;
    CurrentZone = keptZone;
    ActiveFile = keptFile;
    return onFile;
}
