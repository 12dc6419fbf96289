// Reading a sound file and choosing its decoder by its first bytes, not by
// its name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cmath>
#include <new>

#include "sound_decode.h"

namespace sound {
namespace {

// No sound file of ours comes near this; a bigger one is not read at all.
constexpr off_t kMaxFileBytes = off_t(512) << 20;

// The whole file, or nullopt. Only regular files are read: opening a FIFO or
// a device by mistake must not block the game.
std::optional<std::vector<std::uint8_t>> ReadWhole(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> result;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxFileBytes) {
        std::vector<std::uint8_t> bytes(std::size_t(st.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += std::size_t(n);
        }
        bytes.resize(got);  // a file that shrank while we read it
        result = std::move(bytes);
    }
    ::close(fd);
    return result;
}

bool StartsWith(std::span<const std::uint8_t> bytes, const char* magic) {
    std::size_t n = std::strlen(magic);
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

// A whole decoded sound, converted and finished.
std::optional<Opening> Whole(std::optional<Pcm> pcm) {
    if (!pcm) return std::nullopt;
    const int channels = pcm->channels;
    std::vector<std::int16_t> frames = ToOutputFormat(std::move(*pcm));
    if (frames.size() < std::size_t(channels)) return std::nullopt;
    auto samples = std::make_shared<Samples>(channels, frames.size() / channels);
    samples->Append(frames.data(), frames.size() / channels);
    samples->Finish();
    return Opening{std::move(samples), {}};
}

// MPEG audio: the first frame now, the others by `rest`. At the output rate
// each frame goes to the store as it is decoded, so a device can start on the
// first seconds; at another rate the whole sound is resampled at the end.
std::optional<Opening> OpenMp3(std::span<const std::uint8_t> bytes) {
    std::shared_ptr<Mp3Stream> mp3 = Mp3Stream::Open(bytes);
    if (!mp3) return std::nullopt;
    const int channels = mp3->Channels(), rate = mp3->Rate();
    Pcm pcm{rate, channels, {}};
    if (!mp3->Next(pcm.samples)) return std::nullopt;
    const std::size_t maxFrames = std::size_t(kMaxSeconds * rate);

    if (rate == kOutputRate) {
        auto samples = std::make_shared<Samples>(channels, mp3->Expected());
        samples->Append(pcm.samples.data(), pcm.Frames());
        auto rest = [mp3, samples, channels, maxFrames] {
            try {
                std::vector<std::int16_t> frame;
                while (!samples->Cancelled() && samples->Ready() < maxFrames) {
                    frame.clear();
                    if (!mp3->Next(frame)) break;
                    samples->Append(frame.data(), frame.size() / channels);
                }
            } catch (const std::bad_alloc&) {
                // no room for more: what is there plays
            }
            samples->Finish();
        };
        return Opening{std::move(samples), rest};
    }

    const std::size_t expected = std::size_t(std::llround(double(mp3->Expected()) * kOutputRate / rate));
    auto samples = std::make_shared<Samples>(channels, expected);
    auto rest = [mp3, samples, maxFrames, pcm = std::move(pcm)]() mutable {
        try {
            pcm.samples.reserve(mp3->Expected() * std::size_t(pcm.channels));
            while (!samples->Cancelled() && pcm.Frames() < maxFrames && mp3->Next(pcm.samples)) {
            }
            if (!samples->Cancelled()) {
                const int ch = pcm.channels;
                std::vector<std::int16_t> out = ToOutputFormat(std::move(pcm));
                samples->Append(out.data(), out.size() / ch);
            }
        } catch (const std::bad_alloc&) {
            // too big to hold: what is there plays
        }
        samples->Finish();
    };
    return Opening{std::move(samples), std::move(rest)};
}

std::optional<Opening> Open(std::span<const std::uint8_t> bytes) {
    if (StartsWith(bytes, "RIFF")) return Whole(DecodeWav(bytes));
    if (StartsWith(bytes, "OggS")) return Whole(DecodeVorbis(bytes));
    return OpenMp3(bytes);
}

}  // namespace

std::optional<Opening> OpenSoundFile(const std::string& osPath) {
    try {
        std::optional<std::vector<std::uint8_t>> file = ReadWhole(osPath);
        if (!file || file->empty()) return std::nullopt;
        return Open(*file);
    } catch (const std::bad_alloc&) {
        return std::nullopt;  // too big to hold: as good as missing
    }
}

std::optional<std::vector<std::int16_t>> DecodeSoundFile(const std::string& osPath) {
    std::optional<Opening> opening = OpenSoundFile(osPath);
    if (!opening) return std::nullopt;
    if (opening->rest) opening->rest();
    const Samples& s = *opening->samples;
    std::vector<std::int16_t> stereo(2 * s.Ready());
    s.ReadStereo(0, s.Ready(), stereo.data());
    return stereo;
}

}  // namespace sound
