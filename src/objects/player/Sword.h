// The hero's sword: the thrust in weapon slot 1 and the beam in slot 2.
#pragma once

// One pass of the thrust and of the beam; called once a pass by the update.
void UpdatePlayerSword();
