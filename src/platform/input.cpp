// Keyboard state, typed keys, input devices with their event queue, and the
// numeric line input. The back ends feed this through input_state.h.
#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "image_store.h"
#include "input_state.h"
#include "platform.h"
#include "runtime.h"

namespace {

constexpr int kKeyCodes = 65536;          // 256 * scan codes fit below this
constexpr std::size_t kEventCap = 1024;   // queued device events
constexpr std::size_t kTypedCap = 256;    // typed keys not yet read

struct Device {
    std::string name;
    int buttons = 0, axes = 0;
    // Live state (what the back end last reported) and the state as of the
    // last event taken by DeviceNextInput, which is what the readers see.
    std::vector<bool> liveButton, seenButton;
    std::vector<float> liveAxis, seenAxis;

    Device(std::string n, int b, int a)
        : name(std::move(n)), buttons(b), axes(a), liveButton(b), seenButton(b), liveAxis(a), seenAxis(a) {}
};

struct Event {
    int device;
    bool axis;         // else a button
    int index;         // from 1; a mouse move (both axes at once) is axis 0
    float value;       // button: 1 down, 0 up
    float value2 = 0;  // a mouse move's y
};

// A key that went down after one look of the game and was let go before the
// next (a loop that looks 10 times a second misses most taps) counts as down
// throughout the next look, once. A look is a pass of FrameLimit or of an
// input wait; what a pass reads, it reads after the pass's last poll.
struct Press {
    unsigned look;      // the look the key went down in
    bool seen = false;  // a read found it down: the press is counted already
};

struct State {
    std::array<bool, kKeyCodes> keyDown{};
    std::unordered_map<int, Press> pressed;  // the keys down now
    std::vector<int> tapping;                // pressed and let go since the last look began
    std::vector<int> tapped;                 // and in the look before: down during this look
    unsigned look = 0;
    std::deque<std::string> typed;
    std::vector<Device> devices;
    std::deque<Event> events;
    int current = input::kKeyboard;
    State() { ResetDevices(); }
    void ResetDevices() {
        devices.clear();
        devices.emplace_back("Keyboard", input::kKeyboardButtons, 0);
        devices.emplace_back("Mouse", input::kMouseButtons, input::kMouseAxes);
        events.clear();
        current = input::kKeyboard;
    }
};

State& S() {
    static State state;
    return state;
}

int NormalKey(int code) { return (code >= 'A' && code <= 'Z') ? code - 'A' + 'a' : code; }

Device& DeviceAt(int device) {
    if (device < 1 || device > static_cast<int>(S().devices.size())) ErrorRaise(5);
    return S().devices[device - 1];
}

void Apply(const Event& e) {
    Device& d = S().devices[e.device - 1];
    if (e.axis && e.index == 0) {
        d.seenAxis[0] = e.value;
        d.seenAxis[1] = e.value2;
    } else if (e.axis)
        d.seenAxis[e.index - 1] = e.value;
    else
        d.seenButton[e.index - 1] = e.value != 0;
}

void Queue(const Event& e) {
    auto& q = S().events;
    if (q.size() >= kEventCap) {  // the oldest is taken silently, so readers stay consistent
        Apply(q.front());
        q.pop_front();
    }
    q.push_back(e);
}

// Which button of the keyboard device a key code is; 0 when none.
int KeyboardButton(int code) {
    if (code >= 1 && code < 256) return code;
    if (code >= 256 && code % 256 == 0 && code / 256 < 256) return 256 + code / 256;
    return 0;
}

// ---------------------------------------------------------------- numeric line input

// Whether the typed text is a whole number in lo..hi, or the start of one.
bool Completable(const std::string& text, long long lo, long long hi) {
    if (text.empty()) return true;
    bool negative = text[0] == '-';
    std::string digits = negative ? text.substr(1) : text;
    if (negative && lo >= 0) return false;
    if (digits.empty()) return negative;
    if (digits.size() > 10) return false;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    if (digits.size() > 1 && digits[0] == '0') return false;  // no leading zeros
    if (negative && digits == "0") return false;
    long long magnitude = std::stoll(digits);
    // More digits make the magnitude m * 10^k .. m * 10^k + 10^k - 1.
    long long scale = 1;
    for (std::size_t k = 0; digits.size() + k <= 10; ++k, scale *= 10) {
        if (magnitude == 0 && k > 0) break;
        long long low = magnitude * scale, high = magnitude * scale + scale - 1;
        long long from = negative ? -high : low, to = negative ? -low : high;
        if (from <= hi && to >= lo) return true;
    }
    return false;
}

bool Complete(const std::string& text, long long lo, long long hi) {
    if (text.empty() || text == "-") return true;  // an empty answer gives 0
    long long v = std::stoll(text);
    return v >= lo && v <= hi;
}

// Clears the character cell before the cursor and moves the cursor onto it.
void EraseBack() {
    int row = TextCursorRow(), col = TextCursorColumn();
    if (col > 1) {
        --col;
    } else if (row > 1) {
        --row;
        col = TextColumns();
    } else {
        return;
    }
    images::Image& dest = images::DestImage();
    int w = FontWidth(FontGet()), h = FontHeight(FontGet());
    Colour fill = ColorAlpha(dest.bg) != 0 ? dest.bg : 0xFF000000u;
    double x = (col - 1) * w, y = (row - 1) * h;
    DrawLine(x, y, x + w - 1, y + h - 1, fill, LineMode::BoxFill);
    TextLocate(row, col);
}

}  // namespace

