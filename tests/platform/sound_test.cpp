// Sound handles, decoding and the playing state over the headless back end's
// virtual clock (no device: a sound plays for its length on the clock).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include "backend.h"
#include "fake_backend.h"
#include "headless.h"
#include "platform.h"
#include "platform_fixture.h"
#include "sound_decode.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

struct WavSpec {
    std::uint32_t rate = 44100;
    std::uint16_t channels = 2;
    std::uint16_t bits = 16;
    std::uint16_t format = 1;  // PCM; 3 float
    Bytes data;                // the sample bytes as stored
};

Bytes MakeWav(const WavSpec& w) {
    Bytes b;
    PutTag(b, "RIFF");
    Put32(b, std::uint32_t(4 + 8 + 16 + 8 + w.data.size()));
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, w.format);
    Put16(b, w.channels);
    Put32(b, w.rate);
    Put32(b, w.rate * w.channels * (w.bits / 8));
    Put16(b, std::uint16_t(w.channels * (w.bits / 8)));
    Put16(b, w.bits);
    PutTag(b, "data");
    Put32(b, std::uint32_t(w.data.size()));
    b.insert(b.end(), w.data.begin(), w.data.end());
    return b;
}

// 16-bit samples of a sine at `hz`, every channel the same.
Bytes Tone16(std::uint32_t rate, int channels, std::size_t frames, double hz, double amplitude = 0.5) {
    Bytes b;
    for (std::size_t i = 0; i < frames; ++i) {
        auto s = std::int16_t(std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * hz * double(i) / rate)));
        for (int c = 0; c < channels; ++c) Put16(b, std::uint16_t(s));
    }
    return b;
}

WavSpec Silent(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits, std::size_t frames) {
    WavSpec w{rate, channels, bits, 1, {}};
    w.data.assign(frames * channels * (bits / 8), bits == 8 ? 0x80 : 0);
    return w;
}

// The longest the tests wait on the decoding thread for one thing: far more
// than decoding a few seconds of a tune takes on a loaded machine, so only a
// decoder that is stuck or spins reaches it, and fails the test that waited.
constexpr auto kDecodingBound = std::chrono::seconds(30);

