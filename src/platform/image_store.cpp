#include "image_store.h"

#include <memory>
#include <utility>

#include "image_preload.h"

namespace images {
namespace {

// A handle carries its slot in the low 20 bits and the slot's generation above
// them, so a handle kept after ImageFree never silently names the image that
// later reuses its slot. A slot's first image gets a small handle (1, 2, ...).
constexpr int kSlotBits = 20;
constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;
constexpr std::uint32_t kMaxGeneration = 0x7FF;  // keeps handles positive

struct Slot {
    std::unique_ptr<Image> image;
    std::uint32_t generation = 0;
};

// A picture made whole is packed again after about a second of passes; one
// made whole this often is drawn on, and stays whole.
constexpr long kPackAgainAfter = 60;
constexpr int kMostUnpacks = 3;

struct Registry {
    std::vector<Slot> slots;       // slots[0] unused: slot numbers start at 1
    std::vector<std::uint32_t> free;
    struct Unpacked {
        Handle handle;
        std::uint64_t serial;
        long due;  // pass
    };
    std::vector<Unpacked> unpacked;  // in the order they were made whole
    long passes = 0;
    Handle dest = 0;               // 0: the shown page
    Handle source = 0;
    Handle console = 0;

    Registry() { Init(); }

    void Init() {
        slots.clear();
        slots.resize(1);
        free.clear();
        unpacked.clear();
        passes = 0;
        dest = source = 0;
        Image c;
        c.console = true;
        console = Add(std::move(c));
    }

    Handle Add(Image image) {
        std::uint32_t slot;
        if (!free.empty()) {
            slot = free.back();
            free.pop_back();
        } else {
            if (slots.size() > kSlotMask) ErrorRaise(257);  // out of image handles
            slot = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        }
        static std::uint64_t serials = 0;
        image.serial = ++serials;
        image.changed.Resize(image.w, image.h);
        image.zeroOutsideChanged = false;
        image.forgotten.Resize(image.w, image.h);
        image.zeroOutsideWritten = false;
        image.shown = false;
        image.unshown = ChangedArea();
        image.unpacks = 0;
        slots[slot].image = std::make_unique<Image>(std::move(image));
        return static_cast<Handle>((slots[slot].generation << kSlotBits) | slot);
    }

    Slot* SlotOf(Handle handle) {
        if (handle <= 0) return nullptr;
        std::uint32_t h = static_cast<std::uint32_t>(handle);
        std::uint32_t slot = h & kSlotMask;
        if (slot == 0 || slot >= slots.size()) return nullptr;
        Slot& s = slots[slot];
        if (!s.image || s.generation != (h >> kSlotBits)) return nullptr;
        return &s;
    }

    void Remove(Handle handle, CallSite where) {
        Slot* s = SlotOf(handle);
        if (!s) ErrorRaise(258, where);
        s->image.reset();
        s->generation = (s->generation + 1) & kMaxGeneration;
        free.push_back(static_cast<std::uint32_t>(handle) & kSlotMask);
        if (dest == handle) dest = 0;
        if (source == handle) source = 0;
    }
};

Registry& R() {
    static Registry registry;
    return registry;
}

}  // namespace

Image* Find(Handle handle) {
    Slot* s = R().SlotOf(handle);
    return s ? s->image.get() : nullptr;
}

namespace {

// The pixels of a packed picture made whole, to be packed again later.
void MakeWhole(Handle handle, Image& image) {
    image.px = PixelBuffer::Uninitialised(static_cast<std::size_t>(image.w) * static_cast<std::size_t>(image.h));
    image.packed.Unpack(image.px.data());
    image.packed = PackedPixels();
    if (++image.unpacks <= kMostUnpacks) R().unpacked.push_back({handle, image.serial, R().passes + kPackAgainAfter});
}

// Packs the pixels of a large picture when that pays; false otherwise.
bool Pack(Image& image) {
    if (!image.picture || image.px.size() < PackedPixels::kFromPixels) return false;
    PackedPixels packed = PackedPixels::Pack(image.px.data(), image.w, image.h);
    if (packed.empty()) return false;
    image.packed = std::move(packed);
    image.px = PixelBuffer();
    return true;
}

}  // namespace

Image& Get(Handle handle, CallSite where) {
    Image* image = Find(handle);
    if (!image) ErrorRaise(258, where);
    if (!image->packed.empty()) MakeWhole(handle, *image);
    return *image;
}

const Image& Peek(Handle handle, CallSite where) {
    Image* image = Find(handle);
    if (!image) ErrorRaise(258, where);
    return *image;
}

const std::uint32_t* SourceRow(const Image& image, int y, RowScratch& scratch) {
    if (image.packed.empty()) return image.Row(y);
    const std::uint32_t key = image.packed.RowKey(y);
    if (key != scratch.key || scratch.px.size() != static_cast<std::size_t>(image.w)) {
        scratch.px.resize(static_cast<std::size_t>(image.w));
        image.packed.Row(y, scratch.px.data());
        scratch.key = key;
    }
    return scratch.px.data();
}

Handle Add(Image image) { return R().Add(std::move(image)); }

Handle AddPicture(Image image) {
    image.picture = true;
    if (image.packed.empty()) Pack(image);
    return R().Add(std::move(image));
}

Handle AddPictureCopy(Image image) {
    const bool whole = image.packed.empty() && image.px.size() >= PackedPixels::kFromPixels;
    image.picture = true;
    const Handle handle = R().Add(std::move(image));
    if (whole) {
        Image& copy = *Find(handle);
        R().unpacked.push_back({handle, copy.serial, R().passes + kPackAgainAfter});
    }
    return handle;
}

void PackAgain() {
    Registry& r = R();
    ++r.passes;
    while (!r.unpacked.empty() && r.unpacked.front().due <= r.passes) {
        const Registry::Unpacked next = r.unpacked.front();
        r.unpacked.erase(r.unpacked.begin());
        Image* image = Find(next.handle);
        if (!image || image->serial != next.serial || !image->packed.empty()) continue;  // freed, or packed still
        if (image->shown) continue;  // the shown page stays whole
        Pack(*image);
        return;  // one a pass
    }
}

void Remove(Handle handle, CallSite where) {
    if (handle == R().console) ErrorRaise(5, where);  // the console is not an image to free
    R().Remove(handle, where);
}

Handle Dest() { return R().dest ? R().dest : ScreenGet(); }
Handle Source() { return R().source ? R().source : ScreenGet(); }
Image& DestImage() { return Get(Dest()); }
Image& SourceImage() { return Get(Source()); }
Handle ConsoleImage() { return R().console; }

void ResetForTests() {
    EndPreload();
    R().Init();
}

}  // namespace images

void ImageSetDest(Handle image, CallSite where) {
    images::Get(image, where);
    images::R().dest = image;
}

Handle ImageGetDest() { return images::Dest(); }

void ImageSetSource(Handle image, CallSite where) {
    images::Get(image, where);
    images::R().source = image;
}

Handle ImageGetSource() { return images::Source(); }
