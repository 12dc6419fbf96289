// The shared input state that the back ends fill at PollInput and the
// keyboard and device operations read. Game thread only: a back end whose
// events arrive on another thread hands them over at PollInput.
#pragma once

#include <string>

namespace input {

constexpr int kKeyboard = 1;
constexpr int kMouse = 2;
constexpr int kKeyboardButtons = 512;  // char codes 1..255, then 256 + scan code
constexpr int kMouseButtons = 3;       // 1 left, 2 right, 3 middle
constexpr int kMouseAxes = 2;          // 1 x, 2 y: -1 .. 1 across the shown page

// A key went down or up, by its KeyDown code (a letter in either case).
// Also queues an event of the keyboard device.
void KeyEvent(int code, bool down);
// All keys up (the window lost the keyboard); no tap is kept.
void ReleaseAllKeys();
// A pass of the game begins reading its input (FrameLimit and the input
// waits call this after their last poll): a key pressed and let go since the
// pass before began reads as down until the next pass begins, unless a read
// found it down meanwhile.
void LookBegins();
// One typed key for KeyRead: a character, or "\0" and the scan code's
// character for a key without one (F1 is "\0;").
void Typed(const std::string& key);

void MouseButton(int button, bool down);
void MouseMove(float x, float y);

// Adds a game controller; gives its device number (3 on).
int AddController(const std::string& name, int buttons, int axes);
// A change of a controller's button (from 1) or axis (from 1; clamped to -1 .. 1).
void ControllerButton(int device, int button, bool down);
void ControllerAxis(int device, int axis, float value);
// A controller's state as found when it is opened: set without an event.
void ControllerInitial(int device, bool axis, int index, float value);

// Keys up, typed keys and queued events forgotten, only keyboard and mouse left.
void Reset();

}  // namespace input
