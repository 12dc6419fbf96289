// Helpers shared by the world and screen generators: palette colours by
// character, small textures written as rows of characters, and a blocky 5 x 7
// letter face for the words painted into the panel and the title picture.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "procs.h"

namespace content::world {

// The colours of one .pxl palette, looked up by their character.
class Colours {
public:
    Colours(const ProcContext& ctx, std::string palette) : ctx_(ctx), palette_(std::move(palette)) {}
    Argb operator()(char c) const { return ctx_.PaletteColour(palette_, c); }

private:
    const ProcContext& ctx_;
    std::string palette_;
};

// A texture written as rows of palette characters (all rows the same length).
Canvas Grid(const Colours& colours, const std::vector<std::string>& rows);

// Words in the 5 x 7 letter face, each face pixel drawn as a scale x scale
// square; the letters sit 6 face pixels apart. Upper-case letters, digits, the
// blank and - / . ! : are known; any other character draws as a blank.
int TextWidth(const std::string& text, int scale);
void DrawText(Canvas& canvas, int x, int y, const std::string& text, int scale, Argb colour);
// Whether face pixel (fx, fy) of character c is set.
bool LetterPixel(char c, int fx, int fy);

// Registration of the generator families (called from RegisterWorldProcs).
void RegisterDungeonProcs();
void RegisterScreenProcs();

}  // namespace content::world
