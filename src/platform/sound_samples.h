// Decoded sound as the drivers play it: 44,100 Hz, 16-bit, one or two
// channels as the file has them (mono is widened to stereo only a few
// thousand frames at a time, as a driver reads it). One decoder fills it in
// order, at once or on the decoding thread, while the game thread and a
// driver's feeding thread already read what is there. Internal to the
// platform's sound code.
//
// A long tune is streamed: its store keeps only the blocks around where its
// voice plays and the start of the section it jumps back to, and the decoder,
// which stays open, decodes the others again as they come near. Its first pass
// still decodes the whole sound, so that its length is known as early as
// that of a sound kept whole.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace sound {

constexpr int kOutputRate = 44100;

struct Cursor;

class Samples {
public:
    // `expected`: the frames the decoder announces, the size of the first
    // block (0 when it cannot tell).
    Samples(int channels, std::size_t expected);
    // A streamed store (see above), kept in blocks of kStreamBlock frames.
    static std::shared_ptr<Samples> Streamed(int channels, std::size_t expected);
    static constexpr std::size_t kStreamBlock = std::size_t(1) << 14;  // 0.37 s
    ~Samples();

    int Channels() const { return channels_; }
    bool IsStreamed() const { return streamed_; }

    // ---- the decoder's side
    void Append(const std::int16_t* interleaved, std::size_t frames);
    void Finish();  // no more frames come; wakes WaitComplete
    // True once Cancel ran (the sound was closed): the decoder may stop.
    bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
    void Cancel() { cancelled_ = true; }

    // ---- the decoder's side of a streamed store, once the first pass is
    // complete. Append goes on at Next(): frames nobody wants are dropped.
    std::size_t Next() const { return next_; }
    void Rewind();  // the decoder starts again from frame 0
    // The first block a reader wants that is not here, as its first frame.
    std::optional<std::size_t> Missing() const;
    // Called by a reader that wants a block while the decoder is parked.
    void OnWanted(std::function<void()> wake) { wake_ = std::move(wake); }
    // The decoder stops until a reader wants a block: true, unless one is
    // wanted already (then it goes on).
    bool Park() const;

    // ---- the readers' side
    std::size_t Ready() const { return ready_.load(std::memory_order_acquire); }
    bool Complete() const { return complete_.load(std::memory_order_acquire); }
    // Frames: the final count once complete, before that the larger of what
    // is ready and what the decoder announced.
    std::size_t Length() const;
    void WaitComplete() const;
    // Copies ready frames [from, from + count) as interleaved stereo to `out`;
    // gives the frames copied (fewer when not all of them are ready).
    std::size_t ReadStereo(std::size_t from, std::size_t count, std::int16_t* out) const;
    // The ready frames from `from` on that are here, at most `count`: all of
    // them unless streamed.
    std::size_t Present(std::size_t from, std::size_t count) const;
    // A streamed store's one reader says where it is: `playing` the first
    // frame it has not yet played out, `next` the cursor it fetches with. The
    // blocks it no longer needs are freed (on its own thread: it is the only
    // one that reads them), and the decoder woken for one it needs.
    void Want(std::size_t playing, const Cursor& next) const;
    // Frames held in memory: all those decoded, unless streamed.
    std::size_t HeldFrames() const;

private:
    struct Block {
        std::size_t start = 0, frames = 0;
        std::unique_ptr<std::int16_t[]> data;
    };

    // Readers take no lock: a block is in place before the frames in it are
    // counted ready, and the table of blocks never moves. (A lock shared with
    // the decoding thread would let a reader wait out that thread's time
    // slice whenever it is preempted while holding it.)
    const int channels_;
    const std::size_t expected_;
    const std::size_t capacity_;  // blocks the table holds
    std::unique_ptr<Block[]> blocks_;
    std::atomic<std::size_t> blockCount_{0};
    std::atomic<std::size_t> ready_{0};
    mutable std::mutex lock_;  // only for WaitComplete
    mutable std::condition_variable done_;
    std::atomic<bool> complete_{false};
    std::atomic<bool> cancelled_{false};

    // ---- streamed: blocks of kStreamBlock frames, each here or not
    bool Wanted(std::size_t block) const;
    void Publish(std::size_t block, std::size_t frames);
    void AppendStreamed(const std::int16_t* interleaved, std::size_t frames);
    bool streamed_ = false;
    std::unique_ptr<std::atomic<std::int16_t*>[]> slots_;
    std::vector<std::int16_t> filling_;  // the decoder's block being filled
    std::size_t next_ = 0;               // the decoder's next frame
    // The reader's place; a block wanted nowhere is freed.
    mutable std::atomic<std::size_t> playing_{0}, fetching_{0}, jumpTo_{SIZE_MAX};
    mutable std::atomic<bool> parked_{false};
    std::function<void()> wake_;
};

// Where a voice reads next and where it jumps. A loop section (loopEnd above
// loopStart) sends a voice that reaches loopEnd on from loopStart; `repeat`
// sends one that reaches the end of the sound back to frame 0. A section the
// sound does not reach is ignored.
struct Cursor {
    std::size_t frame = 0;
    bool repeat = false;
    std::size_t loopStart = 0, loopEnd = 0;
};

// Frames [frame, frame + frames) of the sound.
struct Run {
    std::size_t frame = 0, frames = 0;
};

// The next frames to play from the cursor, at most `max` and never across a
// jump; moves the cursor past them and over the jump that follows them, so
// the frame after a loop end is the loop start's. No frames: nothing is ready
// yet, or (with the sound complete) the end.
// Frames not yet here (streamed) give none, as frames not yet decoded do.
Run Advance(Cursor& cursor, const Samples& samples, std::size_t max);

// True when a cursor that gave no frames never will.
bool AtEnd(const Cursor& cursor, const Samples& samples);

// A voice that starts, stops or is cut off where its wave is not at rest
// would step from or to silence: a click. A driver fades such an edge over
// this many frames (3 ms), too short to blunt an attack.
constexpr std::size_t kRampFrames = 132;

// Fades interleaved stereo frames in: frame i of the ramp is scaled by
// i / kRampFrames. `done` counts the ramp's frames already played (a ramp may
// run over two reads) and moves on; frames after the ramp are kept.
void RampIn(std::int16_t* stereo, std::size_t frames, std::size_t& done);
// Fades the last frames out, down to silence at the last one, over
// kRampFrames frames or all of them when fewer.
void RampOut(std::int16_t* stereo, std::size_t frames);
// Adds `frames` of `tail` into `stereo`, clipped: a cut-off wave's fade
// mixed under the start of what replaces it.
void MixIn(std::int16_t* stereo, const std::int16_t* tail, std::size_t frames);

}  // namespace sound
