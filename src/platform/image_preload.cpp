#include "image_preload.h"

#include <malloc.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "platform.h"
#include "png_io.h"

namespace images {
namespace {

constexpr std::size_t kMaxWorkers = 4;

enum class State { Waiting, Decoding, Done, Failed, Taken };

// A large picture is packed by its worker as soon as it is decoded (the
// backgrounds, the water, the panels and the title pack to a fiftieth of
// their size or less) and taken packed.
struct Entry {
    State state = State::Waiting;
    int w = 0, h = 0;
    PixelBuffer px;
    PackedPixels packed;  // instead of px when not empty
};

// Entries are never erased while workers run, so the queue's iterators stay
// valid; a taken entry keeps only its state.
struct Preload {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, Entry> entries;
    std::vector<std::map<std::string, Entry>::iterator> queue;
    std::size_t next = 0;
    bool stop = false;
    std::size_t running = 0;  // workers not yet done
    std::vector<std::thread> workers;

    ~Preload() { End(); }

    void End() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        const bool hadWorkers = !workers.empty();
        for (std::thread& t : workers) t.join();
        workers.clear();
        entries.clear();
        queue.clear();
        next = 0;
        running = 0;
        stop = false;
        // The decoders' scratch stays with the workers' own malloc arenas
        // after they end, which the process never uses again: give it back.
        if (hadWorkers) malloc_trim(0);
    }
};

Preload& P() {
    static Preload preload;
    return preload;
}

// Outside the lock: the entry belongs to whoever set it Decoding.
void Decode(const std::string& path, Entry& entry) {
    PixelBuffer px;
    int w = 0, h = 0;
    const bool ok = DecodePng(path, w, h, px);
    PackedPixels packed;
    if (ok && px.size() >= PackedPixels::kFromPixels) {
        packed = PackedPixels::Pack(px.data(), w, h);
        if (!packed.empty()) px = PixelBuffer();
    }
    std::lock_guard lock(P().mutex);
    if (ok) {
        entry.w = w;
        entry.h = h;
        entry.px = std::move(px);
        entry.packed = std::move(packed);
    }
    entry.state = ok ? State::Done : State::Failed;
    P().changed.notify_all();
}

// Decodes what waits. A worker leaves under the lock, so that one started
// after it sees it gone.
void Work() {
    Preload& p = P();
    std::unique_lock lock(p.mutex);
    for (;;) {
        while (p.next < p.queue.size() && p.queue[p.next]->second.state != State::Waiting) ++p.next;
        if (p.stop || p.next >= p.queue.size()) break;
        auto it = p.queue[p.next++];
        it->second.state = State::Decoding;
        lock.unlock();
        Decode(it->first, it->second);
        lock.lock();
    }
    --p.running;
}

// Workers for `work` entries, up to kMaxWorkers running at once. Under the lock.
void StartWorkers(std::size_t work) {
    Preload& p = P();
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const std::size_t workers = std::min<std::size_t>({kMaxWorkers, cores - 1, work});
    for (; p.running < workers; ++p.running) p.workers.emplace_back(Work);
}

}  // namespace

bool DecodePng(const std::string& osPath, int& w, int& h, PixelBuffer& px) {
    PixelBuffer decoded;
    // No exception may cross the decoder's C frames: no memory refuses the file.
    auto into = [&decoded](int width, int height) -> std::uint32_t* {
        try {
            decoded = PixelBuffer::Uninitialised(static_cast<std::size_t>(width) * height);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        return decoded.data();
    };
    if (!ReadPng(osPath, w, h, into)) return false;
    px = std::move(decoded);
    return true;
}

bool TakePreloaded(const std::string& osPath, int& w, int& h, PixelBuffer& px, PackedPixels& packed) {
    Preload& p = P();
    std::unique_lock lock(p.mutex);
    auto it = p.entries.find(osPath);
    if (it == p.entries.end()) return false;
    Entry& entry = it->second;
    if (entry.state == State::Waiting) {
        entry.state = State::Decoding;
        lock.unlock();
        Decode(osPath, entry);
        lock.lock();
    }
    p.changed.wait(lock, [&entry] { return entry.state != State::Decoding; });
    if (entry.state != State::Done) return false;
    entry.state = State::Taken;
    w = entry.w;
    h = entry.h;
    px = std::move(entry.px);
    packed = std::move(entry.packed);
    return true;
}

void EndPreload() { P().End(); }

}  // namespace images

void ImagePreload(const std::string& folder) {
    namespace fs = std::filesystem;
    images::Preload& p = images::P();
    p.End();  // a second call starts afresh
    const std::string dir = FileSystemPath(folder);
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".png" || !it->is_regular_file(ec)) continue;
        p.entries.try_emplace(dir + "/" + it->path().filename().string());
    }
    for (auto it = p.entries.begin(); it != p.entries.end(); ++it) p.queue.push_back(it);
    std::lock_guard lock(p.mutex);
    images::StartWorkers(p.queue.size());
}

// The large pictures are packed as they are decoded: there is nothing to keep
// small while the title shows, nor to make whole when it is left.
void ImagePreloadKeepSmall() {}

void ImagePreloadWanted() {
    images::Preload& p = images::P();
    std::lock_guard lock(p.mutex);
    std::size_t work = 0;
    for (const auto& [path, entry] : p.entries) work += entry.state == images::State::Waiting;
    // The workers that ended with nothing to do are joined with the rest at the end.
    images::StartWorkers(work);
}

void ImagePreloadEnd() { images::EndPreload(); }

bool ImagePreloadBusy() {
    images::Preload& p = images::P();
    std::lock_guard lock(p.mutex);
    return p.running > 0;
}
