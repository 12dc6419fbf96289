/*
 * Turns the keys wanted during a pass into presses and releases on the game's input, sending only
 * what changed since the last pass; Apply then starts the next pass with nothing wanted.
 */
#include "playthrough/pilot/Hands.h"

#include "headless.h"

namespace playthrough::pilot {

int Hands::Moving() const {
    // Sides are tried north first, so if two move keys are held the lower side wins.
    for (int d = 1; d <= 4; ++d)
        if (held_.count(kMoveKey[d])) return d;
    return 0;
}

int Hands::Asked() const {
    for (int d = 1; d <= 4; ++d)
        if (wanted_.count(kMoveKey[d])) return d;
    return 0;
}

void Hands::Apply(int frame) {
    for (int key : held_)
        if (!wanted_.count(key)) headless::ScriptKey(frame, key, false);
    for (int key : wanted_)
        if (!held_.count(key)) headless::ScriptKey(frame, key, true);
    // Keys that are held and still wanted get no new press.
    held_ = wanted_;
    wanted_.clear();
}

}  // namespace playthrough::pilot
