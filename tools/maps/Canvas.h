// A picture being put together: boxes, outlines and small text on a platform
// image, and saving it as PNG.
#pragma once

#include <string>

#include "platform.h"

namespace maps {

// Measures the font of every label (the platform's default). Call once the
// platform runs.
void LoadLabelFont();
int TextWidth(const std::string& text);
int LineHeight();

Handle NewCanvas(int width, int height, Colour background);
void FillRect(Handle image, int x, int y, int w, int h, Colour colour);
void OutlineRect(Handle image, int x, int y, int w, int h, Colour colour);
// Text with its top left at (x, y); Backed puts a dark box behind it so that
// it reads over any picture.
void Label(Handle image, int x, int y, const std::string& text, Colour colour, bool backed = true);

}  // namespace maps
