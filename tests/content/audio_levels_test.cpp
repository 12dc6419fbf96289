// The built sounds and music, decoded as the game decodes them: each sits on
// zero (an offset thumps where it starts and stops), and each is as loud as
// the others of its kind, so that effects read over the music and the
// ambience under it is neither drowned nor in front.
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

// The level bands, in dB of full scale. Music, heard for minutes, is measured
// over the whole file and sets the reference; ambient loops sit 3 to 7 dB
// under it, there without being in front. An effect is heard as its strike,
// so it is measured over its loudest 100 ms, which sits at or over the music.
struct Band {
    const char* kind;
    double window;  // seconds; 0 = the whole file
    double lowDb, highDb;
};
const Band kBands[] = {
    // kind    window  low    high
    {"music", 0.0, -17.0, -13.0},
    {"loop", 0.0, -21.0, -17.0},
    {"sound", 0.1, -15.0, -6.0},
};

// Files that are silent on purpose.
const char* const kSilent[] = {"Music/Silence.mp3"};

const Band* BandOf(const std::string& kind) {
    for (const Band& b : kBands)
        if (kind == b.kind) return &b;
    return nullptr;
}

// RMS of the loudest run of `window` seconds (the whole file when it is
// shorter, or when `window` is 0), in dB of full scale. The samples are
// interleaved stereo.
double RmsDb(const std::vector<std::int16_t>& pcm, double window) {
    std::size_t n = pcm.size();
    if (window > 0) n = std::min(n, std::size_t(std::llround(window * sound::kOutputRate)) * 2);
    auto sq = [&](std::size_t i) { return (pcm[i] / 32768.0) * (pcm[i] / 32768.0); };
    double sum = 0, best = 0;
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        sum += sq(i);
        if (i >= n) sum -= sq(i - n);
        if (i + 1 >= n) best = std::max(best, sum);
    }
    return 10.0 * std::log10(std::max(best / double(n), 1e-20));
}

struct Level {
    std::string kind, file;
    double mean = 0;   // a fraction of full scale
    double rmsDb = 0;  // measured as its kind's band says
};

// Every sound, loop and track of the manifest, decoded as the game decodes it.
std::vector<Level> MeasureAll() {
    std::vector<Level> levels;
    std::ifstream in(kGameDir + "/Data/manifest.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        Level l;
        words >> l.kind >> l.file;
        if (l.kind != "sound" && l.kind != "loop" && l.kind != "music") continue;  // images, comments
        auto pcm = sound::DecodeSoundFile(kGameDir + "/" + l.file);
        if (!pcm) {
            ADD_FAILURE() << l.file << " does not decode";
            continue;
        }
        double sum = 0;
        for (std::int16_t s : *pcm) sum += s / 32768.0;
        l.mean = sum / double(pcm->size());
        if (const Band* band = BandOf(l.kind)) l.rmsDb = RmsDb(*pcm, band->window);
        levels.push_back(l);
    }
    return levels;
}

const std::vector<Level>& Levels() {
    static const std::vector<Level> levels = MeasureAll();
    return levels;
}

bool Silent(const std::string& file) {
    for (const char* s : kSilent)
        if (file == s) return true;
    return false;
}

TEST(AudioLevelsTest, EveryFileIsCentredOnZero) {
    ASSERT_FALSE(Levels().empty()) << kGameDir << "/Data/manifest.txt names no sound: build the content";
    for (const Level& l : Levels())
        EXPECT_LT(std::fabs(l.mean), 0.01) << l.file << " sits " << 100 * l.mean << " % of full scale off zero";
}

TEST(AudioLevelsTest, EveryFileIsAsLoudAsItsKind) {
    ASSERT_FALSE(Levels().empty()) << kGameDir << "/Data/manifest.txt names no sound: build the content";
    for (const Level& l : Levels()) {
        const Band* band = BandOf(l.kind);
        ASSERT_NE(band, nullptr) << l.file << ": no band for its kind " << l.kind;
        if (Silent(l.file)) continue;
        EXPECT_GE(l.rmsDb, band->lowDb) << l.file << " at " << l.rmsDb << " dB is too quiet for a " << l.kind;
        EXPECT_LE(l.rmsDb, band->highDb) << l.file << " at " << l.rmsDb << " dB is too loud for a " << l.kind;
    }
}

}  // namespace
