// The debug log: one line to the debug console, coloured by level.
#pragma once

#include <string_view>

// Level 1 grey, 2 green, 3 red; any other level keeps the last colour. The
// caller decides by DebugLevel whether to log. Afterwards ScreenImage is the
// drawing destination, whatever it was before.
void LogMessage(std::string_view Text, int Level);
