#include "pixel_buffer.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <thread>
#include <utility>

namespace images {
namespace {

// From this size a buffer is mapped: a sprite stays on the heap, a layer or a
// background does not.
constexpr std::size_t kMapFromBytes = std::size_t{256} << 10;

}  // namespace

PixelBuffer::PixelBuffer(std::size_t count) { Allocate(count, true); }

PixelBuffer PixelBuffer::Uninitialised(std::size_t count) {
    PixelBuffer buffer;
    buffer.Allocate(count, false);
    return buffer;
}

PixelBuffer::PixelBuffer(const PixelBuffer& other) {
    Allocate(other.count_, false);
    if (count_ != 0) std::memcpy(data_, other.data_, count_ * sizeof(std::uint32_t));
}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& other) {
    if (this != &other) *this = PixelBuffer(other);
    return *this;
}

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      count_(std::exchange(other.count_, 0)),
      mapped_(std::exchange(other.mapped_, false)) {}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        count_ = std::exchange(other.count_, 0);
        mapped_ = std::exchange(other.mapped_, false);
    }
    return *this;
}

PixelBuffer::~PixelBuffer() { Release(); }

void PixelBuffer::assign(std::size_t count, std::uint32_t value) {
    if (count != count_) {
        PixelBuffer fresh;
        fresh.Allocate(count, value == 0);
        *this = std::move(fresh);
        if (value == 0) return;
    }
    std::fill(data_, data_ + count_, value);
}

// Pages of the system's, zero until written. A buffer of a large page or more
// starts on a large-page boundary and asks for large pages: the first pass
// over a new layer then takes a handful of page faults instead of hundreds.
namespace {
void* MapPages(std::size_t bytes) {
    constexpr std::size_t kLargePage = std::size_t{2} << 20;
    if (bytes < kLargePage) {
        void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) throw std::bad_alloc();
        return memory;
    }
    void* raw = mmap(nullptr, bytes + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kLargePage - 1) & ~(kLargePage - 1);
    constexpr std::size_t kPage = 4096;
    const std::uintptr_t end = start + bytes + kLargePage, used = (aligned + bytes + kPage - 1) & ~(kPage - 1);
    if (aligned != start) munmap(raw, aligned - start);
    if (end > used) munmap(reinterpret_cast<void*>(used), end - used);
    madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}
}  // namespace

// Pages the kernel has handed over can still make the first access to them
// from this program slow: under a virtual machine's shadow page tables, about
// as slow as the page fault itself. One read of each page takes that cost
// where it is wanted. A read only: the drawing thread may write meanwhile.
namespace {
void ReadEachPage(std::uint32_t* data, std::size_t bytes) {
    constexpr std::size_t kPageWords = 4096 / sizeof(std::uint32_t);
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < bytes / sizeof(std::uint32_t); i += kPageWords)
        sum += std::atomic_ref<std::uint32_t>(data[i]).load(std::memory_order_relaxed);
    [[maybe_unused]] static volatile std::uint32_t sink;
    sink = sum;
}
}  // namespace

// The buffers being faulted in on the thread of FaultInAhead, and the one it
// is at. The thread runs while there is work and ends when there is none.
namespace {
struct Ahead {
    std::mutex mutex;
    std::condition_variable done;
    std::deque<std::pair<void*, std::size_t>> queue;
    void* busy = nullptr;
    bool running = false;
    std::thread thread;

    // Takes the buffer out of the queue, or waits until the thread is done with it.
    void Withdraw(void* data) {
        std::unique_lock lock(mutex);
        std::erase_if(queue, [data](const auto& job) { return job.first == data; });
        done.wait(lock, [&] { return busy != data; });
    }

    void Add(void* data, std::size_t bytes) {
        std::unique_lock lock(mutex);
        if (busy == data || std::any_of(queue.begin(), queue.end(), [data](const auto& job) { return job.first == data; }))
            return;
        queue.emplace_back(data, bytes);
        if (running) return;  // the running thread takes it
        JoinEnded(lock);
        running = true;
        thread = std::thread([this] { Run(); });
    }

    void Run() {
        std::unique_lock lock(mutex);
        do {
            while (!queue.empty()) {
                const auto [data, bytes] = queue.front();
                queue.pop_front();
                busy = data;
                lock.unlock();
                madvise(data, bytes, MADV_POPULATE_WRITE);
                ReadEachPage(static_cast<std::uint32_t*>(data), bytes);
                lock.lock();
                busy = nullptr;
                done.notify_all();
            }
            // Buffers are faulted in after a load, which left the heap
            // holding what it freed (the zone before, the decoders' scratch):
            // that goes back here, off the game thread.
            lock.unlock();
            malloc_trim(0);
            lock.lock();
        } while (!queue.empty());
        running = false;
        done.notify_all();
    }

    // The last thread joined once it has let the lock go for good.
    void JoinEnded(std::unique_lock<std::mutex>& lock) {
        done.wait(lock, [&] { return !running; });
        if (thread.joinable()) thread.join();
    }
};

// Never destroyed: buffers are freed by other objects' destructors at exit.
Ahead& A() {
    static Ahead& ahead = *new Ahead;
    return ahead;
}
}  // namespace

void PixelBuffer::FaultInAhead() {
    if (mapped_) A().Add(data_, count_ * sizeof(std::uint32_t));
}

void PixelBuffer::FaultIn() {
    if (!mapped_) return;  // a heap buffer is written when made
    A().Withdraw(data_);
    const std::size_t bytes = count_ * sizeof(std::uint32_t);
    if (madvise(data_, bytes, MADV_POPULATE_WRITE) == 0) {
        ReadEachPage(data_, bytes);
        return;
    }
    // A kernel without it: one word of each page written back as it is.
    constexpr std::size_t kPageWords = 4096 / sizeof(std::uint32_t);
    for (std::size_t i = 0; i < count_; i += kPageWords) {
        volatile std::uint32_t* word = data_ + i;
        *word = *word;
    }
}

bool PixelBuffer::GiveBack() {
    if (count_ == 0) return false;
    const std::size_t bytes = count_ * sizeof(std::uint32_t);
    if (mapped_) {
        A().Withdraw(data_);
        if (madvise(data_, bytes, MADV_DONTNEED) == 0) return true;
    }
    std::memset(data_, 0, bytes);
    return false;
}

// Mapped pages read as zero until written, so a mapped buffer is zeroed either way.
void PixelBuffer::Allocate(std::size_t count, bool zeroed) {
    Release();
    if (count == 0) return;
    if (count > SIZE_MAX / sizeof(std::uint32_t)) throw std::bad_alloc();
    const std::size_t bytes = count * sizeof(std::uint32_t);
    void* memory = nullptr;
    if (bytes >= kMapFromBytes) {
        memory = MapPages(bytes);
        mapped_ = true;
    } else {
        memory = zeroed ? std::calloc(count, sizeof(std::uint32_t)) : std::malloc(bytes);
        if (memory == nullptr) throw std::bad_alloc();
    }
    data_ = static_cast<std::uint32_t*>(memory);
    count_ = count;
}

void PixelBuffer::Release() {
    if (data_ == nullptr) return;
    if (mapped_) {
        A().Withdraw(data_);
        munmap(data_, count_ * sizeof(std::uint32_t));
    } else {
        std::free(data_);
    }
    data_ = nullptr;
    count_ = 0;
    mapped_ = false;
}

}  // namespace images
