// Opening sounds: the game decodes every effect at start-up and each music
// track when it starts, on the game thread. Target: a three-minute MP3,
// decoded and resampled to 44,100 Hz, well under a second. The MP3s are made
// with the lame encoder at start; without it only the WAV cases run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "platform.h"

namespace {

constexpr int kSeconds = 180;

// A temporary folder with three-minute stereo WAVs and, when lame exists, MP3s
// of them; removed at exit.
class Files {
public:
    Files() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "quenholt-sound-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir_ = tmpl;
        lame_ = std::system("command -v lame >/dev/null 2>&1") == 0;
    }
    ~Files() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

    // The path of a sound at `rate` ("wav" or "mp3"); "" when it cannot be made.
    std::string Get(int rate, const std::string& kind) {
        if (dir_.empty()) return "";
        std::string wav = dir_ + "/" + std::to_string(rate) + ".wav";
        if (!std::filesystem::exists(wav)) WriteWav(wav, rate);
        if (kind == "wav") return wav;
        std::string mp3 = dir_ + "/" + std::to_string(rate) + ".mp3";
        if (!lame_) return "";
        if (!std::filesystem::exists(mp3) &&
            std::system(("lame --quiet -b 160 '" + wav + "' '" + mp3 + "'").c_str()) != 0)
            return "";
        return mp3;
    }

private:
    // A gliding tone, so the encoder has real work to do.
    static void WriteWav(const std::string& path, int rate) {
        const std::uint32_t frames = std::uint32_t(rate) * kSeconds, bytes = frames * 4;
        std::vector<std::int16_t> s(std::size_t(frames) * 2);
        for (std::uint32_t i = 0; i < frames; ++i) {
            double t = double(i) / rate;
            auto v = std::int16_t(12000 * std::sin(2 * std::numbers::pi * (220 + 20 * std::fmod(t, 10.0)) * t));
            s[2 * i] = v;
            s[2 * i + 1] = std::int16_t(-v);
        }
        std::ofstream out(path, std::ios::binary);
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        u32(36 + bytes);
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1);  // PCM
        u16(2);
        u32(std::uint32_t(rate));
        u32(std::uint32_t(rate) * 4);
        u16(4);
        u16(16);
        out.write("data", 4);
        u32(bytes);
        out.write(reinterpret_cast<const char*>(s.data()), std::streamsize(bytes));
    }

    std::string dir_;
    bool lame_ = false;
};

Files& TheFiles() {
    static Files files;
    return files;
}

void OpenThreeMinutes(benchmark::State& state, int rate, const std::string& kind) {
    std::string path = TheFiles().Get(rate, kind);
    if (path.empty()) {
        state.SkipWithError("could not make the file (is lame installed?)");
        return;
    }
    for (auto _ : state) {
        Handle h = SoundOpen(path);
        if (h == 0) {
            state.SkipWithError("the file did not open");
            return;
        }
        SoundClose(h);
    }
    state.counters["x_realtime"] = benchmark::Counter(kSeconds * double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(OpenThreeMinutes, mp3_44100, 44100, "mp3")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(OpenThreeMinutes, mp3_48000, 48000, "mp3")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(OpenThreeMinutes, mp3_22050, 22050, "mp3")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(OpenThreeMinutes, wav_48000, 48000, "wav")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
