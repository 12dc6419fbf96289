// Decoding sound files. Internal to the platform's sound code: SoundOpen
// reads a file, checks it and decodes its first frames here at once; the rest
// is decoded into the same store later, on the decoding thread when a device
// plays the sound, or at once when none does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sound_samples.h"

namespace sound {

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
std::optional<Pcm> DecodeVorbis(std::span<const std::uint8_t> file);

// MPEG audio, fed the file in pieces and decoded a frame at a time.
class Mp3Stream {
public:
    // `fileBytes`, the whole file's size, lets it estimate the length.
    static std::unique_ptr<Mp3Stream> Open(std::size_t fileBytes);
    virtual ~Mp3Stream() = default;

    virtual bool Feed(std::span<const std::uint8_t> bytes) = 0;  // copied
    enum Got { Frame, NeedMore, End };
    // Appends the next decoded frame's samples, in the channel count the
    // stream started with. End: the end, or damage past any resync.
    virtual Got Next(std::vector<std::int16_t>& out) = 0;

    // Known from the first frame on.
    int Rate() const { return rate_; }
    int Channels() const { return channels_; }
    std::size_t Expected() const { return expected_; }  // frames the stream announces; 0 unknown

protected:
    int rate_ = 0, channels_ = 0;
    std::size_t expected_ = 0;
};

// To 44,100 Hz, same channels, interleaved. The length is the input's
// duration rounded to whole output frames.
std::vector<std::int16_t> ToOutputFormat(Pcm&& pcm);

// A sound file being opened: its first frames are in `samples`; `rest`, when
// set, decodes the others into it and finishes it (it stops early once the
// samples are cancelled).
struct Opening {
    std::shared_ptr<Samples> samples;
    std::function<void()> rest;
};

// The file at an operating-system path; nullopt when it cannot be read, is not
// a sound we know, or is empty.
std::optional<Opening> OpenSoundFile(const std::string& osPath);

// The whole file decoded at once, as interleaved stereo (tests and tools).
std::optional<std::vector<std::int16_t>> DecodeSoundFile(const std::string& osPath);

// The decoding thread: runs jobs one after another, in the order given.
void DecodeLater(std::function<void()> job);
// Returns once every job given so far has run (tests and benchmarks).
void WaitForDecoding();

}  // namespace sound
