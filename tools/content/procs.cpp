// The generator registry, the argument readers of ProcContext, and a few
// general-purpose generators any .pxl file may use:
//
//   proc solid colour=C                       the whole image one colour
//   proc tiled image=NAME [scale=N]           NAME repeated over the image,
//                                             each copy scaled N times (nearest)
//   proc over images=A,B,...                  the images stretched over the
//                                             canvas one above the other
#include "procs.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace content {

namespace {

// A function-local static, so the map is built on first use, whatever order the files' static
// objects are set up in. RegisterProc and FindProc both work on this one map.
std::map<std::string, ProcFn>& Registry() {
    static std::map<std::string, ProcFn> registry;
    return registry;
}

// Gives 0 to 15 for a hex digit in either case, or -1, which ParseColour takes to mean the text is
// not a colour.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The whole text must be read as a number and fall within plus or minus 1000000, so "12x" fails
// and the cast to int cannot overflow. An out-of-range strtol result also fails this bound.
bool ParseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

// Unlike ParseInt there is no range check: any text strtod reads to its end is accepted.
bool ParseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return *end == '\0';
}

// Empty pieces between commas are kept, so "a,,b" gives three parts. A trailing comma adds none,
// and an empty text gives no parts at all.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) parts.push_back(part);
    return parts;
}

}  // namespace

bool ParseColour(const std::string& text, Argb& out) {
    if (text == "transparent") {
        out = kTransparent;
        return true;
    }
    if (!text.empty() && text[0] == '#') {
        if (text.size() != 7 && text.size() != 9) return false;
        unsigned v = 0;
        for (std::size_t i = 1; i < text.size(); ++i) {
            int d = HexDigit(text[i]);
            if (d < 0) return false;
            v = v * 16 + static_cast<unsigned>(d);
        }
        // With seven characters the alpha is set opaque. With nine, the last byte is moved to the
        // top: #11223344 reads as v=0x11223344 and becomes 0x44112233.
        out = text.size() == 7 ? (0xFF000000u | v) : ((v & 0xFFu) << 24 | v >> 8);
        return true;
    }
    std::vector<std::string> parts = SplitList(text);
    if (parts.size() != 3 && parts.size() != 4) return false;
    // Alpha starts at 255, so a three-part list is opaque. Each part must be a whole number from 0
    // to 255.
    int ch[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!ParseInt(parts[i], ch[i]) || ch[i] < 0 || ch[i] > 255) return false;
    out = Rgba(ch[0], ch[1], ch[2], ch[3]);
    return true;
}

ProcContext::ProcContext(Canvas& canvas, std::string procName, std::map<std::string, std::string> args,
                         ImageLookup image, PaletteLookup palette, Failure fail)
    : out(canvas),
      name_(std::move(procName)),
      args_(std::move(args)),
      image_(std::move(image)),
      palette_(std::move(palette)),
      fail_(std::move(fail)) {}

const std::string* ProcContext::Find(const std::string& key) {
    auto it = args_.find(key);
    if (it == args_.end()) return nullptr;
    // The key counts as read as soon as it is looked up, even if its value is then rejected. Has
    // also goes through here.
    read_.insert(key);
    return &it->second;
}

bool ProcContext::Has(const std::string& key) { return Find(key) != nullptr; }

std::string ProcContext::Text(const std::string& key) {
    const std::string* v = Find(key);
    // Fail never returns, so the dereference below is never reached with a null pointer.
    if (!v) Fail("missing argument " + key + "=");
    return *v;
}

std::string ProcContext::Text(const std::string& key, const std::string& fallback) {
    const std::string* v = Find(key);
    return v ? *v : fallback;
}

int ProcContext::Int(const std::string& key) {
    int v = 0;
    if (!ParseInt(Text(key), v)) Fail("argument " + key + "= is not a whole number");
    return v;
}

// Has marks the key read before Int parses it. A present but malformed value therefore fails
// rather than falling back.
int ProcContext::Int(const std::string& key, int fallback) { return Has(key) ? Int(key) : fallback; }

double ProcContext::Number(const std::string& key) {
    double v = 0;
    if (!ParseNumber(Text(key), v)) Fail("argument " + key + "= is not a number");
    return v;
}

double ProcContext::Number(const std::string& key, double fallback) { return Has(key) ? Number(key) : fallback; }

Argb ProcContext::Colour(const std::string& key) {
    Argb c = 0;
    if (!ParseColour(Text(key), c)) Fail("argument " + key + "= is not a colour");
    return c;
}

Argb ProcContext::Colour(const std::string& key, Argb fallback) { return Has(key) ? Colour(key) : fallback; }

void ProcContext::Fail(const std::string& message) const {
    fail_("proc " + name_ + ": " + message);
    std::abort();  // fail_ throws; never reached
}

// Lists the keys of args_ that Find never marked, sorted by the set.
std::set<std::string> ProcContext::Unread() const {
    std::set<std::string> unread;
    for (const auto& [key, value] : args_)
        if (!read_.count(key)) unread.insert(key);
    return unread;
}

void RegisterProc(const std::string& name, ProcFn fn) {
    // emplace leaves an existing entry untouched, and .second is false when the name was already
    // taken.
    if (!Registry().emplace(name, std::move(fn)).second) {
        std::fprintf(stderr, "content: generator %s registered twice\n", name.c_str());
        std::abort();
    }
}

const ProcFn* FindProc(const std::string& name) {
    auto it = Registry().find(name);
    // The pointer stays usable after later registrations, because std::map does not move its
    // elements when others are inserted.
    return it == Registry().end() ? nullptr : &it->second;
}

namespace {

void Solid(ProcContext& ctx) { ctx.out.Clear(ctx.Colour("colour")); }

void Tiled(ProcContext& ctx) {
    const Canvas& src = ctx.Image(ctx.Text("image"));
    int scale = ctx.Int("scale", 1);
    // Bounds the copy ScaleNearest builds: a 16x16 image at scale=4 becomes 64x64, which is then
    // tiled from (0, 0).
    if (scale < 1 || scale > 64) ctx.Fail("scale= must be 1 to 64");
    Canvas big = ScaleNearest(src, src.width * scale, src.height * scale);
    Tile(ctx.out, big, 0, 0, ctx.Width(), ctx.Height());
}

void Over(ProcContext& ctx) {
    std::vector<std::string> names = SplitList(ctx.Text("images"));
    if (names.empty()) ctx.Fail("images= names no image");
    // Each name is stretched over the full canvas, and later names are drawn over earlier ones.
    for (const std::string& name : names) BlitScaled(ctx.out, ctx.Image(name), 0, 0, ctx.Width(), ctx.Height());
}

}  // namespace

// Calling this twice aborts, because RegisterProc finds the three names already taken.
void RegisterGeneralProcs() {
    RegisterProc("solid", Solid);
    RegisterProc("tiled", Tiled);
    RegisterProc("over", Over);
}

}  // namespace content
