/*
 * Reads the music language into TrackDefs and renders them into samples. TrackSet::Parse reads
 * each 'track' block: header values first, then named patterns and voices. A voice's note lines
 * are only kept while reading, then expanded once the whole track is known by a Sequencer into
 * NoteEvents placed in ticks, kTicksPerBar to a bar; their lengths are then checked against the
 * track's intro, loop and length. RenderTrack lays the events out in samples: a looping track gets
 * its intro after the lead, its body rendered once and copied to the loop and the tail, and a
 * one-shot track plays its bodies once. RenderEvents makes a synthesiser voice for each event and
 * mixes it in.
 */
#include "mus.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>

namespace content {

namespace {

// A named block of note lines, kept as words and expanded afresh at each reference, so the
// reference's repeat and transposition apply to it.
struct Pattern {
    Loc loc;
    std::vector<SourceLine> lines;
};

using Patterns = std::map<std::string, Pattern>;

// The keywords of header lines; Parse takes a line as a header only when a value follows.
bool IsHeader(const std::string& w) {
    static const std::set<std::string> kHeader = {"tempo", "bar",  "lead", "intro", "loop",
                                                   "points", "tail", "length", "fade", "gain"};
    return kHeader.count(w) > 0;
}

std::string Fmt(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

// "4", "8.", "8t", joined by '~' for ties: a length in ticks.
int ParseLength(const SourceLine& line, const std::string& text) {
    // Each '~' part is a note value 1 to 32: its ticks are kTicksPerBar divided by it, times 3/2
    // if dotted, times 2/3 for a triplet, by integer division. The parts are summed, so "4~8" and
    // "4." both last 3/8 of a bar.
    int total = 0;
    for (const std::string& part : Split(text, '~')) {
        std::string digits = part;
        bool dotted = false, triplet = false;
        // Only one suffix is read, from the end; anything else left over makes the number fail.
        if (!digits.empty() && digits.back() == '.') dotted = true, digits.pop_back();
        else if (!digits.empty() && digits.back() == 't') triplet = true, digits.pop_back();
        int den = 0;
        if (!ToInt(digits, den) || (den != 1 && den != 2 && den != 4 && den != 8 && den != 16 && den != 32))
            Fail(line.loc, "'" + part + "' is not a note length (1 2 4 8 16 32, then . or t)");
        int ticks = kTicksPerBar / den;
        if (dotted) ticks = ticks * 3 / 2;
        if (triplet) ticks = ticks * 2 / 3;
        total += ticks;
    }
    return total;
}

// A note name to its MIDI number.
bool NoteNumber(const std::string& text, double& midi) {
    double hz = 0;
    if (!NoteToHz(text, hz)) return false;
    // The frequency from NoteToHz is turned back into a semitone number with A4 at 69 and rounded
    // to the nearest: 440 Hz gives 69, C4 at about 261.63 Hz gives 60.
    midi = std::round(69.0 + 12.0 * std::log2(hz / 440.0));
    return true;
}

// Expands a voice's tokens into events. out and ticks point into the voice's intro or body list
// and its tick counter, and Parse switches them line by line. The level set by a v token holds for
// all later notes, across lines and pattern references, and stack holds the names being expanded
// so that a cycle is caught.
struct Sequencer {
    const Patterns& patterns;
    bool drums;
    std::vector<NoteEvent>* out = nullptr;
    int* ticks = nullptr;
    double level = 1.0;
    std::vector<std::string> stack;  // pattern references being expanded

    void Token(const SourceLine& line, const std::string& tok, int transpose) {
        if (tok == "|") {
            // A bar line takes no time; it only checks that the notes so far end on a whole bar,
            // and reports the bar and beat where they end.
            if (*ticks % kTicksPerBar != 0)
                Fail(line.loc, "bar line at beat " + Fmt(1.0 + (*ticks % kTicksPerBar) / 48.0) + " of bar " +
                                   std::to_string(*ticks / kTicksPerBar + 1) + ": the notes before it do not fill the bar");
            return;
        }
        // 'v' then a digit or '.' sets the level for the following notes, 0 to 4, with 1 as the
        // start.
        if (tok[0] == 'v' && tok.size() > 1 && (std::isdigit(static_cast<unsigned char>(tok[1])) || tok[1] == '.')) {
            if (!ToDouble(tok.substr(1), level) || level < 0 || level > 4) Fail(line.loc, "'" + tok + "': v0 to v4");
            return;
        }
        if (tok[0] == '$') {
            Reference(line, tok, transpose);
            return;
        }
        std::size_t slash = tok.find('/');
        // A note token needs a pitch before the '/'; a slash in first place is refused.
        if (slash == std::string::npos || slash == 0) Fail(line.loc, "'" + tok + "' is not NOTE/LENGTH");
        NoteEvent ev;
        ev.tick = *ticks;
        ev.ticks = ParseLength(line, tok.substr(slash + 1));
        ev.level = level;
        std::string pitch = tok.substr(0, slash);
        // A rest 'r' adds no event but still moves the time on, below.
        if (pitch != "r") {
            if (drums) {
                // Drums are single letters; the event keeps the letter, and DrumVoice turns it
                // into a sound at render time.
                if (pitch.size() != 1 || std::string("kshoctT").find(pitch[0]) == std::string::npos)
                    Fail(line.loc, "'" + pitch + "' is no drum (k kick, s snare, h hat, o open hat, c crash, t/T tom)");
                ev.drum = pitch[0];
            } else {
                // A chord is pitches joined by '+': each one's semitone number, plus the
                // transposition of the references around it, is stored with the first as the root.
                for (const std::string& n : Split(pitch, '+')) {
                    double midi = 0;
                    if (!NoteNumber(n, midi)) Fail(line.loc, "'" + n + "' is not a note (such as C4, F#3, Bb5) or r");
                    ev.semis.push_back(midi + transpose);
                }
            }
            out->push_back(ev);
        }
        *ticks += ev.ticks;
    }

    void Reference(const SourceLine& line, const std::string& tok, int transpose) {
        // Suffixes are peeled off from the right, one at a time, in any order: "$riff^2*4" gives
        // name riff, shift 2 and 4 repeats. With one kind given twice, the left one is read last
        // and wins, so "$a*2*3" repeats twice.
        std::string name = tok.substr(1);
        int times = 1, shift = 0;
        for (;;) {
            std::size_t star = name.rfind('*'), caret = name.rfind('^');
            std::size_t cut = std::string::npos;
            if (star != std::string::npos && (caret == std::string::npos || star > caret)) {
                if (!ToInt(name.substr(star + 1), times) || times < 1 || times > 256)
                    Fail(line.loc, "'" + tok + "': *N repeats 1 to 256 times");
                cut = star;
            } else if (caret != std::string::npos) {
                if (!ToInt(name.substr(caret + 1), shift) || shift < -48 || shift > 48)
                    Fail(line.loc, "'" + tok + "': ^N transposes -48 to 48 semitones");
                cut = caret;
            }
            if (cut == std::string::npos) break;
            name.erase(cut);
        }
        auto it = patterns.find(name);
        // The lookup is in the map of all the track's patterns, which is complete when the voices
        // are expanded.
        if (it == patterns.end()) Fail(line.loc, "no pattern named " + name + " (patterns are defined before use)");
        // The stack holds only the references being expanded now, so the same pattern may be used
        // over and over one after another; only a reference to itself, direct or through others,
        // fails.
        if (std::find(stack.begin(), stack.end(), name) != stack.end())
            Fail(line.loc, "pattern " + name + " refers to itself");
        stack.push_back(name);
        // The shift adds to the transposition already in force, so nested shifts add up: ^2 inside
        // ^12 plays 14 semitones up.
        for (int k = 0; k < times; ++k)
            for (const SourceLine& pl : it->second.lines)
                for (const std::string& t : pl.words) Token(pl, t, transpose + shift);
        stack.pop_back();
    }
};

// Sets the defaults first, then lets each option overwrite them; num takes the next word as a
// number in its range.
void ParseInstrument(const SourceLine& line, MusicVoice& voice) {
    const auto& w = line.words;
    if (w.size() < 3) Fail(line.loc, "expected: voice NAME TYPE options...");
    voice.name = w[1];
    Instrument& in = voice.inst;
    in.type = w[2];
    VoiceSpec& v = in.base;
    // A drums voice gets noise as its base, but each hit is built by DrumVoice, which takes only
    // the base's first volume point.
    if (in.type == "drums") {
        v.wave = Wave::kNoise;
    } else if (!ParseWave(in.type, v.wave)) {
        Fail(line.loc, "unknown voice type '" + in.type + "' (square, triangle, saw, sine, noise, drums)");
    }
    // Defaults: volume 0.3 and a short envelope, 4 ms attack, 0.12 s decay to 0.75, 30 ms release,
    // with arpeggio steps every 1/30 s.
    v.vol = Curve{{0.3}, false};
    v.attack = 0.004;
    v.decay = 0.12;
    v.sustain = 0.75;
    v.release = 0.03;
    v.arpRate = 1.0 / 30.0;
    std::size_t i = 3;
    auto num = [&](const char* what, double lo, double hi) {
        if (i >= w.size()) Fail(line.loc, std::string(what) + " needs a value");
        double x = 0;
        if (!ToDouble(w[i], x) || x < lo || x > hi) Fail(line.loc, std::string(what) + ": '" + w[i] + "' is out of range");
        ++i;
        return x;
    };
    while (i < w.size()) {
        std::string opt = w[i++];
        // vol and duty are single-point curves. 'octave' adds 12 semitones per step to the voice's
        // transpose and 'transpose' adds semitones, both truncated to whole numbers, so "octave -1
        // transpose 3" gives -9.
        if (opt == "vol") v.vol = Curve{{num("vol", 0, 2)}, false};
        else if (opt == "duty") v.duty = Curve{{num("duty", 0.01, 0.99)}, false};
        else if (opt == "env") {
            v.attack = num("env attack", 0, 5);
            v.decay = num("env decay", 0, 10);
            v.sustain = num("env sustain", 0, 1);
            v.release = num("env release", 0, 5);
        } else if (opt == "fade") {
            v.fade = num("fade", 0.01, 60);
        } else if (opt == "vibrato") {
            v.vibratoRate = num("vibrato rate", 0, 50);
            v.vibratoDepth = num("vibrato depth", 0, 12);
        } else if (opt == "vibdelay") v.vibratoDelay = num("vibdelay", 0, 10);
        else if (opt == "arprate") v.arpRate = num("arprate", 0.005, 1);
        else if (opt == "lowpass") v.lowpass = num("lowpass", 1, 22000);
        else if (opt == "highpass") v.highpass = num("highpass", 1, 22000);
        else if (opt == "octave") in.transpose += 12 * static_cast<int>(num("octave", -4, 4));
        else if (opt == "transpose") in.transpose += static_cast<int>(num("transpose", -48, 48));
        else Fail(line.loc, "unknown voice option '" + opt + "'");
    }
}

// The synthesiser voice that plays one drum hit.
VoiceSpec DrumVoice(char drum, const VoiceSpec& base, double level) {
    VoiceSpec v;
    // Each drum's loudness starts from the base volume times the event's level: with vol 0.3 and
    // v2 a kick starts at 0.3 × 2 × 1.4 = 0.84.
    double vol = base.vol.points[0] * level;
    v.attack = 0.001;
    v.release = 0.004;
    // Each drum is a fixed recipe of wave, frequency curve, volume curve and length; Token lets
    // only these seven letters through.
    switch (drum) {
        case 'k':
            v.wave = Wave::kSine;
            v.freq = Curve{{150, 42}, true};
            v.vol = Curve{{vol * 1.4, vol * 0.9, 0}, false};
            v.length = 0.16;
            break;
        case 's':
            v.wave = Wave::kNoise;
            v.freq = Curve{{9000, 5000}, true};
            v.vol = Curve{{vol, vol * 0.35, 0}, false};
            v.length = 0.15;
            break;
        case 'h':
            v.wave = Wave::kNoise;
            v.freq = Curve{{30000}, false};
            v.highpass = 6000;
            v.vol = Curve{{vol * 0.6, 0}, false};
            v.length = 0.04;
            break;
        case 'o':
            v.wave = Wave::kNoise;
            v.freq = Curve{{30000}, false};
            v.highpass = 5000;
            v.vol = Curve{{vol * 0.5, vol * 0.2, 0}, false};
            v.length = 0.2;
            break;
        case 'c':
            v.wave = Wave::kNoise;
            v.freq = Curve{{22000}, false};
            v.highpass = 3000;
            v.vol = Curve{{vol * 0.7, vol * 0.3, vol * 0.1, 0}, false};
            v.length = 1.2;
            break;
        case 't':
        case 'T':
            v.wave = Wave::kTriangle;
            v.freq = drum == 't' ? Curve{{220, 110}, true} : Curve{{140, 70}, true};
            v.vol = Curve{{vol * 1.2, vol * 0.6, 0}, false};
            v.length = 0.22;
            break;
    }
    return v;
}

// Adds the events of one section, starting at sample `origin`, into `out`.
void RenderEvents(const TrackDef& track, const MusicVoice& voice, const std::vector<NoteEvent>& events,
                  int cycleTicks, int totalTicks, std::vector<float>& out, double origin, unsigned salt) {
    // The events of one section repeat every cycleTicks until totalTicks: a 1-bar body in a 4-bar
    // loop is played 4 times. Positions are in ticks from origin, a sample offset into out.
    if (events.empty() || cycleTicks <= 0) return;
    const double samplesPerTick = track.barSeconds * kSampleRate / kTicksPerBar;
    for (int cycle = 0; cycle * cycleTicks < totalTicks; ++cycle) {
        for (std::size_t e = 0; e < events.size(); ++e) {
            const NoteEvent& ev = events[e];
            int from = cycle * cycleTicks + ev.tick;
            int to = std::min(from + ev.ticks, totalTicks);
            // Token adds events in rising tick order, so once one starts past the end, so do the
            // rest of this cycle.
            if (from >= totalTicks) break;
            // Ticks become sample positions by rounding; the end is held to the buffer and to
            // totalTicks, and a note left with no samples is skipped.
            auto s0 = static_cast<std::size_t>(std::llround(origin + from * samplesPerTick));
            auto s1 = static_cast<std::size_t>(std::llround(origin + to * samplesPerTick));
            s1 = std::min(s1, out.size());
            if (s1 <= s0) continue;
            VoiceSpec v;
            if (ev.drum) {
                v = DrumVoice(ev.drum, voice.inst.base, ev.level);
                // A drum keeps its own decay length but is cut to the time its event gives it.
                v.length = std::min(v.length, static_cast<double>(s1 - s0) / kSampleRate);
            } else {
                v = voice.inst.base;
                // The root plus the instrument's transpose becomes a frequency, 440 × 2^((n −
                // 69)/12): an n of 81 gives 880 Hz.
                double root = ev.semis[0] + voice.inst.transpose;
                v.freq = Curve{{440.0 * std::pow(2.0, (root - 69.0) / 12.0)}, false};
                v.vol = Curve{{v.vol.points[0] * ev.level}, false};
                v.arp.clear();
                // A chord is played as an arpeggio of offsets from the root: C4+E4+G4 gives 0, 4,
                // 7. A single note has none.
                if (ev.semis.size() > 1)
                    for (double s : ev.semis) v.arp.push_back(s - ev.semis[0]);
                v.length = static_cast<double>(s1 - s0) / kSampleRate;
                // A short note keeps its release within its length.
                v.release = std::min(v.release, v.length / 3);
            }
            v.start = 0;
            // The noise seed comes from the salt and the event's index, so every render gives the
            // same samples while voices, sections and events differ.
            v.seed = salt * 7919u + static_cast<unsigned>(e) * 31u + 1u;
            // Each note is rendered into its own buffer and added into out, cut where out ends;
            // overlapping notes sum.
            std::vector<float> note(static_cast<std::size_t>(std::llround(v.length * kSampleRate)), 0.0f);
            RenderVoice(v, note);
            for (std::size_t k = 0; k < note.size() && s0 + k < out.size(); ++k) out[s0 + k] += note[k];
        }
    }
}

}  // namespace

// Reads each track block of a file into defs_, which keeps the tracks of earlier files too.
// Patterns are local to their track. The voices' note lines are only collected while the block is
// read, and are expanded and checked once its 'end' is reached, so a voice may use a pattern
// defined after it.
void TrackSet::Parse(const std::string& path) {
    std::vector<SourceLine> lines = ReadSource(path);
    std::size_t i = 0;
    while (i < lines.size()) {
        const SourceLine& head = lines[i++];
        if (head.words[0] != "track" || head.words.size() != 2) Fail(head.loc, "expected: track NAME");
        TrackDef def;
        def.name = head.words[1];
        def.loc = head.loc;
        if (auto it = defs_.find(def.name); it != defs_.end())
            Fail(head.loc, "track " + def.name + " is already defined at " + it->second.loc.file + ":" +
                               std::to_string(it->second.loc.line));
        Patterns patterns;
        bool tempoGiven = false, loopGiven = false;
        // Header lines, patterns and voices, until the track's 'end'.
        struct PendingVoice {
            MusicVoice voice;
            std::vector<std::pair<bool, SourceLine>> lines;  // (in intro, line)
        };
        std::vector<PendingVoice> voices;
        bool closed = false;
        while (i < lines.size()) {
            const SourceLine& line = lines[i++];
            const std::string& kw = line.words[0];
            // A header value: exactly one number within the keyword's range.
            auto one = [&](double lo, double hi) {
                double v = 0;
                if (line.words.size() != 2 || !ToDouble(line.words[1], v) || v < lo || v > hi)
                    Fail(line.loc, "expected: " + kw + " NUMBER (" + Fmt(lo) + " to " + Fmt(hi) + ")");
                return v;
            };
            if (kw == "end" && line.words.size() == 1) {
                closed = true;
                break;
            }
            if (IsHeader(kw) && line.words.size() >= 2) {
                // Headers must come before any pattern or voice, so the whole timing is fixed
                // before notes are read.
                if (!voices.empty() || !patterns.empty()) Fail(line.loc, kw + " belongs before the patterns and voices");
                // A tempo counts four beats to the bar: 120 gives a bar of 240 / 120 = 2 s. 'bar'
                // gives the seconds directly; either one counts as the tempo, and the later line
                // wins.
                if (kw == "tempo") def.barSeconds = 240.0 / one(20, 400), tempoGiven = true;
                else if (kw == "bar") def.barSeconds = one(0.1, 20), tempoGiven = true;
                else if (kw == "lead") def.lead = one(0, 10);
                else if (kw == "intro") def.introBars = static_cast<int>(one(0, 256));
                else if (kw == "loop") def.loopBars = static_cast<int>(one(1, 256)), loopGiven = true;
                else if (kw == "tail") def.tailBars = static_cast<int>(one(1, 64));
                else if (kw == "length") def.lengthBars = static_cast<int>(one(1, 512));
                else if (kw == "fade") def.fade = one(0, 10);
                else if (kw == "gain") def.gain = one(0, 16);
                else if (kw == "points") {
                    if (line.words.size() != 3 || !ToDouble(line.words[1], def.pointStart) ||
                        !ToDouble(line.words[2], def.pointEnd))
                        Fail(line.loc, "expected: points START END (seconds)");
                    def.hasPoints = true;
                }
                // After the range check the value must also be whole: "loop 2.5" is refused.
                if ((kw == "intro" || kw == "loop" || kw == "tail" || kw == "length") &&
                    std::floor(std::stod(line.words[1])) != std::stod(line.words[1]))
                    Fail(line.loc, kw + " is a whole number of bars");
            } else if (kw == "pattern") {
                if (line.words.size() != 2) Fail(line.loc, "expected: pattern NAME");
                Pattern p;
                p.loc = line.loc;
                // A pattern's lines are kept as they are up to the first line that is 'end' alone.
                for (;;) {
                    if (i >= lines.size()) Fail(line.loc, "pattern " + line.words[1] + " has no 'end'");
                    const SourceLine& pl = lines[i++];
                    if (pl.words[0] == "end" && pl.words.size() == 1) break;
                    p.lines.push_back(pl);
                }
                if (!patterns.emplace(line.words[1], std::move(p)).second)
                    Fail(line.loc, "pattern " + line.words[1] + " is defined twice");
            } else if (kw == "voice") {
                PendingVoice pv;
                pv.voice.loc = line.loc;
                ParseInstrument(line, pv.voice);
                bool intro = false;
                // A voice's lines run until the next 'voice', 'pattern' or a lone 'end', which is
                // left for the outer loop. A lone 'intro' or 'body' switches the section of the
                // following lines, body first.
                while (i < lines.size()) {
                    const SourceLine& vl = lines[i];
                    const std::string& w = vl.words[0];
                    if (w == "voice" || w == "pattern" || (w == "end" && vl.words.size() == 1)) break;
                    ++i;
                    if (vl.words.size() == 1 && (w == "intro" || w == "body")) {
                        intro = w == "intro";
                        continue;
                    }
                    pv.lines.emplace_back(intro, vl);
                }
                // Patterns may be defined after the voice that uses them: keep
                // the lines and expand them once the track is read.
                voices.push_back(std::move(pv));
            } else {
                Fail(line.loc, "unknown line in track " + def.name + ": '" + kw + "'");
            }
        }
        if (!closed) Fail(head.loc, "track " + def.name + " has no 'end'");
        if (!tempoGiven) Fail(head.loc, "track " + def.name + " needs 'tempo BPM' or 'bar SECONDS'");
        // An intro and loop points both need a 'loop' line; a track without one plays once.
        if (!loopGiven && def.introBars > 0) Fail(head.loc, "an intro needs a loop (a track that plays once has none)");
        if (def.hasPoints && !loopGiven) Fail(head.loc, "points belong to a looping track");

        for (PendingVoice& pv : voices) {
            MusicVoice& v = pv.voice;
            // Each voice gets its own sequencer, so the level starts at 1 for each voice but
            // carries over between its intro and body lines.
            Sequencer seq{patterns, v.inst.type == "drums", nullptr, nullptr, 1.0, {}};
            for (auto& [intro, line] : pv.lines) {
                // The pointers are set for every line, so intro and body lines may alternate and
                // each section keeps its own running tick count.
                seq.out = intro ? &v.intro : &v.body;
                seq.ticks = intro ? &v.introTicks : &v.bodyTicks;
                for (const std::string& tok : line.words) seq.Token(line, tok, 0);
            }
            const int introTicks = def.introBars * kTicksPerBar;
            const int loopTicks = def.loopBars * kTicksPerBar;
            // A voice's intro is either empty or exactly as long as the track's.
            if (v.introTicks != 0 && v.introTicks != introTicks)
                Fail(v.loc, "voice " + v.name + ": its intro lasts " + Fmt(v.introTicks / double(kTicksPerBar)) +
                                " bars, the track's " + std::to_string(def.introBars));
            // The body must repeat a whole number of times in the loop: a 3-bar body in a 4-bar
            // loop fails, a 2-bar body in a 4-bar loop passes.
            if (loopGiven && v.bodyTicks > 0 && loopTicks % v.bodyTicks != 0)
                Fail(v.loc, "voice " + v.name + ": its body of " + Fmt(v.bodyTicks / double(kTicksPerBar)) +
                                " bars does not divide the loop of " + std::to_string(def.loopBars) + " bars");
            // In a track that plays once, a voice's body may not run past the track's length, when
            // one is given.
            if (!loopGiven && def.lengthBars > 0 && v.bodyTicks > def.lengthBars * kTicksPerBar)
                Fail(v.loc, "voice " + v.name + " runs past the track's length");
            def.voices.push_back(std::move(v));
        }
        if (def.hasPoints) {
            // The written points must match the loop computed from the bars to within half a
            // millisecond.
            if (std::fabs(def.LoopStart() - def.pointStart) > 0.0005 || std::fabs(def.LoopEnd() - def.pointEnd) > 0.0005)
                Fail(head.loc, "track " + def.name + ": the loop runs from " + Fmt(def.LoopStart()) + " to " +
                                   Fmt(def.LoopEnd()) + " s, not from " + Fmt(def.pointStart) + " to " +
                                   Fmt(def.pointEnd) + " s as its points say");
        }
        defs_.emplace(def.name, std::move(def));
    }
}

// Renders a whole track, mixed and with its gain, as a float buffer of kSampleRate samples a
// second; a peak above 1 is an error and not clipped.
std::vector<float> RenderTrack(const TrackDef& def) {
    const auto leadSamples = static_cast<std::size_t>(std::llround(def.lead * kSampleRate));
    std::vector<float> out;
    if (def.loopBars > 0) {
        const auto loopStart = static_cast<std::size_t>(std::llround(def.LoopStart() * kSampleRate));
        const auto loopEnd = static_cast<std::size_t>(std::llround(def.LoopEnd() * kSampleRate));
        const auto tail = static_cast<std::size_t>(std::llround(def.tailBars * def.barSeconds * kSampleRate));
        // A looping track is as long as its loop end plus the tail bars.
        out.assign(loopEnd + tail, 0.0f);
        // The introduction, then the body rendered once as a block of its own.
        std::vector<float> body(loopEnd - loopStart, 0.0f);
        for (std::size_t n = 0; n < def.voices.size(); ++n) {
            const MusicVoice& v = def.voices[n];
            // The intro is placed after the lead silence; the body goes into its own buffer from
            // sample 0. Odd salts for intros and even ones for bodies keep their noise apart.
            RenderEvents(def, v, v.intro, v.introTicks, def.introBars * kTicksPerBar, out,
                         static_cast<double>(leadSamples), static_cast<unsigned>(2 * n + 1));
            RenderEvents(def, v, v.body, v.bodyTicks, def.loopBars * kTicksPerBar, body, 0.0,
                         static_cast<unsigned>(2 * n + 2));
        }
        // Past the loop end the body starts again, sample for sample, so a
        // late jump back to the loop start is not heard.
        for (std::size_t k = 0; k < body.size(); ++k) out[loopStart + k] += body[k];
        // The tail repeats the body from its start, wrapping if the tail is longer than the body.
        for (std::size_t k = 0; k < tail; ++k) out[loopEnd + k] += body[k % body.size()];
    } else {
        // A track that plays once lasts the longer of its 'length' and its longest voice body,
        // after the lead, with the fade's seconds of room added at the end.
        int ticks = def.lengthBars * kTicksPerBar;
        for (const MusicVoice& v : def.voices) ticks = std::max(ticks, v.bodyTicks);
        const double seconds = def.lead + ticks * def.barSeconds / kTicksPerBar;
        out.assign(static_cast<std::size_t>(std::llround((seconds + def.fade) * kSampleRate)), 0.0f);
        for (std::size_t n = 0; n < def.voices.size(); ++n) {
            const MusicVoice& v = def.voices[n];
            // With the cycle and the total both the body's own length, each body plays exactly
            // once.
            RenderEvents(def, v, v.body, v.bodyTicks, v.bodyTicks, out, static_cast<double>(leadSamples),
                         static_cast<unsigned>(n + 1));
        }
    }
    // Gain is applied before the peak is measured. The suggested gain brings the peak to 0.97:
    // gain 1 with a peak of 1.25 suggests 0.78.
    for (float& s : out) s = static_cast<float>(s * def.gain);
    float peak = Peak(out);
    if (peak > 1.0f) {
        char msg[160];
        std::snprintf(msg, sizeof msg, "track %s clips (peak %.2f); lower its voices' vol or set 'gain %.2f'",
                      def.name.c_str(), peak, def.gain * 0.97 / peak);
        Fail(def.loc, msg);
    }
    return out;
}

}  // namespace content
