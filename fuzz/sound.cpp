// A sound file opened as the game opens its sounds and music, then played,
// moved and closed on the silent driver.
#include "harness.h"
#include "platform.h"

namespace fuzz {

void Sound(Input bytes) {
    GameScope game;
    game.Put("Sounds/Fuzz.snd", bytes);
    const Handle sound = SoundOpen("Sounds\\Fuzz.snd");
    if (sound == 0) return;
    const double length = SoundLength(sound);
    if (!(length > 0)) Broken("a sound that opened has no length");
    SoundLoop(sound);
    SoundSetPos(sound, length / 2);
    SoundGetPos(sound);
    SoundClose(sound);
}

}  // namespace fuzz
