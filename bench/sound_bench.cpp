// Sounds. Opening a three-minute sound (MP3, WAV, Ogg Vorbis): what it costs
// the game thread, against a page memcpy of the same run, and the time and
// peak memory of decoding all of it on the decoding thread. A track change,
// with a device that is heard and without one (headless): the PlayMusic calls
// from the title to play and the music's work in the passes after them, the
// longest against a page memcpy; target: none near a 60 Hz frame. The MP3s
// and Ogg files are made with lame and oggenc at start; without them only the
// WAV cases run.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <numbers>
#include <string>
#include <vector>

#include "backend.h"
#include "core/Global.h"
#include "platform.h"
#include "process_status.h"
#include "sound/Audio.h"
#include "sound_decode.h"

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

    // The path of a sound at `rate` ("wav", "mp3" or "ogg"); "" when it cannot be made.
    std::string Get(int rate, const std::string& kind) {
        if (dir_.empty()) return "";
        std::string wav = dir_ + "/" + std::to_string(rate) + ".wav";
        if (!std::filesystem::exists(wav)) WriteWav(wav, rate, kSeconds);
        if (kind == "wav") return wav;
        if (kind == "ogg") {
            std::string ogg = dir_ + "/" + std::to_string(rate) + ".ogg";
            return std::filesystem::exists(ogg) ||
                           std::system(("oggenc --quiet -o '" + ogg + "' '" + wav + "'").c_str()) == 0
                       ? ogg
                       : "";
        }
        std::string mp3 = dir_ + "/" + std::to_string(rate) + ".mp3";
        return Encode(wav, mp3, "-b 160") ? mp3 : "";
    }

    // A game folder with music tracks of the game's own kind and length (mono
    // MP3s at 44,100 Hz); "" when lame is missing.
    std::string GameFolder() {
        if (dir_.empty() || !lame_) return "";
        const std::string game = dir_ + "/game";
        std::filesystem::create_directories(game + "/Music");
        const struct {
            const char* name;
            int seconds;
        } tracks[] = {{"Intro", 88}, {"Overworld", 46}, {"Silence", 1}};
        for (const auto& t : tracks) {
            const std::string wav = dir_ + "/" + t.name + ".wav", mp3 = game + "/Music/" + t.name + ".mp3";
            if (!std::filesystem::exists(wav)) WriteWav(wav, 44100, t.seconds, true);
            if (!Encode(wav, mp3, "-m m -b 128")) return "";
        }
        return game;
    }

private:
    bool Encode(const std::string& wav, const std::string& mp3, const std::string& options) const {
        if (!lame_) return false;
        return std::filesystem::exists(mp3) ||
               std::system(("lame --quiet " + options + " '" + wav + "' '" + mp3 + "'").c_str()) == 0;
    }

    // A gliding tone, so the encoder has real work to do.
    static void WriteWav(const std::string& path, int rate, int seconds, bool mono = false) {
        const std::uint32_t frames = std::uint32_t(rate) * seconds, bytes = frames * 4;
        std::vector<std::int16_t> s(std::size_t(frames) * 2);
        for (std::uint32_t i = 0; i < frames; ++i) {
            double t = double(i) / rate;
            auto v = std::int16_t(12000 * std::sin(2 * std::numbers::pi * (220 + 20 * std::fmod(t, 10.0)) * t));
            s[2 * i] = v;
            s[2 * i + 1] = mono ? v : std::int16_t(-v);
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

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Seconds per memcpy of one 1024 x 768 page of 32-bit pixels.
double PageMemcpySeconds() {
    const std::size_t bytes = std::size_t{1024} * 768 * 4;
    std::vector<char> from(bytes, 1), to(bytes, 0);
    std::memcpy(to.data(), from.data(), bytes);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 50; ++i) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    return Seconds(t0) / 50;
}

// The resident memory that opening and decoding the whole sound at `path`
// takes at its peak, in MB. Measured in a child process of its own (the rest
// decoded on its thread), so that neither the other benchmarks nor memory the
// allocator keeps count; -1 when that fails.
double DecodePeakMb(const std::string& path) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::malloc_trim(0);  // free memory of the parent's heap is given back, not counted as in use
        std::ofstream("/proc/self/clear_refs") << "5";  // the high-water mark starts again from here
        const long before = StatusKb("VmRSS");
        std::optional<sound::Opening> opening = sound::OpenSoundFile(path);
        if (opening && opening->rest) opening->rest();
        const double mb = double(StatusKb("VmHWM") - before) / 1024;
        const bool sent = ::write(fds[1], &mb, sizeof mb) == ssize_t(sizeof mb);
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    double mb = -1;
    if (child < 0 || ::read(fds[0], &mb, sizeof mb) != ssize_t(sizeof mb)) mb = -1;
    ::close(fds[0]);
    if (child > 0) ::waitpid(child, nullptr, 0);
    return mb;
}

