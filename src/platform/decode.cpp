// Reading a sound file and choosing its decoder by its first bytes, not by
// its name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <cmath>
#include <new>

#include "sound_decode.h"

namespace sound {
namespace {

// No sound file of ours comes near this; a bigger one is not read at all.
constexpr off_t kMaxFileBytes = off_t(512) << 20;
// Opening reads this much to find the first frame of MPEG audio; the rest is
// read as it is decoded.
constexpr std::size_t kPieceBytes = 64 << 10;

// A sound file read in pieces. Only regular files are read: opening a FIFO
// or a device by mistake must not block the game.
class SoundFile {
public:
    explicit SoundFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        struct stat st {};
        if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxFileBytes)
            size_ = std::size_t(st.st_size);
    }
    ~SoundFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    std::size_t Size() const { return size_; }  // 0: not a file we read

    // Up to `bytes` more bytes appended to `out`; false at the end (a file
    // that shrank while we read it ends early).
    bool Read(std::vector<std::uint8_t>& out, std::size_t bytes) {
        if (size_ == 0) return false;
        const std::size_t at = out.size();
        out.resize(at + bytes);
        std::size_t got = 0;
        while (got < bytes) {
            ssize_t n = ::read(fd_, out.data() + at + got, bytes - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += std::size_t(n);
        }
        out.resize(at + got);
        return got > 0;
    }

private:
    int fd_;
    std::size_t size_ = 0;
};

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

// MPEG audio: the file read and decoded up to its first frame now, the rest
// of it by `rest`. At the output rate each frame goes to the store as it is
// decoded, so a device can start on the first seconds; at another rate the
// whole sound is resampled at the end.
std::optional<Opening> OpenMp3(std::shared_ptr<SoundFile> file, std::vector<std::uint8_t> head) {
    std::shared_ptr<Mp3Stream> mp3 = Mp3Stream::Open(file->Size());
    if (!mp3) return std::nullopt;
    std::vector<std::int16_t> first;
    for (Mp3Stream::Got got = Mp3Stream::NeedMore;;) {
        if (got == Mp3Stream::NeedMore) {
            if (head.empty() && !file->Read(head, kPieceBytes)) return std::nullopt;
            if (!mp3->Feed(head)) return std::nullopt;
            head.clear();
        }
        got = mp3->Next(first);
        if (got == Mp3Stream::Frame) break;
        if (got == Mp3Stream::End) return std::nullopt;
    }
    const int channels = mp3->Channels(), rate = mp3->Rate();
    const std::size_t maxFrames = std::size_t(kMaxSeconds * rate);
    const std::size_t expected = rate == kOutputRate ? mp3->Expected()
                                                     : std::size_t(std::llround(double(mp3->Expected()) * kOutputRate / rate));
    auto samples = std::make_shared<Samples>(channels, expected);
    Pcm pcm{rate, channels, std::move(first)};
    if (rate == kOutputRate) {
        samples->Append(pcm.samples.data(), pcm.Frames());
        pcm.samples.clear();
    }

    auto rest = [file, mp3, samples, maxFrames, pcm = std::move(pcm)]() mutable {
        const bool direct = pcm.rate == kOutputRate;
        std::vector<std::uint8_t> piece;
        std::vector<std::int16_t> frame;
        try {
            if (!direct) pcm.samples.reserve(mp3->Expected() * std::size_t(pcm.channels));
            while (!samples->Cancelled() && samples->Ready() + pcm.Frames() < maxFrames) {
                std::vector<std::int16_t>& out = direct ? frame : pcm.samples;
                frame.clear();
                const Mp3Stream::Got got = mp3->Next(out);
                if (got == Mp3Stream::End) break;
                if (got == Mp3Stream::NeedMore) {
                    piece.clear();
                    if (!file->Read(piece, 4 * kPieceBytes) || !mp3->Feed(piece)) break;
                } else if (direct) {
                    samples->Append(frame.data(), frame.size() / pcm.channels);
                }
            }
            if (!direct && !samples->Cancelled()) {
                const int ch = pcm.channels;
                std::vector<std::int16_t> out = ToOutputFormat(std::move(pcm));
                samples->Append(out.data(), out.size() / ch);
            }
        } catch (const std::bad_alloc&) {
            // no room for more: what is there plays
        }
        samples->Finish();
    };
    return Opening{std::move(samples), std::move(rest)};
}

std::optional<Opening> Open(std::shared_ptr<SoundFile> file) {
    std::vector<std::uint8_t> bytes;
    if (!file->Read(bytes, kPieceBytes)) return std::nullopt;
    if (!StartsWith(bytes, "RIFF") && !StartsWith(bytes, "OggS")) return OpenMp3(std::move(file), std::move(bytes));
    while (bytes.size() < file->Size() && file->Read(bytes, file->Size() - bytes.size())) {
    }
    return Whole(StartsWith(bytes, "RIFF") ? DecodeWav(bytes) : DecodeVorbis(bytes));
}

}  // namespace

std::optional<Opening> OpenSoundFile(const std::string& osPath) {
    try {
        return Open(std::make_shared<SoundFile>(osPath));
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
