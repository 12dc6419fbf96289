// Pages from the game thread to the window thread, in two buffers. The game
// thread copies a page (turned bottom row first, as GL wants it: the copy is
// made anyway) into the buffer the window is not reading; the window
// thread reads the newest page straight from its buffer (into its texture)
// and lets it go. Each page is taken at most once; a page put over one not yet
// taken replaces it. Neither side waits for the other beyond a flag's change.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace glutpage {

struct Page {
    std::vector<std::uint32_t> px;  // the bottom row first, as GL takes an image
    int w = 0, h = 0;
    double handedAt = 0;  // when the game thread handed it over
    long pass = 0;        // frame-limiter passes the game had made by then
};

class HandOff {
public:
    // Game thread. True when the page before was never taken.
    bool Put(const std::uint32_t* pixels, int width, int height, double at, long pass) {
        Page* into;
        bool replaced;
        {
            std::lock_guard lock(mutex_);
            // Not the page being read; when none is, not the one waiting
            // either, so that it stays whole until the new one is in.
            into = reading_ == &pages_[0] ? &pages_[1]
                   : reading_ == &pages_[1] ? &pages_[0]
                   : fresh_ == &pages_[0]   ? &pages_[1]
                                            : &pages_[0];
            replaced = fresh_ != nullptr;
            if (fresh_ == into) fresh_ = nullptr;  // being overwritten: nothing to take meanwhile
        }
        const auto w = static_cast<std::size_t>(width);
        into->px.resize(w * height);
        for (int y = 0; y < height; ++y)
            std::copy_n(pixels + w * (height - 1 - y), w, into->px.begin() + static_cast<std::ptrdiff_t>(w * y));
        into->w = width;
        into->h = height;
        into->handedAt = at;
        into->pass = pass;
        std::lock_guard lock(mutex_);
        fresh_ = into;
        return replaced;
    }

    // Window thread. Calls `use` with the newest page, which stays untouched
    // until `use` returns; false, and `use` not called, when no new page came.
    template <typename Use>
    bool Take(Use&& use) {
        {
            std::lock_guard lock(mutex_);
            if (!fresh_) return false;
            reading_ = fresh_;
            fresh_ = nullptr;
        }
        use(static_cast<const Page&>(*reading_));
        std::lock_guard lock(mutex_);
        reading_ = nullptr;
        return true;
    }

    bool Waiting() {
        std::lock_guard lock(mutex_);
        return fresh_ != nullptr;
    }

private:
    std::mutex mutex_;  // guards fresh_ and reading_
    Page pages_[2];
    Page* fresh_ = nullptr;    // put and not yet taken
    Page* reading_ = nullptr;  // the window thread's, while it reads it
};

}  // namespace glutpage
