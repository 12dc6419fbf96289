/*
 * Turns the sources in the content folder into the game folder's files and writes a manifest
 * listing them. Build creates the output folders, then writes PNG images from the .pxl sources and
 * TrueType fonts from the .glyphs sources. Unless only images are asked for, it also turns every
 * .sfx and .mus source into an AudioJob, which RunJobs renders and encodes on several threads.
 * Each output is written only when its bytes differ, so unchanged files keep their time stamps.
 * Files listed in the previous manifest that this build no longer makes are deleted before the
 * new, sorted manifest replaces the old one. Any exception is printed and becomes status 1.
 */
#include "build.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "audio_out.h"
#include "glyphs.h"
#include "mus.h"
#include "png_io.h"
#include "pxl.h"
#include "sfx.h"

namespace fs = std::filesystem;

namespace content {

namespace {

const char* kManifest = "Data/manifest.txt";

// Returns nothing when the folder is missing. The sort makes the parse order independent of the
// order the directory iterator yields, which the standard leaves unspecified.
std::vector<std::string> SourcesWithExtension(const std::string& dir, const std::string& ext) {
    std::vector<std::string> found;
    if (!fs::is_directory(dir)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(dir, fs::directory_options::follow_directory_symlink))
        if (entry.is_regular_file() && entry.path().extension() == ext) found.push_back(entry.path().string());
    std::sort(found.begin(), found.end());
    return found;
}

// Length at kSampleRate samples a second, to three decimals: twice kSampleRate samples gives
// "2.000".
std::string Seconds(std::size_t samples) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(samples) / kSampleRate);
    return buf;
}

// Four significant digits: 12.3456 prints "12.35" and 3.0 prints "3".
std::string Decimal(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

// An unreadable file gives an empty vector, because the stream iterator then yields nothing.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The PNG is encoded to a ".new" file beside the target and compared byte for byte with it. When
// they match, the old file and its time stamp stay and the new one is deleted; otherwise the
// rename replaces the target.
void WritePngIfChanged(const std::string& path, const Canvas& img) {
    std::string tmp = path + ".new";
    if (!WritePng(tmp, img.width, img.height, img.px.data())) throw ContentError(path, "cannot write the file");
    bool same = fs::exists(path) && ReadBytes(path) == ReadBytes(tmp);
    if (same)
        fs::remove(tmp);
    else
        fs::rename(tmp, path);
}

// An audio file to render and encode; independent of every other one.
struct AudioJob {
    std::string path;
    ManifestEntry entry;
    // Called on a worker thread. The lambdas capture pointers into the SoundSet or TrackSet, which
    // must outlive RunJobs.
    std::function<std::vector<float>()> render;
    bool wav = false;
    bool loop = false;  // played over and over: its seam coded as it is heard
    // Filled in instead of throwing, so one failing job does not stop the others.
    std::string error;
    std::string levels;  // for the verbose report
};

// Workers claim job indices from one atomic counter, so each job runs on exactly one thread. Each
// thread writes only its claimed job's fields, so no lock is needed.
void RunJobs(std::vector<AudioJob>& jobs) {
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // The post-increment is an atomic fetch-add, so no index is handed out twice. Each worker
        // stops once the counter passes the job count.
        for (std::size_t j; (j = next++) < jobs.size();) {
            AudioJob& job = jobs[j];
            try {
                std::vector<float> samples = job.render();
                std::vector<std::int16_t> pcm = ToPcm16(samples);
                // The wav flag is checked first, so a looping sound that is also a WAV is written
                // plain.
                std::vector<std::uint8_t> bytes = job.wav ? EncodeWav(pcm) : job.loop ? EncodeMp3Loop(pcm) : EncodeMp3(pcm);
                if (bytes.empty()) throw ContentError(job.path, "the MP3 encoder failed");
                if (!WriteIfChanged(job.path, bytes)) throw ContentError(job.path, "cannot write the file");
                // The manifest size is set only after the file is written.
                job.entry.size = Seconds(samples.size());
                char levels[64];
                std::snprintf(levels, sizeof levels, "peak %.2f rms %.3f", Peak(samples), Rms(samples, 0, samples.size()));
                job.levels = levels;
            } catch (const std::exception& e) {
                job.error = e.what();
            }
        }
    };
    // hardware_concurrency may return 0; the clamp keeps at least one thread and never more than
    // eight.
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();
    // Every failing file is reported, not only the first.
    std::string errors;
    for (const AudioJob& job : jobs)
        if (!job.error.empty()) errors += (errors.empty() ? "" : "\n") + job.error;
    // The collected messages, one a line, reach Build's catch as one exception.
    if (!errors.empty()) throw std::runtime_error(errors);
}

// Taken by value so the caller's order is untouched. Sorting by file makes the text independent of
// parse and job order, so an unchanged build gives identical bytes and WriteIfChanged leaves the
// manifest alone.
std::string FormatManifest(std::vector<ManifestEntry> entries) {
    std::sort(entries.begin(), entries.end(),
              [](const ManifestEntry& a, const ManifestEntry& b) { return a.file < b.file; });
    std::ostringstream out;
    out << "# The game's content as the content tool made it. One file a line:\n"
           "#   image FILE WIDTHxHEIGHT [R,G,B ...]   the key colours it must hold, opaque\n"
           "#   font  FILE WIDTHxHEIGHT                its glyphs' grid, in cells\n"
           "#   sound FILE SECONDS                     an effect\n"
           "#   loop  FILE SECONDS                     an ambient loop\n"
           "#   music FILE SECONDS [loop START END]    a track and its loop points\n";
    for (const ManifestEntry& e : entries) {
        out << e.kind << ' ' << e.file << ' ' << e.size;
        for (const std::string& x : e.extra) out << ' ' << x;
        out << '\n';
    }
    return out.str();
}

