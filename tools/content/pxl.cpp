/*
 * Reads .pxl files into named palettes and image definitions, then turns each definition into a
 * Canvas when asked. Parse only records what each line says and fails at the first malformed line
 * with its location; nothing is drawn while parsing. BuildAt makes an image from its single source
 * (a grid, another image or a generator), applies its steps in file order, checks its key colours
 * and caches the result in results_, so each image is made once. building_ holds the chain of
 * images in progress, so a dependency that leads back to itself is reported instead of recursing.
 * Palette names are resolved only at build time, so every file should be parsed before anything is
 * built.
 */
#include "pxl.h"

#include <algorithm>
#include <set>

#include "procs.h"

namespace content {

namespace {

// Writes red, green and blue from bits 16, 8 and 0 as two hex digits each, high nibble first, and
// appends bits 24 to 31 only when Alpha says the colour is not opaque; an opaque 0xFF102030 gives
// #102030.
std::string Hex(Argb c) {
    static const char* digits = "0123456789ABCDEF";
    std::string s = "#";
    for (int shift : {16, 8, 0}) {
        s += digits[(c >> (shift + 4)) & 15];
        s += digits[(c >> shift) & 15];
    }
    if (Alpha(c) != 255) {
        s += digits[(c >> 28) & 15];
        s += digits[(c >> 24) & 15];
    }
    return s;
}

// Returns the parsed colour; any text ParseColour rejects is reported at loc with the accepted
// forms listed.
Argb ColourOrFail(const std::string& text, const Loc& loc) {
    Argb c = 0;
    if (!ParseColour(text, c))
        Fail(loc, "'" + text + "' is not a colour (#RRGGBB, #RRGGBBAA, R,G,B, R,G,B,A or transparent)");
    return c;
}

// Used for lines of fixed shape: any other word count fails, and the message names the expected
// form.
void ExpectWords(const SourceLine& line, std::size_t count, const char* form) {
    if (line.words.size() != count) Fail(line.loc, std::string("expected: ") + form);
}

// A name is one or more ASCII letters, digits, underscores or hyphens; an empty name, a dot or a
// space is rejected.
bool ValidName(const std::string& name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Rotations of 90 or 270 degrees swap the sides of what comes before them.
bool SidesSwapped(const ImageDef& def) {
    // Counts quarter turns over all steps, e.g. rotate 90 then rotate 180 is one quarter turn, so
    // a 16x8 image gets an 8x16 source that the steps turn back to 16x8.
    int quarter = 0;
    for (const ImageStep& s : def.steps)
        if (s.kind == ImageStep::kRotate && (s.degrees == 90 || s.degrees == 270)) ++quarter;
    return quarter % 2 == 1;
}

}  // namespace

// Walks the file with the index i, which next and the grid reader below also advance, so each
// block consumes its own lines; a top-level line must open a palette or image block.
void ImageSet::Parse(const std::string& path) {
    std::vector<SourceLine> lines = ReadSource(path);
    std::size_t i = 0;
    // Gives the next line inside a block, or fails at the block's opening line when the file ends
    // before its 'end'.
    auto next = [&](const Loc& opened, const std::string& what) -> const SourceLine& {
        if (i >= lines.size()) Fail(opened, what + " has no 'end'");
        return lines[i++];
    };
    while (i < lines.size()) {
        const SourceLine& head = lines[i++];
        const std::string& kw = head.words[0];
        if (kw == "palette") {
            ExpectWords(head, 2, "palette NAME");
            Palette pal;
            pal.name = head.words[1];
            pal.loc = head.loc;
            if (!ValidName(pal.name)) Fail(head.loc, "bad palette name '" + pal.name + "'");
            // Names are unique across every file parsed into this set; a second definition fails
            // and points at the first.
            if (auto it = palettes_.find(pal.name); it != palettes_.end())
                Fail(head.loc, "palette " + pal.name + " is already defined at " + it->second.loc.file + ":" +
                                   std::to_string(it->second.loc.line));
            for (;;) {
                const SourceLine& line = next(head.loc, "palette " + pal.name);
                // 'end' closes the block only when alone; 'end x' falls through and fails as an
                // entry, since its first word is not one character.
                if (line.words[0] == "end" && line.words.size() == 1) break;
                // Words after the colour describe it; they are for the reader.
                if (line.words.size() < 2 || line.words[0].size() != 1)
                    Fail(line.loc, "expected a palette entry: one character, then a colour");
                char ch = line.words[0][0];
                // A character appears once per palette; other palettes may reuse it, and FromGrid
                // lets the later-listed palette win.
                if (pal.colours.count(ch)) Fail(line.loc, std::string("character '") + ch + "' given twice");
                pal.colours[ch] = ColourOrFail(line.words[1], line.loc);
            }
            palettes_.emplace(pal.name, std::move(pal));
        } else if (kw == "image") {
            ExpectWords(head, 3, "image NAME WxH");
            ImageDef def;
            def.name = head.words[1];
            def.loc = head.loc;
            if (!ValidName(def.name)) Fail(head.loc, "bad image name '" + def.name + "'");
            if (!ToSize(head.words[2], def.width, def.height))
                Fail(head.loc, "'" + head.words[2] + "' is not a size WxH (1 to 4096)");
            if (auto it = defs_.find(def.name); it != defs_.end())
                Fail(head.loc, "image " + def.name + " is already defined at " + it->second.loc.file + ":" +
                                   std::to_string(it->second.loc.line));
            // Allows exactly one source per image; a second grid, from or proc line fails, and
            // sourceLoc is kept for errors raised at build time.
            auto setSource = [&](const SourceLine& line, ImageDef::Source s) {
                if (def.source != ImageDef::kNone) Fail(line.loc, "an image takes one of grid, from or proc");
                def.source = s;
                def.sourceLoc = line.loc;
            };
            for (;;) {
                const SourceLine& line = next(head.loc, "image " + def.name);
                const std::string& w = line.words[0];
                if (w == "end" && line.words.size() == 1) break;
                // Palette names may span several lines and accumulate in order; they are looked up
                // only when the image is built.
                if (w == "palette") {
                    if (line.words.size() < 2) Fail(line.loc, "expected: palette NAME ...");
                    def.palettes.insert(def.palettes.end(), line.words.begin() + 1, line.words.end());
                } else if (w == "colour" || w == "color") {
                    ExpectWords(line, 3, "colour C COLOUR");
                    if (line.words[1].size() != 1) Fail(line.loc, "a colour character is one character");
                    // A repeated colour line for the same character overwrites the earlier one,
                    // unlike a duplicate palette entry.
                    def.colours[line.words[1][0]] = ColourOrFail(line.words[2], line.loc);
                } else if (w == "grid") {
                    // Three forms: 'grid WxH', 'grid WxH scale N' and 'grid WxH scale N at X,Y';
                    // four or six words with 'scale' third take the scaled path, anything else
                    // must be exactly two words.
                    if ((line.words.size() == 4 || line.words.size() == 6) && line.words[2] == "scale") {
                        int n = 0;
                        if (!ToInt(line.words[3], n) || n < 1 || n > 16)
                            Fail(line.loc, "scale takes a whole number 1..16");
                        def.gridScale = n;
                        if (line.words.size() == 6) {
                            const std::vector<std::string> xy = Split(line.words[5], ',');
                            // The offset must lie inside one scaled cell, 0 to N - 1 on each axis:
                            // at scale 3, 'at 2,0' is accepted and 'at 3,0' fails.
                            if (line.words[4] != "at" || xy.size() != 2 || !ToInt(xy[0], def.gridX) ||
                                !ToInt(xy[1], def.gridY) || def.gridX < 0 || def.gridY < 0 || def.gridX >= n ||
                                def.gridY >= n)
                                Fail(line.loc, "expected: grid WxH scale N at X,Y (X and Y from 0 to N - 1)");
                        }
                    } else {
                        ExpectWords(line, 2, "grid WxH [scale N [at X,Y]]");
                    }
                    setSource(line, ImageDef::kGrid);
                    if (!ToSize(line.words[1], def.gridW, def.gridH))
                        Fail(line.loc, "'" + line.words[1] + "' is not a size WxH");
                    // Grid rows follow the grid line directly and are read with i rather than
                    // next, so a row spelling 'end' is grid data; each row must be one word
                    // exactly gridW characters long.
                    for (int r = 0; r < def.gridH; ++r) {
                        if (i >= lines.size()) Fail(line.loc, "grid ends after " + std::to_string(r) + " rows");
                        const SourceLine& row = lines[i++];
                        if (row.words.size() != 1 || static_cast<int>(row.text.size()) != def.gridW)
                            Fail(row.loc, "grid row " + std::to_string(r + 1) + " has " +
                                              std::to_string(row.text.size()) + " characters, expected " +
                                              std::to_string(def.gridW) + (row.words.size() != 1 ? " (no blanks)" : ""));
                        // The whole SourceLine is kept so FromGrid can report a bad character at
                        // its own row.
                        def.rows.push_back(row);
                    }
                } else if (w == "from") {
                    ExpectWords(line, 2, "from IMAGE");
                    setSource(line, ImageDef::kFrom);
                    def.from = line.words[1];
                } else if (w == "proc") {
                    if (line.words.size() < 2) Fail(line.loc, "expected: proc NAME key=value ...");
                    setSource(line, ImageDef::kProc);
                    def.proc = line.words[1];
                    // Words from the third on are key=value; the key must be non-empty, while the
                    // value may be empty ('k=') or contain '=', since only the first '=' splits.
                    for (std::size_t a = 2; a < line.words.size(); ++a) {
                        const std::string& arg = line.words[a];
                        std::size_t eq = arg.find('=');
                        if (eq == std::string::npos || eq == 0) Fail(line.loc, "'" + arg + "' is not key=value");
                        if (!def.procArgs.emplace(arg.substr(0, eq), arg.substr(eq + 1)).second)
                            Fail(line.loc, "argument " + arg.substr(0, eq) + " given twice");
                    }
                } else if (w == "swap") {
                    ExpectWords(line, 3, "swap COLOUR COLOUR");
                    // Steps are stored in file order, interleaved as written, and BuildAt applies
                    // them in that order after the source.
                    def.steps.push_back({ImageStep::kSwap, ColourOrFail(line.words[1], line.loc),
                                         ColourOrFail(line.words[2], line.loc), 0, line.loc});
                } else if (w == "mirror") {
                    ExpectWords(line, 2, "mirror x|y");
                    if (line.words[1] != "x" && line.words[1] != "y") Fail(line.loc, "expected: mirror x|y");
                    def.steps.push_back(
                        {line.words[1] == "x" ? ImageStep::kMirrorX : ImageStep::kMirrorY, 0, 0, 0, line.loc});
                } else if (w == "rotate") {
                    ExpectWords(line, 2, "rotate 90|180|270");
                    int deg = 0;
                    if (!ToInt(line.words[1], deg) || (deg != 90 && deg != 180 && deg != 270))
                        Fail(line.loc, "expected: rotate 90|180|270 (clockwise)");
                    // Only 90 and 270 change the source's size, through SidesSwapped.
                    def.steps.push_back({ImageStep::kRotate, 0, 0, deg, line.loc});
                } else if (w == "key") {
                    ExpectWords(line, 2, "key R,G,B");
                    Argb c = ColourOrFail(line.words[1], line.loc);
                    // The build-time check looks for an opaque pixel of this colour, so a
                    // translucent key is refused here.
                    if (Alpha(c) != 255) Fail(line.loc, "a key colour is opaque");
                    // Several keys may be given; every one must appear in the finished image.
                    def.keys.push_back({c, line.loc});
                } else {
                    Fail(line.loc, "unknown line in image " + def.name + ": '" + w + "'");
                }
            }
            // Palettes, colours, steps and keys are optional, but a source is required.
            if (def.source == ImageDef::kNone) Fail(head.loc, "image " + def.name + " has no grid, from or proc");
            defs_.emplace(def.name, std::move(def));
        } else {
            Fail(head.loc, "expected 'palette' or 'image', found '" + kw + "'");
        }
    }
}

// Serves generators: a missing palette or character fails at loc, which MakeSource sets to the
// image's proc line.
Argb ImageSet::PaletteColour(const std::string& palette, char ch, const Loc& loc) const {
    auto it = palettes_.find(palette);
    if (it == palettes_.end()) Fail(loc, "no palette named " + palette);
    auto c = it->second.colours.find(ch);
    if (c == it->second.colours.end()) Fail(loc, std::string("palette ") + palette + " has no '" + ch + "'");
    return c->second;
}

// Merges the listed palettes in order, then the image's own colour lines, each overriding earlier
// entries: with 'palette a b' where a has x red and b has x blue, x draws blue, and 'colour x
// green' makes it green. Each grid character becomes one pixel.
Canvas ImageSet::FromGrid(const ImageDef& def) {
    std::map<char, Argb> colours;
    for (const std::string& name : def.palettes) {
        auto it = palettes_.find(name);
        if (it == palettes_.end()) Fail(def.loc, "image " + def.name + " uses unknown palette " + name);
        for (const auto& [ch, c] : it->second.colours) colours[ch] = c;
    }
    for (const auto& [ch, c] : def.colours) colours[ch] = c;
    Canvas grid(def.gridW, def.gridH);
    for (int y = 0; y < def.gridH; ++y) {
        const SourceLine& row = def.rows[y];
        for (int x = 0; x < def.gridW; ++x) {
            char ch = row.text[x];
            auto it = colours.find(ch);
            // Characters are checked here, while building, where every palette parsed so far is
            // known.
            if (it == colours.end())
                Fail(row.loc, std::string("column ") + std::to_string(x + 1) + ": character '" + ch +
                                  "' is in none of the image's palettes");
            grid.Set(x, y, it->second);
        }
    }
    return grid;
}

// A grid at a whole scale: every grid pixel becomes N x N, so all pictures
// drawn at one scale share one pixel size. The scaled grid may overhang the
// image by less than one grid pixel (a 47-pixel sprite from 24 cells at 2);
// the overhang is cut from the right and the bottom. Placed at (X, Y), less
// than a grid pixel in, it leaves the pixels above and left of it transparent.
Canvas ImageSet::ScaleWhole(const ImageDef& def, const Canvas& grid, int w, int h) {
    const int n = def.gridScale;
    // The scaled size includes the offset: 24 cells at scale 2 placed at 1,0 span 49 pixels.
    const int sw = grid.width * n + def.gridX, sh = grid.height * n + def.gridY;
    // Accepts a scaled size from w up to w + n - 1: 24 cells at scale 2 for 47 pixels give 48 and
    // pass, while 10 cells at scale 4 for 35 pixels overhang by 5 and fail, as does any size short
    // of the image.
    if (sw < w || sh < h || sw - w >= n || sh - h >= n)
        Fail(def.sourceLoc, "image " + def.name + ": grid " + std::to_string(grid.width) + "x" +
                          std::to_string(grid.height) + " at scale " + std::to_string(n) + " is " +
                          std::to_string(sw) + "x" + std::to_string(sh) + ", the image is " + std::to_string(w) +
                          "x" + std::to_string(h) + " (it may overhang by less than " + std::to_string(n) +
                          " pixels, never fall short)");
    Canvas out(w, h);
    // Starting at the offset leaves the pixels above and left of it as the Canvas was made; each
    // pixel reads cell ((x - gridX) / n, (y - gridY) / n), so at scale 3 with gridX 1, x = 4 reads
    // cell 1.
    for (int y = def.gridY; y < h; ++y)
        for (int x = def.gridX; x < w; ++x) out.Set(x, y, grid.At((x - def.gridX) / n, (y - def.gridY) / n));
    return out;
}

// Draws the source at the size it must have before the steps, swapping width and height for an odd
// number of quarter turns. An unscaled grid and a from image are stretched by nearest pixel; a
// generator draws straight into a blank canvas of that size.
Canvas ImageSet::MakeSource(const ImageDef& def) {
    bool swapped = SidesSwapped(def);
    int w = swapped ? def.height : def.width;
    int h = swapped ? def.width : def.height;
    switch (def.source) {
        case ImageDef::kGrid:
            if (def.gridScale > 0) return ScaleWhole(def, FromGrid(def), w, h);
            return ScaleNearest(FromGrid(def), w, h);
        case ImageDef::kFrom:
            // The referenced image comes finished, with its own steps applied, from BuildAt, which
            // also catches dependency cycles.
            return ScaleNearest(BuildAt(def.from, def.sourceLoc), w, h);
        case ImageDef::kProc: {
            const ProcFn* fn = FindProc(def.proc);
            if (!fn) Fail(def.sourceLoc, "no generator named " + def.proc);
            Canvas out(w, h);
            Loc at = def.sourceLoc;
            // The context gives the generator its canvas and arguments plus callbacks to build
            // other images, read palette colours and fail, all reporting at the proc line.
            ProcContext ctx(
                out, def.proc, def.procArgs,
                [this, at](const std::string& name) -> const Canvas& { return BuildAt(name, at); },
                [this, at](const std::string& pal, char ch) { return PaletteColour(pal, ch, at); },
                [at](const std::string& message) { Fail(at, message); });
            (*fn)(ctx);
            // After the generator runs, its canvas must keep the size and every argument must have
            // been read; the first unread key in name order is reported, so a misspelt argument
            // fails rather than being ignored.
            if (out.width != w || out.height != h)
                Fail(at, "generator " + def.proc + " changed the image's size");
            std::set<std::string> unread = ctx.Unread();
            if (!unread.empty()) Fail(at, "generator " + def.proc + " takes no argument " + *unread.begin() + "=");
            return out;
        }
        case ImageDef::kNone:
            break;
    }
    // Reached only for kNone, which Parse rejects for every image it records.
    Fail(def.loc, "image " + def.name + " has no source");
}

// Errors for an unknown name built from outside any file point at the location '(build)'.
const Canvas& ImageSet::Build(const std::string& name) { return BuildAt(name, Loc{"(build)", 0}); }

// Returns the cached canvas if there is one; the reference points into a std::map, so it stays
// valid while later images are added.
const Canvas& ImageSet::BuildAt(const std::string& name, const Loc& from) {
    if (auto done = results_.find(name); done != results_.end()) return done->second;
    auto it = defs_.find(name);
    if (it == defs_.end()) Fail(from, "no image named " + name);
    const ImageDef& def = it->second;
    // A name already in the chain means a loop: with a from b and b from a, building a reports 'a
    // -> b -> a'.
    if (std::find(building_.begin(), building_.end(), name) != building_.end()) {
        std::string chain;
        for (const std::string& n : building_) chain += n + " -> ";
        Fail(def.loc, "images depend on each other in a circle: " + chain + name);
    }
    // Pushed before the source is made so nested builds from 'from' or a generator see this name.
    building_.push_back(name);
    Canvas img = MakeSource(def);
    for (const ImageStep& step : def.steps) {
        switch (step.kind) {
            // Swap recolours in place; mirror and rotate return a new canvas that replaces img,
            // and rotation brings a side-swapped source back to width x height.
            case ImageStep::kSwap: img.Swap(step.from, step.to); break;
            case ImageStep::kMirrorX: img = MirrorX(img); break;
            case ImageStep::kMirrorY: img = MirrorY(img); break;
            case ImageStep::kRotate: img = Rotate(img, step.degrees); break;
        }
    }
    // Keys are checked after every step, so a swap can remove or introduce a key colour.
    for (const ImageKey& key : def.keys)
        if (!img.Contains(key.colour))
            Fail(key.loc, "image " + name + " holds no opaque pixel of key colour " + Hex(key.colour) + " (" +
                              std::to_string(Red(key.colour)) + "," + std::to_string(Green(key.colour)) + "," +
                              std::to_string(Blue(key.colour)) + ")");
    building_.pop_back();
    // The emplace cannot collide: the cache was checked on entry, and a nested build of this name
    // would have failed as a cycle.
    return results_.emplace(name, std::move(img)).first->second;
}

// Visits definitions in name order; images already made as dependencies of earlier ones come from
// the cache.
void ImageSet::BuildAll() {
    for (const auto& [name, def] : defs_) Build(name);
}

}  // namespace content
