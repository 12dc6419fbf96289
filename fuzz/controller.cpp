// The controller mapping file, read at start-up, then the poll of the mapped
// pad while a pad and the keyboard send input.
#include "controller/Controller.h"
#include "core/Global.h"
#include "harness.h"
#include "headless.h"

namespace fuzz {

void Controller(Input bytes) {
    GameScope game;
    game.Put("Data/Controller.inf", bytes);
    if (!Accepted(LoadController)) return;
    const int pad = headless::AddController("Fuzz pad", 4, 2);
    headless::ScriptButton(0, pad, 1, true);
    headless::ScriptAxis(0, pad, 2, -1.0f);
    headless::ScriptKey(0, 'E', true);
    FrameLimit(60);  // delivers the scripted input
    for (int poll = 0; poll < 4; ++poll) Accepted(PollController);
}

}  // namespace fuzz
