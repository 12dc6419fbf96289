// The title screen, the main menu, game over and the continue point.
#pragma once

void ShowTitleScreen();
void ShowMainMenu();
void ShowGameOver();
void SetContinuePoint();
