// Generators: images drawn by code rather than by a grid of characters, for
// pictures too large or too regular to write out by hand (backgrounds, the
// title picture, tile variants). A .pxl image names one with
//
//     image DungMain 1024x568
//       proc dungeon_room wall=#008484 floor=DDirt
//     end
//
// and the tool calls the function registered under that name with a canvas of
// the image's size, cleared to transparent. The generator reads its key=value
// arguments through the context; an argument it never reads is reported as a
// mistake in the source, as is any failure it raises with Fail().
//
// Each family of images keeps its generators in a file of its own and
// registers them from one function that main() calls at start:
//   procs.cpp           general-purpose generators (this file's owner)
//   procs_world.cpp     RegisterWorldProcs()   - world, dungeon and screen images
//   procs_monsters.cpp  RegisterMonsterProcs() - enemies and bosses
// Generators must be deterministic: use content::Hash for texture, never rand().
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "canvas.h"

namespace content {

class ProcContext {
public:
    using ImageLookup = std::function<const Canvas&(const std::string& name)>;
    using PaletteLookup = std::function<Argb(const std::string& palette, char ch)>;
    using Failure = std::function<void(const std::string& message)>;

    ProcContext(Canvas& out, std::string procName, std::map<std::string, std::string> args, ImageLookup image,
                PaletteLookup palette, Failure fail);

    Canvas& out;  // the image being made, already sized and transparent
    int Width() const { return out.width; }
    int Height() const { return out.height; }
    const std::string& Name() const { return name_; }

    // Arguments. The typed readers fail (naming the argument) when the text
    // does not parse; the defaulted ones return `fallback` when it is absent.
    bool Has(const std::string& key);
    std::string Text(const std::string& key);
    std::string Text(const std::string& key, const std::string& fallback);
    int Int(const std::string& key);
    int Int(const std::string& key, int fallback);
    double Number(const std::string& key);
    double Number(const std::string& key, double fallback);
    // #RRGGBB, #RRGGBBAA, R,G,B, R,G,B,A or "transparent".
    Argb Colour(const std::string& key);
    Argb Colour(const std::string& key, Argb fallback);

    // Another image by name (built first when needed; a cycle is an error).
    const Canvas& Image(const std::string& name) const { return image_(name); }
    // A colour of a named palette.
    Argb PaletteColour(const std::string& palette, char ch) const { return palette_(palette, ch); }

    // Stops the build with a message that names the .pxl file and line.
    [[noreturn]] void Fail(const std::string& message) const;

    // Arguments that were given but never read (checked after the generator ran).
    std::set<std::string> Unread() const;

private:
    const std::string* Find(const std::string& key);

    std::string name_;
    std::map<std::string, std::string> args_;
    std::set<std::string> read_;
    ImageLookup image_;
    PaletteLookup palette_;
    Failure fail_;
};

using ProcFn = std::function<void(ProcContext&)>;

// Registers a generator; a second registration of the same name is a
// programming error and aborts the tool with a message.
void RegisterProc(const std::string& name, ProcFn fn);
// nullptr when no generator has that name.
const ProcFn* FindProc(const std::string& name);

// Registration functions of the generator files; main() calls all three.
void RegisterGeneralProcs();
void RegisterWorldProcs();
void RegisterMonsterProcs();

// Parses a colour as the .pxl files write it; false when it is not one.
bool ParseColour(const std::string& text, Argb& out);

}  // namespace content