// ---------------------------------------------------------------- keyboard

bool KeyDown(int code) {
    code = NormalKey(code);
    if (code < 0 || code >= kKeyCodes) return false;
    State& s = S();
    if (s.keyDown[code]) {
        s.pressed[code].seen = true;
        return true;
    }
    return std::find(s.tapped.begin(), s.tapped.end(), code) != s.tapped.end();
}

std::string KeyRead() {
    auto& q = S().typed;
    if (q.empty()) return "";
    std::string key = std::move(q.front());
    q.pop_front();
    return key;
}

void KeyFlush() { S().typed.clear(); }

int TextInputNumber(std::string_view prompt, int min, int max) {
    if (min > max) ErrorRaise(5);
    TextPrint(std::string(prompt) + "? ", false);
    std::string text;
    for (;;) {
        runtime::WaitPass(1.0 / 60);
        for (std::string key = KeyRead(); !key.empty(); key = KeyRead()) {
            if (key == "\r") {
                if (!Complete(text, min, max)) continue;
                TextPrint("", true);
                return (text.empty() || text == "-") ? 0 : static_cast<int>(std::stoll(text));
            }
            if (key == "\b") {
                if (!text.empty()) {
                    text.pop_back();
                    EraseBack();
                }
                continue;
            }
            if (key.size() == 1 && Completable(text + key, min, max)) {
                text += key;
                TextPrint(key, false);
            }
        }
    }
}

// ---------------------------------------------------------------- devices

int DeviceCount() { return static_cast<int>(S().devices.size()); }
std::string DeviceName(int device) { return DeviceAt(device).name; }
int DeviceButtonCount(int device) { return DeviceAt(device).buttons; }
int DeviceAxisCount(int device) { return DeviceAt(device).axes; }

int DeviceNextInput() {
    auto& q = S().events;
    if (q.empty()) return 0;
    Event e = q.front();
    q.pop_front();
    Apply(e);
    S().current = e.device;
    return e.device;
}

bool DeviceButton(int button) {
    Device& d = DeviceAt(S().current);
    if (button < 1 || button > d.buttons) ErrorRaise(5);
    return d.seenButton[button - 1];
}

float DeviceAxis(int axis) {
    Device& d = DeviceAt(S().current);
    if (axis < 1 || axis > d.axes) ErrorRaise(5);
    return d.seenAxis[axis - 1];
}

// ---------------------------------------------------------------- back-end side

