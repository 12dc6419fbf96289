// A silent 8-bit mono WAV file of a given length, for tests that need sounds
// whose playing time they know.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

inline void WriteSilentWav(const std::string& path, double seconds) {
    constexpr std::uint32_t kRate = 4000;
    const auto frames = static_cast<std::uint32_t>(seconds * kRate);
    std::vector<std::uint8_t> b;
    auto put32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto put16 = [&b](std::uint16_t v) {
        b.push_back(std::uint8_t(v));
        b.push_back(std::uint8_t(v >> 8));
    };
    auto tag = [&b](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(t[i]));
    };
    tag("RIFF");
    put32(36 + frames);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);      // PCM
    put16(1);      // mono
    put32(kRate);
    put32(kRate);  // bytes per second
    put16(1);      // block
    put16(8);      // bits
    tag("data");
    put32(frames);
    b.insert(b.end(), frames, 128);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}
