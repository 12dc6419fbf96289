// The "world" mode: zone sources (content/world/*.zone) and region sources
// (content/world/*.region, many screens cut from one grid) into the game's
// zone files (<name>.qlz), written byte for byte as the game itself writes them.
#pragma once

#include <string>

namespace content {

// Compiles every .zone and .region file of sourceDir into outDir. Returns the process
// status; errors are printed as "file:line: error: ...".
int BuildWorld(const std::string& sourceDir, const std::string& outDir);

}  // namespace content
