// Music tracks with loop points, the named effects and the ambient loops.
// A file that cannot be opened gives handle 0, which the platform ignores, so
// a missing sound is simply silent. The platform plays a track's loop section
// itself, so the jump from the loop end lands on the sample; CheckMusicLoop
// restarts a track that stopped.
#include "sound/Audio.h"

#include <array>
#include <string>

#include "core/Global.h"
#include "core/Log.h"
#include "platform.h"

namespace {

// ---------------------------------------------------------------- music

struct Track {
    const char* file;
    const char* logName;
    float loopStart;  // 0: plays once
    float loopEnd;    // where the loop jumps back to loopStart
};

// Tracks 1..kMusicTracks (index 0 unused). A track that plays once keeps the previous
// LoopEnd: with LoopStart 0 the loop never acts, so it does not matter.
constexpr std::array<Track, kMusicTracks + 1> kTracks = {{
    {nullptr, nullptr, 0, 0},
    {"Music\\Overworld.mp3", "Overworld", 6.6f, 39.6f},
    {"Music\\Labyrinth.mp3", "Labyrinth", 0.15f, 20.25f},
    {"Music\\Grimholt.mp3", "Grimholt", 0.2f, 23.05f},
    {"Music\\Death.mp3", "Death", 0, 0},
    {"Music\\GameOver.mp3", "GameOver", 0.1f, 11.05f},
    {"Music\\Halvorin.mp3", "Hal-Vorin", 0, 0},
    {"Music\\Intro.mp3", "Intro", 0.1f, 82.65f},
    {"Music\\IlvaeFanfare.mp3", "Ilvae's Fanfare", 0, 0},
    {"Music\\Ending.mp3", "Ending", 0, 0},
    {"Music\\Cave.mp3", "Cave", 0.1f, 28.69f},
}};

constexpr const char* kSilenceFile = "Music\\Silence.mp3";

void LogAudio(const std::string& text) {
    if (Game.DebugLevel != 0) LogMessage(text, 1);
}

// The replaced track is never played again: free its decoded sound and its
// device voice (and stop its decoding) before opening the next one.
void OpenMusic(const char* file) {
    SoundClose(MusicHandle);
    MusicHandle = SoundOpen(file);
}

void StartTrack(const Track& track) {
    OpenMusic(track.file);
    if (track.loopStart != 0) {
        Game.LoopStart = track.loopStart;
        Game.LoopEnd = track.loopEnd;
        SoundSetLoop(MusicHandle, Game.LoopStart, Game.LoopEnd);
    } else {
        Game.LoopStart = 0;
        Game.LoopEnabled = 0;
    }
    SoundPlay(MusicHandle);
    LogAudio(std::string("Audio -> Playing track ") + track.logName + ".");
}

// ---------------------------------------------------------------- effects

struct Effect {
    const char* name;  // what callers pass to PlaySound, and the file's base name
    const char* file;
};

// Effects 1..29 (index 0 unused). The numbers are fixed: other code asks
// SoundHandles about some of them by number.
constexpr std::array<Effect, 30> kEffects = {{
    {nullptr, nullptr},
    {"Slash", "Sounds\\Slash.mp3"},
    {"SwordShoot", "Sounds\\SwordShoot.mp3"},
    {"Hurt", "Sounds\\Hurt.mp3"},
    {"Hit", "Sounds\\Hit.mp3"},
    {"Kill", "Sounds\\Kill.mp3"},
    {"Shield", "Sounds\\Shield.mp3"},
    {"BossHit", "Sounds\\BossHit.mp3"},
    {"Boss3", "Sounds\\Boss3.mp3"},
    {"Magic", "Sounds\\Magic.mp3"},
    {"Bomb", "Sounds\\Bomb.mp3"},
    {"Expl", "Sounds\\Expl.mp3"},
    {"Flute", "Sounds\\Flute.mp3"},
    {"Text", "Sounds\\Text.mp3"},
    {"Boomerang", "Sounds\\Boomerang.mp3"},
    {"Door", "Sounds\\Door.mp3"},
    {"Secret", "Sounds\\Secret.mp3"},
    {"Heart", "Sounds\\Heart.mp3"},
    {"Candle", "Sounds\\Candle.mp3"},
    {"Die", "Sounds\\Die.mp3"},
    {"Fanfare", "Sounds\\Fanfare.mp3"},
    {"LowHealth", "Sounds\\LowHealth.mp3"},
    {"Zirel", "Sounds\\Zirel.mp3"},
    {"Item", "Sounds\\Item.mp3"},
    {"Stairs", "Sounds\\Stairs.mp3"},
    {"Flame", "Sounds\\Flame.mp3"},
    {"Switch", "Sounds\\Switch.mp3"},
    {"Key", "Sounds\\Key.mp3"},
    {"Vrakn", "Sounds\\Vrakn.mp3"},
    {"Refill", "Sounds\\Refill.wav"},
}};
static_assert(kEffects.size() == decltype(SoundHandles)::Upper() + 1);

// Ambient loops 1..4 (index 0 unused). Loop 4 is effect 8's file, opened as a
// sound of its own so that the two never cut each other off.
constexpr std::array<const char*, 5> kAmbientFiles = {{
    nullptr,
    "Sounds\\Boss1.mp3",
    "Sounds\\Shore.mp3",
    "Sounds\\Boss2.mp3",
    "Sounds\\Boss3.mp3",
}};
static_assert(kAmbientFiles.size() == decltype(AmbientHandles)::Upper() + 1);

constexpr int kStopAllAmbient = 0;

void PlayEffect(std::string_view name) {
    for (int n = 1; n <= SoundHandles.Upper(); ++n) {
        if (name == kEffects[n].name) {
            SoundPlay(SoundHandles(n));  // a playing effect starts again from its beginning
            return;
        }
    }
}

void ApplyAmbient(int command) {
    if (command == kStopAllAmbient) {
        for (int n = 1; n <= AmbientHandles.Upper(); ++n) SoundStop(AmbientHandles(n));
        return;
    }
    for (int n = 1; n <= AmbientHandles.Upper(); ++n) {
        if (command == n) {
            if (!SoundPlaying(AmbientHandles(n))) SoundLoop(AmbientHandles(n));  // a running loop runs on
            return;
        }
    }
}

}  // namespace

