// The controller set-up dialogue, typed on the keyboard on the destination page.
#pragma once

// Runs the whole dialogue and saves the mapping it ends with, enabled.
void SetupController();
// Throws typed keys away until none is left.
void FlushKeys();
// Takes the earliest queued input event; when it is the chosen controller's,
// draws its live axis and button table from the cursor's row.
void ShowControllerState();
