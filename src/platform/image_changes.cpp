// Changed areas of images and the work limited to them: clearing a layer,
// putting or copying the parts of a page that changed, filling a box.
#include <algorithm>
#include <cstring>

#include "image_blend.h"
#include "image_store.h"

using images::Image;

namespace {

// Two images of the area's size: 5 otherwise.
void CheckSizes(const Image& src, const Image& dst, const ChangedArea& area, CallSite where) {
    if (src.w != dst.w || src.h != dst.h || area.Width() != dst.w || area.Height() != dst.h || dst.px.empty())
        ErrorRaise(5, where);
}

}  // namespace

std::uint64_t ImageSerial(Handle image) {
    const Image* im = images::Find(image);
    return im ? im->serial : 0;
}

const ChangedArea& ImageChanges(Handle image, CallSite where) { return images::Get(image, where).changed; }

void ImageForgetChanges(Handle image, CallSite where) {
    Image& im = images::Get(image, where);
    im.forgotten.Add(im.changed);
    im.changed.Clear();
    im.zeroOutsideChanged = false;
}

bool ImageZeroOutsideChanges(Handle image, CallSite where) { return images::Get(image, where).zeroOutsideChanged; }

namespace {

// What going blank changes: the text cursor home, and what was written and
// handed on is a change, or the page would keep it where nothing is drawn again.
void NoteBlank(Image& im) {
    im.row = im.col = 1;
    if (im.shown) {
        if (im.zeroOutsideChanged) im.unshown.Add(im.changed);
        else im.unshown.AddAll();
    }
    im.changed.Clear();
    if (im.zeroOutsideWritten) im.changed.Add(im.forgotten);
    else im.changed.AddAll();
    im.forgotten.Clear();
    im.zeroOutsideChanged = im.zeroOutsideWritten = true;
}

}  // namespace

void ImageClearTransparent(Handle image, CallSite where) {
    Image& im = images::Get(image, where);
    if (im.blank) {
        // Zero already, and no page of it held.
    } else if (im.zeroOutsideWritten) {
        // Only what was written since the last clear can be other than 0: a
        // layer drawn on in part keeps the rest of its pages untouched.
        const auto zero = [&](int l, int t, int r, int b) {
            for (int y = t; y <= b; ++y) std::memset(im.Row(y) + l, 0, static_cast<std::size_t>(r - l + 1) * 4);
        };
        im.changed.ForEachRect(zero);
        if (!im.zeroOutsideChanged) im.forgotten.ForEachRect(zero);
    } else if (!im.px.empty()) {
        std::memset(im.px.data(), 0, im.px.size() * sizeof(std::uint32_t));
    }
    NoteBlank(im);
}

void ImageGiveBack(Handle image, CallSite where) {
    Image& im = images::Get(image, where);
    if (!im.px.empty()) im.blank = im.px.GiveBack();
    NoteBlank(im);
}

namespace {

// The tiles of `within` the image is known to hold only zero in: all of them
// when given back, those outside what was drawn on since its last clear, or
// none. Reading them would only take page faults where its pages were given back.
ChangedArea KnownZero(const Image& im, const ChangedArea& within) {
    ChangedArea zero = within;
    if (im.blank) return zero;
    if (!im.zeroOutsideChanged && !im.zeroOutsideWritten) {
        zero.Clear();
        return zero;
    }
    zero.Remove(im.changed);
    if (!im.zeroOutsideChanged) zero.Remove(im.forgotten);
    return zero;
}

}  // namespace

void ImagePutArea(Handle src, Handle dst, const ChangedArea& area, bool onBlack, CallSite where) {
    const Image& s = images::Get(src, where);
    Image& d = images::Get(dst, where);
    CheckSizes(s, d, area, where);
    if (&s == &d) ErrorRaise(5, where);
    d.Mark(area);  // first: the area may be d's own changes
    const auto put = [&](int l, int t, int r, int b) {
        const std::size_t n = static_cast<std::size_t>(r - l + 1);
        for (int y = t; y <= b; ++y) {
            if (onBlack) images::OverBlackRow(d.Row(y) + l, s.Row(y) + l, n);
            else images::BlendRow(d.Row(y) + l, s.Row(y) + l, n);
        }
    };
    if (onBlack) {
        area.ForEachRect(put);
        return;
    }
    // Clear pixels leave the destination as it is: the source's known zero is not read.
    ChangedArea read = area;
    read.Remove(KnownZero(s, area));
    read.ForEachRect(put);
}

