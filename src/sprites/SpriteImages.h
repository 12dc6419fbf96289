// The object images: loaded once at start-up, with every colour variant.
#pragma once

#include <span>
#include <string_view>

#include "platform.h"

// Fills every object image table and single image of Global.h, variants
// included, from the files in "Images". A file that is missing is error 53,
// one that cannot be read as an image error 75; either way SubData holds the
// file's name. The same as LoadScreenImages and then LoadPlayImages.
void LoadSpriteImages();
// The title screen's pictures and the item panel's back.
void LoadScreenImages();
// Every other object image.
void LoadPlayImages();

// One colour substitution: every pixel exactly From (alpha included) becomes To.
struct ColourSwap {
    Colour From;
    Colour To;
};

// A new image: Source with the substitutions applied one after the other, each
// to the result of the one before. Source is left alone; the copies between
// the steps are freed. With no substitutions it is a plain copy.
Handle Recoloured(Handle Source, std::span<const ColourSwap> Steps);

// The two recolours that most blue and red variants use.
std::span<const ColourSwap> BlueRecolour();
std::span<const ColourSwap> RedRecolour();
