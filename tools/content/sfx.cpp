/*
 * Parses sound definitions into SoundDef records and renders each into float samples.
 * SoundSet::Parse reads 'sound NAME mp3|wav' blocks of length, loop, gain and voice lines, with
 * ParseVoiceOptions filling each VoiceSpec from option and value words, then checks rules that
 * need the whole block once it ends. RenderSound mixes every voice through RenderVoice, renders a
 * loop over two periods and rotates it to begin at rest, applies gain and fails when the peak
 * passes 1.
 */
#include "sfx.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace content {

namespace {

double Seconds(const SourceLine& line, const std::string& text, const char* what) {
    double v = 0;
    if (!ToDouble(text, v) || v < 0 || v > 600) Fail(line.loc, std::string(what) + ": '" + text + "' is not a time in seconds");
    return v;
}

// Both bounds are inclusive; the message prints them with %g, e.g. ' (0.01 to 0.99)' for duty.
double Number(const SourceLine& line, const std::string& text, const char* what, double lo, double hi) {
    double v = 0;
    if (!ToDouble(text, v) || v < lo || v > hi) {
        char range[64];
        std::snprintf(range, sizeof range, " (%g to %g)", lo, hi);
        Fail(line.loc, std::string(what) + ": '" + text + "' is not a number" + range);
    }
    return v;
}

// A curve is the values SplitArrow yields; frequencies go through ParseFrequency, taking Hz or a
// note and ignoring lo and hi, while other values must lie within lo and hi.
Curve ParseCurve(const SourceLine& line, const std::string& text, const char* what, double lo, double hi,
                 bool frequency) {
    Curve c;
    // Cleared so the curve holds only the parsed values, whatever a new Curve starts with.
    c.points.clear();
    for (const std::string& part : SplitArrow(text)) {
        double v = 0;
        if (frequency) {
            if (!ParseFrequency(part, v)) Fail(line.loc, std::string(what) + ": '" + part + "' is not Hz or a note");
        } else {
            v = Number(line, part, what, lo, hi);
        }
        c.points.push_back(v);
    }
    return c;
}

}  // namespace

// Reads option words from index first on; each takes the next word as its value, except vibrato
// and tremolo, which take two. A later option overrides an earlier one, so 'vol 1 vol 0.5' keeps
// 0.5.
void ParseVoiceOptions(const SourceLine& line, std::size_t first, VoiceSpec& v) {
    const auto& w = line.words;
    std::size_t i = first;
    // Hands over the value word and advances i; an option at the end of the line with no value
    // fails.
    auto arg = [&](const std::string& opt) -> const std::string& {
        if (i >= w.size()) Fail(line.loc, opt + " needs a value");
        return w[i++];
    };
    while (i < w.size()) {
        const std::string opt = w[i++];
        if (opt == "freq") {
            // freq replaces the whole curve, so the lin/exp flag from an earlier 'curve' is saved
            // and restored, letting 'curve' and 'freq' come in either order.
            bool exp = v.freq.exponential;
            v.freq = ParseCurve(line, arg(opt), "freq", 0, 0, true);
            v.freq.exponential = exp;
        } else if (opt == "curve") {
            const std::string& c = arg(opt);
            if (c != "lin" && c != "exp") Fail(line.loc, "curve is lin or exp");
            v.freq.exponential = c == "exp";
        } else if (opt == "vol") {
            v.vol = ParseCurve(line, arg(opt), "vol", 0, 4, false);
        } else if (opt == "duty") {
            v.duty = ParseCurve(line, arg(opt), "duty", 0.01, 0.99, false);
        } else if (opt == "start") {
            v.start = Seconds(line, arg(opt), "start");
        } else if (opt == "length") {
            v.length = Seconds(line, arg(opt), "length");
        } else if (opt == "attack") {
            v.attack = Seconds(line, arg(opt), "attack");
        } else if (opt == "release") {
            v.release = Seconds(line, arg(opt), "release");
        } else if (opt == "decay") {
            v.decay = Seconds(line, arg(opt), "decay");
        } else if (opt == "fade") {
            v.fade = Number(line, arg(opt), "fade", 0.01, 600);
        } else if (opt == "sustain") {
            v.sustain = Number(line, arg(opt), "sustain", 0, 1);
        } else if (opt == "vibrato") {
            // Rate then depth, so 'vibrato 6 0.5' sets rate 6 and depth half a semitone.
            v.vibratoRate = Number(line, arg(opt), "vibrato rate", 0, 100);
            v.vibratoDepth = Number(line, arg(opt), "vibrato depth (semitones)", 0, 24);
        } else if (opt == "vibdelay") {
            v.vibratoDelay = Seconds(line, arg(opt), "vibdelay");
        } else if (opt == "tremolo") {
            v.tremoloRate = Number(line, arg(opt), "tremolo rate", 0, 100);
            v.tremoloDepth = Number(line, arg(opt), "tremolo depth", 0, 1);
        } else if (opt == "arp") {
            // Replaces any earlier list with comma-separated semitone steps, each from -48 to 48,
            // e.g. '0,4,7'.
            v.arp.clear();
            for (const std::string& s : Split(arg(opt), ',')) {
                v.arp.push_back(Number(line, s, "arp step (semitones)", -48, 48));
            }
        } else if (opt == "arprate") {
            v.arpRate = Number(line, arg(opt), "arprate", 0.001, 10);
        } else if (opt == "every") {
            v.every = Number(line, arg(opt), "every", 0.005, 600);
        } else if (opt == "lowpass") {
            v.lowpass = Number(line, arg(opt), "lowpass", 1, 22000);
        } else if (opt == "highpass") {
            v.highpass = Number(line, arg(opt), "highpass", 1, 22000);
        } else if (opt == "seed") {
            // Checked as a number up to 1e9, then truncated, so 12.7 becomes 12.
            v.seed = static_cast<unsigned>(Number(line, arg(opt), "seed", 0, 1e9));
        } else {
            Fail(line.loc, "unknown voice option '" + opt + "'");
        }
    }
}

