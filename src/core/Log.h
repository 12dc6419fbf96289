// The debug log: one line to the debug console, coloured by level.
#pragma once

#include <string_view>

// Level 1 grey, 2 green, 3 red; any other level keeps the last colour. The
// caller decides by DebugLevel whether to log. Afterwards ScreenImage is the
// drawing destination, whatever it was before.
void LogMessage(std::string_view Text, int Level);

// A start-up line: into the log at a debug level above 0, else on the shown
// page. Loads run out of their order hold their lines under their place in
// it; ShowHeldStartUpLines says the held lines by that place and holds no
// more; a start-up begun afresh forgets them.
void AnnounceStartUp(std::string_view Text);
void HoldStartUpLines(int Place);
void ShowHeldStartUpLines();
void ForgetHeldStartUpLines();
