// Encoding rendered sound into the game's files: MP3 through libmp3lame and
// 16-bit PCM WAV. Both give the same bytes for the same samples every time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// Mono, 44,100 Hz, constant 128 kbit/s, no ID3 tag. The first frame is a
// LAME/Info tag that records the encoder delay and padding, so a gapless
// decoder returns exactly the samples given (which is what keeps loops and
// loop points where they were made). Empty result on an encoder failure.
std::vector<std::uint8_t> EncodeMp3(const std::vector<std::int16_t>& pcm);

// The same for a sound played over and over: its start follows its end
// without a seam, after decoding as before it.
std::vector<std::uint8_t> EncodeMp3Loop(const std::vector<std::int16_t>& pcm);

// A canonical 44-byte-header RIFF WAVE file, mono, 44,100 Hz, 16-bit.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& pcm);

// Writes the bytes unless the file already holds exactly them (so that an
// unchanged output keeps its time stamp). False when it cannot be written.
bool WriteIfChanged(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace content
