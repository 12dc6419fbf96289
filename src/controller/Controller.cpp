// The controller mapping: its 8-byte file and the per-pass reading of the
// mapped controller.
#include "controller/Controller.h"

#include <cmath>
#include <cstdint>

#include "core/Global.h"

namespace {

constexpr const char* kControllerFile = "Data\\Controller.inf";

// The state bytes: 255 left, up or pressed; 1 right or down; 0 neither.
std::int8_t AxisByte(float value) {
    const float rounded = std::nearbyint(value);
    if (rounded < 0) return static_cast<std::int8_t>(-1);
    return rounded > 0 ? 1 : 0;
}

// A mapping made for another controller may name a button or axis this one
// lacks: such an input reads as never pressed.
std::int8_t ButtonByte(int device, int button) {
    if (button < 1 || button > DeviceButtonCount(device)) return 0;
    return DeviceButton(button) ? static_cast<std::int8_t>(-1) : 0;
}

std::int8_t MappedAxis(int device, int axis) {
    if (axis < 1 || axis > DeviceAxisCount(device)) return 0;
    return AxisByte(DeviceAxis(axis));
}

}  // namespace

void LoadController() {
    const int file = FileFree();
    FileOpen(kControllerFile, FileMode::Input, file);  // read only: a read-only Data folder still starts
    FileGet(file, &PadSetup, sizeof PadSetup);
    FileClose(file);
}

void SaveController() {
    const int file = FileFree();
    FileOpen(kControllerFile, FileMode::Random, file);
    FilePut(file, &PadSetup, sizeof PadSetup);
    FileClose(file);
}

void PollController() {
    const int device = DeviceNextInput();
    if (device == 0 || device != PadSetup.Device) return;
    Pad.ButtonA = ButtonByte(device, static_cast<std::uint8_t>(PadSetup.ButtonA));
    Pad.ButtonB = ButtonByte(device, static_cast<std::uint8_t>(PadSetup.ButtonB));
    Pad.ButtonStart = ButtonByte(device, static_cast<std::uint8_t>(PadSetup.ButtonStart));
    Pad.AxisX = MappedAxis(device, static_cast<std::uint8_t>(PadSetup.AxisX));
    Pad.AxisY = MappedAxis(device, static_cast<std::uint8_t>(PadSetup.AxisY));
}

void SetupController() {}
