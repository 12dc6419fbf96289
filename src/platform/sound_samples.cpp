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

// A streamed store's reader is given the blocks that hold what it has queued, two seconds from where it fetches, and two seconds
// from where its section jumps back to: the decoder has those two seconds to
// decode the rest of the section again from the start of the file, which
// takes it a few milliseconds.
constexpr std::size_t kStreamBlock = Samples::kStreamBlock;
constexpr std::size_t kAheadFrames = 2 * kOutputRate;
constexpr std::size_t kJumpFrames = 2 * kOutputRate;
constexpr std::size_t kNoJump = SIZE_MAX;

// Widens mono to stereo as it copies.
void CopyStereo(const std::int16_t* in, int channels, std::size_t frames, std::int16_t* out) {
    if (channels == 2) {
        std::copy_n(in, 2 * frames, out);
        return;
    }
    for (std::size_t i = 0; i < frames; ++i) out[2 * i] = out[2 * i + 1] = in[i];
}

// Blocks [first, last] holding frames [from, from + frames).
struct Blocks {
    std::size_t first, last;
    bool Has(std::size_t block) const { return block >= first && block <= last; }
};
Blocks Span(std::size_t from, std::size_t frames) {
    return {from / kStreamBlock, (from + frames - 1) / kStreamBlock};
}

}  // namespace

std::shared_ptr<Samples> Samples::Streamed(int channels, std::size_t expected) {
    auto s = std::make_shared<Samples>(channels, expected);
    s->streamed_ = true;
    s->slots_ = std::make_unique<std::atomic<std::int16_t*>[]>(kMaxFrames / kStreamBlock + 2);
    s->filling_.resize(kStreamBlock * std::size_t(channels));
    return s;
}

Samples::~Samples() {
    if (!slots_) return;
    for (std::size_t b = 0; b < kMaxFrames / kStreamBlock + 2; ++b) delete[] slots_[b].load();
}

Samples::Samples(int channels, std::size_t expected)
    : channels_(channels), expected_(expected), capacity_(3 + kMaxFrames / kBlockFrames),
      blocks_(std::make_unique<Block[]>(capacity_)) {}

void Samples::Append(const std::int16_t* interleaved, std::size_t frames) {
    if (streamed_) {
        AppendStreamed(interleaved, frames);
        return;
    }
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
    if (streamed_ && next_ % kStreamBlock != 0) Publish(next_ / kStreamBlock, next_ % kStreamBlock);
    {
        std::lock_guard guard(lock_);
        complete_.store(true, std::memory_order_release);
    }
    done_.notify_all();
}

void Samples::AppendStreamed(const std::int16_t* interleaved, std::size_t frames) {
    const bool complete = Complete();
    const std::size_t end = complete ? Ready() : kMaxFrames;
    while (frames > 0 && next_ < end) {
        const std::size_t offset = next_ % kStreamBlock;
        const std::size_t n = std::min({frames, kStreamBlock - offset, end - next_});
        std::copy_n(interleaved, n * channels_, filling_.data() + offset * channels_);
        interleaved += n * channels_;
        frames -= n;
        next_ += n;
        if (next_ % kStreamBlock == 0 || (complete && next_ == end))
            Publish((next_ - 1) / kStreamBlock, (next_ - 1) % kStreamBlock + 1);
    }
    if (!complete) ready_.store(next_, std::memory_order_release);
}

void Samples::Publish(std::size_t block, std::size_t frames) {
    if (!Wanted(block) || slots_[block].load(std::memory_order_acquire) != nullptr) return;
    auto* data = new std::int16_t[frames * std::size_t(channels_)];
    std::copy_n(filling_.data(), frames * channels_, data);
    slots_[block].store(data, std::memory_order_release);
}

void Samples::Rewind() { next_ = 0; }

bool Samples::Wanted(std::size_t block) const {
    const std::size_t jump = jumpTo_.load(std::memory_order_relaxed);
    return Span(playing_.load(std::memory_order_relaxed), kStreamBlock).Has(block) ||
           Span(fetching_.load(std::memory_order_relaxed), kAheadFrames).Has(block) ||
           (jump != kNoJump && Span(jump, kJumpFrames).Has(block));
}

