// Sound handles and their playing state. Opening a sound checks the file and
// decodes its first frames; the decoding thread decodes the rest while the
// game goes on (so opening a long tune costs the game no frame). Each sound
// is one voice of the back end's driver. The state kept here (stopped,
// playing, paused; looping; its loop section; position) is the truth the game
// sees: with an audible device the device reports where a playing sound is,
// without one the sound "plays" on the monotonic clock for its length, so a
// wait for a tune to end still ends. The clock's answers never depend on how
// far the decoding thread has got: an answer that needs the sound's final
// length waits for it (see Reach).
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "backend.h"
#include "platform.h"
#include "sound_decode.h"
#include "sound_internal.h"

namespace {

constexpr int kInvalidHandle = 258;

enum class State { Stopped, Playing, Paused };

struct Sound {
    std::shared_ptr<sound::Samples> samples;  // never empty
    backend::SoundDriver* driver = nullptr;  // the driver that holds `voice`
    int voice = -1;                          // -1: none (the driver had no room, or was replaced)
    State state = State::Stopped;
    bool loop = false;
    double pos = 0;    // stopped or paused: the position; playing: the position at `since`
    double since = 0;  // ClockMonotonic() when it last started playing
    std::size_t loopStart = 0, loopEnd = 0;  // the loop section, in frames; none unless loopEnd > loopStart
};

constexpr double kRate = sound::kOutputRate;
constexpr double kMaxSectionSeconds = 1e7;  // far beyond any sound, short of overflowing a frame count

// The frame nearest to a time in seconds (not negative, not huge).
std::size_t Frames(double seconds) { return std::size_t(std::llround(seconds * kRate)); }

// Frames; never 0. While the rest is decoded, the length the file announced,
// which a file may leave unknown (then one frame until the first come); a
// decoded sound has at least one frame.
std::size_t LengthFrames(const Sound& s) { return std::max<std::size_t>(s.samples->Length(), 1); }

// Seconds; never 0.
double Length(const Sound& s) { return double(LengthFrames(s)) / kRate; }

// A section that a sound playing from `from` seconds reaches, and so obeys.
bool InSection(const Sound& s, double from) {
    return s.loopEnd > s.loopStart && s.loopEnd <= s.samples->Length() && from < double(s.loopEnd) / kRate;
}

// Before the clock answers about second `t` of a sound still being decoded.
// Up to the frames decoded so far and short of the loop end, every answer is
// the same whatever the final length turns out to be; past them it waits for
// the whole sound. So a run on a virtual clock plays the same however the
// decoding thread is scheduled.
void Reach(const Sound& s, double t) {
    if (s.samples->Complete()) return;
    const bool beforeJump = s.loopEnd <= s.loopStart || t < double(s.loopEnd) / kRate;
    if (beforeJump && t < double(s.samples->Ready()) / kRate) return;
    s.samples->WaitComplete();
}

// Where the clock has taken a playing sound, in seconds.
double ClockPosition(const Sound& s) {
    double t = s.pos + (ClockMonotonic() - s.since);
    Reach(s, t);
    if (InSection(s, s.pos)) {
        const double start = double(s.loopStart) / kRate, end = double(s.loopEnd) / kRate;
        return t < end ? t : start + std::fmod(t - end, end - start);
    }
    return s.loop ? std::fmod(t, Length(s)) : std::min(t, Length(s));
}

std::mutex gLock;
std::map<Handle, Sound> gSounds;
Handle gLastHandle = 0;

// The sound of a handle; nullptr for handle 0, which every operation ignores.
Sound* Find(Handle h, CallSite where) {
    if (h == 0) return nullptr;
    auto it = gSounds.find(h);
    if (it == gSounds.end()) ErrorRaise(kInvalidHandle, where);
    return &it->second;
}

Handle NextHandle() {
    do {
        gLastHandle = gLastHandle < INT32_MAX ? gLastHandle + 1 : 1;
    } while (gSounds.count(gLastHandle));
    return gLastHandle;
}

// The driver holding the sound's voice while it is still the installed one.
// A voice of a driver that has since been replaced is forgotten, never used.
backend::SoundDriver* VoiceDriver(Sound& s) {
    if (s.voice < 0) return nullptr;
    backend::SoundDriver& d = backend::Get().Sound();
    if (s.driver != &d) {
        s.voice = -1;
        s.driver = nullptr;
        return nullptr;
    }
    return &d;
}

// The driver when it is the one that times the sound: a device that is heard.
backend::SoundDriver* Heard(Sound& s) {
    backend::SoundDriver* d = VoiceDriver(s);
    return d && d->Audible() ? d : nullptr;
}

// A position in seconds from the caller: not a number or negative is the start.
double Seconds(double x, double length) {
    if (!(x > 0)) return 0;
    return std::isfinite(x) ? x : length;
}

void Halt(Sound& s) {
    s.state = State::Stopped;
    s.pos = 0;
    if (backend::SoundDriver* d = VoiceDriver(s)) d->Stop(s.voice);
}

// Plays from `from` seconds; a one-shot sound with nothing left ends at once.
void Start(Sound& s, double from, bool loop) {
    s.loop = loop;
    if (!Heard(s)) Reach(s, from);
    const double length = Length(s);
    if (loop) {
        from = std::fmod(from, length);
    } else if (from >= length) {
        Halt(s);
        return;
    }
    s.state = State::Playing;
    s.pos = from;
    s.since = ClockMonotonic();
    if (backend::SoundDriver* d = VoiceDriver(s)) {
        const std::size_t frame = std::min(Frames(from), LengthFrames(s) - 1);
        d->Play(s.voice, sound::Cursor{frame, loop, s.loopStart, s.loopEnd});
    }
}

// Brings the state up to now: a sound that ran to its end is stopped, at 0.
void Update(Sound& s) {
    if (s.state != State::Playing) return;
    bool ended;
    if (backend::SoundDriver* d = Heard(s))
        ended = !d->Playing(s.voice);
    else {
        const double t = s.pos + (ClockMonotonic() - s.since);
        Reach(s, t);
        ended = !s.loop && !InSection(s, s.pos) && t >= Length(s);
    }
    if (ended) {
        s.state = State::Stopped;
        s.pos = 0;
    }
}

double Position(Sound& s) {
    if (s.state != State::Playing) return s.pos;
    if (backend::SoundDriver* d = Heard(s)) return d->Position(s.voice);
    return ClockPosition(s);
}

// Before a sound is dropped: its voice goes, and so does the rest of its
// decoding. With a device, the samples are freed on the decoding thread, after
// its jobs, and the heap they leave goes back to the system there.
void Forget(Sound& s) {
    s.samples->Cancel();
    if (backend::SoundDriver* d = VoiceDriver(s)) {
        d->Stop(s.voice);
        d->Destroy(s.voice);
        if (d->Audible())
            sound::DecodeLater([samples = std::move(s.samples)]() mutable {
                samples.reset();
                malloc_trim(0);
            });
    }
}

// SoundPlay and SoundLoop: a playing sound starts again from its beginning, a
// paused one goes on from where it was, a stopped one starts from its
// position (the beginning unless SoundSetPos moved it).
void Begin(Handle h, bool loop, CallSite where) {
    std::lock_guard lock(gLock);
    Sound* s = Find(h, where);
    if (!s) return;
    Update(*s);
    Start(*s, s->state == State::Playing ? 0 : s->pos, loop);
}

}  // namespace