// Opening a three-minute sound: the time it costs the game thread (the rest
// is decoded on the decoding thread), beside a page memcpy; then one decode of
// the whole sound, its time and the memory it needs at its peak. (An Ogg
// Vorbis file is decoded in a process of its own, whose memory is not counted.)
void OpenThreeMinutes(benchmark::State& state, int rate, const std::string& kind) {
    std::string path = TheFiles().Get(rate, kind);
    if (path.empty()) {
        state.SkipWithError("could not make the file (is lame or oggenc installed?)");
        return;
    }
    double opening = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        Handle h = SoundOpen(path);
        const double open = Seconds(t0);
        opening += open;
        state.SetIterationTime(open);
        if (h == 0) {
            state.SkipWithError("the file did not open");
            return;
        }
        SoundClose(h);
        sound::WaitForDecoding();
    }
    auto t0 = std::chrono::steady_clock::now();
    Handle h = SoundOpen(path);
    sound::WaitForDecoding();
    const double decode = Seconds(t0);
    SoundClose(h);
    const double peak = DecodePeakMb(path);
    const double memcpy = PageMemcpySeconds();
    const double open = state.iterations() ? opening / double(state.iterations()) : 0;
    state.counters["memcpy_page_us"] = memcpy * 1e6;
    state.counters["x_memcpy"] = memcpy > 0 ? open / memcpy : 0;
    state.counters["decode_ms"] = decode * 1e3;
    state.counters["x_realtime"] = decode > 0 ? kSeconds / decode : 0;
    state.counters["peak_mb"] = peak;
}

BENCHMARK_CAPTURE(OpenThreeMinutes, mp3_44100, 44100, "mp3")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(OpenThreeMinutes, mp3_48000, 48000, "mp3")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(OpenThreeMinutes, wav_44100, 44100, "wav")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(OpenThreeMinutes, wav_48000, 48000, "wav")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(OpenThreeMinutes, ogg_44100, 44100, "ogg")->Unit(benchmark::kMillisecond)->UseManualTime();

// ------------------------------------------------------------ a track change

// A device that plays nothing: heard, it reports the frame its cursor is at;
// not heard, the sound is timed by the clock as headless.
class QuietDevice final : public backend::SoundDriver {
public:
    explicit QuietDevice(bool heard) : heard_(heard) {}
    bool Audible() const override { return heard_; }
    int Create(std::shared_ptr<const sound::Samples> samples) override {
        voices_.push_back({std::move(samples), {}});
        return int(voices_.size()) - 1;
    }
    void Destroy(int v) override { voices_[v].samples.reset(); }
    void Play(int v, const sound::Cursor& from) override { voices_[v].cursor = from; }
    void Pause(int) override {}
    void Stop(int) override {}
    void SetVolume(int, double) override {}
    double Position(int v) override { return double(voices_[v].cursor.frame) / sound::kOutputRate; }
    bool Playing(int v) override { return voices_[v].samples != nullptr; }

private:
    struct Voice {
        std::shared_ptr<const sound::Samples> samples;
        sound::Cursor cursor;
    };
    std::vector<Voice> voices_;
    bool heard_;
};

class QuietBackend final : public backend::Backend {
public:
    explicit QuietBackend(bool heard) : device_(heard) {}
    double Now() override { return std::chrono::duration<double>(Clock::now() - start_).count(); }
    void WaitUntil(double) override {}
    backend::WallTime Wall() override { return {}; }
    void PresentPage(const std::uint32_t*, int, int, const ChangedArea&) override {}
    void SetTitle(std::string_view) override {}
    void SetIcon() override {}
    void SetFullScreen(bool) override {}
    void PollInput() override {}
    backend::SoundDriver& Sound() override { return device_; }
    bool QuitRequested() override { return false; }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start_ = Clock::now();
    QuietDevice device_;
};

// From the title (the intro) to play: the stop and the overworld track, as the
// game asks for them, each call followed by ten passes' loop checks. Reports
// the longest call or pass.
void TrackChange(benchmark::State& state, bool heard) {
    const std::string game = TheFiles().GameFolder();
    if (game.empty()) {
        state.SkipWithError("could not make the tracks (is lame installed?)");
        return;
    }
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(game);
    QuietBackend quiet(heard);
    backend::Backend& previous = backend::Get();
    backend::Install(&quiet);

    double longestCall = 0, longestPass = 0, calls = 0;
    std::int64_t count = 0;
    for (auto _ : state) {
        for (int track : {7, -3, 1}) {
            auto t0 = std::chrono::steady_clock::now();
            PlayMusic(track);
            const double call = Seconds(t0);
            calls += call;
            ++count;
            longestCall = std::max(longestCall, call);
            for (int pass = 0; pass < 10; ++pass) {
                t0 = std::chrono::steady_clock::now();
                CheckMusicLoop();
                longestPass = std::max(longestPass, Seconds(t0));
            }
        }
        state.PauseTiming();
        sound::WaitForDecoding();
        PlayMusic(kMusicStop);
        state.ResumeTiming();
    }
    SoundClose(MusicHandle);
    MusicHandle = 0;
    backend::Install(&previous);
    std::filesystem::current_path(was);

    const double memcpy = PageMemcpySeconds();
    const double longest = std::max(longestCall, longestPass);
    state.counters["longest_call_ms"] = longestCall * 1e3;
    state.counters["longest_pass_ms"] = longestPass * 1e3;
    state.counters["call_ms"] = count ? calls / count * 1e3 : 0;
    state.counters["memcpy_page_us"] = memcpy * 1e6;
    state.counters["x_memcpy"] = memcpy > 0 ? longest / memcpy : 0;
}
BENCHMARK_CAPTURE(TrackChange, heard, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK_CAPTURE(TrackChange, headless, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
