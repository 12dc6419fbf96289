/*
 * Finds the Linux joystick devices js0 to js31, registers each one that opens with the input
 * state, and feeds it their events without blocking. Open runs first and ends with a Poll, so the
 * driver's opening-state events arrive at once. A Pad whose descriptor is -1 is skipped by Poll
 * and by the destructor.
 */
#include "joystick.h"

#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "input_state.h"

namespace joystick {
namespace {

constexpr int kMaxDevices = 32;     // js0 .. js31
// Scales axis values: 16384 becomes about 0.5, and -32768 a little below -1.
constexpr float kAxisFull = 32767.0f;

}  // namespace

Controllers::~Controllers() {
    for (const Pad& p : pads_)
        if (p.fd >= 0) close(p.fd);
}

void Controllers::Open() {
    for (int i = 0; i < kMaxDevices; ++i) {
        std::string path = "/dev/input/js" + std::to_string(i);
        int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        char name[128] = {};
        unsigned char buttons = 0, axes = 0;
        // The length passed excludes the last byte, so the zeroed array always stays terminated.
        if (ioctl(fd, JSIOCGNAME(sizeof name - 1), name) < 0) name[0] = '\0';
        if (ioctl(fd, JSIOCGBUTTONS, &buttons) < 0) buttons = 0;
        if (ioctl(fd, JSIOCGAXES, &axes) < 0) axes = 0;
        std::string label = name[0] ? name : "Game controller " + std::to_string(i);
        int device = input::AddController(label, buttons, axes);
        pads_.push_back({fd, device});
    }
    Poll();  // the initial state the driver reports right after opening
}

void Controllers::Poll() {
    for (Pad& p : pads_) {
        if (p.fd < 0) continue;
        js_event e;
        for (;;) {
            ssize_t n = read(p.fd, &e, sizeof e);
            // A failed or short read: EAGAIN (queue empty) or EINTR ends this pad's poll; anything
            // else, including zero bytes, closes it.
            if (n != static_cast<ssize_t>(sizeof e)) {
                if (n < 0 && (errno == EAGAIN || errno == EINTR)) break;
                close(p.fd);  // unplugged or broken: the device keeps its number but goes quiet
                p.fd = -1;
                break;
            }
            bool initial = (e.type & JS_EVENT_INIT) != 0;
            // JS_EVENT_INIT marks events describing the state at open time, routed to
            // ControllerInitial.
            int kind = e.type & ~JS_EVENT_INIT;
            // Indices sent on start at 1, so driver button 0 becomes 1.
            int index = e.number + 1;
            if (kind == JS_EVENT_AXIS) {
                float value = e.value / kAxisFull;
                if (initial)
                    input::ControllerInitial(p.device, true, index, value);
                else
                    input::ControllerAxis(p.device, index, value);
            } else if (kind == JS_EVENT_BUTTON) {
                if (initial)
                    input::ControllerInitial(p.device, false, index, e.value ? 1.0f : 0.0f);
                else
                    input::ControllerButton(p.device, index, e.value != 0);
            }
        }
    }
}

}  // namespace joystick
