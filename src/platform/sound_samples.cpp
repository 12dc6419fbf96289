// The decoded-sound store and the play cursor over it.
#include "sound_samples.h"

#include <algorithm>

namespace sound {
namespace {

// Blocks after the first: about twelve seconds of mono. The first block is as
// long as the decoder announces, so a sound of known length is one block.
constexpr std::size_t kBlockFrames = std::size_t(1) << 19;
// The decoders stop at their longest sound; one Append of a whole sound at
// once makes one block of its own.
constexpr std::size_t kMaxFrames = std::size_t(30 * 60) * kOutputRate;

}  // namespace

Samples::Samples(int channels, std::size_t expected)
    : channels_(channels), expected_(expected), capacity_(3 + kMaxFrames / kBlockFrames),
      blocks_(std::make_unique<Block[]>(capacity_)) {}

void Samples::Append(const std::int16_t* interleaved, std::size_t frames) {
    std::size_t at = ready_.load(std::memory_order_relaxed);
    std::size_t count = blockCount_.load(std::memory_order_relaxed);
    while (frames > 0) {
        if (count == 0 || blocks_[count - 1].start + blocks_[count - 1].frames == at) {
            if (count == capacity_) break;  // beyond the longest sound: the rest is dropped
            const std::size_t size = count == 0 && expected_ > 0 ? expected_ : std::max(kBlockFrames, frames);
            // Not zeroed: an announced length that is too long costs address space only.
            blocks_[count] = {at, size, std::unique_ptr<std::int16_t[]>(new std::int16_t[size * std::size_t(channels_)])};
            blockCount_.store(++count, std::memory_order_release);
        }
        Block& b = blocks_[count - 1];
        const std::size_t n = std::min(frames, b.start + b.frames - at);
        std::copy_n(interleaved, n * channels_, b.data.get() + (at - b.start) * channels_);
        interleaved += n * channels_;
        frames -= n;
        at += n;
    }
    ready_.store(at, std::memory_order_release);
}

void Samples::Finish() {
    // Every opened sound has a length: a decoder that found nothing after all
    // (its resampler had no memory) leaves one silent frame.
    if (Ready() == 0) {
        const std::int16_t silence[2] = {0, 0};
        Append(silence, 1);
    }
    {
        std::lock_guard guard(lock_);
        complete_.store(true, std::memory_order_release);
    }
    done_.notify_all();
}

std::size_t Samples::Length() const {
    const bool complete = Complete();
    const std::size_t ready = Ready();
    return complete ? ready : std::max(ready, expected_);
}

void Samples::WaitComplete() const {
    std::unique_lock guard(lock_);
    done_.wait(guard, [this] { return Complete(); });
}

std::size_t Samples::ReadStereo(std::size_t from, std::size_t count, std::int16_t* out) const {
    const std::size_t ready = Ready();
    if (from >= ready) return 0;
    count = std::min(count, ready - from);
    const Block* begin = blocks_.get();
    const Block* end = begin + blockCount_.load(std::memory_order_acquire);
    const Block* block = std::upper_bound(begin, end, from, [](std::size_t f, const Block& b) { return f < b.start; });
    --block;  // the block holding `from`: blocks start at 0 and follow each other
    for (std::size_t done = 0; done < count; ++block) {
        const std::size_t offset = from + done - block->start;
        const std::size_t n = std::min(count - done, block->frames - offset);
        const std::int16_t* in = block->data.get() + offset * channels_;
        if (channels_ == 2) {
            std::copy_n(in, 2 * n, out + 2 * done);
        } else {
            for (std::size_t i = 0; i < n; ++i) out[2 * (done + i)] = out[2 * (done + i) + 1] = in[i];
        }
        done += n;
    }
    return count;
}

Run Advance(Cursor& c, const Samples& s, std::size_t max) {
    for (int pass = 0; pass < 2; ++pass) {
        const bool complete = s.Complete();  // before Ready: once complete, Ready is final
        const std::size_t ready = s.Ready();
        const bool section = c.loopEnd > c.loopStart && c.frame < c.loopEnd;
        const std::size_t limit = section ? std::min(c.loopEnd, ready) : ready;
        if (c.frame < limit) {
            const Run run{c.frame, std::min(max, limit - c.frame)};
            c.frame += run.frames;
            if (section && c.frame == c.loopEnd)
                c.frame = c.loopStart;
            else if (complete && c.repeat && c.frame == ready)
                c.frame = 0;
            return run;
        }
        if (!complete || !c.repeat || max == 0) break;
        c.frame = 0;  // a repeating voice placed at or past the end
    }
    return {c.frame, 0};
}

bool AtEnd(const Cursor& c, const Samples& s) { return s.Complete() && !c.repeat && c.frame >= s.Ready(); }

namespace {

void Scale(std::int16_t* frame, std::size_t step) {
    for (int ch = 0; ch < 2; ++ch)
        frame[ch] = static_cast<std::int16_t>(static_cast<long>(frame[ch]) * static_cast<long>(step) / long(kRampFrames));
}

}  // namespace

void RampIn(std::int16_t* stereo, std::size_t frames, std::size_t& done) {
    for (std::size_t i = 0; i < frames && done < kRampFrames; ++i, ++done) Scale(stereo + 2 * i, done);
}

void RampOut(std::int16_t* stereo, std::size_t frames) {
    const std::size_t n = std::min(frames, kRampFrames);
    for (std::size_t i = 0; i < n; ++i) Scale(stereo + 2 * (frames - 1 - i), i);
}

void MixIn(std::int16_t* stereo, const std::int16_t* tail, std::size_t frames) {
    for (std::size_t i = 0; i < 2 * frames; ++i)
        stereo[i] = static_cast<std::int16_t>(std::clamp(int(stereo[i]) + int(tail[i]), -32768, 32767));
}

}  // namespace sound
