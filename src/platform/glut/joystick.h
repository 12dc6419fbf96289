// Game controllers through the Linux joystick API (/dev/input/js*). Opened
// once at start-up, read without blocking at every input poll.
#pragma once

#include <vector>

namespace joystick {

class Controllers {
public:
    Controllers() = default;
    ~Controllers();
    Controllers(const Controllers&) = delete;
    Controllers& operator=(const Controllers&) = delete;

    // Opens every joystick device and registers it as an input device (3 on).
    void Open();
    // Moves the events that arrived since the last poll into the input state.
    void Poll();

private:
    struct Pad {
        int fd;
        int device;  // input device number
    };
    std::vector<Pad> pads_;
};

}  // namespace joystick
