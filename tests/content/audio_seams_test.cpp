// The loops as the game hears them, decoded as it decodes them: every ambient
// loop and every track's loop section joins onto itself as smoothly as its
// sound runs anywhere else, so the seam does not tick each time round; and
// an ambient loop begins and ends near rest, so it does not click as it
// starts or stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/game_dir.h"
#include "sound_decode.h"

namespace {

struct Loop {
    std::string file;
    bool ambient;               // the whole file repeats; else a track's section
    double start = 0, end = 0;  // the section, in seconds (ambient: the whole file)
};

// Every ambient loop and track loop section of the manifest.
std::vector<Loop> Loops() {
    std::vector<Loop> loops;
    std::ifstream in(kGameDir + "/Data/manifest.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind, file, seconds, word;
        words >> kind >> file >> seconds;
        if (kind == "loop") loops.push_back({file, true});
        Loop section{file, false};
        if (kind == "music" && words >> word && word == "loop" && words >> section.start >> section.end)
            loops.push_back(section);
    }
    return loops;
}

// How the frames [start, end) of a sound, played round and round, join.
struct Seam {
    double first = 0, last = 0;  // the loop's first and last samples, of full scale
    double bendRank = 0;         // the share of the loop's frames that bend less sharply than the seam
    double highDb = 0;           // the seam's sound above about 4 kHz, in dB over the loop's median
};

Seam Measure(const std::vector<std::int16_t>& stereo, long start, long end) {
    const long n = end - start;
    const auto at = [&](long i) { return stereo[2 * static_cast<std::size_t>(start + ((i % n) + n) % n)] / 32768.0; };
    // The bend: how sharply the slope changes at a frame.
    std::vector<double> bends(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) bends[static_cast<std::size_t>(i)] = std::fabs(at(i + 1) - 2 * at(i) + at(i - 1));
    const double seamBend = std::max({bends[0], bends[1], bends[static_cast<std::size_t>(n - 1)], bends[static_cast<std::size_t>(n - 2)]});
    const long below = std::count_if(bends.begin(), bends.end(), [&](double b) { return b < seamBend; });
    // Above about 4 kHz: what an 11-frame average (its first null at 4 kHz) leaves out,
    // in windows of 256 frames, one of them centred on the seam.
    constexpr long kWindow = 256;
    const auto high = [&](long centre) {
        double energy = 0;
        for (long i = centre - kWindow / 2; i < centre + kWindow / 2; ++i) {
            double mean = 0;
            for (long k = -5; k <= 5; ++k) mean += at(i + k);
            const double h = at(i) - mean / 11;
            energy += h * h;
        }
        return energy / kWindow + 1e-20;
    };
    std::vector<double> windows;
    for (long c = kWindow / 2; c + kWindow / 2 < n; c += kWindow) windows.push_back(high(c));
    std::nth_element(windows.begin(), windows.begin() + static_cast<long>(windows.size() / 2), windows.end());
    Seam s;
    s.first = at(0);
    s.last = at(n - 1);
    s.bendRank = double(below) / double(n);
    s.highDb = 10 * std::log10(high(0) / windows[windows.size() / 2]);
    return s;
}

TEST(AudioSeamsTest, EveryLoopJoinsAsSmoothlyAsItRuns) {
    const std::vector<Loop> loops = Loops();
    ASSERT_GE(loops.size(), 4u) << kGameDir << "/Data/manifest.txt names no loops: build the content";
    for (const Loop& loop : loops) {
        SCOPED_TRACE(loop.file);
        const auto pcm = sound::DecodeSoundFile(kGameDir + "/" + loop.file);
        ASSERT_TRUE(pcm) << "does not decode";
        const long frames = static_cast<long>(pcm->size() / 2);
        const long start = loop.ambient ? 0 : std::lround(loop.start * sound::kOutputRate);
        const long end = loop.ambient ? frames : std::lround(loop.end * sound::kOutputRate);
        ASSERT_GT(end - start, 4096);
        ASSERT_LE(end, frames);
        const Seam seam = Measure(*pcm, start, end);
        EXPECT_LE(seam.bendRank, 0.99) << "the seam bends more sharply than 99 % of the loop";
        EXPECT_LE(seam.highDb, 6.0) << "the seam's high sound stands out of the loop's";
        if (loop.ambient) {
            EXPECT_LE(std::fabs(seam.first), 0.02) << "starts away from rest";
            EXPECT_LE(std::fabs(seam.last), 0.02) << "ends away from rest";
        }
    }
}

}  // namespace
