// Decoding sound files into memory, whole. Internal to the platform's sound
// code: SoundOpen turns a file into 44,100 Hz stereo 16-bit frames here and
// hands them to the sound driver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sound {

constexpr int kOutputRate = 44100;

// Longest sound we agree to decode. A few bytes of a hostile or broken file
// must not turn into gigabytes of samples; the game's longest tune is a few
// minutes.
constexpr double kMaxSeconds = 30 * 60;

// Interleaved 16-bit samples at the file's own rate, one or two channels.
struct Pcm {
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

// Each gives nullopt for a file it cannot read or that holds no sound.
std::optional<Pcm> DecodeWav(std::span<const std::uint8_t> file);
std::optional<Pcm> DecodeMp3(std::span<const std::uint8_t> file);
std::optional<Pcm> DecodeVorbis(std::span<const std::uint8_t> file);

// To 44,100 Hz stereo interleaved. The length is the input's duration
// rounded to whole output frames.
std::vector<std::int16_t> ToOutputFormat(Pcm&& pcm);

// The file at an operating-system path, decoded and converted to the output
// format; nullopt when it cannot be read, is not a sound we know, or is empty.
std::optional<std::vector<std::int16_t>> DecodeSoundFile(const std::string& osPath);

}  // namespace sound
