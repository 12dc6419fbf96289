// The part of PlatformRun that both back ends share: the error trap around the
// game function, the clean-up after it, and ProgramEnd.
#include <cstdio>
#include <exception>
#include <new>

#include "backend.h"
#include "errors_internal.h"
#include "image_store.h"
#include "input_state.h"
#include "net_internal.h"
#include "platform.h"
#include "runtime.h"
#include "sound_internal.h"

namespace {

constexpr double kEndPollInterval = 0.1;  // ProgramEnd looks for a typed key this often

// Runs a clean-up step; a platform error in it must not stop the others.
template <typename F>
void Quietly(F step) {
    try {
        step();
    } catch (const PlatformError&) {
    } catch (const ProgramExit&) {
    }
}

void Critical(const char* what) {
    std::fprintf(stderr, "Quenholt: internal failure: %s\n", what);
    std::fflush(stderr);
}

}  // namespace

namespace runtime {

int RunGame(GameMain main) {
    int status = 0;
    try {
        try {
            main();
        } catch (const PlatformError& e) {
            errors::Dispatch(e);  // enters the game's handler; never comes back
        }
    } catch (const ProgramExit& exit) {
        status = exit.status;
    } catch (const PlatformError& e) {  // Dispatch let one through: treat it as critical
        std::fprintf(stderr, "%s\n", errors::Message(e).c_str());
        status = 1;
    } catch (const std::bad_alloc&) {
        Critical("out of memory");
        status = 1;
    } catch (const std::exception& e) {
        Critical(e.what());
        status = 1;
    }
    StopTimers();
    Quietly([] { FileCloseAll(); });
    Quietly([] { ConnectionCloseAll(); });
    Quietly([] { sound::CloseAll(); });
    return status;
}

void ResetAll() {
    Quietly([] { FileCloseAll(); });
    Quietly([] { ConnectionCloseAll(); });
    Quietly([] { sound::CloseAll(); });
    images::ResetForTests();
    errors::Reset();
    ResetTime();
    input::Reset();
    screen::Reset();
}

}  // namespace runtime

void ProgramEnd() {
    Quietly([] { FileCloseAll(); });
    Quietly([] { ConnectionCloseAll(); });
    runtime::StopTimers();
    // The message goes on the bottom text row of whatever page is shown now,
    // after a line break (which scrolls that page up by one row).
    Quietly([] {
        Handle page = ScreenGet();
        ImageSetDest(page);
        TextLocate(TextRows(), 1);
        TextPrint("", true);
        TextPrint("Press any key to continue", false);
        screen::Present(true);
    });
    backend::Get().PollInput();  // keys typed before this point are old ones too
    KeyFlush();
    if (backend::Get().Interactive()) {
        for (;;) {
            runtime::WaitPass(kEndPollInterval);
            if (!KeyRead().empty()) break;
        }
    }
    throw ProgramExit{0};
}