// Waits until `done` holds; false, with a failure saying `what` did not
// happen, once kDecodingBound has passed without that.
bool AwaitDecoding(const std::function<bool()>& done, const std::string& what) {
    const auto until = std::chrono::steady_clock::now() + kDecodingBound;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) {
            ADD_FAILURE() << what << " within " << kDecodingBound.count() << " s";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// The decoding thread has decoded the whole sound once (a tune's first pass).
bool AwaitFirstPass(const sound::Samples& s) {
    return AwaitDecoding([&] { return s.Complete(); },
                         "the decoding thread (stuck or spinning) did not decode the whole sound");
}

// A fresh headless run (no device, virtual clock) and a folder for sound files.
class SoundTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        std::string tmpl = (fs::temp_directory_path() / "quenholt-sound-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        PlatformTest::TearDown();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // A new file each time: a sound opened from an earlier one is still read
    // from it as it is decoded.
    std::string Write(const std::string& name, const Bytes& bytes) {
        std::string path = dir_ + "/" + name;
        std::error_code ec;
        fs::remove(path, ec);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    std::pair<std::string, std::vector<std::int16_t>> Tune(double seconds);

    // A sound of exactly `seconds` at 44,100 Hz.
    Handle OpenSeconds(double seconds) {
        Handle h = SoundOpen(Write("tone.wav", MakeWav(Silent(44100, 2, 16, std::size_t(seconds * 44100)))));
        EXPECT_NE(h, 0);
        return h;
    }

    std::string dir_;
};

// ------------------------------------------------------------ decoding

TEST_F(SoundTest, LengthAfterResamplingKeepsTheDuration) {
    struct Case {
        std::uint32_t rate;
        std::uint16_t channels, bits;
        std::size_t frames;
        double seconds;
    } cases[] = {
        {22050, 1, 16, 22050, 1.0}, {44100, 2, 16, 44100, 1.0}, {48000, 2, 24, 24000, 0.5},
        {8000, 1, 8, 4000, 0.5},    {11025, 2, 32, 11025, 1.0}, {96000, 1, 16, 9600, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " ch, " << c.bits << " bit");
        Handle h = SoundOpen(Write("len.wav", MakeWav(Silent(c.rate, c.channels, c.bits, c.frames))));
        ASSERT_NE(h, 0);
        EXPECT_DOUBLE_EQ(SoundLength(h), c.seconds);
        SoundClose(h);
    }
}

// Samples at the output rate are converted exactly: 8-bit is unsigned, 24 and
// 32-bit keep their top 16 bits, float is scaled, mono goes to both sides.
TEST_F(SoundTest, SampleFormatsConvertExactly) {
    struct Case {
        const char* what;
        std::uint16_t channels, bits, format;
        Bytes data;
        std::vector<std::int16_t> stereo;
    } cases[] = {
        {"8-bit", 1, 8, 1, {0x80, 0xFF, 0x00}, {0, 0, 32512, 32512, -32768, -32768}},
        {"16-bit stereo", 2, 16, 1, {0x34, 0x12, 0xFF, 0xFF}, {0x1234, -1}},
        {"24-bit", 1, 24, 1, {0x99, 0x34, 0x12, 0x00, 0x00, 0x80}, {0x1234, 0x1234, -32768, -32768}},
        {"32-bit", 2, 32, 1, {0x11, 0x22, 0x34, 0x12, 0, 0, 0x00, 0x80}, {0x1234, -32768}},
        {"float", 2, 32, 3, {0, 0, 0x80, 0x3F, 0, 0, 0x00, 0xC0}, {32767, -32767}},  // 1.0 and -2.0 clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WavSpec w{44100, c.channels, c.bits, c.format, c.data};
        auto out = sound::DecodeSoundFile(Write("fmt.wav", MakeWav(w)));
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(*out, c.stereo);
    }
}

// A resampled tone stays in tune and in time: no delay at the start from the
// resampler's filter, nothing lost at the end or where the work was split.
TEST_F(SoundTest, ResampledToneStaysInTimeAndTune) {
    const double hz = 441;
    struct Case {
        std::uint32_t rate;
        std::uint16_t channels;
        int seconds;
    } cases[] = {{22050, 1, 1}, {22050, 1, 15}, {48000, 2, 6}, {32000, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.seconds << " s");
        std::size_t frames = std::size_t(c.rate) * c.seconds;
        auto out = sound::DecodeSoundFile(Write("tone.wav", MakeWav({c.rate, c.channels, 16, 1, Tone16(c.rate, c.channels, frames, hz)})));
        ASSERT_TRUE(out.has_value());
        ASSERT_EQ(out->size(), 2u * 44100 * c.seconds);
        double worst = 0;
        for (std::size_t i = 0; i < out->size() / 2; ++i) {
            double expected = 0.5 * 32767 * std::sin(2 * std::numbers::pi * hz * double(i) / 44100);
            worst = std::max(worst, std::abs((*out)[2 * i] - expected));
            ASSERT_EQ((*out)[2 * i], (*out)[2 * i + 1]) << i;
        }
        EXPECT_LT(worst, 0.02 * 32767);
    }
}

// Stereo of a decode's output: mono goes to both sides.
std::vector<std::int16_t> Stereo(const std::vector<std::int16_t>& samples, int channels) {
    if (channels == 2) return samples;
    std::vector<std::int16_t> out;
    for (std::int16_t s : samples) out.insert(out.end(), 2, s);
    return out;
}

// The file decoded the old way: all of it in memory at once, then converted.
std::optional<std::vector<std::int16_t>> DecodeWhole(const Bytes& file) {
    std::optional<sound::Pcm> pcm;
    if (file.size() >= 4 && std::memcmp(file.data(), "RIFF", 4) == 0) {
        pcm = sound::DecodeWav(file);
    } else {
        std::unique_ptr<sound::Mp3Stream> mp3 = sound::Mp3Stream::Open(file.size());
        if (!mp3 || !mp3->Feed(file)) return std::nullopt;
        pcm.emplace();
        while (mp3->Next(pcm->samples) == sound::Mp3Stream::Frame) {
        }
        pcm->rate = mp3->Rate();
        pcm->channels = mp3->Channels();
    }
    if (!pcm) return std::nullopt;
    const int channels = pcm->channels;
    return Stereo(sound::ToOutputFormat(std::move(*pcm)), channels);
}

// A WAV is read a piece at a time: every format and rate gives the samples of
// a decode of the whole file at once, across the pieces' seams.
TEST_F(SoundTest, WavReadInPiecesGivesTheSamplesOfAWholeDecode) {
    struct Case {
        std::uint32_t rate;
        std::uint16_t channels, bits, format;
        std::size_t frames;
    } cases[] = {
        {44100, 2, 16, 1, 50001}, {44100, 1, 8, 1, 16385}, {44100, 2, 24, 1, 40000},
        {22050, 1, 16, 1, 40000}, {48000, 2, 32, 3, 30001},
    };
    std::mt19937 rng(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " ch, " << c.bits << " bit");
        WavSpec w{c.rate, c.channels, c.bits, c.format, {}};
        for (std::size_t i = 0; i < c.frames * c.channels * (c.bits / 8); ++i) w.data.push_back(std::uint8_t(rng()));
        if (c.format == 3)  // floats within [-1, 1]
            for (std::size_t i = 3; i < w.data.size(); i += 4) w.data[i] = std::uint8_t(w.data[i] & 0xBF);
        const Bytes file = MakeWav(w);
        const auto whole = DecodeWhole(file);
        ASSERT_TRUE(whole.has_value());
        const auto pieces = sound::DecodeSoundFile(Write("pieces.wav", file));
        ASSERT_TRUE(pieces.has_value());
        EXPECT_TRUE(*pieces == *whole);
    }
}

// Every sound and track of the game, as the game opens it (read and decoded a
// piece at a time), gives the samples of a decode of the whole file at once.
TEST_F(SoundTest, GameSoundsDecodeAsAWholeDecodeDoes) {
    std::ifstream manifest(std::string(QUENHOLT_GAME_DIR) + "/Data/manifest.txt");
    int checked = 0;
    for (std::string line; std::getline(manifest, line);) {
        std::istringstream words(line);
        std::string kind, file;
        words >> kind >> file;
        if (kind != "sound" && kind != "loop" && kind != "music") continue;
        SCOPED_TRACE(file);
        const std::string path = std::string(QUENHOLT_GAME_DIR) + "/" + file;
        std::ifstream in(path, std::ios::binary);
        const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto whole = DecodeWhole(bytes);
        const auto opened = sound::DecodeSoundFile(path);
        ASSERT_TRUE(whole.has_value() && opened.has_value());
        EXPECT_TRUE(*opened == *whole);
        ++checked;
    }
    EXPECT_GT(checked, 30);
}

TEST_F(SoundTest, UnreadableFilesGiveHandleZero) {
    Bytes good = MakeWav(Silent(22050, 1, 16, 100));
    auto patched = [&](std::size_t at, std::uint32_t value) {
        Bytes b = good;
        std::memcpy(&b[at], &value, 4);
        return b;
    };
    Bytes notWave = good;
    std::memcpy(&notWave[8], "WAVF", 4);
    auto withFmt = [](std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
        WavSpec w{rate, channels, bits, format, Bytes(64, 0)};
        return MakeWav(w);
    };
    Bytes text;
    for (int i = 0; i < 200; ++i) text.insert(text.end(), {'n', 'o', ' ', 's', 'o', 'u', 'n', 'd', '\n'});
    Bytes ogg = text;
    std::memcpy(ogg.data(), "OggS", 4);

    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty file", {}},
        {"RIFF only", {'R', 'I', 'F', 'F'}},
        {"truncated header", Bytes(good.begin(), good.begin() + 30)},
        {"no data chunk", Bytes(good.begin(), good.begin() + 36)},
        {"zero-length data", MakeWav(Silent(22050, 1, 16, 0))},
        {"less than one frame of data", MakeWav({22050, 2, 32, 1, Bytes(7, 0)})},
        {"absurd fmt size", patched(16, 0xFFFFFFF0)},
        {"fmt size too small", patched(16, 8)},
        {"no channels", withFmt(1, 0, 22050, 16)},
        {"six channels", withFmt(1, 6, 22050, 16)},
        {"rate 0", withFmt(1, 1, 0, 16)},
        {"absurd rate", withFmt(1, 1, 0xFFFFFFFF, 16)},
        {"12-bit", withFmt(1, 1, 22050, 12)},
        {"compressed format", withFmt(2, 1, 22050, 4)},
        {"not WAVE", notWave},
        {"text", text},
        {"Ogg magic then junk", ogg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SoundOpen(Write("broken.wav", c.bytes)), 0);
    }
    EXPECT_EQ(SoundOpen(dir_ + "/missing.wav"), 0);
    EXPECT_EQ(SoundOpen(dir_), 0);  // a folder
    EXPECT_EQ(SoundOpen(""), 0);
}

// Opening a named pipe must not wait for a writer that never comes.
TEST_F(SoundTest, FifoGivesHandleZeroWithoutBlocking) {
    std::string fifo = dir_ + "/pipe.wav";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(SoundOpen(fifo), 0);
}

// A recording that was never finished claims more data than it holds: what is
// there plays.
TEST_F(SoundTest, DataSizeBeyondTheFileIsCutToWhatExists) {
    for (std::uint32_t claimed : {0xFFFFFFFFu, 0x7FFFFFF0u, 44100u * 4}) {
        Bytes b = MakeWav(Silent(44100, 1, 16, 4410));
        std::memcpy(&b[40], &claimed, 4);
        Handle h = SoundOpen(Write("unfinished.wav", b));
        ASSERT_NE(h, 0) << claimed;
        EXPECT_DOUBLE_EQ(SoundLength(h), 0.1);
    }
}

