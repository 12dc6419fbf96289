// Moving what stands under a name the start-up uses out of its way, kept
// whole under a free numbered name beside it: nothing a player might want
// back is lost, and the start goes on.
#pragma once

#include <string>

// Moves whatever has the name stem + extension (a file, a folder, a link:
// the link itself, never what it points to) on to the first free
// stem + N + extension, N from 1, and returns that name. The names are the
// game's ("Data\Save", ".bad").
std::string MoveOn(const std::string& stem, const std::string& extension);

// The same for a leftover that is not what the game keeps under its name
// (expected says what that is: "a file"); returns the start-up line that
// says what it was and where it went.
std::string SetAside(const std::string& stem, const std::string& extension, const std::string& expected);
