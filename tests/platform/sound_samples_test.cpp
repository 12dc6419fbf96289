// The decoded-sound store and the play cursor: what a device is fed, frame by
// frame, across block boundaries, loop jumps and a decoder that is behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <thread>
#include <vector>

#include "sound_samples.h"

namespace {

using sound::Advance;
using sound::Cursor;
using sound::Run;
using sound::Samples;

// A mono ramp 0, 1, 2, ...: every sample names its own frame.
std::vector<std::int16_t> Ramp(std::size_t frames, std::size_t first = 0) {
    std::vector<std::int16_t> v(frames);
    std::iota(v.begin(), v.end(), std::int16_t(first));
    return v;
}

// What a device hears from the cursor: `frames` frames, fetched `step` at a
// time, as the left channel of the stereo it is given.
std::vector<std::int16_t> Hear(Cursor& c, const Samples& s, std::size_t frames, std::size_t step) {
    std::vector<std::int16_t> heard, stereo(2 * step);
    while (heard.size() < frames) {
        Run run = Advance(c, s, std::min(step, frames - heard.size()));
        if (run.frames == 0) break;
        EXPECT_EQ(s.ReadStereo(run.frame, run.frames, stereo.data()), run.frames);
        for (std::size_t i = 0; i < run.frames; ++i) heard.push_back(stereo[2 * i]);
    }
    return heard;
}

TEST(SoundSamples, MonoIsReadAsStereoAcrossBlocks) {
    // An announced length shorter than the sound: more blocks follow the first.
    Samples s(1, 1000);
    const std::vector<std::int16_t> ramp = Ramp(30000);
    for (std::size_t at = 0; at < ramp.size(); at += 777) s.Append(ramp.data() + at, std::min<std::size_t>(777, ramp.size() - at));
    EXPECT_EQ(s.Length(), 30000u) << "what is ready, once beyond the announced length";
    EXPECT_FALSE(s.Complete());

    std::vector<std::int16_t> stereo(2 * 5000, -1);
    ASSERT_EQ(s.ReadStereo(28000, 5000, stereo.data()), 2000u) << "only what is ready";
    for (std::size_t i = 0; i < 2000; ++i) {
        ASSERT_EQ(stereo[2 * i], std::int16_t(28000 + i));
        ASSERT_EQ(stereo[2 * i + 1], std::int16_t(28000 + i));
    }
    EXPECT_EQ(s.ReadStereo(30000, 10, stereo.data()), 0u);

    Samples two(2, 0);
    const std::int16_t lr[] = {1, -1, 2, -2};
    two.Append(lr, 2);
    two.Finish();
    std::int16_t out[4] = {};
    EXPECT_EQ(two.ReadStereo(0, 2, out), 2u);
    EXPECT_EQ(std::vector<std::int16_t>(out, out + 4), std::vector<std::int16_t>(lr, lr + 4));
    EXPECT_EQ(two.Length(), 2u);
}

TEST(SoundSamples, LengthIsTheAnnouncedOneUntilComplete) {
    Samples s(1, 5000);
    const std::vector<std::int16_t> ramp = Ramp(3000);
    s.Append(ramp.data(), ramp.size());
    EXPECT_EQ(s.Length(), 5000u);
    s.Finish();
    EXPECT_EQ(s.Length(), 3000u);
}

// The frames after the loop end are the frames from the loop start, however
// the device cuts its buffers.
TEST(SoundCursor, LoopSectionJumpsOnTheSample) {
    Samples s(1, 0);
    const std::vector<std::int16_t> ramp = Ramp(10000);
    s.Append(ramp.data(), ramp.size());
    s.Finish();

    const std::size_t start = 1234, end = 7001;
    for (std::size_t step : {1u, 100u, 2048u, 5767u, 20000u}) {
        SCOPED_TRACE(step);
        Cursor c{0, false, start, end};
        const std::vector<std::int16_t> heard = Hear(c, s, end + 2 * (end - start) + 10, step);
        ASSERT_EQ(heard.size(), end + 2 * (end - start) + 10) << "a section never ends";
        for (std::size_t i = 0; i < heard.size(); ++i) {
            const std::size_t want = i < end ? i : start + (i - end) % (end - start);
            ASSERT_EQ(heard[i], std::int16_t(want)) << "frame " << i;
        }
    }
}

// Where each kind of cursor goes at the end of the sound (10 frames).
TEST(SoundCursor, EndsRepeatsAndSectionsItDoesNotReach) {
    struct Case {
        const char* what;
        Cursor cursor;
        std::vector<std::int16_t> heard;
    } cases[] = {
        {"once", {6, false, 0, 0}, {6, 7, 8, 9}},
        {"repeat", {6, true, 0, 0}, {6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7}},
        {"section past the end", {6, false, 2, 12}, {6, 7, 8, 9}},
        {"repeat, section past the end", {8, true, 2, 12}, {8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"started past the section", {8, false, 2, 5}, {8, 9}},
        {"repeat reaches the section again", {8, true, 2, 5}, {8, 9, 0, 1, 2, 3, 4, 2, 3, 4, 2, 3}},
        {"empty section", {6, false, 5, 5}, {6, 7, 8, 9}},
        {"repeat from past the end", {12, true, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}},
    };
    Samples s(1, 0);
    const std::vector<std::int16_t> ramp = Ramp(10);
    s.Append(ramp.data(), ramp.size());
    s.Finish();
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Hear(c.cursor, s, 12, 3), c.heard);
        EXPECT_EQ(sound::AtEnd(c.cursor, s), !c.cursor.repeat && c.heard.size() < 12);
    }
}

