// The credits: the last screen of a run.
#pragma once

#include <string_view>
#include <vector>

// One piece of a credits line: its text and its colours in the old
// 16-colour palette (0 black, 1 blue, 4 red, 14 yellow, 15 white).
struct CreditsPiece {
    std::string_view text;
    int foreground, background;
};
// A line of the credits, 80 characters in all.
using CreditsLine = std::vector<CreditsPiece>;

// The fourteen lines, top to bottom, each exactly 80 characters wide.
std::vector<CreditsLine> CreditsLines();

// Shows the credits on the old 80-column text screen and ends the program.
[[noreturn]] void ShowCredits();
