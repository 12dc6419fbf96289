// The "world" mode: zone sources (content/world/*.zone) into the game's zone
// files (<name>.qlz), written byte for byte as the game itself writes them.
#pragma once

#include <string>

namespace content {

// Compiles every .zone file of sourceDir into outDir. Returns the process
// status; errors are printed as "file:line: error: ...".
int BuildWorld(const std::string& sourceDir, const std::string& outDir);

}  // namespace content
