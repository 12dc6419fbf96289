// The decoding thread: long sounds are decoded here while the game goes on.
// One thread, jobs in order; it starts with the first job. At the end of the
// process a job still running is let finish (a cancelled one stops within a
// frame of MPEG audio), jobs not begun are dropped.
#include <sys/resource.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "sound_decode.h"

namespace sound {
namespace {

constexpr int kNice = 10;

class DecodeThread {
public:
    ~DecodeThread() {
        {
            std::lock_guard guard(lock_);
            quit_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Add(std::function<void()> job) {
        {
            std::lock_guard guard(lock_);
            jobs_.push_back(std::move(job));
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_all();
    }

    void Wait() {
        std::unique_lock guard(lock_);
        idle_.wait(guard, [this] { return jobs_.empty() && !busy_; });
    }

private:
    void Run() {
        // Behind the game thread when the cores are busy: a tune is decoded
        // hundreds of times faster than it plays, so it can wait a little.
        ::setpriority(PRIO_PROCESS, ::gettid(), kNice);
        std::unique_lock guard(lock_);
        for (;;) {
            wake_.wait(guard, [this] { return quit_ || !jobs_.empty(); });
            if (quit_) return;  // the end of the process: jobs not begun are dropped
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            guard.unlock();
            job();
            job = nullptr;  // its captures (the decoder, the store) go now, not at the next job
            guard.lock();
            busy_ = false;
            if (jobs_.empty()) idle_.notify_all();
        }
    }

    std::mutex lock_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false, quit_ = false;
    std::thread thread_;
};

DecodeThread& Thread() {
    static DecodeThread thread;
    return thread;
}

}  // namespace

void DecodeLater(std::function<void()> job) { Thread().Add(std::move(job)); }

void WaitForDecoding() { Thread().Wait(); }

}  // namespace sound