TEST_F(SoundTest, WavPathsUseBackslashes) {
    fs::create_directory(dir_ + "/Sounds");
    Write("Sounds/Refill.wav", MakeWav(Silent(44100, 2, 16, 441)));
    EXPECT_NE(SoundOpen(dir_ + "\\Sounds\\Refill.wav"), 0);
    EXPECT_EQ(SoundOpen(dir_ + "\\Sounds\\refill.wav"), 0);  // names are exact, case and all
}

// ------------------------------------------------------------ handles

TEST_F(SoundTest, HandleZeroIsIgnoredByEveryOperation) {
    SoundPlay(0);
    SoundLoop(0);
    SoundPause(0);
    SoundSetPos(0, 3);
    SoundVolume(0, 0.5);
    SoundStop(0);
    EXPECT_FALSE(SoundPlaying(0));
    EXPECT_EQ(SoundLength(0), 0);
    EXPECT_EQ(SoundGetPos(0), 0);
    SoundClose(0);
}

TEST_F(SoundTest, HandleThatIsNotOpenRaises258) {
    Handle closed = OpenSeconds(0.1);
    SoundClose(closed);
    const std::vector<std::pair<const char*, std::function<void(Handle)>>> ops = {
        {"play", [](Handle h) { SoundPlay(h); }},       {"loop", [](Handle h) { SoundLoop(h); }},
        {"stop", [](Handle h) { SoundStop(h); }},       {"pause", [](Handle h) { SoundPause(h); }},
        {"playing", [](Handle h) { SoundPlaying(h); }}, {"length", [](Handle h) { SoundLength(h); }},
        {"getpos", [](Handle h) { SoundGetPos(h); }},   {"setpos", [](Handle h) { SoundSetPos(h, 1); }},
        {"volume", [](Handle h) { SoundVolume(h, 1); }}, {"close", [](Handle h) { SoundClose(h); }},
    };
    for (Handle bad : {closed, Handle(-1), Handle(987654)}) {
        for (const auto& [name, op] : ops) {
            SCOPED_TRACE(testing::Message() << name << " on " << bad);
            try {
                op(bad);
                ADD_FAILURE() << "no error";
            } catch (const PlatformError& e) {
                EXPECT_EQ(e.code, 258u);
                EXPECT_NE(e.file.find("sound_test"), std::string::npos) << e.file;  // the caller's line
            }
        }
    }
}

TEST_F(SoundTest, SameFileOpenedTwiceGivesTwoIndependentSounds) {
    std::string path = Write("twice.wav", MakeWav(Silent(44100, 2, 16, 44100)));
    Handle a = SoundOpen(path), b = SoundOpen(path);
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    ASSERT_NE(a, b);
    SoundLoop(a);
    EXPECT_TRUE(SoundPlaying(a));
    EXPECT_FALSE(SoundPlaying(b));
    SoundClose(a);
    EXPECT_FALSE(SoundPlaying(b));
}

// ------------------------------------------------------------ playing over virtual time

TEST_F(SoundTest, OneShotPlaysForItsLengthThenStopsAtZero) {
    Handle h = OpenSeconds(1.0);
    EXPECT_FALSE(SoundPlaying(h));
    SoundPlay(h);
    EXPECT_TRUE(SoundPlaying(h));
    headless::Advance(0.4);
    EXPECT_TRUE(SoundPlaying(h));
    EXPECT_NEAR(SoundGetPos(h), 0.4, 1e-9);
    headless::Advance(0.7);
    EXPECT_FALSE(SoundPlaying(h));
    EXPECT_EQ(SoundGetPos(h), 0);
}

TEST_F(SoundTest, PlayRestartsAPlayingSoundAndResumesAPausedOne) {
    Handle h = OpenSeconds(1.0);
    SoundPlay(h);
    headless::Advance(0.6);
    SoundPlay(h);  // restart
    EXPECT_NEAR(SoundGetPos(h), 0, 1e-9);
    headless::Advance(0.3);
    SoundPause(h);
    EXPECT_FALSE(SoundPlaying(h));
    headless::Advance(5);  // pause freezes the position
    EXPECT_NEAR(SoundGetPos(h), 0.3, 1e-9);
    SoundPause(h);  // pausing again changes nothing
    SoundPlay(h);   // resume
    EXPECT_TRUE(SoundPlaying(h));
    headless::Advance(0.6);
    EXPECT_NEAR(SoundGetPos(h), 0.9, 1e-9);
    headless::Advance(0.2);
    EXPECT_FALSE(SoundPlaying(h));
}

TEST_F(SoundTest, LoopPlaysOnAndWraps) {
    Handle h = OpenSeconds(1.0);
    SoundLoop(h);
    headless::Advance(2.25);
    EXPECT_TRUE(SoundPlaying(h));
    EXPECT_NEAR(SoundGetPos(h), 0.25, 1e-9);
    headless::Advance(3600);
    EXPECT_TRUE(SoundPlaying(h));
    SoundSetPos(h, 3.5);
    EXPECT_NEAR(SoundGetPos(h), 0.5, 1e-9);
    SoundStop(h);
    EXPECT_FALSE(SoundPlaying(h));
    EXPECT_EQ(SoundGetPos(h), 0);
    headless::Advance(2);
    EXPECT_FALSE(SoundPlaying(h));
}

// A loop section on the clock: a sound played once (or looped) that reaches
// the section's end goes on from its start and never stops; a section beyond
// the sound is none.
TEST_F(SoundTest, LoopSectionRepeatsOnTheClock) {
    Handle h = OpenSeconds(4.0);
    SoundSetLoop(h, 1.0, 3.0);
    SoundPlay(h);
    headless::Advance(2.5);
    EXPECT_NEAR(SoundGetPos(h), 2.5, 1e-9);
    headless::Advance(1.0);
    EXPECT_NEAR(SoundGetPos(h), 1.5, 1e-9) << "3.5 s in: half a second past the jump";
    headless::Advance(3600);
    EXPECT_TRUE(SoundPlaying(h));
    EXPECT_NEAR(SoundGetPos(h), 1.5, 1e-6);

    SoundSetPos(h, 3.5);  // past the section: plays on to the end
    headless::Advance(0.4);
    EXPECT_NEAR(SoundGetPos(h), 3.9, 1e-9);
    headless::Advance(0.2);
    EXPECT_FALSE(SoundPlaying(h));

    struct Case {
        double start, end;
        bool playingAt5;
    } cases[] = {{1.0, 3.0, true}, {1.0, 4.5, false}, {3.0, 3.0, false}, {3.0, 1.0, false}, {NAN, 3.0, false}, {-1, 3.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " .. " << c.end);
        SoundSetLoop(h, c.start, c.end);
        SoundPlay(h);
        headless::Advance(5);
        EXPECT_EQ(SoundPlaying(h), c.playingAt5);
        SoundStop(h);
    }
}

