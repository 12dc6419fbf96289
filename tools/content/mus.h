// The music language (.mus): a track is a tempo, an optional introduction,
// a body that repeats (or plays once) and a few voices of notes. See
// content/FORMAT.md.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "source.h"
#include "synth.h"

namespace content {

constexpr int kTicksPerBar = 192;  // a whole note; fine enough for /32, dots and triplets

struct NoteEvent {
    int tick = 0;                 // from the start of its section
    int ticks = 0;                // length
    std::vector<double> semis;    // MIDI note numbers; several = an arpeggiated chord; empty = rest
    char drum = 0;                // drum voices: k s h o c t
    double level = 1.0;           // the voice's volume scale at this note
};

struct Instrument {
    std::string type;  // square triangle saw sine noise drums
    VoiceSpec base;    // wave, volume, duty, envelope, vibrato, filters
    int transpose = 0; // semitones added to every note
};

struct MusicVoice {
    std::string name;
    Loc loc;
    Instrument inst;
    std::vector<NoteEvent> intro, body;
    int introTicks = 0, bodyTicks = 0;
};

struct TrackDef {
    std::string name;
    Loc loc;
    double barSeconds = 2.0;
    double lead = 0.0;  // seconds of silence before bar 1
    int introBars = 0;
    int loopBars = 0;   // 0: the track plays once
    int tailBars = 2;   // after the loop end: the loop's first bars again
    int lengthBars = 0; // plays once: the file's length in bars (0: up to the last note)
    double fade = 0.5;  // plays once: silence after the end
    bool hasPoints = false;
    double pointStart = 0, pointEnd = 0;
    double gain = 1.0;
    std::vector<MusicVoice> voices;

    double LoopStart() const { return lead + introBars * barSeconds; }
    double LoopEnd() const { return LoopStart() + loopBars * barSeconds; }
};

class TrackSet {
public:
    void Parse(const std::string& path);
    const std::map<std::string, TrackDef>& Defs() const { return defs_; }

private:
    std::map<std::string, TrackDef> defs_;
};

// Renders the whole file; fails when it clips. For a looping track the
// samples from the loop end on are an exact copy of those from the loop start.
std::vector<float> RenderTrack(const TrackDef& def);

}  // namespace content
