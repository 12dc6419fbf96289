// PCM WAV files. The chunk walk trusts no size field: every read is bounded by
// the bytes that are really there, and a data chunk that claims more than the
// file holds (a recording that was never finished) is cut to what exists.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "sound_decode.h"

namespace sound {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 768000;

std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

// Reads "fmt "; an extensible header names its real format in the first two
// bytes of its sub-format.
std::optional<Format> ReadFormat(const std::uint8_t* p, std::size_t size) {
    if (size < 16) return std::nullopt;
    Format f;
    f.tag = U16(p);
    f.channels = U16(p + 2);
    std::uint32_t rate = U32(p + 4);
    f.bits = U16(p + 14);
    if (f.tag == kFormatExtensible) {
        if (size < 26) return std::nullopt;
        f.tag = U16(p + 24);
    }
    if (rate < kMinRate || rate > kMaxRate) return std::nullopt;
    f.rate = int(rate);
    if (f.channels < 1 || f.channels > 2) return std::nullopt;
    bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    bool flt = f.tag == kFormatFloat && f.bits == 32;
    if (!pcm && !flt) return std::nullopt;
    return f;
}

std::int16_t Sample(const std::uint8_t* p, const Format& f) {
    switch (f.bits) {
        case 8: return std::int16_t((int(p[0]) - 128) * 256);
        case 16: return std::int16_t(U16(p));
        case 24: return std::int16_t(U16(p + 1));  // the top 16 of 24 bits
        default: break;
    }
    if (f.tag == kFormatPcm) return std::int16_t(U16(p + 2));
    float x;
    std::memcpy(&x, p, 4);
    if (!(x == x)) return 0;  // NaN
    return std::int16_t(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

std::optional<Pcm> DecodeWav(std::span<const std::uint8_t> file) {
    const std::uint8_t* base = file.data();
    const std::size_t end = file.size();
    if (end < 12 || !Tag(base, "RIFF") || !Tag(base + 8, "WAVE")) return std::nullopt;

    std::optional<Format> format;
    std::size_t dataAt = 0, dataSize = 0;
    bool haveData = false;
    // Chunk offsets in 64 bits: a size near 4 GiB must not wrap around.
    for (std::uint64_t at = 12; at + 8 <= end;) {
        const std::uint8_t* head = base + at;
        std::uint64_t size = U32(head + 4);
        std::size_t body = std::size_t(at + 8);
        std::size_t present = std::size_t(std::min<std::uint64_t>(size, end - body));
        if (Tag(head, "fmt ") && !format) {
            format = ReadFormat(base + body, present);
            if (!format) return std::nullopt;
        } else if (Tag(head, "data") && !haveData) {
            haveData = true;
            dataAt = body;
            dataSize = present;
        }
        at = body + size + (size & 1);
    }
    if (!format || !haveData) return std::nullopt;

    const std::size_t bytesPerSample = std::size_t(format->bits / 8);
    const std::size_t frameBytes = bytesPerSample * std::size_t(format->channels);
    const std::size_t frames = dataSize / frameBytes;
    if (frames == 0 || double(frames) / format->rate > kMaxSeconds) return std::nullopt;

    Pcm pcm;
    pcm.rate = format->rate;
    pcm.channels = format->channels;
    pcm.samples.resize(frames * std::size_t(format->channels));
    const std::uint8_t* p = base + dataAt;
    for (std::int16_t& s : pcm.samples) {
        s = Sample(p, *format);
        p += bytesPerSample;
    }
    return pcm;
}

}  // namespace sound
