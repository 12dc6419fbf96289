// The boomerang of the hero and of the throwing enemies: out, turn, back.
#pragma once

void UseBoomerang();
// Projectiles slot of an "RBoom" or "BBoom".
void UpdateBoomerang(int Index);
