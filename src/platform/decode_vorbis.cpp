// Ogg Vorbis files through stb_vorbis (the library build of it).
//
// stb_vorbis trusts its input: a damaged file can make it free a wild
// pointer, crash or spin. So it runs in a child process, which hands the
// decoded samples back through a pipe a packet at a time; a child that dies,
// spins, stalls or sends what it should not ends the sound there (said on
// stderr), and the game goes on. Whether a file is Vorbis at all, and how
// long, is read here from its first and last pages, without the decoder, and
// its comment header is checked here whole (see CommentHeaderHolds).
//
// The child is judged by what it does, never by how long the machine took
// to let it run: each step (the start, then every packet) may take a second
// or two of its own CPU time, a ceiling the kernel holds it to, and only a
// child that neither sends nor runs for half a minute is taken for stuck.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "sound_decode.h"

// Present where a sanitizer runtime is linked in (tests, fuzzing).
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace sound {
namespace {

// Largest packet: 8192 samples per channel is the format's own maximum block.
constexpr int kPacketSamples = 8192 * 2;
// CPU time the child may spend on one step: opening the stream, or one
// packet. Either takes milliseconds; a decoder still at it after a second
// or two spins on damage. Reading the file first may take a second more per
// this many bytes.
constexpr rlim_t kStepCpuSeconds = 1;
constexpr std::size_t kReadBytesPerCpuSecond = std::size_t(64) << 20;
// A child that sends nothing and uses no CPU for this long is stuck (stopped,
// or waiting on something that never comes). A busy machine holds back a
// process that wants to run for milliseconds, never for this long. Before
// the first packet it may also be reading the file from a slow disk.
constexpr double kStallSeconds = 30, kStallSecondsPerMegabyte = 2;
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

// The child's next step may use kStepCpuSeconds of CPU time (plus `extra`)
// beyond what it has used so far; past that the kernel ends it with SIGXCPU.
void LimitStepCpu(rlim_t extra = 0) {
    rusage used{};
    ::getrusage(RUSAGE_SELF, &used);
    rlimit limit{};
    ::getrlimit(RLIMIT_CPU, &limit);
    const rlim_t soft = rlim_t(used.ru_utime.tv_sec + used.ru_stime.tv_sec) + 1 + kStepCpuSeconds + extra;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? soft : std::min(soft, limit.rlim_max);
    ::setrlimit(RLIMIT_CPU, &limit);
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
        LimitStepCpu();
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
    // The decoder's crash or spin ends the child by the signal's own action,
    // which the parent reports, whatever handlers the game's process has: a
    // sanitizer's or fuzzer's would take the crash this child is there to
    // contain for one of the game's, and write it down as such. A child
    // ended on purpose leaves no core dump.
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
    for (int number : {SIGSEGV, SIGBUS, SIGABRT, SIGILL, SIGFPE, SIGXCPU}) ::signal(number, SIG_DFL);
    ::prctl(PR_SET_DUMPABLE, 0);
    int status = 3;
    try {
        LimitStepCpu(rlim_t(fileBytes / kReadBytesPerCpuSecond));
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
        if (gVorbisChildWork(bytes, out)) status = 0;
    } catch (...) {
    }
    ::_exit(status);  // no destructors, no buffers flushed: the parent's state stays the parent's
}

}  // namespace

VorbisChildWork gVorbisChildWork = DecodeHere;

namespace {

using Clock = std::chrono::steady_clock;

// How long the parent waits on a quiet child before it looks at it again.
constexpr int kLookMilliseconds = 1000;

// The parent's side: the child, its pipe, and what it has said so far.
class VorbisChild final : public VorbisStream {
public:
    VorbisChild(pid_t child, int pipe, std::size_t fileBytes, std::string name)
        : child_(child), pipe_(pipe), fileBytes_(fileBytes), name_(std::move(name)) {
        if (::clock_getcpuclockid(child_, &cpuClock_) != 0) cpuClock_ = -1;
    }
    ~VorbisChild() override {
        ::close(pipe_);
        if (!reaped_) {
            if (!ended_) ::kill(child_, SIGKILL);
            Reap();
        }
    }

    // The header; before it the child may still be reading a large file.
    bool ReadHeader() {
        Header h{};
        if (!ReadAll(&h, sizeof h, kStallSeconds + kStallSecondsPerMegabyte * double(fileBytes_) / (1 << 20))) {
            Fail();
            return false;
        }
        if (h.magic != kMagic || h.rate < 1000 || h.rate > 768000) {
            Fail("sent what it should not");
            return false;
        }
        rate_ = h.rate;
        channels_ = 2;
        expected_ = std::size_t(std::min<std::uint64_t>(h.expected, std::uint64_t(kMaxSeconds * h.rate)));
        return true;
    }

    Got Next(std::vector<std::int16_t>& out) override {
        if (ended_ || broken_) return ended_ ? End : Broken;
        std::uint32_t count = 0;
        if (!ReadAll(&count, sizeof count, kStallSeconds)) return Fail();
        if (count > kPacketSamples / 2 || double(frames_ + count) / rate_ > kMaxSeconds)
            return Fail("sent what it should not");
        if (count == 0) {
            std::uint32_t end = 0;
            if (!ReadAll(&end, sizeof end, kStallSeconds)) return Fail();
            if (end != kEndMagic || frames_ == 0) return Fail("sent what it should not");
            ended_ = true;
            return End;
        }
        const std::size_t at = out.size();
        out.resize(at + 2 * std::size_t(count));
        if (!ReadAll(out.data() + at, 2 * std::size_t(count) * sizeof(std::int16_t), kStallSeconds)) {
            out.resize(at);
            return Fail();
        }
        frames_ += count;
        return Packet;
    }

private:
    // The child's CPU time so far in nanoseconds; -1 when it cannot be read.
    long long CpuTime() const {
        timespec t{};
        if (cpuClock_ == clockid_t(-1) || ::clock_gettime(cpuClock_, &t) != 0) return -1;
        return (long long)t.tv_sec * 1000000000 + t.tv_nsec;
    }

    // Exactly `size` bytes from the child. It may be slow, held back by a
    // busy machine or stopped for a while: as long as bytes come or it uses
    // CPU time, it is waited for; after `stallSeconds` of neither it is taken
    // for stuck. False when the pipe ended or the child stalled.
    bool ReadAll(void* data, std::size_t size, double stallSeconds) {
        auto p = static_cast<char*>(data);
        Clock::time_point progress = Clock::now();
        long long cpu = CpuTime();
        while (size > 0) {
            pollfd pfd{pipe_, POLLIN, 0};
            const int ready = ::poll(&pfd, 1, kLookMilliseconds);
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) return false;
            if (ready == 0) {
                const long long now = CpuTime();
                if (now != cpu) {
                    cpu = now;
                    progress = Clock::now();
                } else if (std::chrono::duration<double>(Clock::now() - progress).count() >= stallSeconds) {
                    stalledFor_ = stallSeconds;
                    return false;
                }
                continue;
            }
            const ssize_t n = ::read(pipe_, p, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            p += n;
            size -= std::size_t(n);
            progress = Clock::now();
        }
        return true;
    }

    // Waits for the child to be gone; its status.
    int Reap() {
        int status = 0;
        while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
        return status;
    }

    // The sound ends here. A child the parent ends, or that ends other than
    // by its own judgement of the file, cuts the sound: that is said on
    // stderr, with the reason. A decoder that finds damage and stops ends it
    // as a damaged MP3 frame does, in silence.
    Got Fail(const char* why = nullptr) {
        broken_ = true;
        std::string reason = why ? why : "";
        if (why || stalledFor_ > 0) {
            ::kill(child_, SIGKILL);
            Reap();
            if (!why) reason = "gave nothing for " + std::to_string(int(stalledFor_)) + " s and was ended";
        } else {
            // The pipe ended: the child has ended or is ending.
            const int status = Reap();
            if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU)
                reason = "used up its CPU time (it spun on damage) and was ended";
            else if (WIFSIGNALED(status))
                reason = std::string("crashed (") + ::strsignal(WTERMSIG(status)) + ")";
            else if (!WIFEXITED(status) || WEXITSTATUS(status) != 3)
                reason = "stopped before the end of the stream";
        }
        if (!reason.empty()) {
            std::fprintf(stderr, "Quenholt: the sound %s is cut at %.2f s: its decoder %s.\n", name_.c_str(),
                         rate_ > 0 ? double(frames_) / rate_ : 0.0, reason.c_str());
            std::fflush(stderr);
        }
        return Broken;
    }

    const pid_t child_;
    const int pipe_;
    const std::size_t fileBytes_;
    const std::string name_;
    clockid_t cpuClock_{};
    std::size_t frames_ = 0;
    double stalledFor_ = 0;  // seconds of the stall that ended the child; 0: none
    bool ended_ = false, broken_ = false, reaped_ = false;
};

std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// An Ogg page header: capture pattern, version 0, then its fields.
constexpr std::size_t kPageHeader = 27;
bool IsPage(const std::uint8_t* p) { return std::memcmp(p, "OggS", 4) == 0 && p[4] == 0; }

// The last pages of a file are looked for in this much of its end.
constexpr std::size_t kTailBytes = 64 << 10;

// The comment header (the second packet, from the page at `at` on) holds
// every length it claims. The decoder takes a vendor name's length, the
// number of comments and each comment's length on trust: it allocates that
// much, up to gigabytes, and reads it a byte at a time past the packet's end.
bool CommentHeaderHolds(std::uint64_t at, std::uint32_t serial, const ReadAt& read) {
    std::vector<std::uint8_t> packet;
    for (bool ends = false; !ends;) {
        const std::span<const std::uint8_t> head = read(at, kPageHeader + 255);
        if (head.size() < kPageHeader || !IsPage(head.data()) || Le32(head.data() + 14) != serial) return false;
        const std::size_t segments = head[26];
        if (head.size() < kPageHeader + segments) return false;
        std::size_t bytes = 0, pageBytes = 0;
        for (std::size_t i = 0; i < segments; ++i) {
            if (!ends) bytes += head[kPageHeader + i];
            ends = ends || head[kPageHeader + i] < 255;
            pageBytes += head[kPageHeader + i];
        }
        at += kPageHeader + segments;
        const std::span<const std::uint8_t> body = read(at, bytes);
        if (body.size() < bytes) return false;
        packet.insert(packet.end(), body.begin(), body.end());
        at += pageBytes;
    }
    if (packet.size() < 7 || packet[0] != 3 || std::memcmp(packet.data() + 1, "vorbis", 6) != 0) return false;
    std::size_t p = 7;
    // The next 32-bit length, which must fit in what follows it.
    auto length = [&](std::uint32_t& n) {
        if (packet.size() - p < 4) return false;
        n = Le32(packet.data() + p);
        p += 4;
        return n <= packet.size() - p;
    };
    std::uint32_t vendor = 0, comments = 0;
    if (!length(vendor)) return false;
    p += vendor;
    if (!length(comments) || comments > (packet.size() - p) / 4) return false;
    for (std::uint32_t i = 0, n = 0; i < comments; ++i, p += n)
        if (!length(n)) return false;
    return true;
}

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
    std::uint64_t second = packet;
    for (std::size_t i = 0; i < first[26]; ++i) second += first[kPageHeader + i];
    if (!CommentHeaderHolds(second, serial, read)) return std::nullopt;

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

std::unique_ptr<VorbisStream> VorbisStream::Open(int file, std::size_t fileBytes, const std::string& name) {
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
    auto stream = std::make_unique<VorbisChild>(child, fds[0], fileBytes, name);  // from here on it reaps the child
    if (!stream->ReadHeader()) return nullptr;
    return stream;
}

}  // namespace sound
