// PNG files to and from 32-bit 0xAARRGGBB pixels. Depends on libpng only, so
// that tools can compile it on its own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Writes an 8-bit RGBA PNG; alpha kept. False when the file cannot be written.
bool WritePng(const std::string& path, int w, int h, const std::uint32_t* argb);

// The largest width and height ReadPng accepts. The game's pictures are at
// most a page (1024 x 768); a header that declares more is a damaged file, and
// is refused before any pixel is decoded or memory is set aside for it.
inline constexpr int kMaxPngSide = 4096;

// Reads any PNG (palette, grey, 16-bit, interlaced ...) as 0xAARRGGBB pixels,
// rows from the top left; a file without alpha reads opaque. Pixel values are
// taken as stored: no gamma correction. False (w, h, argb untouched) when the
// file is missing, not a readable PNG, or larger than kMaxPngSide either way.
bool ReadPng(const std::string& path, int& w, int& h, std::vector<std::uint32_t>& argb);

// The same into pixels of the caller's: once the header is read, pixelsFor(w, h)
// gives room for w * h pixels that the decoder then writes whole (nullptr
// refuses the file). On false, what it gave may hold part of a picture.
using PixelsFor = std::function<std::uint32_t*(int w, int h)>;
bool ReadPng(const std::string& path, int& w, int& h, const PixelsFor& pixelsFor);
