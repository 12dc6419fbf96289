// Pictures decoded ahead of their ImageLoad on worker threads (ImagePreload).
#pragma once

#include <string>

#include "image_packed.h"
#include "pixel_buffer.h"

namespace images {

// Decodes a PNG file into new pixels that are not zeroed first; false when
// it cannot (see ReadPng), leaving w, h and px as they were.
bool DecodePng(const std::string& osPath, int& w, int& h, PixelBuffer& px);

// The preloaded picture of the file at osPath, moved out: true with its size
// and pixels (a large one packed, px left empty), once its decoding is done
// (waiting for it, or decoding it here when no worker has begun it). False
// when the file was not preloaded or could not be decoded: the caller then
// reads it itself, with the usual result.
bool TakePreloaded(const std::string& osPath, int& w, int& h, PixelBuffer& px, PackedPixels& packed);

// Stops the workers once their current file is done and drops every picture
// not taken.
void EndPreload();

}  // namespace images
