// The decoding threads: long sounds are decoded here while the game goes on.
// Two threads, each running its jobs in order and started with its first
// job: one behind the game for the sounds a device plays (it plays what is
// decoded so far; nobody waits), and one at the game's own priority for the
// sounds the clock times, which the game waits for when it needs their whole
// length: behind a busy machine's other processes such a wait took seconds.
// At the end of the process a job still running is let finish (a cancelled
// one stops within a frame of MPEG audio), jobs not begun are dropped.
#include <sys/resource.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "sound_decode.h"

namespace sound {
namespace {

constexpr int kBehindNice = 10;

class DecodeThread {
public:
    explicit DecodeThread(int nice) : nice_(nice) {}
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
        if (nice_ != 0) ::setpriority(PRIO_PROCESS, ::gettid(), nice_);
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

    const int nice_;
    std::mutex lock_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false, quit_ = false;
    std::thread thread_;
};

DecodeThread& Thread(Waiter waiter) {
    static DecodeThread behind(kBehindNice), awaited(0);  // 0: the game's own
    return waiter == Waiter::Game ? awaited : behind;
}

}  // namespace

void DecodeLater(std::function<void()> job, Waiter waiter) { Thread(waiter).Add(std::move(job)); }

void WaitForDecoding() {
    Thread(Waiter::None).Wait();
    Thread(Waiter::Game).Wait();
}

}  // namespace sound
