/*
 * Draws the tool's pictures: the overworld grown from Start32, one picture per level grown from
 * its entrance room, and one of the caves, shops and image rooms still left over. Each Draw
 * function lays its zones out, checks their links, and renders every thumbnail before sizing the
 * canvas, so that drawing failures are already in the Report. It then places the thumbnails with
 * PutZone, writes the side text and hands the canvas to Save. The Drawn set is shared: the
 * overworld and level pictures add every zone they show, and DrawOthers skips those names and
 * lists what is still missing, so it has to run after them.
 */
#include "Sheets.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "Canvas.h"
#include "Layout.h"
#include "Marks.h"
#include "Thumbnail.h"
#include "core/Names.h"

namespace maps {

namespace {

constexpr int kOverworld = kZoneOverworld, kDungeonRoom = kZoneDungeonRoom;
constexpr int kGap = 4;      // between thumbnails
constexpr int kMargin = 8;   // around the picture
// Columns on the others picture; its row count follows from the number of zones shown.
constexpr int kOthersPerRow = 4;

const Colour kBackground = ColorRgb(24, 24, 32);
const Colour kWhite = ColorRgb(255, 255, 255);
const Colour kGrey = ColorRgb(170, 170, 180);
const Colour kProblem = ColorRgb(255, 120, 90);
const Colour kSecret = ColorRgb(255, 230, 120);
const Colour kMissing = ColorRgb(60, 40, 40);

// Entrance room names; LevelEntrance indexes this with level - 1.
constexpr std::array<const char*, 9> kEntrances = {"L1", "Level2", "L3", "L4", "L5", "L6", "L7", "Level8", "L9"};

// How a door kind that the picture does not show plainly is named at the door.
const char* DoorWord(int kind) {
    // Only kinds 3, 4, 6 and 7 get a word; every other kind returns nullptr, and PutDoorWords
    // writes nothing at that door.
    switch (kind) {
    case 3: return "shutter";
    case 4: return "bomb";
    case 6: return "hidden";
    case 7: return "one-way";
    default: return nullptr;
    }
}

const char* TypeWord(int type) {
    // Unknown types still give a word, so titles and the secrets list never hold a null text.
    switch (type) {
    case 1: return "overworld";
    case 2: return "room";
    case 3: return "cave";
    case 4: return "shop";
    case 5: return "image room";
    default: return "type ?";
    }
}

void PutMarks(Handle canvas, int x0, int y0, const ZoneData& zone) {
    // A mark is 9 pixels on a dungeon room (half scale) and 5 on the quarter-scale wide zones,
    // centred on the cell: with size 9 and a centre at px, it spans px - 4 to px + 4.
    const int size = zone.Type() == kDungeonRoom ? 9 : 5;
    for (const Mark& m : MarksOf(zone)) {
        int px, py;
        CellCentre(zone.Type(), m.x, m.y, px, py);
        const int left = x0 + px - size / 2, top = y0 + py - size / 2;
        if (m.kind == MarkKind::Arrival) {  // hollow: the cell stays visible
            // Two outlines, 2 and 1 pixels outside the mark's square, give a ring two pixels thick
            // around an unfilled cell.
            OutlineRect(canvas, left - 2, top - 2, size + 4, size + 4, MarkColour(m.kind));
            OutlineRect(canvas, left - 1, top - 1, size + 2, size + 2, MarkColour(m.kind));
            continue;
        }
        // A black square one pixel wider on each side is laid first, so the coloured mark sits in
        // a dark border whatever tiles lie beneath it.
        FillRect(canvas, left - 1, top - 1, size + 2, size + 2, ColorRgb(0, 0, 0));
        FillRect(canvas, left, top, size, size, MarkColour(m.kind));
    }
}

void PutDoorWords(Handle canvas, int x0, int y0, const ZoneData& zone) {
    for (Side s : kSides) {
        const char* word = DoorWord(zone.Door(s));
        if (word == nullptr) continue;
        int px, py;
        DoorPoint(s, px, py);
        // Inside the room, so that the words of two facing doors never meet.
        const std::string text = word;
        const int w = TextWidth(text), h = LineHeight();
        // The word is centred on the door point by default, and its side then moves it inward: a
        // north word hangs below the point, a south word ends at it, an east word ends 4 pixels
        // left of it and a west word starts 4 pixels right of it.
        int lx = px - w / 2, ly = py - h / 2;
        if (s == kNorth) ly = py;
        if (s == kSouth) ly = py - h;
        if (s == kEast) lx = px - w - 4;
        if (s == kWest) lx = px + 4;
        Label(canvas, x0 + lx, y0 + ly, text, ColorRgb(255, 170, 255));
    }
}

// The corner text of a zone: its flags.
std::string Flags(const ZoneData& zone) {
    std::string flags;
    // Only dungeon rooms show their open condition, and only when it is nonzero; a dark room with
    // condition 2 reads "open 2 dark".
    if (zone.Type() == kDungeonRoom && zone.zone.OpenCondition != 0)
        flags += "open " + std::to_string(zone.zone.OpenCondition);
    if (zone.Dark()) flags += flags.empty() ? "dark" : " dark";
    return flags;
}

// A zone drawn and scaled down, before it has a place on a picture; drawing
// everything first lets the picture be sized for the problems found.
struct Rendered {
    // Points into the World's zones, so the World must outlive every Rendered.
    const ZoneData* zone;
    std::string title;
    // Owned until PutZone frees it, so each Rendered must be placed exactly once.
    Handle thumb;
};

Rendered Render(const ZoneData& zone, const std::string& title, const std::string& topic, Report& report) {
    std::string error;
    const Handle thumb = DrawThumbnail(zone, error);
    // A failed drawing is still kept: the partial thumbnail gets a red frame two pixels wide, and
    // the error is filed under the picture's topic so it shows among that picture's problems.
    if (!error.empty()) {
        report.Add(topic, error);
        const int w = ImageWidth(thumb), h = ImageHeight(thumb);
        OutlineRect(thumb, 0, 0, w, h, ColorRgb(255, 0, 0));
        OutlineRect(thumb, 1, 1, w - 2, h - 2, ColorRgb(255, 0, 0));
    }
    return {&zone, title, thumb};
}

// The thumbnail with its marks and labels, top left at (x, y); frees it.
void PutZone(Handle canvas, int x, int y, const Rendered& r) {
    const ZoneData& zone = *r.zone;
    ImagePutAt(r.thumb, canvas, x, y);
    // The height is read before ImageFree, because the handle cannot be used after it.
    const int h = ImageHeight(r.thumb);
    ImageFree(r.thumb);
    // Marks and labels come after the image so they lie on top: title at top left, flags one line
    // below it, and the secret LineHeight + 2 pixels above the lower edge.
    PutMarks(canvas, x, y, zone);
    if (zone.Type() == kDungeonRoom) PutDoorWords(canvas, x, y, zone);
    Label(canvas, x + 2, y + 2, r.title, kWhite);
    const std::string flags = Flags(zone);
    if (!flags.empty()) Label(canvas, x + 2, y + 3 + LineHeight(), flags, kGrey);
    if (!zone.Secret().empty())
        Label(canvas, x + 2, y + h - 2 - LineHeight(), "> " + zone.Secret(), kSecret);
}

// The colours of the marks, in one line at (x, y); returns its height.
int PutLegend(Handle canvas, int x, int y) {
    struct Entry {
        MarkKind kind;
        const char* text;
    };
    const Entry entries[] = {{MarkKind::Enemy, "enemy / boss"}, {MarkKind::Item, "item"},
                             {MarkKind::Character, "character"}, {MarkKind::Arrival, "arrival @"},
                             {MarkKind::Hidden, "hidden tile"}};
    for (const Entry& e : entries) {
        FillRect(canvas, x, y + 3, 9, 9, MarkColour(e.kind));
        Label(canvas, x + 13, y, e.text, kGrey, false);
        // Each entry takes 13 pixels (a 9-pixel square plus a 4-pixel gap), then its text, then 16
        // pixels of space; LegendWidth counts 29 = 13 + 16 per entry, so the two must change
        // together.
        x += 13 + TextWidth(e.text) + 16;
    }
    // Callers reserve this same LineHeight + 4 when they size a canvas: 2 * LineHeight() + 4
    // covers the title line plus the legend.
    return LineHeight() + 4;
}

int LegendWidth() {
    return TextWidth("enemy / boss") + TextWidth("item") + TextWidth("character") + TextWidth("arrival @") +
           TextWidth("hidden tile") + 5 * 29;
}

int PutLines(Handle canvas, int x, int y, const std::vector<std::string>& lines, Colour colour) {
    for (const std::string& line : lines) {
        Label(canvas, x, y, line, colour, false);
        y += LineHeight();
    }
    // Returns the y just below the last line; an empty list returns y unchanged.
    return y;
}

int WidestLine(const std::vector<std::string>& lines) {
    int w = 0;
    for (const std::string& line : lines) w = std::max(w, TextWidth(line));
    return w;
}

bool Save(Handle canvas, const std::string& outDir, const std::string& file, Report& report) {
    // A false return and a PlatformError both count as failure and are reported under "world"; the
    // canvas is freed either way, so the caller must not use it again.
    const std::string path = (std::filesystem::path(outDir) / file).string();
    bool ok = false;
    try {
        ok = ImageSavePng(canvas, path);
    } catch (const PlatformError&) {
        ok = false;
    }
    if (!ok) report.Add("world", "cannot write " + path);
    ImageFree(canvas);
    return ok;
}

std::vector<std::string> Prefixed(const std::string& heading, std::vector<std::string> lines) {
    // An empty list stays empty, so no heading is ever drawn without lines under it.
    if (lines.empty()) return lines;
    lines.insert(lines.begin(), heading);
    return lines;
}

}  // namespace

// Any level outside 1..9 gets "", and DrawLevel then passes that empty name to LayOut as its
// start.
std::string LevelEntrance(int level) { return level >= 1 && level <= 9 ? kEntrances[level - 1] : ""; }

bool DrawOverworld(const World& world, const std::string& outDir, Report& report, Drawn& drawn) {
    const std::string topic = "overworld";
    // Also picks the unreached screens below, so the placed and loose lists together hold every
    // overworld screen in the World.
    auto isScreen = [](const ZoneData& z) { return z.Type() == kOverworld; };
    const Layout layout = LayOut(world, "Start32", isScreen, topic, report);
    for (const Placed& p : layout.cells) CheckLinks(world, *p.zone, topic, report);

    std::vector<const ZoneData*> unreached;
    for (const ZoneData* z : world.All())
        if (isScreen(*z) && !layout.Has(z->name)) unreached.push_back(z);
    // Screens outside the grid are checked as well, so their broken links are reported too.
    for (const ZoneData* z : unreached) CheckLinks(world, *z, topic, report);

    std::vector<Rendered> placed, loose;
    for (const Placed& p : layout.cells) placed.push_back(Render(*p.zone, p.zone->name, topic, report));
    for (const ZoneData* z : unreached) loose.push_back(Render(*z, z->name, topic, report));
    // Problems are gathered only after every Render, so drawing failures are among them;
    // folder-wide "world" lines, such as unreadable zone files, come first, and this picture alone
    // shows that topic.
    std::vector<std::string> problems = report.For("world");
    for (const std::string& line : report.For(topic)) problems.push_back(line);
    problems = Prefixed("Problems:", problems);

    const int tw = ThumbnailWidth(kOverworld), th = ThumbnailHeight(kOverworld);
    const int cw = tw + kGap, ch = th + kGap;
    // At least 8 columns, so loose screens under a narrow grid still fill wide rows; e.g. 10 loose
    // screens with perRow 8 give extraRows 2.
    const int perRow = std::max(layout.columns, 8);
    const int extraRows = (static_cast<int>(loose.size()) + perRow - 1) / perRow;
    const int width = std::max({perRow * cw + 2 * kMargin, LegendWidth() + 2 * kMargin, WidestLine(problems) + 2 * kMargin});
    // Title and legend, the grid with space for at least one row so the placeholder fits, then a
    // margin.
    int height = kMargin + 2 * LineHeight() + 4 + std::max(layout.rows * ch, ch) + kMargin;
    // Loose screens add their heading line and their rows.
    if (extraRows > 0) height += LineHeight() + extraRows * ch;
    height += static_cast<int>(problems.size()) * LineHeight() + kMargin;
    const Handle canvas = NewCanvas(width, height, kBackground);

    int y = kMargin;
    Label(canvas, kMargin, y, "Overworld: " + std::to_string(layout.cells.size()) + " screens reached from Start32",
          kWhite, false);
    y += LineHeight();
    y += PutLegend(canvas, kMargin, y);
    // placed[i] was rendered from layout.cells[i], so the same index gives its grid cell.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = layout.cells[i];
        PutZone(canvas, kMargin + p.column * cw, y + p.row * ch, placed[i]);
        drawn.insert(p.zone->name);
    }
    // With no cells laid out, a dark placeholder takes the first cell and names Start32 as
    // missing.
    if (placed.empty()) {
        FillRect(canvas, kMargin, y, tw, th, kMissing);
        Label(canvas, kMargin + 4, y + 4, "no overworld screen Start32", kProblem);
    }
    y += std::max(layout.rows * ch, ch);
    if (!loose.empty()) {
        Label(canvas, kMargin, y, "Not reached from Start32:", kProblem, false);
        y += LineHeight();
        for (std::size_t i = 0; i < loose.size(); ++i) {
            const int col = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
            PutZone(canvas, kMargin + col * cw, y + row * ch, loose[i]);
            // Loose screens are recorded as drawn too, so DrawOthers does not list them again.
            drawn.insert(loose[i].zone->name);
        }
        y += extraRows * ch;
    }
    PutLines(canvas, kMargin, y + kMargin, problems, kProblem);
    return Save(canvas, outDir, "overworld.png", report);
}

