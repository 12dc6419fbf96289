// The game's own pictures and font, loaded at start-up. Every load is checked:
// a file that cannot be used ends start-up with an error that names it, rather
// than leaving a handle behind that fails at its first use with no name.
#pragma once

#include <string>
#include <string_view>

#include "platform.h"

// "Images\<name>.png". A missing file raises 53, one that is there but is not
// a picture the platform reads raises 75; either way at the caller's line,
// with SubData holding the file's name for the error report.
Handle LoadPicture(std::string_view name, CallSite where = CallSite::current());

// Start-up: every picture of "Images" is decoded on worker threads from
// PreloadPictures on, ready for the LoadPicture calls that follow; what they
// give is the same. EndPreloadedPictures drops those never loaded.
void PreloadPictures();
void EndPreloadedPictures();

// FontLoad of a game font file, checked the same way.
Handle LoadGameFont(const std::string& path, int pixelHeight, std::string_view style, int cellWidth,
                    CallSite where = CallSite::current());