Handle SoundOpen(const std::string& path) {
    std::string osPath;
    try {
        osPath = FileSystemPath(path);
    } catch (const PlatformError&) {
        return 0;  // a name the file layer refuses is a file that cannot be opened
    }
    std::optional<sound::Opening> opening = sound::OpenSoundFile(osPath, true);
    if (!opening) return 0;

    std::lock_guard lock(gLock);
    backend::SoundDriver& d = backend::Get().Sound();
    Sound s;
    s.samples = std::move(opening->samples);
    s.voice = d.Create(s.samples);
    // A driver without room for another voice leaves the sound silent; it
    // still plays for its length on the clock.
    s.driver = s.voice >= 0 ? &d : nullptr;
    if (s.voice < 0) s.voice = -1;
    // A sound no device plays is timed by the clock, which waits for its
    // whole length: the game waits for its decoding then.
    if (opening->rest)
        sound::DecodeLater(std::move(opening->rest), Heard(s) ? sound::Waiter::None : sound::Waiter::Game);
    Handle h = NextHandle();
    gSounds.emplace(h, std::move(s));
    return h;
}

void SoundPlay(Handle sound, CallSite where) { Begin(sound, false, where); }

void SoundLoop(Handle sound, CallSite where) { Begin(sound, true, where); }

