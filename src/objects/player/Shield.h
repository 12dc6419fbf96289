// The sword's hit test and the hero's shield.
#pragma once

// Tests the point just beyond the blade at (XPos, YPos) facing Direction;
// Kind 1 the thrust, 2 the beam. May move the blade onto the page or onto the
// held hero, and may end the beam.
void CheckSwordHit(float& XPos, float& YPos, int Direction, int Kind);

// 1 when the shield stops an enemy's projectile that touched the hero's Side
// (a direction: north is his top); ShieldClass 1 needs the magic shield. Else 0.
float IsShieldBlocking(int Side, int ShieldClass);