// Removes files that an earlier build listed and this one no longer makes.
void RemoveStale(const std::string& gameDir, const std::vector<ManifestEntry>& now) {
    // Reads the manifest still on disk, so it must run before the new one is written. The
    // error_code overload ignores files that are already gone.
    std::set<std::string> keep;
    for (const ManifestEntry& e : now) keep.insert(e.file);
    for (const ManifestEntry& old : ReadManifest(gameDir))
        if (!keep.count(old.file)) {
            std::error_code ec;
            fs::remove(fs::path(gameDir) / old.file, ec);
        }
}

}  // namespace

// A missing manifest gives an empty list. Comment lines are skipped, and so are lines with fewer
// than three words; any words after the third go into extra.
std::vector<ManifestEntry> ReadManifest(const std::string& gameDir) {
    std::vector<ManifestEntry> entries;
    std::ifstream in(fs::path(gameDir) / kManifest);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        ManifestEntry e;
        if (!(words >> e.kind >> e.file >> e.size)) continue;
        for (std::string w; words >> w;) e.extra.push_back(w);
        entries.push_back(std::move(e));
    }
    return entries;
}

int Build(const std::string& contentDir, const std::string& gameDir, const BuildOptions& options) {
    try {
        // The audio folders are created even in imagesOnly mode.
        for (const char* sub : {"Images", "Sounds", "Music", "Data"}) fs::create_directories(fs::path(gameDir) / sub);
        std::vector<ManifestEntry> manifest;

        // Pictures.
        ImageSet images;
        for (const std::string& file : SourcesWithExtension(contentDir, ".pxl")) images.Parse(file);
        images.BuildAll();
        for (const auto& [name, def] : images.Defs()) {
            const Canvas& img = images.Result(name);
            std::string rel = "Images/" + name + ".png";
            WritePngIfChanged((fs::path(gameDir) / rel).string(), img);
            ManifestEntry e{"image", rel, std::to_string(img.width) + "x" + std::to_string(img.height), {}};
            // A key colour listed twice is written once, in order of first appearance.
            std::set<Argb> seen;
            for (const ImageKey& key : def.keys)
                if (seen.insert(key.colour).second)
                    e.extra.push_back(std::to_string(Red(key.colour)) + "," + std::to_string(Green(key.colour)) + "," +
                                      std::to_string(Blue(key.colour)));
            manifest.push_back(std::move(e));
        }
        if (options.verbose) std::printf("content: %zu images\n", images.Defs().size());

        // Fonts.
        FontSet fonts;
        for (const std::string& file : SourcesWithExtension(contentDir, ".glyphs")) fonts.Parse(file);
        for (const auto& [name, def] : fonts.Defs()) {
            std::string rel = "Data/" + name + ".ttf";
            std::string path = (fs::path(gameDir) / rel).string();
            if (!WriteIfChanged(path, EncodeTrueType(def))) throw ContentError(path, "cannot write the file");
            manifest.push_back({"font", rel, std::to_string(def.width) + "x" + std::to_string(def.height), {}});
        }

        // Without the old sound and music lines, RemoveStale would delete every audio file an
        // images-only build did not make.
        if (options.imagesOnly) {
            // Keep the sound and music lines of the last full build.
            for (const ManifestEntry& old : ReadManifest(gameDir))
                if (old.kind != "image" && old.kind != "font") manifest.push_back(old);
        } else {
            SoundSet sounds;
            for (const std::string& file : SourcesWithExtension(contentDir, ".sfx")) sounds.Parse(file);
            TrackSet tracks;
            for (const std::string& file : SourcesWithExtension(contentDir, ".mus")) tracks.Parse(file);

            std::vector<AudioJob> jobs;
            for (const auto& [name, def] : sounds.Defs()) {
                AudioJob job;
                std::string rel = "Sounds/" + name + (def.wav ? ".wav" : ".mp3");
                job.path = (fs::path(gameDir) / rel).string();
                job.entry = {def.loop ? "loop" : "sound", rel, "", {}};
                job.wav = def.wav;
                job.loop = def.loop;
                // The pointer stays valid while sounds lives, which covers RunJobs below.
                const SoundDef* d = &def;
                job.render = [d] { return RenderSound(*d); };
                jobs.push_back(std::move(job));
            }
            for (const auto& [name, def] : tracks.Defs()) {
                AudioJob job;
                std::string rel = "Music/" + name + ".mp3";
                job.path = (fs::path(gameDir) / rel).string();
                job.entry = {"music", rel, "", {}};
                // Loop points are written only for tracks with loopBars above zero.
                if (def.loopBars > 0) job.entry.extra = {"loop", Decimal(def.LoopStart()), Decimal(def.LoopEnd())};
                const TrackDef* d = &def;
                job.render = [d] { return RenderTrack(*d); };
                jobs.push_back(std::move(job));
            }
            RunJobs(jobs);
            // After RunJobs every job has succeeded, since any error throws. Entries are added in
            // job order, and FormatManifest sorts them later.
            for (AudioJob& job : jobs) {
                if (options.verbose) std::printf("content: %-26s %8s s  %s\n", job.entry.file.c_str(), job.entry.size.c_str(),
                                                     job.levels.c_str());
                manifest.push_back(std::move(job.entry));
            }
        }

        // Must come before the manifest is rewritten, because RemoveStale reads the previous list
        // from disk.
        RemoveStale(gameDir, manifest);
        std::string text = FormatManifest(manifest);
        if (!WriteIfChanged((fs::path(gameDir) / kManifest).string(), std::vector<std::uint8_t>(text.begin(), text.end())))
            throw ContentError((fs::path(gameDir) / kManifest).string(), "cannot write the file");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

}  // namespace content
