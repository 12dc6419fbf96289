// The decoding of a streamed tune (see sound_samples.h): a first pass over the
// whole file, which tells its length, then, while the tune is open, the
// blocks its voice is about to want, decoded again from the start of the file
// whenever they lie behind the decoder. A decoder restarted on the same bytes
// gives the same samples, so a loop comes back sample for sample. Where the
// decoder ends early (the file changed since) the rest is silence, so a voice
// never waits for frames that will not come.
#include <algorithm>

#include "sound_decode.h"

namespace sound {
namespace {

class Stream {
public:
    Stream(std::weak_ptr<Samples> samples, std::function<NextPacket()> reopen)
        : samples_(std::move(samples)), reopen_(std::move(reopen)) {}

    // On the decoding thread, until nothing is wanted or the tune is closed.
    void Serve() {
        std::shared_ptr<Samples> s = samples_.lock();
        if (!s) return;
        const std::size_t channels = std::size_t(s->Channels());
        while (!s->Cancelled()) {
            const std::optional<std::size_t> missing = s->Missing();
            if (!missing) {
                if (s->Park()) return;
                continue;
            }
            // Behind the decoder, or in the block it is filling when it has
            // reached the end: decoded again from the start.
            const std::size_t at = s->Next();
            if (*missing < at && (*missing / Samples::kStreamBlock != at / Samples::kStreamBlock || at >= s->Ready())) {
                s->Rewind();
                next_ = reopen_();
            }
            packet_.clear();
            if (next_ && next_(packet_)) {
                s->Append(packet_.data(), packet_.size() / channels);
                continue;
            }
            next_ = nullptr;
            packet_.assign(std::min(s->Ready() - std::min(s->Next(), s->Ready()), Samples::kStreamBlock) * channels, 0);
            if (packet_.empty()) continue;  // at the end: what is missing lies behind
            s->Append(packet_.data(), packet_.size() / channels);
        }
    }

private:
    std::weak_ptr<Samples> samples_;
    NextPacket next_;  // the decoder started again, once a block behind it is wanted
    std::function<NextPacket()> reopen_;
    std::vector<std::int16_t> packet_;
};

}  // namespace

std::function<void()> StreamServer(std::shared_ptr<Samples> samples, std::function<NextPacket()> reopen) {
    auto stream = std::make_shared<Stream>(samples, std::move(reopen));
    // The tune owns its decoder; a wake-up comes from its reader's thread.
    samples->OnWanted([stream] { DecodeLater([stream] { stream->Serve(); }); });
    return [stream] { stream->Serve(); };
}

}  // namespace sound
