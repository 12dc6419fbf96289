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
// WAV samples are read and converted this many frames at a time.
constexpr std::size_t kWavPieceFrames = 16 << 10;

// A sound file read in pieces. Only regular files are read: opening a FIFO
// or a device by mistake must not block the game.
class SoundFile {
public:
    explicit SoundFile(const std::string& path)
        : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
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
    int Fd() const { return fd_; }
    const std::string& Path() const { return path_; }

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

    // Reading starts again at the first byte.
    bool Rewind() { return size_ != 0 && ::lseek(fd_, 0, SEEK_SET) == 0; }

    // Up to `bytes` from `offset` on, through a window of the file, so that a
    // walk over many small chunks costs one read per window.
    std::span<const std::uint8_t> At(std::uint64_t offset, std::size_t bytes) {
        if (offset >= size_) return {};
        bytes = std::min<std::uint64_t>(bytes, size_ - offset);
        if (offset < windowAt_ || offset + bytes > windowAt_ + window_.size()) {
            window_.resize(std::max(bytes, kPieceBytes));
            std::size_t got = 0;
            while (got < window_.size()) {
                ssize_t n = ::pread(fd_, window_.data() + got, window_.size() - got, off_t(offset + got));
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                got += std::size_t(n);
            }
            window_.resize(got);
            windowAt_ = offset;
        }
        const std::size_t from = std::size_t(offset - windowAt_);
        return std::span<const std::uint8_t>(window_).subspan(std::min(from, window_.size()),
                                                             std::min(bytes, window_.size() - std::min(from, window_.size())));
    }

private:
    std::string path_;
    int fd_;
    std::size_t size_ = 0;
    std::vector<std::uint8_t> window_;
    std::uint64_t windowAt_ = 0;
};