bool DrawLevel(const World& world, int level, const std::string& outDir, Report& report, Drawn& drawn) {
    const std::string topic = "level" + std::to_string(level);
    const std::string entrance = LevelEntrance(level);
    auto isRoom = [](const ZoneData& z) { return z.Type() == kDungeonRoom; };
    // The entrance comes from kEntrances, so levels differ only in where LayOut starts and which
    // topic collects their problems.
    const Layout layout = LayOut(world, entrance, isRoom, topic, report);
    for (const Placed& p : layout.cells) CheckLinks(world, *p.zone, topic, report);

    // What lies below the rooms (cellars) or beyond them (the way out).
    std::vector<std::string> side{"Secrets:"};
    for (const Placed& p : layout.cells) {
        const std::string secret = p.zone->Secret();
        if (secret.empty()) continue;
        const ZoneData* below = world.Find(secret);
        if (below == nullptr) {
            report.Add(topic, p.zone->name + ": secret " + secret + " does not exist");
            side.push_back(p.zone->name + " > " + secret + " (missing)");
            continue;
        }
        // A line reads like "A > B (cave, dark): key" once the contents are added.
        std::string line = p.zone->name + " > " + secret + " (" + TypeWord(below->Type());
        if (below->Dark()) line += ", dark";
        line += ")";
        // Targets other than overworld screens are described here and marked drawn, so DrawOthers
        // leaves them out; an overworld target is left to the overworld picture, which shows every
        // screen.
        if (below->Type() != kOverworld) {
            const std::string contents = Contents(MarksOf(*below));
            if (!contents.empty()) line += ": " + contents;
            drawn.insert(secret);
        }
        side.push_back(line);
    }
    // Only the heading is present, so no placed room has a secret.
    if (side.size() == 1) side.push_back("none");
    side.push_back("");
    side.push_back("Rooms and what they hold:");
    for (const Placed& p : layout.cells) {
        // Rooms whose marks give no contents are left out of this list.
        const std::string contents = Contents(MarksOf(*p.zone));
        if (!contents.empty()) side.push_back(p.zone->name + ": " + contents);
    }

    std::vector<Rendered> rooms;
    for (const Placed& p : layout.cells) rooms.push_back(Render(*p.zone, p.zone->name, topic, report));
    // Read after every room is rendered, so drawing failures join the link problems.
    const std::vector<std::string> problems = Prefixed("Problems:", report.For(topic));

    const int tw = ThumbnailWidth(kDungeonRoom), th = ThumbnailHeight(kDungeonRoom);
    const int cw = tw + kGap, ch = th + kGap;
    // At least one cell each way, so an empty level still has room for the placeholder, and the
    // side text starts past it.
    const int gridW = std::max(layout.columns, 1) * cw, gridH = std::max(layout.rows, 1) * ch;
    const int width = std::max({kMargin + gridW + kMargin + WidestLine(side) + kMargin, LegendWidth() + 2 * kMargin,
                                WidestLine(problems) + 2 * kMargin});
    // The grid and the side text stand side by side, so the body is as tall as the taller of the
    // two.
    const int body = std::max(gridH, static_cast<int>(side.size()) * LineHeight());
    const int height = kMargin + 2 * LineHeight() + 4 + body + kMargin +
                       static_cast<int>(problems.size()) * LineHeight() + kMargin;
    const Handle canvas = NewCanvas(width, height, kBackground);

    int y = kMargin;
    Label(canvas, kMargin, y,
          "Level " + std::to_string(level) + ": " + std::to_string(layout.cells.size()) + " rooms from " + entrance,
          kWhite, false);
    y += LineHeight();
    y += PutLegend(canvas, kMargin, y);
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const Placed& p = layout.cells[i];
        PutZone(canvas, kMargin + p.column * cw, y + p.row * ch, rooms[i]);
        drawn.insert(p.zone->name);
    }
    if (rooms.empty()) {
        FillRect(canvas, kMargin, y, tw, th, kMissing);
        Label(canvas, kMargin + 4, y + 4, "no room " + entrance, kProblem);
    }
    // The side text starts level with the grid's top, one margin to the right of it.
    PutLines(canvas, kMargin + gridW + kMargin, y, side, kGrey);
    PutLines(canvas, kMargin, y + body + kMargin, problems, kProblem);
    return Save(canvas, outDir, "level" + std::to_string(level) + ".png", report);
}

