// The pixels of an image. A large buffer is mapped from the system rather than
// taken from the heap: zeroed pixels then cost no memory and no time until a
// page of them is first written (a layer the game never draws on stays free),
// a buffer about to be overwritten whole (a decoded picture, a copy) is not
// zeroed first, and a freed one goes back to the system at once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace images {

class PixelBuffer {
public:
    PixelBuffer() = default;
    explicit PixelBuffer(std::size_t count);  // all 0
    // `count` pixels of unspecified value, for a caller that writes every one.
    static PixelBuffer Uninitialised(std::size_t count);

    PixelBuffer(const PixelBuffer& other);
    PixelBuffer& operator=(const PixelBuffer& other);
    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;
    ~PixelBuffer();

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::uint32_t* data() { return data_; }
    const std::uint32_t* data() const { return data_; }
    std::uint32_t& operator[](std::size_t i) { return data_[i]; }
    const std::uint32_t& operator[](std::size_t i) const { return data_[i]; }
    std::uint32_t* begin() { return data_; }
    std::uint32_t* end() { return data_ + count_; }
    const std::uint32_t* begin() const { return data_; }
    const std::uint32_t* end() const { return data_ + count_; }

    // `count` pixels, each `value`.
    void assign(std::size_t count, std::uint32_t value);

    // Has the system hand over every page now, pixels unchanged, so that the
    // first drawing on a mapped buffer takes no page faults.
    void FaultIn();
    // The same on a thread of its own, while this thread goes on (drawing on
    // the buffer meanwhile is safe: no pixel is written). Freeing, resizing
    // or faulting in the buffer here first waits for its turn to end.
    void FaultInAhead();
    // Every pixel 0, a mapped buffer's pages given back to the system until
    // written again (a heap buffer is zeroed where it is). True when the
    // pages went back.
    bool GiveBack();

private:
    void Allocate(std::size_t count, bool zeroed);
    void Release();

    std::uint32_t* data_ = nullptr;
    std::size_t count_ = 0;
    bool mapped_ = false;
};

}  // namespace images
