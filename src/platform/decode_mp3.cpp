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

// The length that the stream's header announces, trusted only as far as the
// file's size makes it plausible.
std::size_t Plausible(off_t announced, std::size_t fileBytes, int rate) {
    constexpr std::size_t kMaxFramesPerByte = 12;  // beyond the lowest bit rates
    if (announced <= 0) return 0;
    return std::min({std::size_t(announced), fileBytes * kMaxFramesPerByte, std::size_t(kMaxSeconds * rate)});
}

class Mpg123Stream final : public Mp3Stream {
public:
    Mpg123Stream(Mpg123 h, std::size_t fileBytes) : h_(std::move(h)), fileBytes_(fileBytes) {}

    bool Feed(std::span<const std::uint8_t> bytes) override {
        return mpg123_feed(h_.get(), bytes.data(), bytes.size()) == MPG123_OK;
    }

    Got Next(std::vector<std::int16_t>& out) override {
        for (;;) {
            int rc = mpg123_decode_frame(h_.get(), &frameNumber_, &audio_, &bytes_);
            if (rc == MPG123_NEW_FORMAT) {
                long rate = 0;
                int enc = 0;
                mpg123_getformat(h_.get(), &rate, &format_, &enc);
                if (rate_ == 0) {
                    rate_ = int(rate);
                    channels_ = format_;
                    expected_ = Plausible(mpg123_length(h_.get()), fileBytes_, rate_);
                    if (rate_ <= 0 || channels_ <= 0) return End;
                } else if (rate != rate_) {
                    return End;  // a stream glued from parts at other rates: keep the first part
                }
                continue;
            }
            if (rc == MPG123_NEED_MORE) return NeedMore;
            if (rc != MPG123_OK) return End;
            if (bytes_ > 0 && rate_ > 0) {
                Append(out, reinterpret_cast<const std::int16_t*>(audio_), bytes_ / sizeof(std::int16_t));
                return Frame;
            }
        }
    }

private:
    // A stream that switches between mono and stereo frames keeps one layout.
    void Append(std::vector<std::int16_t>& out, const std::int16_t* s, std::size_t count) const {
        if (format_ == channels_) {
            out.insert(out.end(), s, s + count);
        } else if (format_ == 1) {
            for (std::size_t i = 0; i < count; ++i) out.insert(out.end(), 2, s[i]);
        } else {
            for (std::size_t i = 0; i + 1 < count; i += 2) out.push_back(std::int16_t((s[i] + s[i + 1]) / 2));
        }
    }

    Mpg123 h_;
    const std::size_t fileBytes_;
    int format_ = 0;  // channels of the frames now coming
    off_t frameNumber_ = 0;
    unsigned char* audio_ = nullptr;
    std::size_t bytes_ = 0;
};

}  // namespace

std::unique_ptr<Mp3Stream> Mp3Stream::Open(std::size_t fileBytes) {
    Mpg123 h = NewDecoder();
    if (!h) return nullptr;
    mpg123_set_filesize(h.get(), off_t(fileBytes));
    return std::make_unique<Mpg123Stream>(std::move(h), fileBytes);
}

}  // namespace sound