bool DrawOthers(const World& world, const std::string& outDir, Report& report, Drawn& drawn) {
    const std::string topic = "others";
    // Where the hero comes from: the zones whose secret this is.
    auto from = [&](const std::string& name) {
        std::string list;
        for (const ZoneData* z : world.All())
            if (z->Secret() == name) list += (list.empty() ? "" : ",") + z->name;
        return list;
    };
    std::vector<Rendered> shown;
    // Types 3 and up that no earlier picture placed get a thumbnail here, which is why this
    // picture has to be drawn last.
    for (const ZoneData* z : world.All())
        if (z->Type() >= 3 && !drawn.contains(z->name))
            shown.push_back(Render(*z, z->name + " (" + TypeWord(z->Type()) + ")", topic, report));

    std::vector<std::string> leftOver;
    // Types up to kDungeonRoom that no picture placed are only named here, not drawn.
    for (const ZoneData* z : world.All())
        if (z->Type() <= kDungeonRoom && !drawn.contains(z->name))
            leftOver.push_back(z->name + " (" + TypeWord(z->Type()) + ")");
    std::vector<std::string> text =
        Prefixed("On no other picture (not reached from Start32 or a level entrance):", leftOver);
    for (const std::string& line : Prefixed("Problems:", report.For(topic))) text.push_back(line);

    // Every cell is sized from a type-3 thumbnail; ThumbnailWidth gives one size to every type but
    // kDungeonRoom.
    const int tw = ThumbnailWidth(3), th = ThumbnailHeight(3);
    // Each row also holds the "from" label, drawn one pixel under the thumbnail.
    const int cw = tw + kGap, ch = th + kGap + LineHeight();
    // Rounded up: 9 zones in rows of 4 make 3 rows.
    const int rows = (static_cast<int>(shown.size()) + kOthersPerRow - 1) / kOthersPerRow;
    const int width =
        std::max({kOthersPerRow * cw + 2 * kMargin, LegendWidth() + 2 * kMargin, WidestLine(text) + 2 * kMargin});
    const int height = kMargin + 2 * LineHeight() + 4 + rows * ch + kMargin +
                       static_cast<int>(text.size()) * LineHeight() + kMargin;
    const Handle canvas = NewCanvas(width, height, kBackground);

    int y = kMargin;
    Label(canvas, kMargin, y, "Caves, shops and image rooms: " + std::to_string(shown.size()), kWhite, false);
    y += LineHeight();
    y += PutLegend(canvas, kMargin, y);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::string name = shown[i].zone->name;
        const int x = kMargin + static_cast<int>(i) % kOthersPerRow * cw;
        const int top = y + static_cast<int>(i) / kOthersPerRow * ch;
        PutZone(canvas, x, top, shown[i]);
        // Several sources are joined with commas, e.g. "A,B"; an empty result is drawn in the
        // problem colour.
        const std::string origin = from(name);
        Label(canvas, x, top + th + 1, origin.empty() ? "no zone leads here" : "from " + origin,
              origin.empty() ? kProblem : kGrey, false);
        drawn.insert(name);
    }
    y += rows * ch + kMargin;
    PutLines(canvas, kMargin, y, text, kProblem);
    return Save(canvas, outDir, "others.png", report);
}

}  // namespace maps
