// The controller set-up dialogue: a plain text dialogue on the destination
// page. The player picks a device from the list, watches its live axis and
// button table to learn the numbers, then types the numbers of A, B, Start
// and the two axes; the mapping is enabled and saved at the end.
#include "controller/ControllerSetup.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "controller/Controller.h"
#include "core/Frame.h"
#include "core/Global.h"

namespace {

constexpr int kAnswerRow = 30;         // where the questions start, below a pad's live table
constexpr double kTableRate = 60;      // passes a second while the live table runs
constexpr int kDeviceMin = -32768, kDeviceMax = 32767;  // the device number's field
constexpr int kNumberMax = 127;        // button and axis numbers are 8-bit fields
constexpr int kWideButton = 10;        // from here a button number takes one more column
constexpr std::string_view kTableRule = "==========================================================";
static_assert(kTableRule.size() == 58);

// A number as an item of a line: its text (a blank before one that is not
// negative) and one blank after it.
void PrintItem(double value) { TextPrintNumber(value, false); }

bool IsDevice(int device) { return device >= 1 && device <= DeviceCount(); }

// Black from the given text row to the bottom of the destination page.
void ClearRowsFrom(int row) {
    const Handle page = ImageGetDest();
    FillOpaqueBox(page, 0, (row - 1) * FontHeight(FontGet()), ImageWidth(page) - 1, ImageHeight(page) - 1,
                  ColorRgb(0, 0, 0));
}

// Only the numbers the chosen device has are accepted; 0, which an empty
// answer gives too, maps nothing, and the poll reads it as never pressed.
std::int8_t AskNumber(std::string_view prompt, int count) {
    FlushKeys();
    return static_cast<std::int8_t>(TextInputNumber(prompt, 0, std::clamp(count, 0, kNumberMax)));
}

void ListDevices() {
    for (int device = 1; device <= DeviceCount(); ++device) {
        PrintItem(device);
        const std::string name = DeviceName(device);  // named: g++ 12 warns falsely of a text put before a temporary string
        TextPrint(")" + name, true);
    }
}

// The table of the chosen device as of its event just taken, drawn from the
// cursor's row; the cursor goes back there, so the next one draws over it.
void DrawTable(int device) {
    const int row = TextCursorRow();
    const int buttons = DeviceButtonCount(device);
    for (int axis = 1; axis <= DeviceAxisCount(device); ++axis) {
        TextPrint("AXIS", false);
        PrintItem(axis);
        TextPrint(") ", false);
        TextNextZone();
        PrintItem(DeviceAxis(axis));
        TextPrint("", true);
    }
    TextPrint("", true);
    TextPrint("Button Table:", true);
    for (int button = 1; button <= buttons; ++button) PrintItem(button);
    TextPrint("", true);
    TextPrint(kTableRule, true);
    // Each state under its button's number.
    for (int button = 1; button <= buttons; ++button) {
        if (button >= kWideButton) TextPrint(" ", false);
        PrintItem(DeviceButton(button) ? -1 : 0);
    }
    TextLocate(row, 1);
}

// Takes the earliest queued input event; draws the table when it is the
// chosen device's. False when none was queued.
bool TakeEvent() {
    const int device = DeviceNextInput();
    if (device == 0) return false;
    if (device == PadSetup.Device) DrawTable(device);
    return true;
}

// Until Y is typed. Paced: every event queued by then is taken in each pass,
// so the table keeps up with a moving stick without spinning the processor.
void ShowLiveTable() {
    for (;;) {
        for (std::string key = KeyRead(); !key.empty(); key = KeyRead())
            if (StringUpper(key) == "Y") return;
        while (TakeEvent()) {
        }
        FrameLimit(kTableRate);
    }
}

}  // namespace

void FlushKeys() {
    while (!KeyRead().empty()) {
    }
}

void ShowControllerState() { TakeEvent(); }

void SetupController() {
    const Colour white = ColorRgb(255, 255, 255);
    // Over black cells, so that the live table drawn again in place stays legible.
    TextSetColor(white, ColorRgb(0, 0, 0));
    FlushKeys();
    ListDevices();
    TextPrint("", true);
    PadSetup.Device = static_cast<int16>(TextInputNumber("Select a device:", kDeviceMin, kDeviceMax));
    FlushKeys();
    TextPrint("Play with Controller to memorize what is what. Press 'Y' on keyboard when ready", true);
    TextPrint("", true);
    ShowLiveTable();

    // A number that names no device has no buttons or axes: only 0 is left.
    const int device = PadSetup.Device;
    const int buttons = IsDevice(device) ? DeviceButtonCount(device) : 0;
    const int axes = IsDevice(device) ? DeviceAxisCount(device) : 0;
    // The table of a device with many buttons (the keyboard's 512) runs on
    // past the questions' row: the questions start on cleared rows.
    ClearRowsFrom(kAnswerRow);
    TextLocate(kAnswerRow, 1);
    PadSetup.ButtonA = AskNumber("Which button for 'A'", buttons);
    PadSetup.ButtonB = AskNumber("Which button for 'B'", buttons);
    PadSetup.ButtonStart = AskNumber("Push Button for 'Start'", buttons);
    PadSetup.AxisY = AskNumber("Which Axis to use for DPad up and down", axes);
    PadSetup.AxisX = AskNumber("Which Axis to use for DPad left and right", axes);
    FlushKeys();
    PadSetup.Enabled = 1;
    SaveController();
    FlushKeys();
    TextSetColor(white, ColorRgba(0, 0, 0, 0));
}
