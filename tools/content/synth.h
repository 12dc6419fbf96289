// The small synthesiser behind every sound and music track: band-limited
// chip-style oscillators, a noise source, envelopes and modulation, rendering
// mono float samples at 44,100 Hz. Everything is deterministic; noise comes
// from a hash of the sample count and a seed, never from a global generator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

constexpr int kSampleRate = 44100;

enum class Wave { kSquare, kTriangle, kSaw, kSine, kNoise };

bool ParseWave(const std::string& text, Wave& out);

// A note name such as A4, C#5, Eb3 (octave 0..9) to Hertz (A4 = 440);
// false when the text is not one.
bool NoteToHz(const std::string& text, double& hz);
// A frequency in Hertz or a note name.
bool ParseFrequency(const std::string& text, double& hz);

// Breakpoints spread evenly over a span: {a} is constant, {a, b} a ramp,
// {a, b, c} rises or falls to b at the middle, and so on.
struct Curve {
    std::vector<double> points{1.0};
    bool exponential = false;  // geometric between points (for pitch); points must be > 0
    double At(double u) const;  // u in 0..1
};

// One oscillator voice: what a .sfx "voice" line describes, and what a music
// note becomes.
struct VoiceSpec {
    Wave wave = Wave::kSquare;
    Curve freq{{440.0}, false};
    Curve vol{{0.5}, false};
    Curve duty{{0.5}, false};
    double start = 0.0;     // seconds into the sound
    double length = -1.0;   // seconds; < 0 means to the end of the sound
    double attack = 0.002;  // short fades that keep a voice from clicking
    double release = 0.005;
    double decay = 0.0, sustain = 1.0;  // after the attack, fall to `sustain` over `decay` seconds
    double fade = 0.0;                  // > 0: then die away to nothing over this many seconds
    double vibratoRate = 0.0, vibratoDepth = 0.0, vibratoDelay = 0.0;  // Hz, semitones, seconds
    double tremoloRate = 0.0, tremoloDepth = 0.0;                      // Hz, 0..1
    std::vector<double> arp;  // semitone steps, cycled
    double arpRate = 0.05;    // seconds per step
    double every = 0.0;       // > 0: the voice starts again every so many seconds
    double lowpass = 0.0, highpass = 0.0;  // one-pole filters, Hz (0 = off)
    unsigned seed = 1;
};

// Adds the voice into `out` (which is sized to the sound). With `period` > 0
// the sound is a seamless loop of that many samples: the voice's pitch,
// vibrato, tremolo, arpeggio and repeat are adjusted so that a whole number of
// their cycles fits the period, its noise repeats with the period, and its
// filters start in their steady state.
void RenderVoice(const VoiceSpec& voice, std::vector<float>& out, std::size_t period = 0);

// The loudest sample's magnitude.
float Peak(const std::vector<float>& samples);
// Root mean square level over a range of samples.
double Rms(const std::vector<float>& samples, std::size_t from, std::size_t to);

// Floating samples to 16-bit PCM (rounded, clamped).
std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples);

}  // namespace content
