// Pages from the game thread to the window thread. The game thread copies a
// page into a buffer of its own and swaps it in; the window thread takes the
// newest page out. Each page is taken at most once; a page put over one not yet
// taken replaces it. Neither side waits for the other beyond a buffer swap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace glutpage {

struct Page {
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    double handedAt = 0;  // when the game thread handed it over
    long pass = 0;        // frame-limiter passes the game had made by then
};

class HandOff {
public:
    // Game thread. True when the page before was never taken.
    bool Put(const std::uint32_t* pixels, int width, int height, double at, long pass) {
        back_.px.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
        back_.w = width;
        back_.h = height;
        back_.handedAt = at;
        back_.pass = pass;
        std::lock_guard lock(mutex_);
        std::swap(back_, ready_);
        bool replaced = fresh_;
        fresh_ = true;
        return replaced;
    }

    // Window thread. Swaps the newest page into `into` (its old buffer goes
    // back for reuse); false, and `into` untouched, when no new page came.
    bool Take(Page& into) {
        std::lock_guard lock(mutex_);
        if (!fresh_) return false;
        std::swap(ready_, into);
        fresh_ = false;
        return true;
    }

    bool Waiting() {
        std::lock_guard lock(mutex_);
        return fresh_;
    }

private:
    std::mutex mutex_;  // guards ready_ and fresh_
    Page back_;         // game thread
    Page ready_;
    bool fresh_ = false;
};

}  // namespace glutpage
