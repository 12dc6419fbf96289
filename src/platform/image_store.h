// The registry of software images behind the platform's image handles, shared
// by the drawing, text and screen code of the platform (never by the game).
#pragma once

#include <cstdint>
#include <vector>

#include "changed_area.h"
#include "image_packed.h"
#include "pixel_buffer.h"
#include "platform.h"

namespace images {

struct Image {
    int w = 0, h = 0;
    PixelBuffer px;                 // w * h pixels, rows from the top left
    // A large picture's pixels kept packed instead of `px` (while not empty).
    // Puts read it as it is; every other use has it made whole first (Get).
    PackedPixels packed;
    bool picture = false;           // loaded from a file, or copied from such: may be packed
    int unpacks = 0;                // times made whole from packed pixels
    Handle font = 0;                // 0: the built-in default font
    int row = 1, col = 1;           // text cursor, counted from 1
    Colour fg = 0xFFFFFFFFu;        // text colours; a background with alpha 0
    Colour bg = 0;                  // leaves the cells as they are
    bool console = false;           // the debug console: text only, no pixels
    std::uint64_t serial = 0;       // never given to another image, unlike a handle
    ChangedArea changed;            // written since the changes were last forgotten
    bool zeroOutsideChanged = false;  // every pixel outside `changed` is 0
    // Written since last cleared, its changes forgotten since: where a clear
    // blanks what was handed on. Known only while zeroOutsideWritten holds
    // (every pixel outside `changed` and `forgotten` is 0).
    ChangedArea forgotten;
    bool zeroOutsideWritten = false;
    // Of the shown page only: written since it was last handed to the display
    // (kept apart from `changed`, which the game forgets for its own ends).
    bool shown = false;
    ChangedArea unshown;
    // Its pages given back to the system and nothing written since: every
    // pixel 0, and clearing it again need not touch (and take back) a page.
    bool blank = false;

    // Every writer of pixels notes what it wrote (inclusive, cut to the image).
    void Mark(int left, int top, int right, int bottom) {
        blank = false;
        changed.Add(left, top, right, bottom);
        if (shown) unshown.Add(left, top, right, bottom);
    }
    void MarkAll() {
        blank = false;
        changed.AddAll();
        if (shown) unshown.AddAll();
    }
    void Mark(const ChangedArea& area) {
        blank = false;
        changed.Add(area);
        if (shown) unshown.Add(area);
    }

    std::uint32_t* Row(int y) { return px.data() + static_cast<std::size_t>(y) * w; }
    const std::uint32_t* Row(int y) const { return px.data() + static_cast<std::size_t>(y) * w; }
};

Image* Find(Handle handle);   // nullptr when the handle names no image, packed or not
// Raises 258 (at the given call site) when the handle names no image. Its
// pixels are whole in `px`: a packed picture is made whole here.
Image& Get(Handle handle, CallSite where = CallSite::current());
// The same, but a packed picture stays packed: for those who read its size or
// draw from it row by row (SourceRow).
const Image& Peek(Handle handle, CallSite where = CallSite::current());
// Rows of one image read one after another (SourceRow): a packed row is made
// here, once for a run of equal rows. For one image at a time.
struct RowScratch {
    std::vector<std::uint32_t> px;
    std::uint32_t key = ~0u;
};
// Row y of an image, packed or not.
const std::uint32_t* SourceRow(const Image& image, int y, RowScratch& scratch);
// Registers a picture (loaded, or copied from one): kept packed when large
// and packable, `px` left empty then; a whole copy of a picture is packed
// a while later, when it will have been drawn on if at all.
Handle AddPicture(Image image);
Handle AddPictureCopy(Image image);
// Once a pass: a picture made whole a while ago (to be drawn on, or read
// pixel by pixel) is packed again, one at a time. The pointers ImagePixels
// gave out before are no longer valid then.
void PackAgain();
// Registers an image, gives its new handle; the image gets a new serial and
// no changes (its pixels are taken as they are).
Handle Add(Image image);
void Remove(Handle handle, CallSite where = CallSite::current());  // 258 for a bad handle

// The current destination and source: the image last selected, or the shown
// page (ScreenGet) when none is selected or the selected one was freed.
Handle Dest();
Handle Source();
Image& DestImage();           // raises 258 when there is no valid destination
Image& SourceImage();

Handle ConsoleImage();        // the console's handle (an image without pixels)

// Frees every image and forgets the selections: a fresh start for tests.
void ResetForTests();

}  // namespace images
