// Conversion of decoded sound to the rate the drivers play: 44,100 Hz,
// 16-bit, channels kept. Rate changes go through the speexdsp resampler; the
// resampler's own delay is cut at the start and flushed at the end so that a
// sound keeps its exact duration (loop points are given in seconds).
//
// Minutes of music at 48 kHz take the resampler about a second on one core,
// so a long sound is cut into segments that are resampled side by side. Each
// segment starts on a whole period of the rate ratio and warms the filter up
// on the input before it, so the joined result is the same as one pass.
#include <speex/speex_resampler.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <new>
#include <numeric>
#include <system_error>
#include <thread>

#include "sound_decode.h"

namespace sound {
namespace {

// Quality 4 is speexdsp's default: clean for game sound.
constexpr int kQuality = 4;
// Input frames per segment (rounded up to a whole period); fixed, so that the
// result never depends on the machine.
constexpr std::size_t kSegmentFrames = 1 << 18;
constexpr unsigned kMaxThreads = 8;

struct ResamplerCloser {
    void operator()(SpeexResamplerState* s) const { speex_resampler_destroy(s); }
};
using Resampler = std::unique_ptr<SpeexResamplerState, ResamplerCloser>;

std::size_t RoundUp(std::size_t n, std::size_t step) { return (n + step - 1) / step * step; }

// The conversion of one sound: its input, the exact ratio in lowest terms
// (`inPeriod` input frames give `outPeriod` output frames) and the output.
class Job {
public:
    explicit Job(const Pcm& pcm)
        : pcm_(pcm), ch_(pcm.channels), inFrames_(pcm.Frames()),
          outFrames_(std::size_t(std::llround(double(inFrames_) * kOutputRate / pcm.rate))) {
        std::size_t g = std::gcd(std::size_t(pcm.rate), std::size_t(kOutputRate));
        inPeriod_ = std::size_t(pcm.rate) / g;
        outPeriod_ = std::size_t(kOutputRate) / g;
        segment_ = RoundUp(kSegmentFrames, inPeriod_);
        out_.assign(outFrames_ * ch_, 0);  // what the filter still owes at the very end stays silent
    }

    bool Run() {
        Resampler probe = NewResampler();
        if (!probe) return false;
        latency_ = std::size_t(speex_resampler_get_input_latency(probe.get()));
        warmUp_ = RoundUp(latency_ + 1, inPeriod_);

        const std::size_t segments = std::max<std::size_t>(1, (inFrames_ + segment_ - 1) / segment_);
        const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
        const std::size_t threads = std::min({segments, cores, std::size_t(kMaxThreads)});
        std::atomic<std::size_t> next{0};
        std::atomic<bool> ok{true};
        auto work = [&] {
            for (std::size_t k; (k = next++) < segments;) {
                try {
                    if (!Segment(k)) ok = false;
                } catch (const std::bad_alloc&) {
                    ok = false;
                }
            }
        };
        std::vector<std::thread> pool;
        try {
            for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
        } catch (const std::system_error&) {
            // No more threads: this one does the rest.
        }
        work();
        for (std::thread& t : pool) t.join();
        return ok;
    }

    std::vector<std::int16_t> Take() { return std::move(out_); }

private:
    Resampler NewResampler() const {
        int err = 0;
        return Resampler(speex_resampler_init(spx_uint32_t(ch_), spx_uint32_t(pcm_.rate), kOutputRate, kQuality, &err));
    }

    // Feeds `frames` input frames; writes into `out` from frame `done` on and
    // returns the frames written so far.
    std::size_t Feed(SpeexResamplerState* st, const std::int16_t* in, std::size_t frames,
                     std::vector<std::int16_t>& out, std::size_t done) const {
        const std::size_t capacity = out.size() / ch_;
        while (frames > 0 && done < capacity) {
            spx_uint32_t inLen = spx_uint32_t(std::min<std::size_t>(frames, 1u << 20));
            spx_uint32_t outLen = spx_uint32_t(std::min<std::size_t>(capacity - done, 1u << 20));
            speex_resampler_process_interleaved_int(st, in, &inLen, out.data() + done * ch_, &outLen);
            if (inLen == 0 && outLen == 0) break;
            in += std::size_t(inLen) * ch_;
            frames -= inLen;
            done += outLen;
        }
        return done;
    }

    // Output frames [outStart, outEnd) from input frames [inStart, inEnd),
    // fed from `warmUp_` frames earlier and on past the end as far as the
    // filter looks ahead (silence after the last frame).
    bool Segment(std::size_t k) {
        const std::size_t inStart = k * segment_;
        const std::size_t inEnd = std::min(inStart + segment_, inFrames_);
        const std::size_t outStart = inStart / inPeriod_ * outPeriod_;
        const std::size_t outEnd = inEnd == inFrames_ ? outFrames_ : inEnd / inPeriod_ * outPeriod_;
        if (outEnd <= outStart) return true;
        const std::size_t feedStart = inStart - std::min(inStart, warmUp_);
        const std::size_t feedEnd = std::min(inFrames_, inEnd + warmUp_);
        const std::size_t skip = (inStart - feedStart) / inPeriod_ * outPeriod_;

        Resampler st = NewResampler();
        if (!st) return false;
        speex_resampler_skip_zeros(st.get());
        std::vector<std::int16_t> part((skip + outEnd - outStart) * ch_);
        const std::int16_t* in = pcm_.samples.data() + feedStart * ch_;
        std::size_t done = Feed(st.get(), in, feedEnd - feedStart, part, 0);
        if (feedEnd == inFrames_) {
            const std::vector<std::int16_t> silence((latency_ + 1) * ch_, 0);
            done = Feed(st.get(), silence.data(), latency_ + 1, part, done);
        }
        std::copy(part.begin() + skip * ch_, part.begin() + std::max(done, skip) * ch_, out_.begin() + outStart * ch_);
        return true;
    }

    const Pcm& pcm_;
    const int ch_;
    const std::size_t inFrames_, outFrames_;
    std::size_t inPeriod_ = 1, outPeriod_ = 1, segment_ = kSegmentFrames;
    std::size_t latency_ = 0, warmUp_ = 0;
    std::vector<std::int16_t> out_;
};

}  // namespace

std::vector<std::int16_t> ToOutputFormat(Pcm&& pcm) {
    if (pcm.channels < 1 || pcm.channels > 2 || pcm.rate <= 0) return {};
    if (pcm.rate == kOutputRate) return std::move(pcm.samples);
    Job job(pcm);
    const bool done = job.Run();
    std::vector<std::int16_t>().swap(pcm.samples);  // minutes of input are not kept beside the output
    return done ? job.Take() : std::vector<std::int16_t>{};
}

}  // namespace sound
