#include "Canvas.h"

#include "core/Frame.h"

namespace maps {

namespace {

// The platform's default face: its cells are as narrow as the letters, where a
// loaded font gets the game's wide cells.
int cellWidth = 8, cellHeight = 16;

}  // namespace

void LoadLabelFont() {
    const Handle probe = ImageNew(1, 1);
    const Handle dest = ImageGetDest();
    ImageSetDest(probe);
    cellWidth = FontWidth(FontGet());
    cellHeight = FontHeight(FontGet());
    ImageSetDest(dest);
    ImageFree(probe);
}

int TextWidth(const std::string& text) { return cellWidth * static_cast<int>(text.size()); }
int LineHeight() { return cellHeight; }

Handle NewCanvas(int width, int height, Colour background) {
    const Handle image = ImageNew(width, height);
    FillOpaqueBox(image, 0, 0, width - 1, height - 1, background);
    return image;
}

void FillRect(Handle image, int x, int y, int w, int h, Colour colour) {
    if (w <= 0 || h <= 0) return;
    FillOpaqueBox(image, x, y, x + w - 1, y + h - 1, colour);
}

void OutlineRect(Handle image, int x, int y, int w, int h, Colour colour) {
    if (w <= 0 || h <= 0) return;
    const Handle dest = ImageGetDest();
    ImageSetDest(image);
    DrawLine(x, y, x + w - 1, y + h - 1, colour, LineMode::Box);
    ImageSetDest(dest);
}

void Label(Handle image, int x, int y, const std::string& text, Colour colour, bool backed) {
    if (text.empty()) return;
    // Drawn on its own strip first: text goes by rows and columns, a label by pixels.
    const Handle strip = ImageNew(TextWidth(text) + 2, cellHeight);
    const Handle dest = ImageGetDest();
    ImageSetDest(strip);
    TextSetColor(colour, backed ? ColorRgba(0, 0, 0, 190) : ColorRgba(0, 0, 0, 0));
    TextLocate(1, 1);
    TextPrint(text, false);
    ImagePutAt(strip, image, x, y);
    ImageFree(strip);
    ImageSetDest(dest);
}

}  // namespace maps
