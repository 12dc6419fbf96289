#include "image_preload.h"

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

// While the title shows, a large picture waits for its ImageLoad as runs of
// equal pixels when that is much smaller: the backgrounds, the water and the
// panels are a few colours in long runs (a tenth to a fiftieth of their
// size). Once they are wanted the workers expand them again.
constexpr std::size_t kRunsFromPixels = std::size_t{64} << 10;
constexpr std::size_t kRunsAtMostOneIn = 4;  // of the pixels' size, or kept as pixels

struct Entry {
    State state = State::Waiting;
    int w = 0, h = 0;
    PixelBuffer px;
    std::vector<std::uint32_t> runs;  // length, pixel, ... instead of px when not empty
    bool triedRuns = false;
};

// The pixels as (length, pixel) pairs; empty when that would not be small enough.
std::vector<std::uint32_t> Runs(const PixelBuffer& px) {
    std::vector<std::uint32_t> runs;
    const std::size_t limit = px.size() / kRunsAtMostOneIn;
    for (std::size_t i = 0; i < px.size();) {
        const std::uint32_t value = px[i];
        std::size_t end = i + 1;
        while (end < px.size() && px[end] == value) ++end;
        if (runs.size() + 2 > limit) return {};
        runs.push_back(static_cast<std::uint32_t>(end - i));
        runs.push_back(value);
        i = end;
    }
    runs.shrink_to_fit();
    return runs;
}

PixelBuffer Expand(const std::vector<std::uint32_t>& runs, std::size_t count) {
    PixelBuffer px = PixelBuffer::Uninitialised(count);
    std::uint32_t* to = px.data();
    for (std::size_t i = 0; i < runs.size(); i += 2) to = std::fill_n(to, runs[i], runs[i + 1]);
    return px;
}

// Entries are never erased while workers run, so the queue's iterators stay
// valid; a taken entry keeps only its state.
struct Preload {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, Entry> entries;
    std::vector<std::map<std::string, Entry>::iterator> queue;
    std::size_t next = 0;
    bool stop = false;
    bool keepSmall = false;  // large pictures in runs from now on
    bool wanted = false;     // expand what waits in runs, and keep what is decoded whole
    std::size_t running = 0;  // workers not yet done
    std::vector<std::thread> workers;

    ~Preload() { End(); }

    void End() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        for (std::thread& t : workers) t.join();
        workers.clear();
        entries.clear();
        queue.clear();
        next = 0;
        running = 0;
        stop = false;
        keepSmall = wanted = false;
    }
};

Preload& P() {
    static Preload preload;
    return preload;
}

bool KeepSmall() {
    std::lock_guard lock(P().mutex);
    return P().keepSmall && !P().wanted;
}

bool ToCompact(const Entry& e) {
    return e.state == State::Done && !e.triedRuns && e.px.size() >= kRunsFromPixels;
}

// Outside the lock: the entry belongs to whoever set it Decoding.
void Decode(const std::string& path, Entry& entry) {
    PixelBuffer px;
    int w = 0, h = 0;
    const bool ok = DecodePng(path, w, h, px);
    std::vector<std::uint32_t> runs;
    const bool tried = ok && px.size() >= kRunsFromPixels && KeepSmall();
    if (tried) {
        runs = Runs(px);
        if (!runs.empty()) px = PixelBuffer();
    }
    std::lock_guard lock(P().mutex);
    if (ok) {
        entry.w = w;
        entry.h = h;
        entry.px = std::move(px);
        entry.runs = std::move(runs);
        entry.triedRuns = tried;
    }
    entry.state = ok ? State::Done : State::Failed;
    P().changed.notify_all();
}

// Outside the lock, as Decode; false, and the runs kept, when there is no
// memory for the pixels.
bool ExpandEntry(Entry& entry) {
    PixelBuffer px;
    try {
        px = Expand(entry.runs, static_cast<std::size_t>(entry.w) * entry.h);
    } catch (const std::bad_alloc&) {
    }
    std::lock_guard lock(P().mutex);
    if (!px.empty()) {
        entry.px = std::move(px);
        entry.runs = {};
    }
    entry.state = State::Done;
    P().changed.notify_all();
    return entry.runs.empty();
}

// Outside the lock, as Decode: the decoded pixels put in runs where that is small.
void CompactEntry(Entry& entry) {
    std::vector<std::uint32_t> runs = Runs(entry.px);
    std::lock_guard lock(P().mutex);
    if (!runs.empty()) {
        entry.runs = std::move(runs);
        entry.px = PixelBuffer();
    }
    entry.state = State::Done;
    P().changed.notify_all();
}

// Decodes what waits; while the title shows, puts the large pictures decoded
// before in runs; once the pictures are wanted, expands what waits in runs.
// A worker leaves under the lock, so that one started after it sees it gone.
void Work() {
    Preload& p = P();
    std::unique_lock lock(p.mutex);
    for (;;) {
        while (p.next < p.queue.size() && p.queue[p.next]->second.state != State::Waiting) ++p.next;
        if (p.stop) break;
        if (p.next < p.queue.size()) {
            auto it = p.queue[p.next++];
            it->second.state = State::Decoding;
            lock.unlock();
            Decode(it->first, it->second);
        } else if (!p.wanted) {
            if (!p.keepSmall) break;
            auto whole = std::find_if(p.queue.begin(), p.queue.end(), [](const auto& it) { return ToCompact(it->second); });
            if (whole == p.queue.end()) break;
            (*whole)->second.state = State::Decoding;
            (*whole)->second.triedRuns = true;
            lock.unlock();
            CompactEntry((*whole)->second);
        } else {
            auto runs = std::find_if(p.queue.begin(), p.queue.end(), [](const auto& it) {
                return it->second.state == State::Done && !it->second.runs.empty();
            });
            if (runs == p.queue.end()) break;
            (*runs)->second.state = State::Decoding;
            lock.unlock();
            const bool expanded = ExpandEntry((*runs)->second);
            lock.lock();
            if (!expanded) break;
            continue;
        }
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

bool TakePreloaded(const std::string& osPath, int& w, int& h, PixelBuffer& px) {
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
    const std::vector<std::uint32_t> runs = std::move(entry.runs);
    lock.unlock();
    if (runs.empty()) return true;
    try {
        px = Expand(runs, static_cast<std::size_t>(w) * h);
    } catch (const std::bad_alloc&) {
        return false;  // read again by the caller, which reports it as usual
    }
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

void ImagePreloadKeepSmall() {
    images::Preload& p = images::P();
    std::lock_guard lock(p.mutex);
    if (p.keepSmall || p.wanted) return;
    p.keepSmall = true;
    std::size_t work = 0;
    for (const auto& [path, entry] : p.entries) work += entry.state == images::State::Waiting || images::ToCompact(entry);
    images::StartWorkers(work);
}

void ImagePreloadWanted() {
    images::Preload& p = images::P();
    std::lock_guard lock(p.mutex);
    if (p.wanted) return;
    p.wanted = true;
    std::size_t work = 0;
    for (const auto& [path, entry] : p.entries) work += entry.state == images::State::Waiting || !entry.runs.empty();
    // The workers that ended with nothing to do are joined with the rest at the end.
    images::StartWorkers(work);
}

void ImagePreloadEnd() { images::EndPreload(); }

bool ImagePreloadBusy() {
    images::Preload& p = images::P();
    std::lock_guard lock(p.mutex);
    return p.running > 0;
}
