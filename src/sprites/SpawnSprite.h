// Creating objects from their five-character codes, and a zone's objects from
// its spawn matrix.
#pragma once

#include <string_view>

void SpawnSprite(std::string_view Name, float X, float Y, float Direction, float Value, float Value2, float Master);
void SpawnZoneSprites(float SkipEnemies);
