// Frame composition, the typed text line and the whole-image helpers.
#pragma once

#include <cstdint>
#include <string>

#include "platform.h"

// Stacks water, map, sprites, the dungeon top, the status bar and the debug
// overlay into ComposeImage and copies it to ScreenImage.
void DrawFrame();

// The title's frame: the map layer (the title picture) under the sprite layer
// (the waterfall), composed on black into ComposeImage and copied to
// ScreenImage, where either changed since the frame before.
void DrawTitleFrame();

// An image of this size kept across passes in `image`, named by `serial` (0:
// none yet): the same one while it is still there at that size, else a new
// one, all pixels 0 (the old one freed).
void KeepImage(Handle& image, std::uint64_t& serial, int width, int height);

// Has the system hand over, now, the memory of every image the passes of play
// draw on, so that the first pass after a zone loads (the first of play above
// all) takes no page faults; called where a zone change loads its zone. A
// layer the zone's play never shows gives its memory back meanwhile.
void PrepareForPlay();
// The same handing over for a zone of this type, begun on a thread of its own
// while a transition shows, so that PrepareForPlay finds it done and the pass
// that loads the zone stays short.
void PrepareForPlayAhead(int zoneType);

// One centred line of at most MaxTextLength (47) characters: printed on the
// map layer at once and typed on the shown page, 0.11 s a character. Leading
// carriage returns move it down a row each and are removed from Text. Longer
// text raises error 92 before anything is drawn.
void ShowText(std::string& Text);
// The same for a line already checked and placed: on text row `Row` of the
// small font, at the column ShowText gives it (TextColumn).
void TypeLine(const std::string& Line, int Row);
int TextColumn(int Length);

// Grey versions of a whole image, (r + g + b - 10) / 3 and / 4, alpha kept.
// The given image is freed; the caller keeps the returned one instead.
Handle MakeGreyCopy(Handle Image);
Handle MakeDimGreyCopy(Handle Image);

// The corners, rounding and clipping of DrawLine's filled box, for an opaque
// colour at the speed of a memory copy (the general drawing blends each
// pixel). Does not change the destination. A colour that is not opaque is
// drawn by DrawLine on Image.
void FillOpaqueBox(Handle Image, double X1, double Y1, double X2, double Y2, Colour Fill);

// ImageClear for a whole layer: opaque black (or, with Transparent, every
// pixel 0 as a clear followed by making its black transparent leaves it) and
// the text cursor home. Leaves Image as the destination.
void ClearLayer(Handle Image, bool Transparent = false);

// The parts of 0xAARRGGBB, each 0..255.
void SplitColor(Colour Pixel, float& R, float& G, float& B, float& A);
