// Music (one track at a time, with loop points) and sound effects (29 named
// effects plus four ambient loops), on top of the platform's sound handles.
#pragma once

#include <string_view>

#include "platform.h"

// Effect numbers (entries of SoundHandles) that other code asks about by
// number: whether a beep, cursor click, boss cry or refill is still playing.
constexpr int kSoundLowHealth = 21;
constexpr int kSoundZirel = 22;
constexpr int kSoundVrakn = 28;
constexpr int kSoundRefill = 29;

// The music commands PlayMusic obeys besides the tracks.
inline constexpr int kMusicPause = -1;
inline constexpr int kMusicResume = -2;
inline constexpr int kMusicStop = -3;

// The music tracks are numbered 1..kMusicTracks.
inline constexpr int kMusicTracks = 10;

// Starts track 1..kMusicTracks, or obeys a command: pause, resume, stop.
// 0 (or the track or command given last) changes nothing.
void PlayMusic(int Track);

// Once per pass of any loop: a looping track past its loop end (or stopped)
// goes on from its loop start.
void CheckMusicLoop();

// Switches the music volume between 0 and 1; the state is kept in MusicMuted.
void ToggleMute();

// Opens the 29 effects and the four ambient loops; called once at start-up.
void LoadSounds();

// Plays the effect called Name (exact match; anything else plays nothing),
// then applies Ambient: 0 stops all four loops, 1..4 starts that loop unless
// it is already playing, any other value (-1 by convention) leaves them.
void PlaySound(std::string_view Name, int Ambient);

// Holds the game thread until the sound has ended, timers running, however
// long a loaded machine stretches it; a device that stops moving the sound on
// for a few seconds, or a sound that plays past its length (a loop), cannot
// hold the game. Handle 0 counts as ended.
void WaitForSoundEnd(Handle sound);
