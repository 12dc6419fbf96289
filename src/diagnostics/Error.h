// The error handler with its report, the error explanations, and the error
// numbers the game raises, each named once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/FixedText.h"

// The platform's own numbers, where one says what went wrong.
inline constexpr int kErrorIllegalCall = 5;      // an argument outside what a procedure takes
inline constexpr int kErrorOutOfRange = 9;       // an index outside a table
inline constexpr int kErrorDivisionByZero = 11;
inline constexpr int kErrorBadFileName = 52;
inline constexpr int kErrorFileNotFound = 53;
inline constexpr int kErrorFileAccess = 75;      // there, but not usable as what it should be

// The game's own numbers.
inline constexpr int kErrorTextTooLong = 92;
inline constexpr int kErrorProjectilesFull = 93;
inline constexpr int kErrorSpecialsFull = 94;
inline constexpr int kErrorSnakesFull = 96;
inline constexpr int kErrorOnPurpose = 97;       // the debug key that dumps the state
inline constexpr int kErrorSpritesFull = 98;
inline constexpr int kErrorWalledIn = 99;        // a sprite that no direction frees

// The error trap's handler: stops the music, writes "Error.txt" (the error,
// its explanation and the game's whole state), says on the screen page where
// the report went (or that it could not be written and the error is on the
// console), then shows the error screen until Esc ends the program. Never
// returns.
[[noreturn]] void DumpError();

// Start-up: deletes the report an earlier run left, so that the report found
// after a run is that run's. One that cannot be deleted (a folder the game
// cannot write) is no reason to stop: the console says so and start-up goes on.
void DeleteOldReport();

// The trace of the file a step works on, for the report: SubData takes the
// path's first 15 characters, and the report's line and the console show the
// whole path for as long as SubData holds them. An empty path clears it.
void TraceFile(std::string_view Path);

// Names a file in the trace while a step works on it. Once the step is done
// the trace says again what it said before; a step cut short by an error
// leaves its file named for the report.
class FileTrace {
public:
    explicit FileTrace(std::string_view Path);
    ~FileTrace();
    FileTrace(const FileTrace&) = delete;
    FileTrace& operator=(const FileTrace&) = delete;
    // The step goes on with another file.
    void Name(std::string_view Path);

private:
    FixedText<15> before_;
    std::string beforeWhole_;
    int unwinding_;
};

// The explanation of an error code for the report; "" for a code without one
// (a code that is not a whole number included).
std::string ErrorDescription(float Code);
