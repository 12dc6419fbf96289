// Ogg Vorbis files through stb_vorbis (the library build of it).
//
// stb_vorbis trusts its input: a damaged file can make it free a wild
// pointer, crash or spin. So it runs in a child process, which hands the
// decoded samples back through a pipe a packet at a time; a child that dies,
// stalls or sends what it should not ends the sound there, and the game goes
// on. Whether a file is Vorbis at all, and how long, is read here from its
// first and last pages, without the decoder.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "sound_decode.h"

namespace sound {
namespace {

// Largest packet: 8192 samples per channel is the format's own maximum block.
constexpr int kPacketSamples = 8192 * 2;
// Decoding runs at hundreds of times real time, a few megabytes of file a
// second; a child still busy well past that before its first packet, or a
// second between two packets, is stuck.
constexpr double kBaseSeconds = 1, kSecondsPerMegabyte = 2;
// Memory the child may take beyond what it inherits: the longest sound we
// accept, twice over.
constexpr std::uint64_t kChildMemory = std::uint64_t(1) << 30;

// Long silence packs into about 400 frames a byte; more than this from a file
// means the decoder is making sound out of damage.
constexpr std::size_t kMaxFramesPerByte = 512;

constexpr std::uint32_t kMagic = 0x51564F47, kEndMagic = 0x444E4547;

// What the child sends: this header, then each packet as its frame count and
// its stereo samples, then a count of 0 and the end mark.
struct Header {
    std::uint32_t magic;
    std::int32_t rate;
    std::uint64_t expected;  // frames the stream announces; 0 unknown
};

struct VorbisCloser {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

bool WriteAll(int fd, const void* data, std::size_t size) {
    auto p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

// The decoding itself, sent as it goes; only ever run in the child. False
// when the file is not Vorbis, or turns out to be damaged.
bool DecodeHere(std::span<const std::uint8_t> file, int out) {
    if (file.size() > std::size_t(INT_MAX)) return false;
    int err = 0;
    std::unique_ptr<stb_vorbis, VorbisCloser> v(stb_vorbis_open_memory(file.data(), int(file.size()), &err, nullptr));
    if (!v) return false;
    stb_vorbis_info info = stb_vorbis_get_info(v.get());
    if (info.sample_rate < 1000 || info.sample_rate > 768000 || info.channels < 1) return false;

    // At most a second more than the stream's last page announces.
    const std::size_t rate = info.sample_rate;
    const unsigned announced = stb_vorbis_stream_length_in_samples(v.get());
    std::size_t limit = std::min(std::size_t(kMaxSeconds) * rate, file.size() * kMaxFramesPerByte + rate);
    if (announced) limit = std::min(limit, announced + rate);
    const Header h{kMagic, std::int32_t(rate), announced};
    if (!WriteAll(out, &h, sizeof h)) return false;

    // stb_vorbis mixes any channel layout down to the stereo pair we ask for.
    std::int16_t packet[kPacketSamples];
    std::size_t total = 0;
    for (;;) {
        int frames = stb_vorbis_get_frame_short_interleaved(v.get(), 2, packet, kPacketSamples);
        if (frames <= 0) break;
        total += std::size_t(frames);
        if (total > limit) return false;
        const std::uint32_t count = std::uint32_t(frames);
        if (!WriteAll(out, &count, sizeof count) || !WriteAll(out, packet, std::size_t(frames) * 2 * sizeof(std::int16_t)))
            return false;
    }
    const std::uint32_t none = 0;
    return total > 0 && WriteAll(out, &none, sizeof none) && WriteAll(out, &kEndMagic, sizeof kEndMagic);
}

// Damage can make the decoder allocate without end; the child gets a
// ceiling of address space. (Not under AddressSanitizer, which reserves vast
// ranges of its own.)
void LimitMemory() {
#if !defined(__SANITIZE_ADDRESS__)
    unsigned long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    if (pages == 0) return;
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + kChildMemory;
    ::setrlimit(RLIMIT_AS, &limit);
#endif
}

// The child reads the file itself, so the game never holds all of it.
[[noreturn]] void RunChild(int file, std::size_t fileBytes, int out) {
    // What a failing decoder or allocator would say is no message for the player.
    int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (devNull >= 0) ::dup2(devNull, STDERR_FILENO);
    int status = 3;
    try {
        LimitMemory();
        std::vector<std::uint8_t> bytes(fileBytes);
        std::size_t got = 0;
        while (got < fileBytes) {
            ssize_t n = ::pread(file, bytes.data() + got, fileBytes - got, off_t(got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += std::size_t(n);
        }
        bytes.resize(got);
        if (DecodeHere(bytes, out)) status = 0;
    } catch (...) {
    }
    ::_exit(status);  // no destructors, no buffers flushed: the parent's state stays the parent's
}

using Deadline = std::chrono::steady_clock::time_point;

Deadline After(double seconds) {
    return std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

bool ReadAll(int fd, void* data, std::size_t size, Deadline deadline) {
    auto p = static_cast<char*>(data);
    while (size > 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd pfd{fd, POLLIN, 0};
        int ready = ::poll(&pfd, 1, int(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

// The parent's side: the child, its pipe, and what it has said so far.
class VorbisChild final : public VorbisStream {
public:
    VorbisChild(pid_t child, int pipe, std::size_t fileBytes) : child_(child), pipe_(pipe), fileBytes_(fileBytes) {}
    ~VorbisChild() override {
        ::close(pipe_);
        if (!ended_) ::kill(child_, SIGKILL);
        while (::waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }

    // The header, given the time a whole file's decoding may take to start.
    bool ReadHeader() {
        Header h{};
        const double seconds = kBaseSeconds + kSecondsPerMegabyte * double(fileBytes_) / (1 << 20);
        if (!ReadAll(pipe_, &h, sizeof h, After(seconds)) || h.magic != kMagic || h.rate < 1000 || h.rate > 768000)
            return false;
        rate_ = h.rate;
        channels_ = 2;
        expected_ = std::size_t(std::min<std::uint64_t>(h.expected, std::uint64_t(kMaxSeconds * h.rate)));
        return true;
    }

    Got Next(std::vector<std::int16_t>& out) override {
        if (ended_ || broken_) return ended_ ? End : Broken;
        const Deadline deadline = After(kBaseSeconds);
        std::uint32_t count = 0;
        if (!ReadAll(pipe_, &count, sizeof count, deadline) || count > kPacketSamples / 2) return Fail();
        if (count == 0) {
            std::uint32_t end = 0;
            if (!ReadAll(pipe_, &end, sizeof end, deadline) || end != kEndMagic || frames_ == 0) return Fail();
            ended_ = true;
            return End;
        }
        frames_ += count;
        if (double(frames_) / rate_ > kMaxSeconds) return Fail();
        const std::size_t at = out.size();
        out.resize(at + 2 * std::size_t(count));
        if (!ReadAll(pipe_, out.data() + at, 2 * std::size_t(count) * sizeof(std::int16_t), deadline)) {
            out.resize(at);
            return Fail();
        }
        return Packet;
    }

private:
    Got Fail() {
        broken_ = true;
        return Broken;
    }

    const pid_t child_;
    const int pipe_;
    const std::size_t fileBytes_;
    std::size_t frames_ = 0;
    bool ended_ = false, broken_ = false;
};

std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// An Ogg page header: capture pattern, version 0, then its fields.
constexpr std::size_t kPageHeader = 27;
bool IsPage(const std::uint8_t* p) { return std::memcmp(p, "OggS", 4) == 0 && p[4] == 0; }

// The last pages of a file are looked for in this much of its end.
constexpr std::size_t kTailBytes = 64 << 10;

}  // namespace

std::optional<VorbisHead> ReadVorbisHead(std::uint64_t fileBytes, const ReadAt& read) {
    // The first page holds the identification header alone.
    const std::span<const std::uint8_t> first = read(0, kPageHeader + 255 + 16);
    if (first.size() < kPageHeader + 1 || !IsPage(first.data()) || !(first[5] & 0x02)) return std::nullopt;
    const std::size_t packet = kPageHeader + first[26];
    if (first.size() < packet + 16) return std::nullopt;
    const std::uint8_t* id = first.data() + packet;
    if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0 || Le32(id + 7) != 0 || id[11] < 1) return std::nullopt;
    const std::uint32_t rate = Le32(id + 12);
    if (rate < 1000 || rate > 768000) return std::nullopt;
    const std::uint32_t serial = Le32(first.data() + 14);

    // The stream's length: the granule position of its last page that has one.
    const std::uint64_t from = fileBytes > kTailBytes ? fileBytes - kTailBytes : 0;
    const std::span<const std::uint8_t> tail = read(from, std::size_t(fileBytes - from));
    for (std::size_t at = tail.size() >= kPageHeader ? tail.size() - kPageHeader + 1 : 0; at-- > 0;) {
        const std::uint8_t* page = tail.data() + at;
        if (!IsPage(page) || Le32(page + 14) != serial) continue;
        const std::uint64_t granule = std::uint64_t(Le32(page + 6)) | std::uint64_t(Le32(page + 10)) << 32;
        if (granule == ~std::uint64_t(0)) continue;  // no packet ends on this page
        if (granule == 0 || double(granule) / rate > kMaxSeconds) return std::nullopt;
        return VorbisHead{int(rate), std::size_t(granule)};
    }
    return VorbisHead{int(rate), 0};  // no page with a length in reach: unknown
}

std::unique_ptr<VorbisStream> VorbisStream::Open(int file, std::size_t fileBytes) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return nullptr;
    pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return nullptr;
    }
    if (child == 0) {
        ::close(fds[0]);
        RunChild(file, fileBytes, fds[1]);
    }
    ::close(fds[1]);
    auto stream = std::make_unique<VorbisChild>(child, fds[0], fileBytes);  // from here on it reaps the child
    if (!stream->ReadHeader()) return nullptr;
    return stream;
}

}  // namespace sound
