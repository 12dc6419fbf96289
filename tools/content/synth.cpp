/*
 * Implements the synthesiser. RenderVoice works out where and how often a voice sounds and hands
 * each stretch to RenderRun. RenderRun computes pitch, envelope and modulation for each sample,
 * calls Oscillate for the wave and runs the optional filters before adding into the output. For a
 * voice that fills a whole loop, RenderVoice first fits the modulation rates with WholeCycles. It
 * then renders one probe period to measure the phase travelled and scales the pitch so that the
 * loop holds whole cycles.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

#include "source.h"

namespace content {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Removes most of the aliasing of a hard edge at phase 0 (PolyBLEP).
double Blep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    // Within one sample after the edge the term runs from -1 up to 0, and within one sample before
    // it from 0 up to 1: a polynomial that cancels most of the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double NoiseValue(std::uint64_t index, unsigned seed) {
    // Each value depends only on the index and the seed, so the same index gives the same value
    // again; this is what lets a loop's noise repeat.
    std::uint64_t h = index * 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(seed) * 0xC2B2AE3D27D4EB4Full);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 32;
    return static_cast<double>(h & 0xFFFFFF) / static_cast<double>(0x7FFFFF) - 1.0;
}

double Oscillate(Wave wave, double phase, double dt, double duty, std::uint64_t noiseIndex, unsigned seed) {
    switch (wave) {
        case Wave::kSquare: {
            // Centred on zero whatever the duty: a pulse of +1 / -1 averages
            // 2 * duty - 1, an offset that thumps where a note starts and stops.
            double s = phase < duty ? 1.0 : -1.0;
            s += Blep(phase, dt);
            // The falling edge at phase == duty is shifted so that Blep sees it at phase 0. It is
            // subtracted because the step goes down.
            s -= Blep(std::fmod(phase + 1.0 - duty, 1.0), dt);
            return s - (2.0 * duty - 1.0);
        }
        case Wave::kTriangle: {
            // Sixteen steps, like the triangle channel of the old sound chips.
            double tri = 1.0 - 4.0 * std::fabs(phase - 0.5);
            return std::round(tri * 7.5) / 7.5;
        }
        case Wave::kSaw:
            return 2.0 * phase - 1.0 - Blep(phase, dt);
        case Wave::kSine:
            return std::sin(2.0 * kPi * phase);
        case Wave::kNoise:
            return NoiseValue(noiseIndex, seed);
    }
    return 0.0;
}

double WholeCycles(double rate, double seconds) {
    if (rate <= 0.0 || seconds <= 0.0) return rate;
    // Example: 5 Hz over a 1.1 s loop is 5.5 cycles, rounded to 6, which gives 6 / 1.1 ≈ 5.45 Hz.
    // At least one cycle is kept.
    double cycles = std::max(1.0, std::round(rate * seconds));
    return cycles / seconds;
}

struct Pass {
    double pitchScale = 1.0;
    std::uint64_t noisePeriod = 0;  // > 0: the noise repeats after this many values
};

// One run of the voice from its start: `n` samples written (added) to dst.
// `span` is the voice's own length in samples, over which its curves run;
// sample i uses local time (i mod span). Returns the total phase travelled.
double RenderRun(const VoiceSpec& v, float* dst, std::size_t n, std::size_t span, const Pass& pass) {
    const double spanSec = static_cast<double>(span) / kSampleRate;
    double phase = 0.0, vibPhase = 0.0, tremPhase = 0.0, travelled = 0.0;
    std::uint64_t noiseIndex = 0;
    double lp = 0.0, hpLow = 0.0;
    const double lpA = v.lowpass > 0 ? 1.0 - std::exp(-2.0 * kPi * v.lowpass / kSampleRate) : 1.0;
    const double hpA = v.highpass > 0 ? 1.0 - std::exp(-2.0 * kPi * v.highpass / kSampleRate) : 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        // Curves and the envelope restart every span samples, so a run longer than span repeats
        // its shape each period.
        double t = static_cast<double>(i % span) / kSampleRate;
        double u = spanSec > 0 ? t / spanSec : 0.0;
        double f = v.freq.At(u) * pass.pitchScale;
        if (!v.arp.empty() && v.arpRate > 0) {
            // The small offset keeps a value just under a whole number from landing one step
            // early. Example: arp {0, 4, 7} at 0.05 s puts t = 0.12 on step 2, a rise of 7
            // semitones.
            auto step = static_cast<std::size_t>(std::floor(t / v.arpRate + 1e-9)) % v.arp.size();
            f *= std::pow(2.0, v.arp[step] / 12.0);
        }
        if (v.vibratoDepth != 0.0 && t >= v.vibratoDelay) {
            f *= std::pow(2.0, v.vibratoDepth * std::sin(2.0 * kPi * vibPhase) / 12.0);
            vibPhase += v.vibratoRate / kSampleRate;
            vibPhase -= std::floor(vibPhase);
        }
        double dt = f / kSampleRate;
        double amp = v.vol.At(u);
        // Stages in order: a linear rise over attack, a linear fall from full to sustain over
        // decay, then a linear fade from sustain to silence or a held sustain.
        if (v.attack > 0 && t < v.attack)
            amp *= t / v.attack;
        else if (v.decay > 0 && t < v.attack + v.decay)
            amp *= 1.0 - (1.0 - v.sustain) * (t - v.attack) / v.decay;
        else if (v.fade > 0)
            amp *= v.sustain * std::max(0.0, 1.0 - (t - v.attack - v.decay) / v.fade);
        else
            amp *= v.sustain;
        // The release ramps to zero over the last release seconds of the span, on top of the
        // stages above.
        if (v.release > 0) amp *= std::clamp((spanSec - t) / v.release, 0.0, 1.0);
        if (v.tremoloDepth > 0) {
            amp *= 1.0 - v.tremoloDepth * (0.5 - 0.5 * std::cos(2.0 * kPi * tremPhase));
            tremPhase += v.tremoloRate / kSampleRate;
            tremPhase -= std::floor(tremPhase);
        }
        std::uint64_t index = pass.noisePeriod ? noiseIndex % pass.noisePeriod : noiseIndex;
        double s = Oscillate(v.wave, phase, dt, std::clamp(v.duty.At(u), 0.01, 0.99), index, v.seed);
        phase += dt;
        travelled += dt;
        // noiseIndex moves by the whole cycles passed, so noise takes a new value once per
        // oscillator cycle and its rate follows the pitch.
        if (phase >= 1.0) {
            double whole = std::floor(phase);
            noiseIndex += static_cast<std::uint64_t>(whole);
            phase -= whole;
        }
        if (v.lowpass > 0) {
            lp += lpA * (s - lp);
            s = lp;
        }
        if (v.highpass > 0) {
            // This high-pass subtracts a low-passed copy of the signal from the signal.
            hpLow += hpA * (s - hpLow);
            s -= hpLow;
        }
        dst[i] += static_cast<float>(amp * s);
    }
    // The sum of dt over every sample is the number of cycles played, which RenderVoice uses to
    // fit a loop.
    return travelled;
}

std::size_t Samples(double seconds) {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

}  // namespace

bool ParseWave(const std::string& text, Wave& out) {
    static const std::pair<const char*, Wave> kWaves[] = {{"square", Wave::kSquare},
                                                          {"triangle", Wave::kTriangle},
                                                          {"saw", Wave::kSaw},
                                                          {"sine", Wave::kSine},
                                                          {"noise", Wave::kNoise}};
    for (const auto& [name, wave] : kWaves)
        if (text == name) {
            out = wave;
            return true;
        }
    return false;
}

bool NoteToHz(const std::string& text, double& hz) {
    static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return false;
    int semi = kSemis[text[0] - 'A'];
    std::size_t i = 1;
    if (text[i] == '#') {
        ++semi;
        ++i;
    } else if (text[i] == 'b') {
        --semi;
        ++i;
    }
    // Exactly one octave digit must end the text. Example: "C#5" gives semitone 1, octave 5, MIDI
    // 73, and 440 * 2^(4/12) ≈ 554.4 Hz.
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '9') return false;
    int octave = text[i] - '0';
    int midi = (octave + 1) * 12 + semi;
    hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

bool ParseFrequency(const std::string& text, double& hz) {
    if (NoteToHz(text, hz)) return true;
    return ToDouble(text, hz) && hz > 0 && hz <= 200000;
}

double Curve::At(double u) const {
    if (points.size() == 1) return points[0];
    u = std::clamp(u, 0.0, 1.0);
    double x = u * static_cast<double>(points.size() - 1);
    // Clamping k keeps u = 1 on the last segment with f = 1 instead of reading past the end.
    // Example: {a, b, c} at u = 0.75 gives x = 1.5 and k = 1, halfway from b to c.
    auto k = std::min(static_cast<std::size_t>(x), points.size() - 2);
    double f = x - static_cast<double>(k);
    double a = points[k], b = points[k + 1];
    // Interpolation is geometric only when both ends are positive; otherwise it is linear.
    if (exponential && a > 0 && b > 0) return a * std::pow(b / a, f);
    return a + (b - a) * f;
}

void RenderVoice(const VoiceSpec& voice, std::vector<float>& out, std::size_t period) {
    // Without a loop, start and length are measured against the whole buffer; with one, against a
    // single period.
    const std::size_t soundLen = period ? period : out.size();
    std::size_t s0 = std::min(Samples(voice.start), soundLen);
    std::size_t len = voice.length < 0 ? soundLen - s0 : std::min(Samples(voice.length), soundLen - s0);
    if (len == 0) return;

    VoiceSpec v = voice;
    // Only a voice that fills the whole period is adjusted. A voice covering part of a loop is
    // rendered unchanged in each period.
    const bool wholeLoop = period > 0 && s0 == 0 && len == period;
    const double loopSec = static_cast<double>(period) / kSampleRate;
    if (wholeLoop) {
        // Everything that cycles must cycle a whole number of times per loop.
        v.vibratoRate = WholeCycles(v.vibratoRate, loopSec);
        v.tremoloRate = WholeCycles(v.tremoloRate, loopSec);
        if (v.every > 0) v.every = 1.0 / WholeCycles(1.0 / v.every, loopSec);
        if (!v.arp.empty() && v.arpRate > 0) {
            // Example: a 1 s loop with 0.05 s steps and 3 notes makes 6.67 passes, rounded to 7,
            // so each step becomes 1 / 21 s.
            double steps = std::round(loopSec / v.arpRate / static_cast<double>(v.arp.size()));
            v.arpRate = loopSec / (std::max(1.0, steps) * static_cast<double>(v.arp.size()));
        }
    }

    // Occurrences of the voice: once, or once per period of a loop.
    std::vector<std::size_t> starts;
    if (period == 0)
        starts.push_back(s0);
    else
        for (std::size_t p = 0; p < out.size(); p += period) starts.push_back(p + s0);

    for (std::size_t at : starts) {
        if (at >= out.size()) break;
        std::size_t room = std::min(len, out.size() - at);
        if (v.every > 0) {
            // Each repeat is a fresh run whose span is its own slice, so curves and envelope
            // restart. A step of zero samples is raised to 1.
            std::size_t step = std::max<std::size_t>(1, Samples(v.every));
            for (std::size_t k = 0; k < room; k += step) {
                std::size_t n = std::min(step, room - k);
                RenderRun(v, out.data() + at + k, n, n, Pass{});
            }
        } else if (wholeLoop) {
            // One continuous run over all periods, its pitch scaled so that
            // the loop holds whole cycles; filters settle in the first period.
            std::vector<float> probe(period, 0.0f);
            double travelled = RenderRun(v, probe.data(), period, period, Pass{});
            Pass pass;
            // Example: 220.4 cycles measured gives a scale of 220 / 220.4. Every pitch factor
            // multiplies f, so the scaled run travels exactly 220 cycles.
            if (travelled > 0.5) pass.pitchScale = std::round(travelled) / travelled;
            pass.noisePeriod = static_cast<std::uint64_t>(std::max(1.0, std::round(travelled)));
            RenderRun(v, out.data(), out.size(), period, pass);
            break;
        } else {
            // The span stays len even when room is shorter, so a voice cut off at the buffer end
            // keeps its curve timing.
            RenderRun(v, out.data() + at, room, len, Pass{});
        }
    }
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

double Rms(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    to = std::min(to, samples.size());
    // An empty or reversed range gives 0 instead of a division by zero.
    if (from >= to) return 0.0;
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Example: 0.5 becomes 16384; 1.2 rounds to 39320 and is clamped to 32767.
        double v = std::round(static_cast<double>(samples[i]) * 32767.0);
        pcm[i] = static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
    }
    return pcm;
}

}  // namespace content
