// The debug console as a text destination: printed text goes to stderr.
#pragma once

#include <string_view>

#include "image_store.h"

namespace console {

// Writes text (and a line end when endLine is set) to stderr, in the terminal
// colour nearest to the console's foreground colour when stderr is a terminal.
void Print(images::Image& con, std::string_view text, bool endLine);

// The terminal colour (an ANSI SGR foreground code, 30..37 or 90..97) nearest
// to a colour.
int NearestAnsi(Colour colour);

}  // namespace console
