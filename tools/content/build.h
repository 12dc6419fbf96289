// The "build" mode: every source under the content folder into the game
// folder, and the manifest that lists what was made.
#pragma once

#include <string>
#include <vector>

namespace content {

// One line of Data/manifest.txt:
//   image Images/<name>.png WxH [R,G,B ...]   (the key colours)
//   font  Data/<name>.ttf WxH                 (the glyphs' grid, in cells)
//   sound Sounds/<name>.mp3 SECONDS           (or .wav)
//   loop  Sounds/<name>.mp3 SECONDS           (ambient loop)
//   music Music/<name>.mp3 SECONDS [loop START END]
struct ManifestEntry {
    std::string kind;
    std::string file;  // relative to the game folder, '/' separated
    std::string size;  // "WxH" or seconds
    std::vector<std::string> extra;
};

struct BuildOptions {
    bool verbose = false;
    bool imagesOnly = false;  // skip sound and music (quick checks of pictures)
};

// Returns the process status; errors are printed as "file:line: error: ...".
int Build(const std::string& contentDir, const std::string& gameDir, const BuildOptions& options);

std::vector<ManifestEntry> ReadManifest(const std::string& gameDir);

}  // namespace content
