// Ogg Vorbis files through stb_vorbis (the library build of it).
//
// stb_vorbis trusts its input: a damaged file can make it free a wild
// pointer, crash or spin. So it runs in a child process with a time limit,
// which hands the decoded samples back through a pipe; a child that dies,
// stalls or sends less than it announced makes the file unreadable, and the
// game goes on.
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
// second; a child still busy well past that is stuck.
constexpr double kBaseSeconds = 1, kSecondsPerMegabyte = 2;
// Memory the child may take beyond what it inherits: the longest sound we
// accept, twice over.
constexpr std::uint64_t kChildMemory = std::uint64_t(1) << 30;

// Long silence packs into about 400 frames a byte; more than this from a file
// means the decoder is making sound out of damage.
constexpr std::size_t kMaxFramesPerByte = 512;

constexpr std::uint32_t kMagic = 0x51564F47, kEndMagic = 0x444E4547;

struct Header {
    std::uint32_t magic;
    std::int32_t rate;
    std::uint64_t samples;  // interleaved stereo
};

struct VorbisCloser {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

// The decoding itself; only ever run in the child.
std::optional<Pcm> DecodeHere(std::span<const std::uint8_t> file) {
    if (file.size() > std::size_t(INT_MAX)) return std::nullopt;
    int err = 0;
    std::unique_ptr<stb_vorbis, VorbisCloser> v(stb_vorbis_open_memory(file.data(), int(file.size()), &err, nullptr));
    if (!v) return std::nullopt;
    stb_vorbis_info info = stb_vorbis_get_info(v.get());
    if (info.sample_rate < 1000 || info.sample_rate > 768000 || info.channels < 1) return std::nullopt;

    // At most a second more than the stream's last page announces.
    const std::size_t rate = info.sample_rate;
    std::size_t limit = std::min(std::size_t(kMaxSeconds) * rate, file.size() * kMaxFramesPerByte + rate);
    if (unsigned announced = stb_vorbis_stream_length_in_samples(v.get())) limit = std::min(limit, announced + rate);

    // stb_vorbis mixes any channel layout down to the stereo pair we ask for.
    Pcm pcm;
    pcm.rate = int(rate);
    pcm.channels = 2;
    std::int16_t packet[kPacketSamples];
    for (;;) {
        int frames = stb_vorbis_get_frame_short_interleaved(v.get(), 2, packet, kPacketSamples);
        if (frames <= 0) break;
        pcm.samples.insert(pcm.samples.end(), packet, packet + 2 * frames);
        if (pcm.Frames() > limit) return std::nullopt;
    }
    if (pcm.Frames() == 0) return std::nullopt;
    return pcm;
}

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

[[noreturn]] void RunChild(std::span<const std::uint8_t> file, int fd) {
    // What a failing decoder or allocator would say is no message for the player.
    int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (devNull >= 0) ::dup2(devNull, STDERR_FILENO);
    int status = 3;
    try {
        LimitMemory();
        if (std::optional<Pcm> pcm = DecodeHere(file)) {
            Header h{kMagic, pcm->rate, pcm->samples.size()};
            if (WriteAll(fd, &h, sizeof h) &&
                WriteAll(fd, pcm->samples.data(), pcm->samples.size() * sizeof(std::int16_t)) &&
                WriteAll(fd, &kEndMagic, sizeof kEndMagic))
                status = 0;
        }
    } catch (...) {
    }
    ::_exit(status);  // no destructors, no buffers flushed: the parent's state stays the parent's
}

using Deadline = std::chrono::steady_clock::time_point;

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

// The child's report: header, samples, end mark; nullopt when any of it is
// missing or implausible.
std::optional<Pcm> ReadReport(int fd, std::size_t fileBytes) {
    const double seconds = kBaseSeconds + kSecondsPerMegabyte * double(fileBytes) / (1 << 20);
    const Deadline deadline = std::chrono::steady_clock::now() +
                              std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    Header h{};
    if (!ReadAll(fd, &h, sizeof h, deadline) || h.magic != kMagic) return std::nullopt;
    if (h.rate < 1000 || h.rate > 768000 || h.samples == 0 || h.samples % 2 != 0 ||
        double(h.samples / 2) / h.rate > kMaxSeconds)
        return std::nullopt;
    Pcm pcm;
    pcm.rate = h.rate;
    pcm.channels = 2;
    pcm.samples.resize(std::size_t(h.samples));
    std::uint32_t end = 0;
    if (!ReadAll(fd, pcm.samples.data(), pcm.samples.size() * sizeof(std::int16_t), deadline) ||
        !ReadAll(fd, &end, sizeof end, deadline) || end != kEndMagic)
        return std::nullopt;
    return pcm;
}

}  // namespace

std::optional<Pcm> DecodeVorbis(std::span<const std::uint8_t> file) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(fds[0]);
        RunChild(file, fds[1]);
    }
    ::close(fds[1]);
    std::optional<Pcm> pcm;
    try {
        pcm = ReadReport(fds[0], file.size());
    } catch (const std::bad_alloc&) {
        pcm.reset();
    }
    ::close(fds[0]);
    if (!pcm) ::kill(child, SIGKILL);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return pcm;
}

}  // namespace sound