void PlayMusic(int Track) {
    if (Track == 0 || Track == Game.MusicTrack) return;
    SoundStop(MusicHandle);
    Game.MusicTrack = ToInt16(Track);
    Game.LoopEnabled = 1;

    for (int n = 1; n < static_cast<int>(kTracks.size()); ++n) {
        if (Track == n) {
            StartTrack(kTracks[n]);
            return;
        }
    }
    if (Track == kMusicPause) {
        Game.LoopEnabled = 0;
        SoundPause(MusicHandle);
        LogAudio("Audio -> Pausing music.");
    } else if (Track == kMusicResume) {
        Game.LoopEnabled = 1;
        SoundPlay(MusicHandle);
        LogAudio("Audio -> Resuming music.");
    } else if (Track == kMusicStop) {
        Game.LoopEnabled = 0;
        SoundStop(MusicHandle);
        OpenMusic(kSilenceFile);  // kept, not played: a later resume plays silence
        LogAudio("Audio -> Stopping music.");
        Game.MusicTrack = 0;
    }
}

void CheckMusicLoop() {
    if (Game.LoopEnabled != 1) return;
    const bool loops = Game.LoopStart != 0;
    const bool stopped = !SoundPlaying(MusicHandle) && loops;
    const bool atEnd = static_cast<float>(SoundGetPos(MusicHandle)) >= Game.LoopEnd && loops;
    if (!stopped && !atEnd) return;

    if (Game.DebugLevel > 0)
        LogMessage("Audio -> Loop point triggered at:" + StringFromSingle(Game.LoopEnd) +
                       " setting BGM position to:" + StringFromSingle(Game.LoopStart),
                   1);
    SoundPlay(MusicHandle);
    SoundSetPos(MusicHandle, Game.LoopStart);
}

void ToggleMute() {
    if (Game.MusicMuted == 0) {
        Game.MusicMuted = 1;
        SoundVolume(MusicHandle, 0);
    } else {
        Game.MusicMuted = 0;
        SoundVolume(MusicHandle, 1);
    }
}

void LoadSounds() {
    AnnounceStartUp("Engine -> Loading SFX.");
    for (int n = 1; n <= SoundHandles.Upper(); ++n) SoundHandles(n) = SoundOpen(kEffects[n].file);
    for (int n = 1; n <= AmbientHandles.Upper(); ++n) AmbientHandles(n) = SoundOpen(kAmbientFiles[n]);
}

void PlaySound(std::string_view Name, int Ambient) {
    PlayEffect(Name);
    ApplyAmbient(Ambient);
}

// Judged by the sound's own progress, not the clock: a loaded machine may
// feed the device late and stretch the sound, which is then waited out. A
// device that stops moving it on for kStalled seconds (far more than a busy
// machine ever holds it back), or a sound that has gone through its whole
// length and plays on (a loop), ends the wait.
void WaitForSoundEnd(Handle sound) {
    constexpr double kPoll = 0.01, kStalled = 5.0;
    const double length = SoundLength(sound);
    double at = SoundGetPos(sound), played = 0, movedAt = ClockMonotonic();
    while (SoundPlaying(sound)) {
        ClockDelay(kPoll);
        const double pos = SoundGetPos(sound);
        if (pos != at) {
            played += pos > at ? pos - at : pos;  // back: it looped, and has played at least `pos` since
            at = pos;
            movedAt = ClockMonotonic();
        }
        if (played >= length || ClockMonotonic() - movedAt >= kStalled) return;
    }
}
