// What the window thread learns from the X server beyond FreeGLUT's callbacks:
// FreeGLUT reports no loss of the keyboard focus and does not notice a window
// that another program destroyed; a broken connection ends it through exit()
// while the game thread runs. The watch sees the first two through a
// connection of its own; the handlers below take the third.
#pragma once

namespace xwatch {

struct Events {
    bool keyboardLost = false;  // keys now go elsewhere: none will come up here
    bool windowGone = false;    // destroyed from outside, without a close request
    bool exposed = false;       // some of the window must be drawn again
};

class Watch {
public:
    // Watches the window of the current GL context (FreeGLUT's window, made
    // just before). False when no second connection could be made: waiting
    // still works, the events then never come.
    bool Open();

    // Waits until FreeGLUT's connection or the watch has something to read,
    // `wakeFd` becomes readable, or `timeoutMs` passes.
    void Wait(int wakeFd, int timeoutMs);

    // The watched events so far, without waiting. Either event syncs
    // FreeGLUT's connection first: key events sent before the loss of the
    // keyboard are then in its queue, to be taken before the keys are
    // released, and a server going away shows as a lost connection.
    Events Read();
};

// Installs the X error handlers: `onLost` runs on the thread that found a
// display connection broken and must not return. Errors about the watched
// window once it is gone are ignored; any other error is reported as before.
void InstallHandlers(void (*onLost)());

// The watched window was destroyed from outside (also seen through errors).
bool WindowGone();

}  // namespace xwatch