bool StartsWith(std::span<const std::uint8_t> bytes, const char* magic) {
    std::size_t n = std::strlen(magic);
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

// A sound decoded a packet at a time at `rate`: its first packet `first` is
// in the store now, the others come by `rest`. At the output rate each packet
// goes to the store as it is decoded, so a device can start on the first
// seconds; at another rate the whole sound is resampled at the end.
// With `reopen` (a decoder started again at the first frame) a long sound at
// the output rate is streamed.
Opening Streamed(int rate, int channels, std::size_t announced, std::vector<std::int16_t> first, NextPacket next,
                 std::function<NextPacket()> reopen = nullptr) {
    const bool direct = rate == kOutputRate;
    const std::size_t maxFrames = std::size_t(kMaxSeconds * rate);
    const std::size_t expected = direct ? announced : std::size_t(std::llround(double(announced) * kOutputRate / rate));
    const bool stream = direct && reopen && double(announced) >= kStreamFromSeconds * rate;
    auto samples = stream ? Samples::Streamed(channels, expected) : std::make_shared<Samples>(channels, expected);
    std::function<void()> serve = stream ? StreamServer(samples, std::move(reopen)) : nullptr;
    Pcm pcm{rate, channels, std::move(first)};
    if (direct) {
        samples->Append(pcm.samples.data(), pcm.Frames());
        pcm.samples.clear();
    }

    auto rest = [samples, announced, direct, maxFrames, next = std::move(next), pcm = std::move(pcm),
                 serve = std::move(serve)]() mutable {
        std::vector<std::int16_t> packet;
        try {
            if (!direct) pcm.samples.reserve(announced * std::size_t(pcm.channels));
            while (!samples->Cancelled() && samples->Ready() + pcm.Frames() < maxFrames) {
                packet.clear();
                if (!next(direct ? packet : pcm.samples)) break;
                if (direct) samples->Append(packet.data(), packet.size() / std::size_t(pcm.channels));
            }
            if (!direct && !samples->Cancelled()) {
                const int ch = pcm.channels;
                std::vector<std::int16_t> out = ToOutputFormat(std::move(pcm));
                samples->Append(out.data(), out.size() / std::size_t(ch));
            }
        } catch (const std::bad_alloc&) {
            // no room for more: what is there plays
        }
        next = nullptr;  // the decoder (and any child process of it) goes before the store is finished
        samples->Finish();
        if (!serve) return;
        samples.reset();  // the tune may be closed while its decoder waits
        serve();
    };
    return Opening{std::move(samples), std::move(rest)};
}

// The next frames of MPEG audio, the file read on as the decoder needs it.
NextPacket Mp3Packets(std::shared_ptr<SoundFile> file, std::shared_ptr<Mp3Stream> mp3) {
    return [file, mp3, piece = std::vector<std::uint8_t>()](std::vector<std::int16_t>& out) mutable {
        for (;;) {
            const Mp3Stream::Got got = mp3->Next(out);
            if (got != Mp3Stream::NeedMore) return got == Mp3Stream::Frame;
            piece.clear();
            if (!file->Read(piece, 4 * kPieceBytes) || !mp3->Feed(piece)) return false;
        }
    };
}

// MPEG audio: the file read and decoded up to its first frame now. With
// `stream`, a long one is streamed.
std::optional<Opening> OpenMp3(std::shared_ptr<SoundFile> file, std::vector<std::uint8_t> head, bool stream) {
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
    // Fed the same pieces as the first decoder: the same samples come out.
    auto reopen = [file]() -> NextPacket {
        std::shared_ptr<Mp3Stream> again = Mp3Stream::Open(file->Size());
        std::vector<std::uint8_t> piece;
        if (!again || !file->Rewind() || !file->Read(piece, kPieceBytes) || !again->Feed(piece)) return nullptr;
        return Mp3Packets(file, again);
    };
    return Streamed(mp3->Rate(), mp3->Channels(), mp3->Expected(), std::move(first), Mp3Packets(file, mp3),
                    stream ? std::function<NextPacket()>(reopen) : nullptr);
}

// PCM WAV: the layout and the first piece of samples now.
std::optional<Opening> OpenWav(std::shared_ptr<SoundFile> file) {
    std::optional<WavLayout> found =
        ReadWavLayout(file->Size(), [&file](std::uint64_t at, std::size_t bytes) { return file->At(at, bytes); });
    if (!found) return std::nullopt;
    const WavLayout wav = *found;
    if (std::llround(double(wav.frames) * kOutputRate / wav.rate) == 0) return std::nullopt;  // under one frame at the output rate

    // Frames from `done` on, a piece at a time (fewer when the file shrank).
    auto next = [file, wav, done = std::size_t(0)](std::vector<std::int16_t>& out) mutable {
        const std::size_t count = std::min(wav.frames - done, kWavPieceFrames);
        std::span<const std::uint8_t> bytes = file->At(wav.dataAt + std::uint64_t(done) * wav.frameBytes, count * wav.frameBytes);
        const std::size_t got = bytes.size() / wav.frameBytes, at = out.size();
        out.resize(at + got * std::size_t(wav.channels));
        wav.Convert(bytes.data(), got, out.data() + at);
        done += got;
        return got > 0;
    };
    std::vector<std::int16_t> first;
    if (!next(first)) return std::nullopt;
    return Streamed(wav.rate, wav.channels, wav.frames, std::move(first), std::move(next));
}

// Ogg Vorbis: its first and last pages checked here; the decoding process
// starts on the decoding thread, so that opening costs the game no process.
std::optional<Opening> OpenVorbis(std::shared_ptr<SoundFile> file) {
    std::optional<VorbisHead> head =
        ReadVorbisHead(file->Size(), [&file](std::uint64_t at, std::size_t bytes) { return file->At(at, bytes); });
    if (!head) return std::nullopt;
    auto next = [file, rate = head->rate, vorbis = std::shared_ptr<VorbisStream>()](std::vector<std::int16_t>& out) mutable {
        if (!vorbis) vorbis = VorbisStream::Open(file->Fd(), file->Size(), file->Path());
        return vorbis && vorbis->Rate() == rate && vorbis->Next(out) == VorbisStream::Packet;
    };
    return Streamed(head->rate, 2, head->frames, {}, std::move(next));
}

std::optional<Opening> Open(std::shared_ptr<SoundFile> file, bool stream) {
    std::vector<std::uint8_t> bytes;
    if (!file->Read(bytes, kPieceBytes)) return std::nullopt;
    if (StartsWith(bytes, "RIFF")) return OpenWav(std::move(file));
    if (StartsWith(bytes, "OggS")) return OpenVorbis(std::move(file));
    return OpenMp3(std::move(file), std::move(bytes), stream);
}

}  // namespace

std::optional<Opening> OpenSoundFile(const std::string& osPath, bool stream) {
    try {
        return Open(std::make_shared<SoundFile>(osPath), stream);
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
