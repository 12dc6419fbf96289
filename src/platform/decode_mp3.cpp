// MPEG audio files through libmpg123, fed from memory. mpg123 scans junk for
// frame headers by itself, so a file that is not MP3 at all simply yields no
// frames.
#include <mpg123.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "sound_decode.h"

namespace sound {
namespace {

struct HandleCloser {
    void operator()(mpg123_handle* h) const { mpg123_delete(h); }
};
using Mpg123 = std::unique_ptr<mpg123_handle, HandleCloser>;

Mpg123 NewDecoder() {
    static std::once_flag init;
    std::call_once(init, [] { mpg123_init(); });  // a no-op in recent versions, required in old ones
    int err = MPG123_OK;
    Mpg123 h(mpg123_new(nullptr, &err));
    if (!h) return nullptr;
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // 16-bit output at the file's own rate; resampling is ours.
    mpg123_format_none(h.get());
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
        mpg123_format(h.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(h.get()) != MPG123_OK) return nullptr;
    return h;
}

// Appends decoded samples in the channel count the sound started with: a
// stream that switches between mono and stereo frames keeps one layout.
void Append(Pcm& pcm, const std::int16_t* s, std::size_t count, int channels) {
    if (channels == pcm.channels) {
        pcm.samples.insert(pcm.samples.end(), s, s + count);
    } else if (channels == 1) {
        for (std::size_t i = 0; i < count; ++i) pcm.samples.insert(pcm.samples.end(), 2, s[i]);
    } else {
        for (std::size_t i = 0; i + 1 < count; i += 2) pcm.samples.push_back(std::int16_t((s[i] + s[i + 1]) / 2));
    }
}

// Room for the whole sound at once: the length that the stream's header
// announces, trusted only as far as the file's size makes it plausible.
void Reserve(Pcm& pcm, off_t announced, std::size_t fileBytes) {
    constexpr std::size_t kMaxFramesPerByte = 12;  // beyond the lowest bit rates
    if (announced <= 0) return;
    std::size_t frames = std::min({std::size_t(announced), fileBytes * kMaxFramesPerByte,
                                   std::size_t(kMaxSeconds * pcm.rate)});
    pcm.samples.reserve(frames * std::size_t(pcm.channels));
}

}  // namespace

std::optional<Pcm> DecodeMp3(std::span<const std::uint8_t> file) {
    Mpg123 h = NewDecoder();
    if (!h) return std::nullopt;
    mpg123_set_filesize(h.get(), off_t(file.size()));  // lets it estimate the length
    if (mpg123_feed(h.get(), file.data(), file.size()) != MPG123_OK) return std::nullopt;

    Pcm pcm;
    int channels = 0;
    for (;;) {
        unsigned char* audio = nullptr;
        std::size_t bytes = 0;
        off_t frameNumber = 0;
        int rc = mpg123_decode_frame(h.get(), &frameNumber, &audio, &bytes);
        if (rc == MPG123_NEW_FORMAT) {
            long rate = 0;
            int enc = 0;
            mpg123_getformat(h.get(), &rate, &channels, &enc);
            if (pcm.rate == 0) {
                pcm.rate = int(rate);
                pcm.channels = channels;
                Reserve(pcm, mpg123_length(h.get()), file.size());
            } else if (rate != pcm.rate) {
                break;  // a stream glued from parts at other rates: keep the first part
            }
            continue;
        }
        if (rc != MPG123_OK) break;  // the end, or damage past any resync
        if (bytes > 0 && pcm.channels > 0) {
            Append(pcm, reinterpret_cast<const std::int16_t*>(audio), bytes / sizeof(std::int16_t), channels);
            if (double(pcm.Frames()) / pcm.rate > kMaxSeconds) return std::nullopt;
        }
    }
    if (pcm.Frames() == 0) return std::nullopt;
    return pcm;
}

}  // namespace sound
