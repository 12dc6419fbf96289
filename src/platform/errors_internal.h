// The error trap's side that the runner and the timers see. Only platform
// sources (and tests) include this.
#pragma once

#include "platform.h"

#include <string>
#include <string_view>

namespace errors {

// Takes an error that reached the top of the game thread. Critical codes, and
// any error while no handler is armed, print the platform's message to stderr
// and throw ProgramExit{1}. Otherwise the error is recorded for ErrorCode and
// friends and the handler is entered, once; an error raised while it runs is
// printed and ends the program (ProgramExit{1}). A handler that returns ends
// the program too: control never goes back to the failing statement.
void Dispatch(const PlatformError& e);

// True from the moment the handler is entered: no event-timer handler runs
// after that.
bool HandlerEntered();

// Codes that never reach the handler (memory, stack, internal failures).
bool IsCritical(std::uint32_t code);

// The platform's own one-line message for an error: code, place and text.
std::string Message(const PlatformError& e);

// The name of the main program's source file (its last path component), whose
// errors report an empty ErrorIncludeFile and their line in ErrorLine.
void SetMainFile(std::string_view baseName);

// For tests: disarm the trap and forget the recorded error.
void Reset();

}  // namespace errors