// Each block opens with exactly 'sound NAME mp3|wav' and closes with a lone 'end'; names are
// unique across every file parsed into this set.
void SoundSet::Parse(const std::string& path) {
    std::vector<SourceLine> lines = ReadSource(path);
    std::size_t i = 0;
    while (i < lines.size()) {
        const SourceLine& head = lines[i++];
        if (head.words[0] != "sound" || head.words.size() != 3 || (head.words[2] != "mp3" && head.words[2] != "wav"))
            Fail(head.loc, "expected: sound NAME mp3|wav");
        SoundDef def;
        def.name = head.words[1];
        def.loc = head.loc;
        def.wav = head.words[2] == "wav";
        if (auto it = defs_.find(def.name); it != defs_.end())
            Fail(head.loc, "sound " + def.name + " is already defined at " + it->second.loc.file + ":" +
                               std::to_string(it->second.loc.line));
        std::vector<Loc> voiceLocs;
        for (;;) {
            if (i >= lines.size()) Fail(head.loc, "sound " + def.name + " has no 'end'");
            const SourceLine& line = lines[i++];
            const std::string& kw = line.words[0];
            if (kw == "end" && line.words.size() == 1) break;
            if (kw == "length") {
                if (line.words.size() != 2) Fail(line.loc, "expected: length SECONDS");
                def.length = Seconds(line, line.words[1], "length");
            } else if (kw == "loop") {
                if (line.words.size() != 1) Fail(line.loc, "expected: loop");
                def.loop = true;
            } else if (kw == "gain") {
                if (line.words.size() != 2) Fail(line.loc, "expected: gain FACTOR");
                def.gain = Number(line, line.words[1], "gain", 0, 16);
            } else if (kw == "voice") {
                if (line.words.size() < 2) Fail(line.loc, "expected: voice TYPE options...");
                VoiceSpec v;
                if (!ParseWave(line.words[1], v.wave))
                    Fail(line.loc, "unknown voice type '" + line.words[1] + "' (square, triangle, saw, sine, noise)");
                // Set before the options, so a loop's voices start with no attack or release, yet
                // an explicit attack or release on the line still applies.
                if (def.loop) v.attack = v.release = 0.0;  // a loop's voices run on across its seam
                // Default seeds follow voice order, 1 for the first voice and 2 for the second,
                // until a seed option overrides them.
                v.seed = static_cast<unsigned>(def.voices.size() + 1);
                ParseVoiceOptions(line, 2, v);
                def.voices.push_back(v);
                // Kept parallel to voices so the checks after 'end' can point at the voice line at
                // fault.
                voiceLocs.push_back(line.loc);
            } else {
                Fail(line.loc, "unknown line in sound " + def.name + ": '" + kw + "'");
            }
        }
        // Checked after 'end', since length and loop may come after the voices they constrain.
        if (def.length <= 0) Fail(head.loc, "sound " + def.name + " needs a length");
        if (def.voices.empty()) Fail(head.loc, "sound " + def.name + " has no voice");
        if (def.loop && def.wav) Fail(head.loc, "a loop is an MP3");
        for (std::size_t v = 0; v < def.voices.size(); ++v) {
            const VoiceSpec& s = def.voices[v];
            if (s.start >= def.length) Fail(voiceLocs[v], "voice starts after the sound's end");
            // A voice counts as whole when it starts at 0 and either has a negative length, which
            // counts as running to the end, or lasts to the sound's end.
            bool whole = s.start == 0 && (s.length < 0 || s.length >= def.length);
            // Such a voice crosses the seam, so its curves must end where they begin: volume
            // points 0, 1, 0 pass, while 0, 1 fail.
            if (def.loop && whole && s.vol.points.front() != s.vol.points.back())
                Fail(voiceLocs[v], "in a loop, a voice that runs through the seam must end at the volume it starts with");
            if (def.loop && whole && s.freq.points.front() != s.freq.points.back())
                Fail(voiceLocs[v], "in a loop, a voice that runs through the seam must end at the pitch it starts with");
        }
        defs_.emplace(def.name, std::move(def));
    }
}

