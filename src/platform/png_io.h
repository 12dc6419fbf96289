// PNG files to and from 32-bit 0xAARRGGBB pixels. Depends on libpng only, so
// that tools can compile it on its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes an 8-bit RGBA PNG; alpha kept. False when the file cannot be written.
bool WritePng(const std::string& path, int w, int h, const std::uint32_t* argb);

// Reads any PNG (palette, grey, 16-bit, interlaced ...) as 0xAARRGGBB pixels,
// rows from the top left; a file without alpha reads opaque. Pixel values are
// taken as stored: no gamma correction. False (w, h, argb untouched) when the
// file is missing or not a readable PNG.
bool ReadPng(const std::string& path, int& w, int& h, std::vector<std::uint32_t>& argb);