// The music's loop jump: play from the start, then move to the loop start.
TEST_F(SoundTest, SetPosMovesAPlayingSoundAndIsKeptByAStoppedOne) {
    Handle h = OpenSeconds(2.0);
    SoundPlay(h);
    headless::Advance(1.5);
    SoundPlay(h);
    SoundSetPos(h, 0.5);
    EXPECT_TRUE(SoundPlaying(h));
    EXPECT_NEAR(SoundGetPos(h), 0.5, 1e-9);
    headless::Advance(1.4);
    EXPECT_TRUE(SoundPlaying(h));
    headless::Advance(0.2);
    EXPECT_FALSE(SoundPlaying(h));

    SoundSetPos(h, 1.75);  // stopped: remembered for the next play
    EXPECT_NEAR(SoundGetPos(h), 1.75, 1e-9);
    SoundPlay(h);
    headless::Advance(0.2);
    EXPECT_TRUE(SoundPlaying(h));
    headless::Advance(0.1);
    EXPECT_FALSE(SoundPlaying(h));

    struct Case {
        double to;
        bool playing;
        double pos;
    } cases[] = {{-3, true, 0}, {NAN, true, 0}, {2.0, false, 0}, {1e300, false, 0}, {INFINITY, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        SoundPlay(h);
        SoundSetPos(h, c.to);
        EXPECT_EQ(SoundPlaying(h), c.playing);
        EXPECT_NEAR(SoundGetPos(h), c.pos, 1e-9);
    }
}

TEST_F(SoundTest, VolumeAcceptsAnyNumber) {
    Handle h = OpenSeconds(0.5);
    for (double v : {0.0, 0.25, 1.0, -1.0, 7.0, double(NAN), double(INFINITY)}) SoundVolume(h, v);
    SoundPlay(h);
    EXPECT_TRUE(SoundPlaying(h));
}

// ------------------------------------------------------------ MP3 and Ogg Vorbis (made by their encoders, when installed)

bool Have(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }
bool HaveLame() { return Have("lame"); }

TEST_F(SoundTest, Mp3DecodesToItsOwnLength) {
    if (!HaveLame()) GTEST_SKIP() << "lame is not installed";
    struct Case {
        std::uint32_t rate;
        std::uint16_t channels;
    } cases[] = {{44100, 2}, {22050, 1}, {48000, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz " << c.channels << " ch");
        std::string wav = Write("in.wav", MakeWav({c.rate, c.channels, 16, 1, Tone16(c.rate, c.channels, c.rate, 440)}));
        std::string mp3 = dir_ + "/out.mp3";
        ASSERT_EQ(std::system(("lame --quiet -b 128 '" + wav + "' '" + mp3 + "'").c_str()), 0);
        Handle h = SoundOpen(mp3);
        ASSERT_NE(h, 0);
        // The encoder's delay and padding are removed: one second, to a millisecond.
        EXPECT_NEAR(SoundLength(h), 1.0, 0.001);

        // A cut-off file still plays what it holds; its first bytes alone give nothing.
        std::ifstream in(mp3, std::ios::binary);
        Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Handle half = SoundOpen(Write("half.mp3", Bytes(bytes.begin(), bytes.begin() + bytes.size() / 2)));
        ASSERT_NE(half, 0);
        EXPECT_LT(SoundLength(half), 0.8);
        EXPECT_EQ(SoundOpen(Write("head.mp3", Bytes(bytes.begin(), bytes.begin() + 3))), 0);
    }
}

TEST_F(SoundTest, OggVorbisDecodesToItsOwnLength) {
    if (!Have("oggenc")) GTEST_SKIP() << "oggenc is not installed";
    // A comment of many segments, or of more than a page (its header then
    // goes on on the next page), is read whole.
    struct Case {
        std::uint32_t rate;
        std::uint16_t channels;
        std::size_t comment;  // bytes
    } cases[] = {{44100, 2, 0}, {22050, 1, 0}, {96000, 2, 0}, {44100, 1, 600}, {22050, 2, 70000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz " << c.channels << " ch, a comment of " << c.comment);
        std::string wav = Write("in.wav", MakeWav({c.rate, c.channels, 16, 1, Tone16(c.rate, c.channels, c.rate / 2, 440)}));
        std::string ogg = dir_ + "/out.ogg";
        const std::string comment = c.comment > 0 ? " -c 'note=" + std::string(c.comment, 'x') + "'" : "";
        ASSERT_EQ(std::system(("oggenc --quiet" + comment + " -o '" + ogg + "' '" + wav + "'").c_str()), 0);
        Handle h = SoundOpen(ogg);
        ASSERT_NE(h, 0);
        EXPECT_NEAR(SoundLength(h), 0.5, 0.001);

        std::ifstream in(ogg, std::ios::binary);
        Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(SoundOpen(Write("head.ogg", Bytes(bytes.begin(), bytes.begin() + 60))), 0);
    }
}

// A Vorbis stream comes from its decoding process a packet at a time, to the
// samples of the decoder run on the whole file at once.
TEST_F(SoundTest, OggVorbisInPacketsGivesTheSamplesOfAWholeDecode) {
    if (!Have("oggenc")) GTEST_SKIP() << "oggenc is not installed";
    for (std::uint32_t rate : {44100u, 22050u}) {
        SCOPED_TRACE(rate);
        std::string wav = Write("in.wav", MakeWav({rate, 2, 16, 1, Tone16(rate, 2, rate * 3, 440)}));
        std::string ogg = dir_ + "/long.ogg";
        ASSERT_EQ(std::system(("oggenc --quiet -o '" + ogg + "' '" + wav + "'").c_str()), 0);
        int channels = 0, fileRate = 0;
        short* decoded = nullptr;
        const int frames = stb_vorbis_decode_filename(ogg.c_str(), &channels, &fileRate, &decoded);
        ASSERT_GT(frames, 0);
        ASSERT_EQ(channels, 2);
        sound::Pcm pcm{fileRate, 2, std::vector<std::int16_t>(decoded, decoded + 2 * frames)};
        std::free(decoded);
        const auto opened = sound::DecodeSoundFile(ogg);
        ASSERT_TRUE(opened.has_value());
        EXPECT_TRUE(*opened == sound::ToOutputFormat(std::move(pcm)));
    }
}

// The Vorbis decoder trusts its input; damaged files (some of these made it
// free a wild pointer) give handle 0 or a sound, and the game goes on.
TEST_F(SoundTest, DamagedOggVorbisNeverTakesTheGameDown) {
    if (!Have("oggenc")) GTEST_SKIP() << "oggenc is not installed";
    std::string wav = Write("in.wav", MakeWav({22050, 1, 16, 1, Tone16(22050, 1, 2000, 440)}));
    std::string ogg = dir_ + "/good.ogg";
    ASSERT_EQ(std::system(("oggenc --quiet -o '" + ogg + "' '" + wav + "'").c_str()), 0);
    std::ifstream in(ogg, std::ios::binary);
    const Bytes good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(good.size(), 64u);

    std::mt19937 rng(42);
    int opened = 0;
    for (int i = 0; i < 200; ++i) {
        Bytes b = good;
        bool inHeaders = rng() % 2 == 0;
        for (int n = 1 + int(rng() % 16); n > 0; --n)
            b[inHeaders ? rng() % 64 : rng() % b.size()] = std::uint8_t(rng());
        if (rng() % 4 == 0) b.resize(rng() % b.size());
        Handle h = SoundOpen(Write("damaged.ogg", b));
        if (h != 0) {
            ++opened;
            EXPECT_GT(SoundLength(h), 0);
            SoundClose(h);
        }
    }
    EXPECT_LT(opened, 200);
}

// The decoder allocates whatever the comment header claims and reads it a
// byte at a time past the packet's end: a file whose header claims more than
// it holds is refused before any decoding starts. (The fuzzer found all three.)
TEST_F(SoundTest, OggVorbisCommentHeaderThatClaimsMoreThanItHoldsIsRefused) {
    std::ifstream in(std::string(QUENHOLT_FUZZ_SEEDS) + "/sound/tone.ogg", std::ios::binary);
    const Bytes whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // tone.ogg's comment header: its vendor name's length at 103, 52 bytes of
    // name, then the number of comments (0) at 159, the framing byte, the end at 164.
    ASSERT_GT(whole.size(), 164u);
    ASSERT_EQ(std::memcmp(whole.data() + 97, "vorbis\x34\0\0\0Xiph", 10), 0);
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    } cases[] = {
        {"a vendor name of 4 GB", 103, 0xFFFFFFFF},
        {"a vendor name a byte past the packet", 103, 58},
        {"a billion comments", 159, 1'000'000'000},
        {"a comment whose length lies past the packet", 159, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes damaged = whole;
        for (int i = 0; i < 4; ++i) damaged[c.at + std::size_t(i)] = std::uint8_t(c.value >> (8 * i));
        EXPECT_EQ(SoundOpen(Write("claims.ogg", damaged)), 0);
    }
    const Handle h = SoundOpen(Write("whole.ogg", whole));
    EXPECT_NE(h, 0);
    EXPECT_GT(SoundLength(h), 0);
}

// ------------------------------------------------------------ the Vorbis decoding process on a busy machine

// The processes this one has started and not yet reaped, with their state
// letter ('T' stopped).
std::vector<std::pair<pid_t, char>> Children() {
    std::vector<std::pair<pid_t, char>> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        // A process may end while it is read: plain reads, which just fail then.
        char buffer[512];
        const int fd = ::open((entry.path() / "stat").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        const ssize_t got = ::read(fd, buffer, sizeof buffer - 1);
        ::close(fd);
        if (got <= 0) continue;
        const std::string stat(buffer, std::size_t(got));
        const std::size_t name = stat.rfind(')');  // the command's name may hold anything
        if (name == std::string::npos) continue;
        char state = 0;
        long parent = 0;
        std::istringstream(stat.substr(name + 1)) >> state >> parent;
        if (parent == long(::getpid())) found.push_back({pid_t(std::stol(stat)), state});
    }
    return found;
}

// The one child this process has, once it is stopped; 0 (a failure) when
// none stops within kDecodingBound.
pid_t StoppedChild() {
    pid_t stopped = 0;
    AwaitDecoding(
        [&] {
            const auto children = Children();
            if (children.size() == 1 && children[0].second == 'T') stopped = children[0].first;
            return stopped != 0;
        },
        "no decoding process stopped");
    return stopped;
}

// While gOwnGroup is set, each process forked runs in a process group of its
// own. A stopped child in our group is sent SIGHUP, and ended, when the group
// loses its parent in the session (the shell that started the tests in the
// background ends while the child is held back); in a group of its own, with
// us as its parent, it is not.
// Armed, the next process forked stops itself before it runs a line of its
// own: a child the machine has not scheduled yet.
std::atomic<bool> gOwnGroup{false}, gStopNextChild{false};
void WatchForks() {
    static const bool installed = ::pthread_atfork(nullptr, nullptr, [] {
        if (gOwnGroup.load()) ::setpgid(0, 0);
        if (gStopNextChild.load()) ::raise(SIGSTOP);
    }) == 0;
    ASSERT_TRUE(installed);
}
void StopNextChild() {
    WatchForks();
    gStopNextChild = true;
}

// The whole stream from a Vorbis decoding process, packet after packet.
std::vector<std::int16_t> ReadStream(sound::VorbisStream& stream) {
    std::vector<std::int16_t> all;
    for (;;) {
        const sound::VorbisStream::Got got = stream.Next(all);
        if (got != sound::VorbisStream::Packet) {
            EXPECT_EQ(got, sound::VorbisStream::End);
            return all;
        }
    }
}

// A loaded machine may leave a healthy decoding process unscheduled for
// seconds, before its first packet or between two: the process is waited
// for, and the whole sound comes.
TEST_F(SoundTest, OggVorbisDecoderHeldBackStillGivesTheWholeSound) {
    if (!Have("oggenc")) GTEST_SKIP() << "oggenc is not installed";
    // Ten seconds: far more than the pipe holds, so the process is still
    // needed whenever it is held back.
    std::string wav = Write("in.wav", MakeWav({22050, 1, 16, 1, Tone16(22050, 1, 22050 * 10, 440)}));
    std::string ogg = dir_ + "/ten.ogg";
    ASSERT_EQ(std::system(("oggenc --quiet -o '" + ogg + "' '" + wav + "'").c_str()), 0);
    const int fd = ::open(ogg.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct stat st {};
    ASSERT_EQ(::fstat(fd, &st), 0);
    std::unique_ptr<sound::VorbisStream> quiet = sound::VorbisStream::Open(fd, std::size_t(st.st_size), ogg);
    ASSERT_NE(quiet, nullptr);
    const std::vector<std::int16_t> whole = ReadStream(*quiet);
    ASSERT_EQ(whole.size(), 2 * quiet->Expected());
    quiet.reset();

    WatchForks();
    gOwnGroup = true;
    for (const bool beforeFirstPacket : {true, false}) {
        SCOPED_TRACE(beforeFirstPacket ? "held back before its first packet" : "held back between two packets");
        testing::internal::CaptureStderr();
        std::thread resume;
        // Three seconds: the parent looks at a quiet child every second, and
        // finds it held back more than once, still healthy.
        auto holdBack = [] {
            const pid_t child = StoppedChild();
            gStopNextChild = false;
            std::this_thread::sleep_for(std::chrono::seconds(3));
            if (child > 0) ::kill(child, SIGCONT);
        };
        if (beforeFirstPacket) {
            StopNextChild();
            resume = std::thread(holdBack);
        }
        std::unique_ptr<sound::VorbisStream> stream = sound::VorbisStream::Open(fd, std::size_t(st.st_size), ogg);
        if (!beforeFirstPacket && stream) {
            // It has filled the pipe and waits for the parent to read on.
            ASSERT_EQ(Children().size(), 1u);
            ::kill(Children()[0].first, SIGSTOP);
            resume = std::thread(holdBack);
        }
        std::vector<std::int16_t> got;
        if (stream) got = ReadStream(*stream);
        resume.join();
        stream.reset();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(got == whole) << got.size() / 2 << " frames of " << whole.size() / 2;
    }
    gOwnGroup = false;
    ::close(fd);
}

// A decoder that spins is ended by the CPU time its process has used,
// whatever the wall clock says, and that is told. The fuzzer found damage
// that makes the decoder spin (a comment header claiming a vendor name of
// hundreds of megabytes, read a byte at a time), but how long it spins is
// the machine's: a fast one reads it within the allowance. So the child
// here runs a stand-in that spins on any file.
TEST_F(SoundTest, OggVorbisDecoderThatSpinsIsEndedByItsCpuTime) {
    std::ifstream in(std::string(QUENHOLT_FUZZ_SEEDS) + "/sound/tone.ogg", std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string ogg = Write("spins.ogg", bytes);
    struct Spinner {
        Spinner() {
            sound::gVorbisChildWork = [](std::span<const std::uint8_t>, int) -> bool {
                volatile unsigned long turns = 0;
                while (true) turns = turns + 1;
            };
        }
        ~Spinner() { sound::gVorbisChildWork = saved; }
        sound::VorbisChildWork saved = sound::gVorbisChildWork;
    } spinner;

    rusage before{}, after{};
    ::getrusage(RUSAGE_CHILDREN, &before);
    testing::internal::CaptureStderr();
    const std::optional<std::vector<std::int16_t>> decoded = sound::DecodeSoundFile(ogg);
    const std::string said = testing::internal::GetCapturedStderr();
    ::getrusage(RUSAGE_CHILDREN, &after);
    auto seconds = [](const rusage& r) {
        return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    };
    ASSERT_TRUE(decoded.has_value());  // its first and last pages are whole: it opens
    EXPECT_LE(decoded->size(), 2u) << "nothing decoded: no more than the one frame any sound has";
    EXPECT_GE(seconds(after) - seconds(before), 1.0) << "ended before it had used its CPU time";
    EXPECT_NE(said.find("the sound " + ogg + " is cut at 0.00 s: its decoder used up its CPU time"), std::string::npos)
        << said;
}

// ------------------------------------------------------------ an audible driver

// A device that records what it is told and plays by a clock of its own.
class FakeDevice final : public backend::SoundDriver {
public:
    bool Audible() const override { return true; }
    int Create(std::shared_ptr<const sound::Samples> s) override {
        samples = std::move(s);
        length = double(samples->Length()) / 44100;
        return 7;
    }
    void Destroy(int) override { destroyed = true; }
    void Play(int, const sound::Cursor& from) override {
        plays.push_back({double(from.frame) / 44100, from.repeat});
        sections.push_back({from.loopStart, from.loopEnd});
        playing = true;
        pos = double(from.frame) / 44100;
    }
    void Pause(int) override { playing = false; }
    void Stop(int) override {
        playing = false;
        pos = 0;
    }
    void SetVolume(int, double v) override { volume = v; }
    double Position(int) override { return pos; }
    bool Playing(int) override { return playing; }

    double length = 0, pos = 0, volume = -1;
    bool playing = false, destroyed = false;
    std::vector<std::pair<double, bool>> plays;
    std::vector<std::pair<std::size_t, std::size_t>> sections;
    std::shared_ptr<const sound::Samples> samples;
};

using FakeBackend = BackendWith<FakeDevice>;

TEST_F(SoundTest, AnAudibleDeviceTimesTheSound) {
    FakeBackend fake;
    UseBackend use(fake);

    Handle h = OpenSeconds(1.0);
    EXPECT_DOUBLE_EQ(fake.device.length, 1.0);
    SoundLoop(h);
    fake.device.pos = 0.7;  // the device has played on
    SoundPause(h);
    fake.device.pos = 0.2;  // a paused sound keeps the position it had
    EXPECT_NEAR(SoundGetPos(h), 0.7, 1e-9);
    SoundPlay(h);  // resume where it was, now once
    ASSERT_EQ(fake.device.plays.size(), 2u);
    EXPECT_EQ(fake.device.plays[0], std::make_pair(0.0, true));
    EXPECT_EQ(fake.device.plays[1], std::make_pair(0.7, false));
    EXPECT_TRUE(SoundPlaying(h));
    fake.device.playing = false;  // the device reached the end
    EXPECT_FALSE(SoundPlaying(h));
    EXPECT_EQ(SoundGetPos(h), 0);
    SoundVolume(h, 3);
    EXPECT_EQ(fake.device.volume, 1);
    SoundClose(h);
    EXPECT_TRUE(fake.device.destroyed);
}

// The section goes to the device in frames, with every play.
TEST_F(SoundTest, AnAudibleDeviceGetsTheLoopSection) {
    FakeBackend fake;
    UseBackend use(fake);
    Handle h = OpenSeconds(2.0);
    SoundSetLoop(h, 0.1, 1.5);
    SoundPlay(h);
    fake.device.pos = 1.2;
    SoundSetLoop(h, 0.5, 1.0);  // while playing: goes on from where it is
    ASSERT_EQ(fake.device.sections.size(), 2u);
    EXPECT_EQ(fake.device.sections[0], std::make_pair(std::size_t(4410), std::size_t(66150)));
    EXPECT_EQ(fake.device.sections[1], std::make_pair(std::size_t(22050), std::size_t(44100)));
    EXPECT_NEAR(fake.device.plays[1].first, 1.2, 1e-9);
}

// What a voice hears of a tune from `c`, and how it went.
struct Heard {
    std::vector<std::int16_t> left;  // the left channel
    std::size_t held = 0;            // the most frames the store held meanwhile
    // Fetches that found their frames missing: a gap the player hears.
    std::size_t starved = 0;
    // Fetches after which the voice had less than kLeadFrames of the tune
    // ready ahead of it: a decoder held back that long would leave a gap.
    std::size_t closeCalls = 0;
    // Fetches after which frames still queued to play were gone: a voice cut
    // off there has no tail to fade out.
    std::size_t queuedLost = 0;
};
constexpr std::size_t kLeadFrames = 44100;

// `frames` frames fetched 2048 at a time into a queue of four, as a driver
// does, which tells the store the first frame still queued to play and where
// it fetches next. The tune's first pass is waited for. After it, the decoder
// (hundreds of times faster than the voice) is given what it has in play
// between two fetches: the time to bring every block the voice wants.
Heard Listen(const sound::Samples& s, sound::Cursor c, std::size_t frames) {
    Heard h;
    if (!AwaitFirstPass(s)) return h;
    // A voice that starts where the store holds nothing waits for its first
    // frames: a later start, not a gap.
    s.Want(c.frame, c);
    if (!AwaitDecoding([&] { return !s.Missing(); },
                       "the decoding thread (stuck or spinning) did not bring the blocks the voice starts with"))
        return h;
    std::vector<std::int16_t> stereo(2 * 2048);
    std::deque<sound::Run> queued;
    while (h.left.size() < frames) {
        const sound::Run run = sound::Advance(c, s, std::min<std::size_t>(2048, frames - h.left.size()));
        if (run.frames == 0) {
            if (sound::AtEnd(c, s)) break;
            ++h.starved;
            s.Want(queued.empty() ? c.frame : queued.front().frame, c);
            if (!AwaitDecoding([&] { return s.Present(c.frame, 1) == 1; },
                               "the decoding thread (stuck or spinning) did not bring frame " + std::to_string(c.frame)))
                break;
            continue;
        }
        EXPECT_EQ(s.ReadStereo(run.frame, run.frames, stereo.data()), run.frames);
        for (std::size_t i = 0; i < run.frames; ++i) h.left.push_back(stereo[2 * i]);
        queued.push_back(run);
        if (queued.size() > 4) queued.pop_front();
        s.Want(queued.front().frame, c);
        h.held = std::max(h.held, s.HeldFrames());
        if (s.Present(queued.front().frame, queued.front().frames) < queued.front().frames) ++h.queuedLost;
        if (!AwaitDecoding([&] { return !s.Missing(); },
                           "the decoding thread (stuck or spinning) did not bring the blocks the voice wants"))
            break;
        sound::Cursor ahead = c;
        std::size_t lead = 0;
        for (sound::Run next{0, 1}; next.frames > 0 && lead < kLeadFrames; lead += next.frames)
            next = sound::Advance(ahead, s, kLeadFrames - lead);
        if (lead < kLeadFrames && !sound::AtEnd(ahead, s)) ++h.closeCalls;
    }
    return h;
}

// A tune of `seconds` of MP3 in the test folder, and its whole decode.
std::pair<std::string, std::vector<std::int16_t>> SoundTest::Tune(double seconds) {
    std::string wav = Write("in.wav", MakeWav({44100, 1, 16, 1, Tone16(44100, 1, std::size_t(44100 * seconds), 440)}));
    std::string mp3 = dir_ + "/long.mp3";
    EXPECT_EQ(std::system(("lame --quiet -b 128 '" + wav + "' '" + mp3 + "'").c_str()), 0);
    std::optional<std::vector<std::int16_t>> whole = sound::DecodeSoundFile(mp3);
    EXPECT_TRUE(whole.has_value());
    return {mp3, whole.value_or(std::vector<std::int16_t>{})};
}

// With a device, opening decodes only the start; the decoding thread does the
// rest. A tune is streamed: its voice hears the samples of a decode at once,
// its loop section's jumps on the sample, while the store holds a few seconds
// of it, whatever its length. Closing a sound stops its decoding.
TEST_F(SoundTest, AnAudibleDeviceGetsTheRestFromTheDecodingThread) {
    if (!HaveLame()) GTEST_SKIP() << "lame is not installed";
    const auto [mp3, whole] = Tune(20);

    FakeBackend fake;
    UseBackend use(fake);
    for (int closed : {0, 1}) {
        Handle h = SoundOpen(mp3);
        ASSERT_NE(h, 0);
        std::shared_ptr<const sound::Samples> samples = fake.device.samples;
        EXPECT_EQ(samples->Channels(), 1) << "mono stays mono";
        EXPECT_TRUE(samples->IsStreamed());
        EXPECT_NEAR(SoundLength(h), 20.0, 0.01) << "the length the file announces";
        if (closed) SoundClose(h);
        ASSERT_TRUE(AwaitFirstPass(*samples));
        if (closed) {
            EXPECT_LT(samples->Ready() * 2, whole.size());
            continue;
        }
        // A loop section, through its end twice; a tune repeated whole, through its end once.
        const std::size_t length = whole.size() / 2;
        struct Way {
            const char* what;
            sound::Cursor cursor;
            std::size_t frames;
        } ways[] = {{"a loop section", {0, false, 44100, 15 * 44100}, 30 * 44100},
                    {"repeated whole", {0, true, 0, 0}, length + 5 * 44100}};
        for (const Way& way : ways) {
            SCOPED_TRACE(way.what);
            std::vector<std::int16_t> expected;
            for (sound::Cursor at = way.cursor; expected.size() < way.frames;) {
                expected.push_back(whole[2 * at.frame]);
                at.frame = at.loopEnd > at.loopStart && at.frame + 1 == at.loopEnd ? at.loopStart
                           : at.frame + 1 == length                              ? 0
                                                                                 : at.frame + 1;
            }
            const Heard heard = Listen(*samples, way.cursor, way.frames);
            ASSERT_EQ(heard.left.size(), way.frames);
            EXPECT_TRUE(heard.left == expected);
            EXPECT_EQ(heard.starved, 0u) << "fetches that found the tune missing";
            EXPECT_EQ(heard.closeCalls, 0u) << "fetches that left the voice less than a second ready";
            EXPECT_EQ(heard.queuedLost, 0u) << "fetches that lost frames still queued to play";
            EXPECT_LT(heard.held, std::size_t(6 * 44100)) << "a few seconds of the tune, not all of it";
        }
        SoundClose(h);
    }
}

// A tune whose file is cut while it is open plays on to its length, silent
// where the file no longer holds it, and never waits for frames that will not
// come.
TEST_F(SoundTest, ATuneCutWhileOpenEndsCleanly) {
    if (!HaveLame()) GTEST_SKIP() << "lame is not installed";
    const auto [mp3, whole] = Tune(20);
    FakeBackend fake;
    UseBackend use(fake);
    Handle h = SoundOpen(mp3);
    ASSERT_NE(h, 0);
    std::shared_ptr<const sound::Samples> samples = fake.device.samples;
    ASSERT_TRUE(AwaitFirstPass(*samples));
    ASSERT_EQ(::truncate(mp3.c_str(), 16000 * 5), 0);  // about five seconds left

    const std::size_t length = samples->Ready();
    const Heard heard = Listen(*samples, sound::Cursor{}, length + 1);
    ASSERT_EQ(heard.left.size(), length) << "to the end, once";
    EXPECT_EQ(heard.starved + heard.closeCalls, 0u) << "no gap where the file is cut";
    bool startKept = true;
    for (std::size_t f = 0; f < 44100; ++f) startKept &= heard.left[f] == whole[2 * f];
    EXPECT_TRUE(startKept) << "the start as it was";
    EXPECT_TRUE(std::all_of(heard.left.end() - 44100, heard.left.end(), [](std::int16_t v) { return v == 0; }))
        << "silence where the file no longer holds the tune";
    SoundClose(h);
}

// Without a device the decoding thread decodes the rest while the clock
// plays the sound: the clock answers from what is decoded while it can, and
// waits for the rest when it needs it, so its answers never depend on the
// thread's progress.
TEST_F(SoundTest, TheClockAnswersAlikeHoweverFarTheDecodingHasGot) {
    // The decoding thread, busy until released. Its gate outlives the test
    // and is opened however the test ends: the thread serves the tests after.
    struct Gate {
        std::mutex lock;
        std::condition_variable changed;
        bool held = true, waiting = false;
        void Release() {
            std::lock_guard guard(lock);
            held = false;
            changed.notify_all();
        }
    };
    auto gate = std::make_shared<Gate>();
    const std::unique_ptr<Gate, void (*)(Gate*)> opener(gate.get(), [](Gate* g) { g->Release(); });
    sound::DecodeLater(
        [gate] {
            std::unique_lock guard(gate->lock);
            gate->waiting = true;
            gate->changed.notify_all();
            gate->changed.wait(guard, [&] { return !gate->held; });
        },
        sound::Waiter::Game);
    {
        std::unique_lock guard(gate->lock);
        ASSERT_TRUE(gate->changed.wait_for(guard, kDecodingBound, [&] { return gate->waiting; }))
            << "the decoding thread did not take its job: it is stuck or spins";
    }
    Handle h = SoundOpen(Write("long.wav", MakeWav(Silent(44100, 2, 16, 44100 * 3))));
    ASSERT_NE(h, 0);
    SoundSetLoop(h, 1.0, 2.5);
    SoundPlay(h);
    headless::Advance(0.25);  // within the first piece: no wait
    EXPECT_DOUBLE_EQ(SoundGetPos(h), 0.25);
    EXPECT_TRUE(SoundPlaying(h));

    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate->Release();
    });
    headless::Advance(2.5);  // past the loop end: waits for the whole sound
    EXPECT_NEAR(SoundGetPos(h), 1.25, 1e-9);
    EXPECT_DOUBLE_EQ(SoundLength(h), 3.0);
    later.join();
}

// The clock waits for the whole of a sound no device plays: its decoding
// runs at the game's own priority, never behind a busy machine's other
// processes (a wait on a thread that yields to them took seconds). What a
// device plays is decoded behind the game, which never waits for it.
TEST_F(SoundTest, WhatTheGameWaitsForIsDecodedAtItsOwnPriority) {
    constexpr int kBehind = 10;  // the thread behind the game's nice value
    const int game = ::getpriority(PRIO_PROCESS, ::gettid());
    // A process may not raise its threads' priority: both would run at its own.
    if (game >= kBehind)
        GTEST_SKIP() << "the tests run at nice " << game << ", where no thread can be behind them (nice "
                     << kBehind << "): run them at a lower nice to tell the two priorities apart";
    const struct {
        sound::Waiter waiter;
        int nice;
    } cases[] = {{sound::Waiter::Game, game}, {sound::Waiter::None, kBehind}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waiter == sound::Waiter::Game ? "awaited" : "behind");
        auto nice = std::make_shared<std::atomic<int>>(-100);
        sound::DecodeLater([nice] { nice->store(::getpriority(PRIO_PROCESS, ::gettid())); }, c.waiter);
        sound::WaitForDecoding();
        EXPECT_EQ(c.nice, nice->load());
    }
}

// A sound opened without a device is decoded at the game's own priority: the
// thread behind the game, held busy, does not hold its length back.
TEST_F(SoundTest, ALengthTheGameWaitsForIsNotHeldBehindTheGame) {
    struct Held {
        std::promise<void> gate;
        bool open = false;
        void Open() {
            if (!std::exchange(open, true)) gate.set_value();
        }
        ~Held() { Open(); }  // however the test ends: the thread serves the tests after
    } held;
    sound::DecodeLater([gate = held.gate.get_future().share()] { gate.wait(); });
    Handle h = SoundOpen(Write("long.wav", MakeWav(Silent(44100, 2, 16, 44100 * 3))));
    ASSERT_NE(h, 0);
    auto length = std::async(std::launch::async, [h] { return SoundLength(h); });
    const bool inTime = length.wait_for(kDecodingBound) == std::future_status::ready;
    held.Open();
    EXPECT_TRUE(inTime) << "the length waited for the thread that yields to the machine";
    EXPECT_DOUBLE_EQ(3.0, length.get());
    SoundClose(h);
}

// An Ogg Vorbis file opens on what its first and last pages say; its
// decoding process starts on the decoding thread, to the length announced.
TEST_F(SoundTest, AnAudibleDeviceGetsTheLengthAnOggFileAnnounces) {
    if (!Have("oggenc")) GTEST_SKIP() << "oggenc is not installed";
    std::string wav = Write("in.wav", MakeWav({22050, 2, 16, 1, Tone16(22050, 2, 22050 * 2, 440)}));
    std::string ogg = dir_ + "/two.ogg";
    ASSERT_EQ(std::system(("oggenc --quiet -o '" + ogg + "' '" + wav + "'").c_str()), 0);
    FakeBackend fake;
    UseBackend use(fake);
    Handle h = SoundOpen(ogg);
    ASSERT_NE(h, 0);
    EXPECT_DOUBLE_EQ(fake.device.length, 2.0);
    ASSERT_TRUE(AwaitFirstPass(*fake.device.samples));
    EXPECT_EQ(fake.device.samples->Ready(), 2u * 44100);
    SoundClose(h);
}

// The length an Ogg file announces is its own stream's last granule
// position: a page after it on which no packet ends, or a page of another
// stream, does not change it.
TEST_F(SoundTest, AnOggFilesLengthIsItsOwnStreamsLastGranule) {
    std::ifstream in(std::string(QUENHOLT_FUZZ_SEEDS) + "/sound/tone.ogg", std::ios::binary);
    const Bytes whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 64u);
    FakeBackend fake;
    UseBackend use(fake);
    const Handle plain = SoundOpen(Write("plain.ogg", whole));
    ASSERT_NE(plain, 0);
    const double length = fake.device.length;
    ASSERT_GT(length, 0);
    // An empty page: no segments, so no packet ends on it.
    auto page = [](std::uint64_t granule, std::uint32_t serial) {
        Bytes b = {'O', 'g', 'g', 'S', 0, 4};
        Put32(b, std::uint32_t(granule));
        Put32(b, std::uint32_t(granule >> 32));
        Put32(b, serial);
        Put32(b, 99);  // its number in the stream
        Put32(b, 0);   // its checksum, which the length's reading does not need
        b.push_back(0);
        return b;
    };
    const std::uint32_t serial = std::uint32_t(whole[14]) | std::uint32_t(whole[15]) << 8 |
                                 std::uint32_t(whole[16]) << 16 | std::uint32_t(whole[17]) << 24;
    struct Case {
        const char* what;
        Bytes tail;
    } cases[] = {
        {"a page of its own where no packet ends", page(~std::uint64_t(0), serial)},
        {"a page of another stream", page(std::uint64_t(44100) * 60, serial + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file = whole;
        file.insert(file.end(), c.tail.begin(), c.tail.end());
        const Handle h = SoundOpen(Write("tail.ogg", file));
        ASSERT_NE(h, 0);
        EXPECT_DOUBLE_EQ(fake.device.length, length);
        SoundClose(h);
    }
    SoundClose(plain);
}

// A sound whose driver was replaced (a new run) keeps its timing on the clock
// and never calls the old driver.
TEST_F(SoundTest, ReplacedDriverIsNotCalledAgain) {
    Handle h;
    {
        FakeBackend fake;
        UseBackend use(fake);
        h = OpenSeconds(1.0);
    }
    SoundPlay(h);
    headless::Advance(0.5);
    EXPECT_TRUE(SoundPlaying(h));
    headless::Advance(0.6);
    EXPECT_FALSE(SoundPlaying(h));
    SoundClose(h);
}

}  // namespace