namespace input {

void KeyEvent(int code, bool down) {
    code = NormalKey(code);
    if (code < 0 || code >= kKeyCodes || S().keyDown[code] == down) return;  // repeats change nothing
    State& s = S();
    s.keyDown[code] = down;
    if (down) {
        s.pressed[code] = {s.look};
    } else if (const auto press = s.pressed.find(code); press != s.pressed.end()) {
        const bool tapped = press->second.look == s.look && !press->second.seen;
        if (tapped && std::find(s.tapping.begin(), s.tapping.end(), code) == s.tapping.end()) s.tapping.push_back(code);
        s.pressed.erase(press);
    }
    if (int b = KeyboardButton(code)) {
        S().devices[0].liveButton[b - 1] = down;
        Queue({kKeyboard, false, b, down ? 1.0f : 0.0f});
    }
}

void ReleaseAllKeys() {
    for (int code = 0; code < kKeyCodes; ++code)
        if (S().keyDown[code]) KeyEvent(code, false);
    // Keys let go because the window lost the keyboard were not tapped.
    S().tapping.clear();
    S().tapped.clear();
}

void LookBegins() {
    State& s = S();
    s.tapped.swap(s.tapping);
    s.tapping.clear();
    ++s.look;
}

void Typed(const std::string& key) {
    if (key.empty() || S().typed.size() >= kTypedCap) return;  // a full buffer drops new keys
    S().typed.push_back(key);
}

void MouseButton(int button, bool down) {
    Device& m = S().devices[kMouse - 1];
    if (button < 1 || button > m.buttons || m.liveButton[button - 1] == down) return;
    m.liveButton[button - 1] = down;
    Queue({kMouse, false, button, down ? 1.0f : 0.0f});
}

void MouseMove(float x, float y) {
    Device& m = S().devices[kMouse - 1];
    x = std::clamp(x, -1.0f, 1.0f);
    y = std::clamp(y, -1.0f, 1.0f);
    if (m.liveAxis[0] == x && m.liveAxis[1] == y) return;
    m.liveAxis[0] = x;
    m.liveAxis[1] = y;
    // At most one move waits in the queue: a moving mouse must not bury the
    // controller's events under its own.
    for (Event& e : S().events) {
        if (e.device == kMouse && e.axis && e.index == 0) {
            e.value = x;
            e.value2 = y;
            return;
        }
    }
    Queue({kMouse, true, 0, x, y});
}

int AddController(const std::string& name, int buttons, int axes) {
    S().devices.emplace_back(name, std::max(buttons, 0), std::max(axes, 0));
    return static_cast<int>(S().devices.size());
}

void ControllerButton(int device, int button, bool down) {
    if (device <= kMouse || device > static_cast<int>(S().devices.size())) return;
    Device& d = S().devices[device - 1];
    if (button < 1 || button > d.buttons || d.liveButton[button - 1] == down) return;
    d.liveButton[button - 1] = down;
    Queue({device, false, button, down ? 1.0f : 0.0f});
}

void ControllerAxis(int device, int axis, float value) {
    if (device <= kMouse || device > static_cast<int>(S().devices.size())) return;
    Device& d = S().devices[device - 1];
    if (axis < 1 || axis > d.axes) return;
    value = value == value ? std::clamp(value, -1.0f, 1.0f) : 0.0f;  // NaN reads as centred
    if (d.liveAxis[axis - 1] == value) return;
    d.liveAxis[axis - 1] = value;
    Queue({device, true, axis, value});
}

void ControllerInitial(int device, bool axis, int index, float value) {
    if (device <= kMouse || device > static_cast<int>(S().devices.size())) return;
    Device& d = S().devices[device - 1];
    if (index < 1 || index > (axis ? d.axes : d.buttons)) return;
    if (axis) {
        value = value == value ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
        d.liveAxis[index - 1] = d.seenAxis[index - 1] = value;
    } else {
        d.liveButton[index - 1] = d.seenButton[index - 1] = value != 0;
    }
}

void Reset() {
    S().keyDown.fill(false);
    S().pressed.clear();
    S().tapping.clear();
    S().tapped.clear();
    S().typed.clear();
    S().ResetDevices();
}

}  // namespace input
