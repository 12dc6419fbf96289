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

struct Registry {
    std::vector<Slot> slots;       // slots[0] unused: slot numbers start at 1
    std::vector<std::uint32_t> free;
    Handle dest = 0;               // 0: the shown page
    Handle source = 0;
    Handle console = 0;

    Registry() { Init(); }

    void Init() {
        slots.clear();
        slots.resize(1);
        free.clear();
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

Image& Get(Handle handle, CallSite where) {
    Image* image = Find(handle);
    if (!image) ErrorRaise(258, where);
    return *image;
}

Handle Add(Image image) { return R().Add(std::move(image)); }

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
