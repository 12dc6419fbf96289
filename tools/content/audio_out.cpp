#include "audio_out.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <fstream>
#include <iterator>
#include <memory>

#include "synth.h"

namespace content {

namespace {

struct LameCloser {
    void operator()(lame_global_flags* gf) const { lame_close(gf); }
};

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 255));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 255));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void Put4(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// CRC-16 of the LAME tag (polynomial 0x8005, bits reflected, starting at 0).
std::uint16_t TagCrc(const std::uint8_t* data, std::size_t n) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return crc;
}

// Adds `more` samples to the delay and the padding that the Info frame's LAME
// tag records, and seals the tag with its new CRC. False when the frame holds
// no LAME tag or the sums do not fit its 12-bit fields.
bool WidenGaplessTag(std::vector<std::uint8_t>& mp3, std::size_t tagSize, int more) {
    static const char kInfo[] = "Info";
    const auto info = std::search(mp3.begin(), mp3.begin() + static_cast<std::ptrdiff_t>(tagSize), kInfo, kInfo + 4);
    const std::size_t lame = static_cast<std::size_t>(info - mp3.begin()) + 120;  // after flags, counts, TOC, quality
    if (info == mp3.begin() + static_cast<std::ptrdiff_t>(tagSize) || lame + 36 > tagSize) return false;
    if (std::string(mp3.begin() + static_cast<std::ptrdiff_t>(lame), mp3.begin() + static_cast<std::ptrdiff_t>(lame) + 4) != "LAME")
        return false;
    std::uint8_t* d = &mp3[lame + 21];
    const int delay = (d[0] << 4) | (d[1] >> 4), padding = ((d[1] & 15) << 8) | d[2];
    const std::size_t crcAt = lame + 34;
    if (TagCrc(mp3.data(), crcAt) != ((mp3[crcAt] << 8) | mp3[crcAt + 1])) return false;  // not the tag we know
    const int newDelay = delay + more, newPadding = padding + more;
    if (newDelay > 4095 || newPadding > 4095) return false;
    d[0] = static_cast<std::uint8_t>(newDelay >> 4);
    d[1] = static_cast<std::uint8_t>(((newDelay & 15) << 4) | (newPadding >> 8));
    d[2] = static_cast<std::uint8_t>(newPadding & 255);
    const std::uint16_t crc = TagCrc(mp3.data(), crcAt);
    mp3[crcAt] = static_cast<std::uint8_t>(crc >> 8);
    mp3[crcAt + 1] = static_cast<std::uint8_t>(crc & 255);
    return true;
}

// A loop's lead-in and run-out for the encoder: a frame's worth of its end
// before it and of its start after it.
constexpr int kLoopContext = 1152;

std::vector<std::uint8_t> Encode(const std::vector<std::int16_t>& pcm, int context);

}  // namespace

std::vector<std::uint8_t> EncodeMp3(const std::vector<std::int16_t>& pcm) { return Encode(pcm, 0); }

// The encoder codes each edge of a file against the silence beyond it, so
// the end of a loop and its start, decoded, no longer meet: the seam ticks
// every time round. Coded with the loop's own end before it and its own
// start after it, and those samples counted into the delay and padding that
// a gapless decoder skips, the edges are coded as the loop plays them.
std::vector<std::uint8_t> EncodeMp3Loop(const std::vector<std::int16_t>& pcm) {
    if (pcm.size() < static_cast<std::size_t>(kLoopContext)) return EncodeMp3(pcm);
    std::vector<std::int16_t> wrapped(pcm.end() - kLoopContext, pcm.end());
    wrapped.insert(wrapped.end(), pcm.begin(), pcm.end());
    wrapped.insert(wrapped.end(), pcm.begin(), pcm.begin() + kLoopContext);
    return Encode(wrapped, kLoopContext);
}

namespace {

std::vector<std::uint8_t> Encode(const std::vector<std::int16_t>& pcm, int context) {
    std::unique_ptr<lame_global_flags, LameCloser> gf(lame_init());
    if (!gf) return {};
    lame_set_num_channels(gf.get(), 1);
    lame_set_in_samplerate(gf.get(), kSampleRate);
    lame_set_out_samplerate(gf.get(), kSampleRate);
    lame_set_mode(gf.get(), MONO);
    lame_set_brate(gf.get(), 128);
    lame_set_VBR(gf.get(), vbr_off);
    lame_set_quality(gf.get(), 2);
    lame_set_bWriteVbrTag(gf.get(), 1);  // the Info frame with delay and padding
    lame_set_write_id3tag_automatic(gf.get(), 0);
    lame_set_original(gf.get(), 1);
    if (lame_init_params(gf.get()) < 0) return {};

    std::vector<std::uint8_t> out;
    constexpr int kChunk = 8192;
    std::vector<unsigned char> buf(static_cast<std::size_t>(1.25 * kChunk) + 7200);
    std::vector<short> chunk(kChunk);
    for (std::size_t pos = 0; pos < pcm.size(); pos += kChunk) {
        int n = static_cast<int>(std::min<std::size_t>(kChunk, pcm.size() - pos));
        for (int i = 0; i < n; ++i) chunk[i] = pcm[pos + i];
        int got = lame_encode_buffer(gf.get(), chunk.data(), nullptr, n, buf.data(), static_cast<int>(buf.size()));
        if (got < 0) return {};
        out.insert(out.end(), buf.begin(), buf.begin() + got);
    }
    int got = lame_encode_flush(gf.get(), buf.data(), static_cast<int>(buf.size()));
    if (got < 0) return {};
    out.insert(out.end(), buf.begin(), buf.begin() + got);

    // The Info frame was reserved at the start of the stream; fill it in now
    // that the padding is known.
    std::vector<unsigned char> tag(2880);
    std::size_t tagSize = lame_get_lametag_frame(gf.get(), tag.data(), tag.size());
    if (tagSize == 0 || tagSize > out.size()) return {};
    std::copy(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(tagSize), out.begin());
    if (context > 0 && !WidenGaplessTag(out, tagSize, context)) return {};
    return out;
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& pcm) {
    std::vector<std::uint8_t> out;
    out.reserve(44 + pcm.size() * 2);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    Put4(out, "RIFF");
    Put32(out, 36 + dataBytes);
    Put4(out, "WAVE");
    Put4(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kSampleRate);
    Put32(out, kSampleRate * 2);  // bytes per second
    Put16(out, 2);                // bytes per frame
    Put16(out, 16);               // bits per sample
    Put4(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t s : pcm) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool WriteIfChanged(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (old == bytes) return true;
        }
    }
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace content
