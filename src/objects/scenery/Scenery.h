// Scenery services that the engine calls directly.
#pragma once

void DrawMovedBlock();