namespace {

// A loop joins onto itself anywhere, so it may begin anywhere: at the frame
// where the wave is nearest rest (close to zero, and no sharp bend within
// ~0.7 ms either side), not where every voice's cycle begins together. Its
// first and last samples then meet as quietly as any two in it, and a loop
// that starts or stops starts or stops near silence.
void BeginAtRest(std::vector<float>& loop) {
    const long n = static_cast<long>(loop.size());
    // Fewer than three samples leave too little to compare, so the buffer is kept as it is.
    if (n < 3) return;
    // Indexes wrap both ways, so i - 1 at 0 reads the last sample: the loop is treated as a
    // circle.
    const auto at = [&](long i) { return loop[static_cast<std::size_t>(((i % n) + n) % n)]; };
    std::vector<float> bend(static_cast<std::size_t>(n));
    // bend is the absolute second difference, the change in slope at each sample.
    for (long i = 0; i < n; ++i) bend[static_cast<std::size_t>(i)] = std::fabs(at(i + 1) - 2 * at(i) + at(i - 1));
    // The window spans kReach samples on either side of i, 65 in all.
    constexpr long kReach = 32;
    long best = 0;
    double bestCost = 1e30;
    for (long i = 0; i < n; ++i) {
        double sharpest = 0;
        for (long k = -kReach; k <= kReach; ++k) sharpest = std::max<double>(sharpest, bend[static_cast<std::size_t>(((i + k) % n + n) % n)]);
        // Adds the two samples that will meet at the seam to four times the sharpest bend nearby:
        // samples 0.01 and 0.02 with bend 0.05 cost 0.23. Strict < keeps the earliest frame on a
        // tie.
        const double cost = std::fabs(at(i - 1)) + std::fabs(at(i)) + 4 * sharpest;
        if (cost < bestCost) bestCost = cost, best = i;
    }
    // Sample best becomes the first and sample best - 1 the last, so those two meet at the seam.
    std::rotate(loop.begin(), loop.begin() + best, loop.end());
}

}  // namespace

std::vector<float> RenderSound(const SoundDef& def) {
    // Length times kSampleRate, rounded to the nearest whole sample; each voice adds into the
    // buffer.
    const auto n = static_cast<std::size_t>(std::llround(def.length * kSampleRate));
    std::vector<float> out;
    if (def.loop) {
        // Two periods rendered, the second kept: every filter has settled and
        // the kept period joins onto itself exactly.
        std::vector<float> two(2 * n, 0.0f);
        for (const VoiceSpec& v : def.voices) RenderVoice(v, two, n);
        // Only the second half, samples n to 2n, is kept.
        out.assign(two.begin() + static_cast<std::ptrdiff_t>(n), two.end());
        BeginAtRest(out);
    } else {
        out.assign(n, 0.0f);
        for (const VoiceSpec& v : def.voices) RenderVoice(v, out);
    }
    // Gain is applied after mixing and after a loop's rotation.
    for (float& s : out) s = static_cast<float>(s * def.gain);
    float peak = Peak(out);
    // A peak above 1 fails, and the message suggests a gain that would bring it to 0.98: gain 1
    // with peak 1.25 suggests 0.78.
    if (peak > 1.0f) {
        char msg[160];
        std::snprintf(msg, sizeof msg, "sound %s clips (peak %.2f); lower its voices' vol or add 'gain %.2f'",
                      def.name.c_str(), peak, def.gain * 0.98 / peak);
        Fail(def.loc, msg);
    }
    return out;
}

}  // namespace content
