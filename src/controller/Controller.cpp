// The controller mapping: its 8-byte file and the per-pass reading of the
// mapped controller.
#include "controller/Controller.h"

#include <cmath>
#include <cstdint>

#include "core/Global.h"

namespace {

constexpr const char* kControllerFile = "Data\\Controller.inf";

// The state bytes: -1 (stored 255) left or up, 1 right or down, 0 neither. A
// position exactly halfway rounds to the even neighbour, so -0.5 .. 0.5 is centre.
std::int8_t AxisByte(float value) {
    const float rounded = std::nearbyint(value);
    if (rounded < 0) return -1;
    return rounded > 0 ? 1 : 0;
}

// A mapping made for another controller may name a button or axis this one
// lacks (or none at all, 0): such an input reads as never pressed.
std::int8_t MappedButton(int device, int button) {
    if (button < 1 || button > DeviceButtonCount(device)) return 0;
    return DeviceButton(button) ? -1 : 0;
}

std::int8_t MappedAxis(int device, int axis) {
    if (axis < 1 || axis > DeviceAxisCount(device)) return 0;
    return AxisByte(DeviceAxis(axis));
}

}  // namespace

void LoadController() {
    const int file = FileFree();
    FileOpen(kControllerFile, FileMode::Input, file);  // read only: a read-only Data folder still starts
    FileGet(file, &PadSetup, sizeof PadSetup);           // a short file leaves the rest 0
    FileClose(file);
}

void SaveController() {
    const int file = FileFree();
    FileOpen(kControllerFile, FileMode::Random, file);
    FilePut(file, &PadSetup, sizeof PadSetup);
    FileClose(file);
}

// One queued event of any device a call: the mapped controller's state reaches
// Pad only when one of its own events comes up, and then as of that event.
void PollController() {
    const int device = DeviceNextInput();
    if (device == 0 || device != PadSetup.Device) return;
    Pad.ButtonA = MappedButton(device, PadSetup.ButtonA);
    Pad.ButtonB = MappedButton(device, PadSetup.ButtonB);
    Pad.ButtonStart = MappedButton(device, PadSetup.ButtonStart);
    Pad.AxisX = MappedAxis(device, PadSetup.AxisX);
    Pad.AxisY = MappedAxis(device, PadSetup.AxisY);
}
