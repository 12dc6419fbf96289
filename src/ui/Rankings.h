// The score board screen of the main menu.
#pragma once

// The first ten entries of the score board until Tab is pressed.
void ShowRankings();
