// The title screen, the main menu, game over and the continue point.
#pragma once

#include <string>

// The intro picture with its waterfall and music until Enter or Start is
// pressed and let go.
void ShowTitleScreen();

// START, CONTROLLER SETUP, RANKINGS and EXIT. Returns only after START.
void ShowMainMenu();

// The handler of the game-over timer: CONTINUE or EXIT.
void ShowGameOver();

// Changes to the zone where play goes on after a death.
void SetContinuePoint();

// The continue zone file (without extension) for an area name.
const char* ContinueZoneFor(const std::string& AreaName);
