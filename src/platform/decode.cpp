// Reading a sound file and choosing its decoder by its first bytes, not by
// its name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

std::optional<Pcm> Decode(std::span<const std::uint8_t> bytes) {
    if (StartsWith(bytes, "RIFF")) return DecodeWav(bytes);
    if (StartsWith(bytes, "OggS")) return DecodeVorbis(bytes);
    return DecodeMp3(bytes);
}

}  // namespace

std::optional<std::vector<std::int16_t>> DecodeSoundFile(const std::string& osPath) {
    try {
        std::optional<std::vector<std::uint8_t>> file = ReadWhole(osPath);
        if (!file || file->empty()) return std::nullopt;
        std::optional<Pcm> pcm = Decode(*file);
        file.reset();
        if (!pcm) return std::nullopt;
        std::vector<std::int16_t> frames = ToOutputFormat(std::move(*pcm));
        if (frames.size() < 2) return std::nullopt;
        return frames;
    } catch (const std::bad_alloc&) {
        return std::nullopt;  // too big to hold: as good as missing
    }
}

}  // namespace sound
