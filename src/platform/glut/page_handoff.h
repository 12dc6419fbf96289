// Pages from the game thread to the window thread, in two buffers. The game
// thread copies a page (turned bottom row first, as GL wants it: the copy is
// made anyway) into the buffer the window is not reading; the window
// thread reads the newest page straight from its buffer (into its texture)
// and lets it go. Each page is taken at most once; a page put over one not yet
// taken replaces it. Neither side waits for the other beyond a flag's change.
//
// A page put with the area written since the one before is compared with that
// one there: an unchanged page is not handed over at all, and of a changed one
// only the changed tiles are copied, and uploaded by the window.
//
// While the window keeps up, every page goes into the first buffer; the second
// is written only while the window reads the first or has not yet taken it.
// Left unused for half a second it gives its memory back (a page of 3 MB), and
// comes back whole the next time it is wanted.
#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "changed_area.h"

namespace glutpage {

struct Page {
    std::vector<std::uint32_t> px;  // the bottom row first, as GL takes an image
    int w = 0, h = 0;
    double handedAt = 0;  // when the game thread handed it over
    long pass = 0;        // frame-limiter passes the game had made by then
    // Set as the window takes it: where it differs from the page taken before
    // (all of it for the first, or one of another size), rows from the top.
    ChangedArea fresh;
};

class HandOff {
public:
    // Game thread: a whole page, handed over whatever it holds. True when the
    // page before was never taken.
    bool Put(const std::uint32_t* pixels, int width, int height, double at, long pass) {
        ChangedArea all(width, height);
        all.AddAll();
        bool replaced = false;
        PutChanges(pixels, width, height, all, at, pass, &replaced, false);
        return replaced;
    }

    // Game thread: a page of which only `written` may differ from the page put
    // before (all of it counts when none was, or it had another size). False,
    // and nothing handed over, when nothing there differs. `replaced` tells
    // whether the page before was never taken.
    bool PutChanges(const std::uint32_t* pixels, int width, int height, const ChangedArea& written, double at,
                    long pass, bool* replaced = nullptr, bool compare = true) {
        const bool whole = newest_ == nullptr || newest_->w != width || newest_->h != height ||
                           written.Width() != width || written.Height() != height;
        ChangedArea changed(width, height);
        if (whole) changed.AddAll();
        else if (compare) Differing(pixels, written, changed);
        else changed.Add(written);
        if (changed.Empty()) return false;

        Page* into;
        bool wasWaiting;
        {
            std::lock_guard lock(mutex_);
            // Not the page being read; when none is, not the one waiting
            // either, so that it stays whole until the new one is in.
            into = reading_ == &pages_[0] ? &pages_[1]
                   : reading_ == &pages_[1] ? &pages_[0]
                   : fresh_ == &pages_[0]   ? &pages_[1]
                                            : &pages_[0];
            wasWaiting = fresh_ != nullptr;
            if (fresh_ == into) fresh_ = nullptr;  // being overwritten: nothing to take meanwhile
        }
        const int i = into == &pages_[0] ? 0 : 1;
        ChangedArea& stale = stale_[i];
        ChangedArea& other = stale_[1 - i];
        const auto w = static_cast<std::size_t>(width);
        if (into->w != width || into->h != height) {
            into->px.resize(w * height);
            into->w = width;
            into->h = height;
            stale.Resize(width, height);
            stale.AddAll();
        }
        // Brought up to the new page: what changed now and what it missed.
        stale.Add(changed);
        stale.ForEachRect([&](int l, int t, int r, int b) {
            const std::size_t n = static_cast<std::size_t>(r - l + 1);
            for (int y = t; y <= b; ++y)
                std::copy_n(pixels + w * y + l, n, into->px.begin() + static_cast<std::ptrdiff_t>(w * (height - 1 - y) + l));
        });
        stale.Clear();
        if (other.Width() != width || other.Height() != height) {
            other.Resize(width, height);
            other.AddAll();
        } else {
            other.Add(changed);
        }
        into->handedAt = at;
        into->pass = pass;
        newest_ = into;
        usedAt_[i] = at;
        Page& spare = pages_[1 - i];
        bool spareIdle;
        {
            std::lock_guard lock(mutex_);
            fresh_ = into;
            if (pending_.Width() != width || pending_.Height() != height) {
                pending_.Resize(width, height);
                pending_.AddAll();
            } else {
                pending_.Add(changed);
            }
            spareIdle = reading_ != &spare;
        }
        held_[i] = true;
        // Neither read nor waiting, and only this thread puts it up again. Its
        // pages go back to the system (freeing the buffer would not do: the
        // heap would keep the next one) and read as zero until written, so all
        // of it is stale.
        if (spareIdle && held_[1 - i] && at - usedAt_[1 - i] >= kSpareIdle) {
            GiveBack(spare.px);
            stale_[1 - i].AddAll();
            held_[1 - i] = false;
        }
        if (replaced) *replaced = wasWaiting;
        return true;
    }

    // The buffers holding a page's memory (tests).
    int Held() const { return int(held_[0]) + int(held_[1]); }

    // Window thread. Calls `use` with the newest page, which stays untouched
    // until `use` returns; false, and `use` not called, when no new page came.
    template <typename Use>
    bool Take(Use&& use) {
        {
            std::lock_guard lock(mutex_);
            if (!fresh_) return false;
            reading_ = fresh_;
            fresh_ = nullptr;
            reading_->fresh = pending_;
            pending_.Clear();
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
    static void GiveBack(std::vector<std::uint32_t>& px) {
        constexpr std::uintptr_t kPage = 4096;
        const auto from = (reinterpret_cast<std::uintptr_t>(px.data()) + kPage - 1) & ~(kPage - 1);
        const auto to = reinterpret_cast<std::uintptr_t>(px.data() + px.size()) & ~(kPage - 1);
        if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    }

    // The tiles of `written` in which `pixels` differ from the newest page.
    // That page may be being read meanwhile: reading it too is safe, and only
    // this thread writes the buffers.
    void Differing(const std::uint32_t* pixels, const ChangedArea& written, ChangedArea& changed) const {
        const Page& before = *newest_;
        const auto w = static_cast<std::size_t>(before.w);
        written.ForEachRect([&](int l, int t, int r, int b) {
            for (int x = l; x <= r; x += ChangedArea::kTile) {
                const int right = std::min(x + ChangedArea::kTile - 1, r);
                const std::size_t bytes = static_cast<std::size_t>(right - x + 1) * sizeof(std::uint32_t);
                for (int y = t; y <= b; ++y) {
                    const std::uint32_t* now = pixels + w * y + x;
                    const std::uint32_t* shown = before.px.data() + w * (before.h - 1 - y) + x;
                    if (std::memcmp(now, shown, bytes) != 0) {
                        changed.Add(x, t, right, b);
                        break;
                    }
                }
            }
        });
    }

    static constexpr double kSpareIdle = 0.5;  // seconds

    std::mutex mutex_;  // guards fresh_, reading_ and pending_
    Page pages_[2];
    double usedAt_[2] = {0, 0};      // game thread: when each buffer was last put
    bool held_[2] = {false, false};  // game thread: whether it holds its pages (not given back)
    Page* fresh_ = nullptr;    // put and not yet taken
    Page* reading_ = nullptr;  // the window thread's, while it reads it
    Page* newest_ = nullptr;   // game thread: put last, the page to compare with
    ChangedArea pending_;      // changed since the page the window took before
    ChangedArea stale_[2];     // game thread: where each buffer is behind the newest page
};

}  // namespace glutpage
