// The image language (.pxl): named palettes and images drawn as grids of
// characters, derived from other images, or made by a generator. See
// content/FORMAT.md for the language itself.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "canvas.h"
#include "source.h"

namespace content {

struct Palette {
    std::string name;
    Loc loc;
    std::map<char, Argb> colours;
};

struct ImageStep {  // applied in order after the image's source
    enum Kind { kSwap, kMirrorX, kMirrorY, kRotate } kind;
    Argb from = 0, to = 0;
    int degrees = 0;
    Loc loc;
};

struct ImageKey {
    Argb colour;
    Loc loc;
};

struct ImageDef {
    std::string name;
    Loc loc;
    int width = 0, height = 0;
    std::vector<std::string> palettes;  // by name, later ones win
    std::map<char, Argb> colours;       // the image's own "colour X ..." lines, win over palettes
    enum Source { kNone, kGrid, kFrom, kProc } source = kNone;
    int gridW = 0, gridH = 0;
    int gridScale = 0;  // 0: scaled to the image size by nearest pixel
    int gridX = 0, gridY = 0;  // where a whole-scale grid begins; transparent above and left
    std::vector<SourceLine> rows;
    std::string from;
    Loc sourceLoc;
    std::string proc;
    std::map<std::string, std::string> procArgs;
    std::vector<ImageStep> steps;
    std::vector<ImageKey> keys;
};

// Every palette and image of a set of .pxl files, and their results.
class ImageSet {
public:
    // Parses one file; definitions add to those of files read before.
    void Parse(const std::string& path);
    // Makes every image (in name order) and checks its keys.
    void BuildAll();
    const Canvas& Build(const std::string& name);

    const std::map<std::string, ImageDef>& Defs() const { return defs_; }
    const Canvas& Result(const std::string& name) const { return results_.at(name); }

private:
    const Canvas& BuildAt(const std::string& name, const Loc& from);
    Canvas MakeSource(const ImageDef& def);
    Canvas FromGrid(const ImageDef& def);
    Canvas ScaleWhole(const ImageDef& def, const Canvas& grid, int w, int h);
    Argb PaletteColour(const std::string& palette, char ch, const Loc& loc) const;

    std::map<std::string, Palette> palettes_;
    std::map<std::string, ImageDef> defs_;
    std::map<std::string, Canvas> results_;
    std::vector<std::string> building_;  // names in progress, for cycles
};

}  // namespace content
