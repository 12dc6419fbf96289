// Decoding sound files. Internal to the platform's sound code: SoundOpen
// reads the start of a file, checks it and decodes its first frames here at
// once; the rest is decoded into the same store later, on the decoding thread.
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

// Nullopt for a file it cannot read or that holds no sound.
std::optional<Pcm> DecodeWav(std::span<const std::uint8_t> file);

// Up to `bytes` of a file from byte `offset`, fewer at its end; valid until
// the next call.
using ReadAt = std::function<std::span<const std::uint8_t>(std::uint64_t offset, std::size_t bytes)>;

// A PCM WAV file's layout, found by walking its chunks, so that its samples
// can be read and converted a piece at a time.
struct WavLayout {
    int rate = 0, channels = 0, bits = 0;
    std::uint16_t tag = 0;         // the sample format: integer or float
    std::uint64_t dataAt = 0;      // the first sample's byte in the file
    std::size_t frameBytes = 0;
    std::size_t frames = 0;        // whole frames the data holds, cut to what the file has

    // `count` frames as stored at `bytes`, to interleaved 16-bit samples.
    void Convert(const std::uint8_t* bytes, std::size_t count, std::int16_t* out) const;
};
// nullopt: not a WAV file we read, or no sound in it. `fileBytes` is the
// file's size.
std::optional<WavLayout> ReadWavLayout(std::uint64_t fileBytes, const ReadAt& read);

// What a decoder that goes a piece at a time knows from its start.
class StreamFormat {
public:
    int Rate() const { return rate_; }
    int Channels() const { return channels_; }
    std::size_t Expected() const { return expected_; }  // frames the stream announces; 0 unknown

protected:
    int rate_ = 0, channels_ = 0;
    std::size_t expected_ = 0;
};

// MPEG audio, fed the file in pieces and decoded a frame at a time. Its
// format is known from the first frame on.
class Mp3Stream : public StreamFormat {
public:
    // `fileBytes`, the whole file's size, lets it estimate the length.
    static std::unique_ptr<Mp3Stream> Open(std::size_t fileBytes);
    virtual ~Mp3Stream() = default;

    virtual bool Feed(std::span<const std::uint8_t> bytes) = 0;  // copied
    enum Got { Frame, NeedMore, End };
    // Appends the next decoded frame's samples, in the channel count the
    // stream started with. End: the end, or damage past any resync.
    virtual Got Next(std::vector<std::int16_t>& out) = 0;
};

// Ogg Vorbis, decoded in a child process (the decoder trusts its input) and
// handed back a packet at a time, as stereo.
class VorbisStream : public StreamFormat {
public:
    // Starts on the `fileBytes` bytes of the open file `fd`, called `name`
    // where a cut is reported; nullptr when it is not Vorbis or no child can
    // decode it. The format is known.
    static std::unique_ptr<VorbisStream> Open(int fd, std::size_t fileBytes, const std::string& name);
    virtual ~VorbisStream() = default;

    // Packet: its samples appended to `out`. End: the stream's end. Broken:
    // the file is damaged from here on, or its decoder was ended (spun,
    // stalled, crashed; said on stderr); nothing more.
    enum Got { Packet, End, Broken };
    virtual Got Next(std::vector<std::int16_t>& out) = 0;
};

// What the Vorbis child runs on the file's bytes, sending to `out`: the
// decoder. A test puts a stand-in here (one that spins on any file).
using VorbisChildWork = bool (*)(std::span<const std::uint8_t> file, int out);
extern VorbisChildWork gVorbisChildWork;

// What an Ogg Vorbis file's first and last pages say, read here without the
// decoder: its rate and the frames its last page announces (0 unknown).
// nullopt: not Vorbis, a stream without sound, or a comment header that
// claims more than it holds.
struct VorbisHead {
    int rate = 0;
    std::size_t frames = 0;
};
std::optional<VorbisHead> ReadVorbisHead(std::uint64_t fileBytes, const ReadAt& read);

// To 44,100 Hz, same channels, interleaved. The length is the input's
// duration rounded to whole output frames. The input's samples are freed.
std::vector<std::int16_t> ToOutputFormat(Pcm&& pcm);

// Appends the next packet of a decoder's frames to its argument; false at the
// end (or where the file is damaged).
using NextPacket = std::function<bool(std::vector<std::int16_t>&)>;

// A sound at least this long, of MPEG audio at the output rate, is streamed
// when the caller allows it (see sound_samples.h): the tunes, not the effects.
constexpr double kStreamFromSeconds = 10;

// What decodes a streamed store once its first pass is done: the blocks its
// reader wants, from decoders `reopen` starts at the file's first frame.
std::function<void()> StreamServer(std::shared_ptr<Samples> samples, std::function<NextPacket()> reopen);

// A sound file being opened: its first frames are in `samples` (at the output
// rate; a sound to be resampled, or Ogg Vorbis, has none yet); `rest`, when
// set, decodes the others into it and finishes it (it stops early once the
// samples are cancelled).
struct Opening {
    std::shared_ptr<Samples> samples;
    std::function<void()> rest;
};

// The file at an operating-system path; nullopt when it cannot be read, is not
// a sound we know, or is empty. `stream`: a long one may be streamed.
std::optional<Opening> OpenSoundFile(const std::string& osPath, bool stream = false);

// The whole file decoded at once, as interleaved stereo (tests and tools).
std::optional<std::vector<std::int16_t>> DecodeSoundFile(const std::string& osPath);

// Who waits for a decoding job: nobody (a device plays what is decoded so
// far), or the game, whose clock times a sound by its whole length.
enum class Waiter { None, Game };
// A decoding thread for that waiter runs the job; each thread runs its jobs
// one after another, in the order given.
void DecodeLater(std::function<void()> job, Waiter waiter = Waiter::None);
// Returns once every job given so far has run (tests and benchmarks).
void WaitForDecoding();

}  // namespace sound