std::optional<std::size_t> Samples::Missing() const {
    const std::size_t blocks = (Ready() + kStreamBlock - 1) / kStreamBlock;
    const std::size_t jump = jumpTo_.load(std::memory_order_relaxed);
    const Blocks wanted[] = {Span(playing_.load(std::memory_order_relaxed), kStreamBlock),
                             Span(fetching_.load(std::memory_order_relaxed), kAheadFrames),
                             jump != kNoJump ? Span(jump, kJumpFrames) : Blocks{1, 0}};
    for (const Blocks& span : wanted)
        for (std::size_t b = span.first; b <= span.last && b < blocks; ++b)
            if (slots_[b].load(std::memory_order_acquire) == nullptr) return b * kStreamBlock;
    return std::nullopt;
}

bool Samples::Park() const {
    parked_.store(true);
    if (!Missing()) return true;
    return !parked_.exchange(false);  // false: not yet woken, so it goes on itself
}

void Samples::Want(std::size_t playing, const Cursor& next) const {
    if (!streamed_) return;
    playing_.store(playing, std::memory_order_relaxed);
    fetching_.store(next.frame, std::memory_order_relaxed);
    const bool section = next.loopEnd > next.loopStart && next.frame < next.loopEnd;
    jumpTo_.store(section ? next.loopStart : next.repeat ? 0 : kNoJump, std::memory_order_relaxed);
    const std::size_t blocks = (std::max(Ready(), expected_) + kStreamBlock - 1) / kStreamBlock;
    for (std::size_t b = 0; b < blocks && b < kMaxFrames / kStreamBlock + 2; ++b)
        if (slots_[b].load(std::memory_order_relaxed) != nullptr && !Wanted(b)) delete[] slots_[b].exchange(nullptr);
    if (Complete() && parked_.load() && Missing() && parked_.exchange(false)) wake_();
}

std::size_t Samples::HeldFrames() const {
    if (!streamed_) return Ready();
    std::size_t held = 0;
    for (std::size_t b = 0; b < kMaxFrames / kStreamBlock + 2; ++b)
        if (slots_[b].load(std::memory_order_acquire) != nullptr) held += kStreamBlock;
    return held;
}

std::size_t Samples::Present(std::size_t from, std::size_t count) const {
    const std::size_t ready = Ready();
    if (from >= ready) return 0;
    count = std::min(count, ready - from);
    if (!streamed_) return count;
    std::size_t here = 0;
    for (std::size_t b = from / kStreamBlock; here < count; ++b) {
        if (slots_[b].load(std::memory_order_acquire) == nullptr) break;
        here = std::min(count, (b + 1) * kStreamBlock - from);
    }
    return here;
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
    count = Present(from, count);
    if (streamed_) {
        for (std::size_t done = 0; done < count;) {
            const std::size_t at = from + done, offset = at % kStreamBlock;
            const std::size_t n = std::min(count - done, kStreamBlock - offset);
            CopyStereo(slots_[at / kStreamBlock].load(std::memory_order_acquire) + offset * channels_, channels_, n,
                       out + 2 * done);
            done += n;
        }
        return count;
    }
    if (count == 0) return 0;
    const Block* begin = blocks_.get();
    const Block* end = begin + blockCount_.load(std::memory_order_acquire);
    const Block* block = std::upper_bound(begin, end, from, [](std::size_t f, const Block& b) { return f < b.start; });
    --block;  // the block holding `from`: blocks start at 0 and follow each other
    for (std::size_t done = 0; done < count; ++block) {
        const std::size_t offset = from + done - block->start;
        const std::size_t n = std::min(count - done, block->frames - offset);
        CopyStereo(block->data.get() + offset * channels_, channels_, n, out + 2 * done);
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
            const Run run{c.frame, s.Present(c.frame, std::min(max, limit - c.frame))};
            if (run.frames == 0) return run;  // not here yet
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
