// Sound handles and their playing state. Each sound is decoded whole when it
// is opened and handed to the back end's driver as one voice. The state kept
// here (stopped, playing, paused; looping; position) is the truth the game
// sees: with an audible device the device reports where a playing sound is,
// without one the sound "plays" on the monotonic clock for its length, so a
// wait for a tune to end still ends.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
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
    double length = 0;                       // seconds, never 0
    backend::SoundDriver* driver = nullptr;  // the driver that holds `voice`
    int voice = -1;                          // -1: none (the driver had no room, or was replaced)
    State state = State::Stopped;
    bool loop = false;
    double pos = 0;    // stopped or paused: the position; playing: the position at `since`
    double since = 0;  // ClockMonotonic() when it last started playing
};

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
    if (loop) {
        from = std::fmod(from, s.length);
    } else if (from >= s.length) {
        Halt(s);
        return;
    }
    s.state = State::Playing;
    s.pos = from;
    s.since = ClockMonotonic();
    if (backend::SoundDriver* d = VoiceDriver(s)) d->Play(s.voice, from, loop);
}

// Brings the state up to now: a sound that ran to its end is stopped, at 0.
void Update(Sound& s) {
    if (s.state != State::Playing) return;
    bool ended;
    if (backend::SoundDriver* d = Heard(s))
        ended = !d->Playing(s.voice);
    else
        ended = !s.loop && s.pos + (ClockMonotonic() - s.since) >= s.length;
    if (ended) {
        s.state = State::Stopped;
        s.pos = 0;
    }
}

double Position(Sound& s) {
    if (s.state != State::Playing) return s.pos;
    if (backend::SoundDriver* d = Heard(s)) return d->Position(s.voice);
    double t = s.pos + (ClockMonotonic() - s.since);
    return s.loop ? std::fmod(t, s.length) : std::min(t, s.length);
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
    std::optional<std::vector<std::int16_t>> frames = sound::DecodeSoundFile(osPath);
    if (!frames) return 0;

    std::lock_guard lock(gLock);
    const std::size_t count = frames->size() / 2;
    Sound s;
    s.length = double(count) / sound::kOutputRate;
    backend::SoundDriver& d = backend::Get().Sound();
    s.voice = d.Create(frames->data(), count);
    // A driver without room for another voice leaves the sound silent; it
    // still plays for its length on the clock.
    s.driver = s.voice >= 0 ? &d : nullptr;
    if (s.voice < 0) s.voice = -1;
    Handle h = NextHandle();
    gSounds.emplace(h, s);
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
    return s ? s->length : 0;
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
    double to = Seconds(seconds, s->length);
    if (s->state == State::Playing)
        Start(*s, to, s->loop);
    else
        s->pos = std::min(to, s->length);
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
    if (backend::SoundDriver* d = VoiceDriver(*s)) {
        d->Stop(s->voice);
        d->Destroy(s->voice);
    }
    gSounds.erase(sound);
}

namespace sound {

void CloseAll() {
    std::lock_guard lock(gLock);
    for (auto& [handle, s] : gSounds) {
        if (backend::SoundDriver* d = VoiceDriver(s)) {
            d->Stop(s.voice);
            d->Destroy(s.voice);
        }
    }
    gSounds.clear();
}

}  // namespace sound