void SoundStop(Handle sound, CallSite where) {
    std::lock_guard lock(gLock);
    if (Sound* s = Find(sound, where)) Halt(*s);
}

void SoundPause(Handle sound, CallSite where) {
    std::lock_guard lock(gLock);
    Sound* s = Find(sound, where);
    if (!s) return;
    Update(*s);
    if (s->state != State::Playing) return;
    s->pos = Position(*s);
    s->state = State::Paused;
    if (backend::SoundDriver* d = VoiceDriver(*s)) d->Pause(s->voice);
}

bool SoundPlaying(Handle sound, CallSite where) {
    std::lock_guard lock(gLock);
    Sound* s = Find(sound, where);
    if (!s) return false;
    Update(*s);
    return s->state == State::Playing;
}

double SoundLength(Handle sound, CallSite where) {
    std::lock_guard lock(gLock);
    Sound* s = Find(sound, where);
    if (!s) return 0;
    if (!Heard(*s)) s->samples->WaitComplete();  // the clock times it by its whole length
    return Length(*s);
}

double SoundGetPos(Handle sound, CallSite where) {
    std::lock_guard lock(gLock);
    Sound* s = Find(sound, where);
    if (!s) return 0;
    Update(*s);
    return Position(*s);
}

// A playing sound jumps there and plays on; a paused or stopped one keeps
// the position for when it plays.
void SoundSetPos(Handle sound, double seconds, CallSite where) {
    std::lock_guard lock(gLock);
    Sound* s = Find(sound, where);
    if (!s) return;
    Update(*s);
    if (!std::isfinite(seconds) && !Heard(*s)) s->samples->WaitComplete();
    double to = Seconds(seconds, Length(*s));
    if (s->state == State::Playing) {
        Start(*s, to, s->loop);
    } else {
        if (!Heard(*s)) Reach(*s, to);
        s->pos = std::min(to, Length(*s));
    }
}

// A playing sound goes on from where it is, under the new section.
void SoundSetLoop(Handle sound, double start, double end, CallSite where) {
    std::lock_guard lock(gLock);
    Sound* s = Find(sound, where);
    if (!s) return;
    Update(*s);
    if (s->state == State::Playing) s->pos = Position(*s);
    const bool valid = start >= 0 && end > start && end < kMaxSectionSeconds;
    s->loopStart = valid ? Frames(start) : 0;
    s->loopEnd = valid ? Frames(end) : 0;
    if (s->state == State::Playing) Start(*s, s->pos, s->loop);
}

void SoundVolume(Handle sound, double volume, CallSite where) {
    std::lock_guard lock(gLock);
    Sound* s = Find(sound, where);
    if (!s) return;
    const double gain = volume > 0 ? std::min(volume, 1.0) : 0;  // NaN is silence
    if (backend::SoundDriver* d = VoiceDriver(*s)) d->SetVolume(s->voice, gain);
}

void SoundClose(Handle sound, CallSite where) {
    std::lock_guard lock(gLock);
    Sound* s = Find(sound, where);
    if (!s) return;
    Forget(*s);
    gSounds.erase(sound);
}

namespace sound {

void CloseAll() {
    std::lock_guard lock(gLock);
    for (auto& [handle, s] : gSounds) Forget(s);
    gSounds.clear();
}

}  // namespace sound