void ImageCopyArea(Handle src, Handle dst, const ChangedArea& area, CallSite where) {
    const Image& s = images::Get(src, where);
    Image& d = images::Get(dst, where);
    CheckSizes(s, d, area, where);
    if (&s == &d) return;
    d.Mark(area);  // first: the area may be d's own changes
    area.ForEachRect([&](int l, int t, int r, int b) {
        const std::size_t bytes = static_cast<std::size_t>(r - l + 1) * sizeof(std::uint32_t);
        for (int y = t; y <= b; ++y) std::memcpy(d.Row(y) + l, s.Row(y) + l, bytes);
    });
}

void ImageOpaqueTiles(Handle image, const ChangedArea& within, ChangedArea& opaque, CallSite where) {
    const Image& im = images::Get(image, where);
    if (within.Width() != im.w || within.Height() != im.h || opaque.Width() != im.w || opaque.Height() != im.h)
        ErrorRaise(5, where);
    within.ForEachRect([&](int l, int t, int r, int b) {
        for (int x = l; x <= r; x += ChangedArea::kTile) {
            const int right = std::min(x + ChangedArea::kTile - 1, r);
            bool solid = true;
            for (int y = t; y <= b && solid; ++y) {
                const std::uint32_t* row = im.Row(y);
                std::uint32_t all = 0xFF000000u;
                for (int i = x; i <= right; ++i) all &= row[i];
                solid = (all & 0xFF000000u) == 0xFF000000u;
            }
            if (solid) opaque.Add(x, t, right, b);
            else opaque.Remove(x, t, right, b);
        }
    });
}

namespace {

// The alpha bits of a row of pixels that all of them have, and that any has.
struct RowAlphas {
    std::uint32_t all, any;
};
RowAlphas AlphasOf(const std::uint32_t* row, int n) {
    std::uint32_t all = ~0u, any = 0;
    if (n == ChangedArea::kTile) {  // a whole tile's row: a fixed count the compiler does in vectors
        for (int i = 0; i < ChangedArea::kTile; ++i) {
            all &= row[i];
            any |= row[i];
        }
    } else {
        for (int i = 0; i < n; ++i) {
            all &= row[i];
            any |= row[i];
        }
    }
    return {all & 0xFF000000u, any & 0xFF000000u};
}

}  // namespace

void ImageTileAlphas(Handle image, const ChangedArea& within, ChangedArea& opaque, ChangedArea& clear,
                     CallSite where) {
    const Image& im = images::Get(image, where);
    for (const ChangedArea* a : {&within, const_cast<const ChangedArea*>(&opaque), const_cast<const ChangedArea*>(&clear)})
        if (a->Width() != im.w || a->Height() != im.h) ErrorRaise(5, where);
    // Tiles known to hold only zero are clear unread.
    const ChangedArea zero = KnownZero(im, within);
    clear.Add(zero);
    ChangedArea read = within;
    read.Remove(zero);
    read.ForEachRect([&](int l, int t, int r, int b) {
        for (int x = l; x <= r; x += ChangedArea::kTile) {
            const int n = std::min(x + ChangedArea::kTile - 1, r) - x + 1;
            std::uint32_t all = 0xFF000000u, any = 0;
            for (int y = t; y <= b && (all != 0 || any == 0); ++y) {
                const RowAlphas row = AlphasOf(im.Row(y) + x, n);
                all &= row.all;
                any |= row.any;
            }
            if (all == 0xFF000000u) opaque.Add(x, t, x + n - 1, b);
            else if (any == 0) clear.Add(x, t, x + n - 1, b);
        }
    });
}

void ImageFillBox(Handle image, int left, int top, int right, int bottom, Colour colour, CallSite where) {
    Image& im = images::Get(image, where);
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, im.w - 1);
    bottom = std::min(bottom, im.h - 1);
    if (left > right || top > bottom || im.px.empty()) return;
    im.Mark(left, top, right, bottom);
    for (int y = top; y <= bottom; ++y) images::FillSolid(im.Row(y) + left, static_cast<std::size_t>(right - left + 1), colour);
}
