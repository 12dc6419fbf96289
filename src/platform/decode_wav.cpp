// PCM WAV files. The chunk walk trusts no size field: every read is bounded by
// the bytes that are really there, and a data chunk that claims more than the
// file holds (a recording that was never finished) is cut to what exists.
// The file is read through ReadAt, so that a long one's samples can be read
// and converted a piece at a time.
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

// Reads "fmt "; an extensible header names its real format in the first two
// bytes of its sub-format.
bool ReadFormat(const std::uint8_t* p, std::size_t size, WavLayout& f) {
    if (size < 16) return false;
    f.tag = U16(p);
    f.channels = U16(p + 2);
    std::uint32_t rate = U32(p + 4);
    f.bits = U16(p + 14);
    if (f.tag == kFormatExtensible) {
        if (size < 26) return false;
        f.tag = U16(p + 24);
    }
    if (rate < kMinRate || rate > kMaxRate) return false;
    f.rate = int(rate);
    if (f.channels < 1 || f.channels > 2) return false;
    bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    bool flt = f.tag == kFormatFloat && f.bits == 32;
    return pcm || flt;
}

std::int16_t Sample(const std::uint8_t* p, const WavLayout& f) {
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

// The longest "fmt " body we look at.
constexpr std::size_t kFormatBytes = 26;

}  // namespace

std::optional<WavLayout> ReadWavLayout(std::uint64_t end, const ReadAt& read) {
    std::span<const std::uint8_t> riff = read(0, 12);
    if (riff.size() < 12 || !Tag(riff.data(), "RIFF") || !Tag(riff.data() + 8, "WAVE")) return std::nullopt;

    WavLayout wav;
    bool haveFormat = false, haveData = false;
    std::uint64_t dataSize = 0;
    // Chunk offsets in 64 bits: a size near 4 GiB must not wrap around.
    for (std::uint64_t at = 12; at + 8 <= end;) {
        std::span<const std::uint8_t> head = read(at, 8);
        if (head.size() < 8) break;  // the file shrank
        const bool isFormat = Tag(head.data(), "fmt "), isData = Tag(head.data(), "data");
        const std::uint64_t size = U32(head.data() + 4);
        const std::uint64_t body = at + 8;
        const std::uint64_t present = std::min(size, end - body);
        if (isFormat && !haveFormat) {
            std::span<const std::uint8_t> f = read(body, std::size_t(std::min<std::uint64_t>(present, kFormatBytes)));
            if (!ReadFormat(f.data(), f.size(), wav)) return std::nullopt;
            haveFormat = true;
        } else if (isData && !haveData) {
            haveData = true;
            wav.dataAt = body;
            dataSize = present;
        }
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData) return std::nullopt;

    wav.frameBytes = std::size_t(wav.bits / 8) * std::size_t(wav.channels);
    wav.frames = std::size_t(dataSize / wav.frameBytes);
    if (wav.frames == 0 || double(wav.frames) / wav.rate > kMaxSeconds) return std::nullopt;
    return wav;
}

void WavLayout::Convert(const std::uint8_t* bytes, std::size_t count, std::int16_t* out) const {
    const std::size_t bytesPerSample = std::size_t(bits / 8);
    for (std::size_t i = 0, n = count * std::size_t(channels); i < n; ++i, bytes += bytesPerSample)
        out[i] = Sample(bytes, *this);
}

std::optional<Pcm> DecodeWav(std::span<const std::uint8_t> file) {
    auto read = [file](std::uint64_t at, std::size_t bytes) {
        if (at >= file.size()) return std::span<const std::uint8_t>{};
        return file.subspan(std::size_t(at), std::min<std::size_t>(bytes, file.size() - std::size_t(at)));
    };
    std::optional<WavLayout> wav = ReadWavLayout(file.size(), read);
    if (!wav) return std::nullopt;
    Pcm pcm;
    pcm.rate = wav->rate;
    pcm.channels = wav->channels;
    pcm.samples.resize(wav->frames * std::size_t(wav->channels));
    wav->Convert(file.data() + wav->dataAt, wav->frames, pcm.samples.data());
    return pcm;
}

}  // namespace sound