// A cursor that catches up with the decoder waits, and is not at its end.
TEST(SoundCursor, WaitsForTheDecoder) {
    Samples s(1, 100);
    const std::vector<std::int16_t> ramp = Ramp(100);
    s.Append(ramp.data(), 40);
    Cursor c{0, false, 10, 60};  // a section beyond what is decoded so far
    EXPECT_EQ(Hear(c, s, 100, 16), Ramp(40));
    EXPECT_FALSE(sound::AtEnd(c, s));
    s.Append(ramp.data() + 40, 60);
    s.Finish();
    const std::vector<std::int16_t> more = Hear(c, s, 30, 16);
    ASSERT_EQ(more.size(), 30u);
    EXPECT_EQ(more[19], 59);
    EXPECT_EQ(more[20], 10) << "the section applies once its end is decoded";
}

// A reader on another thread sees every frame once it is ready, in order.
TEST(SoundSamples, ReadWhileTheDecoderAppends) {
    Samples s(1, 0);
    const std::vector<std::int16_t> ramp = Ramp(300000);
    std::thread decoder([&] {
        for (std::size_t at = 0; at < ramp.size(); at += 1152) s.Append(ramp.data() + at, std::min<std::size_t>(1152, ramp.size() - at));
        s.Finish();
    });
    Cursor c;
    std::vector<std::int16_t> stereo(2 * 2048);
    std::size_t heard = 0;
    bool inOrder = true;
    while (!sound::AtEnd(c, s)) {
        sound::Run run = Advance(c, s, 2048);
        s.ReadStereo(run.frame, run.frames, stereo.data());
        for (std::size_t i = 0; i < run.frames; ++i) inOrder &= stereo[2 * i] == std::int16_t(heard + i);
        heard += run.frames;
    }
    decoder.join();
    EXPECT_EQ(heard, ramp.size());
    EXPECT_TRUE(inOrder);
}

// A wave cut anywhere fades to or from silence over the ramp, with no step on
// the way: a fade-in split over two reads goes on where it stopped, and a
// cut-off tail mixed under a new start adds up without wrapping round.
TEST(SoundRamps, EdgesFadeWithoutAStep) {
    constexpr std::size_t kRamp = sound::kRampFrames;
    const auto flat = [](std::size_t frames, std::int16_t level) { return std::vector<std::int16_t>(2 * frames, level); };
    // Step: the largest change between neighbouring frames of the left channel.
    const auto step = [](const std::vector<std::int16_t>& v) {
        int most = 0;
        for (std::size_t i = 2; i < v.size(); i += 2) most = std::max(most, std::abs(v[i] - v[i - 2]));
        return most;
    };
    const int smooth = 20000 / int(kRamp) + 1;

    std::vector<std::int16_t> in = flat(3 * kRamp, 20000);
    std::size_t done = 0;
    sound::RampIn(in.data(), kRamp / 2, done);  // two reads
    sound::RampIn(in.data() + kRamp, 3 * kRamp - kRamp / 2, done);
    EXPECT_EQ(done, kRamp);
    EXPECT_EQ(in[0], 0);
    EXPECT_EQ(in[1], 0) << "both channels";
    EXPECT_EQ(in[2 * kRamp], 20000) << "the wave after the ramp is untouched";
    EXPECT_LE(step(in), smooth);

    std::vector<std::int16_t> out = flat(2 * kRamp, -20000);
    sound::RampOut(out.data(), 2 * kRamp);
    EXPECT_EQ(out.front(), -20000);
    EXPECT_EQ(out[out.size() - 2], 0) << "silent at the last frame";
    EXPECT_LE(step(out), smooth);

    std::vector<std::int16_t> shortTail = flat(10, 20000);  // fewer frames than a ramp
    sound::RampOut(shortTail.data(), 10);
    EXPECT_EQ(shortTail[18], 0);

    std::vector<std::int16_t> mixed = flat(4, 30000);
    const std::vector<std::int16_t> tail = flat(4, 10000);
    sound::MixIn(mixed.data(), tail.data(), 2);
    EXPECT_EQ(mixed[0], 32767) << "clipped, not wrapped";
    EXPECT_EQ(mixed[4], 30000) << "past the tail's frames";
}

}  // namespace
