// Showing part of the back buffer: GLX_MESA_copy_sub_buffer copies a
// rectangle of it to the window, where a swap would copy all of it (the
// software GL's swap writes every pixel of the window to the X server).
#pragma once

namespace subpresent {

// Looks the extension up for the current GL context; false without it.
bool Open();
bool Available();

// Copies the rectangle (GL window coordinates, from the bottom left) of the
// current context's back buffer to the window.
void Copy(int x, int y, int width, int height);

}  // namespace subpresent
