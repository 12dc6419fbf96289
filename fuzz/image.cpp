// A picture file, loaded as the game loads its images. A picture that loads
// has the size it says, within the largest side the loader allows.
#include "harness.h"
#include "platform.h"
#include "png_io.h"

namespace fuzz {

void Image(Input bytes) {
    GameScope game;
    game.Put("Images/Fuzz.png", bytes);
    const Handle image = ImageLoad("Images\\Fuzz.png");
    if (image == -1) return;
    const int w = ImageWidth(image), h = ImageHeight(image);
    if (w < 1 || h < 1 || w > kMaxPngSide || h > kMaxPngSide) Broken("a picture of an impossible size loaded");
    // Every pixel is there to be read.
    volatile std::uint32_t last = ImagePixels(image)[static_cast<std::size_t>(w) * h - 1];
    (void)last;
    ImageFree(image);
}

}  // namespace fuzz
