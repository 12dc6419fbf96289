// The fuzz targets: each feeds one input to one of the game's readers the way
// the game reaches it, and returns when the reader took the input or refused
// it with the game's own error. Anything else (a sanitizer report, an escaped
// exception, a broken promise of the reader, a hang) is a fault. The same
// functions run under libFuzzer (fuzz/entry.cpp) and in the test suite, which
// replays the seeds and every input that once failed.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

using Input = std::span<const std::uint8_t>;

void Zone(Input bytes);        // a zone file, loaded as the current zone and as a neighbour
void Save(Input bytes);        // the save file, read at start-up and written back
void Fields(Input bytes);      // a data file read field by field
void Image(Input bytes);       // a picture file
void Sound(Input bytes);       // a sound file
void Controller(Input bytes);  // the controller mapping file, then a poll of the pad
void ScoreReplies(Input bytes);  // the score server's side of a session

struct Target {
    std::string_view name;  // also the folder of its seeds and regression cases
    void (*run)(Input);
};

inline constexpr Target kTargets[] = {
    {"zone", Zone},   {"save", Save},   {"fields", Fields},        {"image", Image},
    {"sound", Sound}, {"controller", Controller}, {"score_replies", ScoreReplies},
};

// Stops the run as a crash: a reader broke a promise without any sanitizer
// noticing (a value it lets through that it says it refuses).
[[noreturn]] void Broken(const char* what);

}  // namespace fuzz
