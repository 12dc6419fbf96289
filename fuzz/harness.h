// What every target needs around one input: a fresh headless platform, the
// game's records at their start values and a scratch game folder (Data,
// World, Images, Sounds) as the working directory, all undone afterwards.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "targets.h"

namespace fuzz {

class GameScope {
public:
    GameScope();
    ~GameScope();
    GameScope(const GameScope&) = delete;
    GameScope& operator=(const GameScope&) = delete;

    // Writes the input to a file of the scratch folder, given by its path
    // relative to it ("Data/Save.qls").
    void Put(const std::string& relative, Input bytes) const;
    // True when that file holds exactly these bytes.
    bool Holds(const std::string& relative, Input bytes) const;

private:
    std::filesystem::path oldDir_;
};

// Runs a reader; the game's own error (a PlatformError) is a normal outcome.
// True when the reader raised none.
bool Accepted(const std::function<void()>& read);

}  // namespace fuzz
