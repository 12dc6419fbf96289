/*
 * Draws one zone with the game's own drawing code and turns it into a small image. PrepareDrawing
 * must run first: it makes the screen-sized global layers and loads the images they are drawn
 * from. DrawThumbnail then loads the zone into the game's NextZone and NextMatrix, draws it into
 * MapLayer and TopLayer, stacks those over WaterLayer in ComposeImage, and box-scales the crop
 * chosen for its type. CellCentre and DoorPoint map game coordinates into that same crop, so marks
 * and door words line up with the thumbnail's pixels.
 */
#include "Thumbnail.h"

#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/Frame.h"
#include "core/Names.h"
#include "world/Draw.h"
#include "world/Maps.h"
#include "world/Tiles.h"

namespace maps {

namespace {

constexpr int kOverworld = kZoneOverworld, kDungeonRoom = kZoneDungeonRoom;

struct Crop {
    int x, y, w, h;
    int scale;
};
// The play field below the status bar, and a room with its doors around it.
constexpr Crop kWideCrop{0, 200, 1024, 568, 4};
// Scale 4 turns the wide crop's 1024 x 568 into 256 x 142; scale 2 turns 930 x 491 into 465 x 245,
// because integer division drops the odd last source row.
constexpr Crop kRoomCrop{44, 242, 930, 491, 2};

// Every type but kDungeonRoom uses the wide crop.
const Crop& CropFor(int zoneType) { return zoneType == kDungeonRoom ? kRoomCrop : kWideCrop; }

std::string Words(const PlatformError& e) {
    return "error " + std::to_string(e.code) + " (" + ErrorPlatformText(e.code) + ")";
}

// Box-averaged: every thumbnail pixel is the mean of the scale x scale
// pixels it stands for, so thin lines stay visible as a tint.
Handle ScaleDown(Handle source, const Crop& c) {
    // w and h round down, so source pixels past the last whole block are never read.
    const int w = c.w / c.scale, h = c.h / c.scale;
    const Handle out = ImageNew(w, h);
    const std::uint32_t* from = ImagePixels(source);
    const int stride = ImageWidth(source);
    std::uint32_t* to = ImagePixels(out);
    const int n = c.scale * c.scale;
    for (int ty = 0; ty < h; ++ty)
        for (int tx = 0; tx < w; ++tx) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < c.scale; ++dy)
                for (int dx = 0; dx < c.scale; ++dx) {
                    const std::uint32_t p =
                        from[static_cast<std::size_t>(c.y + ty * c.scale + dy) * stride + c.x + tx * c.scale + dx];
                    // Red, green and blue come from bits 16, 8 and 0 and are summed over the
                    // block; the mean is written fully opaque whatever the source alpha.
                    r += (p >> 16) & 0xFF;
                    g += (p >> 8) & 0xFF;
                    b += p & 0xFF;
                }
            to[static_cast<std::size_t>(ty) * w + tx] = 0xFF000000u | static_cast<std::uint32_t>(r / n) << 16 |
                                                       static_cast<std::uint32_t>(g / n) << 8 |
                                                       static_cast<std::uint32_t>(b / n);
        }
    return out;
}

// Runs one loading step; a failure is kept and the next step still runs.
template <typename F>
void Step(const char* what, F&& step, std::string& errors) {
    // Only PlatformError is caught; the messages pile up in errors, joined by "; ".
    try {
        step();
    } catch (const PlatformError& e) {
        if (!errors.empty()) errors += "; ";
        errors += std::string(what) + ": " + Words(e);
    }
}

}  // namespace

std::string PrepareDrawing() {
    // Every layer is the full game screen, so the crops taken later lie inside it.
    for (Handle* layer : {&ScreenImage, &MapLayer, &TopLayer, &WaterLayer, &ComposeImage})
        *layer = ImageNew(Game.ScreenWidth, Game.ScreenHeight);
    ScreenSet(ScreenImage);
    std::string errors;
    Step("key image", [] { KeyImages(1) = ImageLoad("Images\\Key.png"); }, errors);
    for (int i = 1; i <= WaterfallImages.Upper(); ++i)
        WaterfallImages(i) = ImageLoad("Images\\Waterfall" + std::to_string(i) + ".png");
    for (int i = 1; i <= WaterImages.Upper(); ++i)
        WaterImages(i) = ImageLoad("Images\\Water" + std::to_string(i) + ".png");
    Step("tile sets", [] { LoadTileSets(); }, errors);
    Step("doors", [] { LoadDoorSprites(); }, errors);
    // The water as the first frame of its animation shows it.
    Step("water", [] {
        ImageSetDest(WaterLayer);
        ImageClear();
        ImagePut(WaterImages(1), 0, 0, Game.ScreenWidth, Game.ScreenHeight);
    }, errors);
    // An empty string means every step wrapped in Step succeeded.
    return errors;
}

int ThumbnailScale(int zoneType) { return CropFor(zoneType).scale; }
// Size in thumbnail pixels, e.g. 256 x 142 for a wide zone and 465 x 245 for a room.
int ThumbnailWidth(int zoneType) { return CropFor(zoneType).w / CropFor(zoneType).scale; }
int ThumbnailHeight(int zoneType) { return CropFor(zoneType).h / CropFor(zoneType).scale; }

Handle DrawThumbnail(const ZoneData& zone, std::string& error) {
    // Cleared first, so an empty error after the call means the drawing finished.
    error.clear();
    try {
        SetupZoneView(zone.Type(), zone.zone.SpriteLimitX, zone.zone.SpriteLimitY);
        // The game draws from NextZone and NextMatrix, so the zone is copied there before
        // DrawZone.
        NextZone = zone.zone;
        NextMatrix = zone.grid;
        DrawZone(MapLayer, TopLayer, 1, 1);
    } catch (const PlatformError& e) {
        error = "drawing " + zone.name + " stopped: " + Words(e) + " in " +
                std::filesystem::path(e.file).filename().string() + ":" + std::to_string(e.line);
    }
    // Stacked as a frame is, without the objects and the status bar.
    ClearLayer(ComposeImage);
    // Water goes only under overworld screens, and the top layer only over dungeon rooms; other
    // types get the map layer alone. A failure above still composes whatever the layers hold.
    if (zone.Type() == kOverworld) ImagePutAll(WaterLayer, ComposeImage);
    ImagePutAll(MapLayer, ComposeImage);
    if (zone.Type() == kDungeonRoom) ImagePutAll(TopLayer, ComposeImage);
    return ScaleDown(ComposeImage, CropFor(zone.Type()));
}

void CellCentre(int zoneType, int x, int y, int& px, int& py) {
    const bool room = zoneType == kDungeonRoom;
    // Fixed sprite limits per type make Game.FieldLeft and the tile size those of that type; this
    // changes the game's shared view state.
    SetupZoneView(zoneType, room ? 12 : 23, room ? 7 : 13);
    const Crop& c = CropFor(zoneType);
    // Cells count from 1, so the centre of cell x lies x - 0.5 tiles in: cell 1 is half a tile
    // from FieldLeft.
    const float cx = Game.FieldLeft + Game.TileWidth * (static_cast<float>(x) - 0.5f);
    const float cy = Game.FieldTop + Game.TileHeight * (static_cast<float>(y) - 0.5f);
    // Moved into the crop and divided by its scale; the cast truncates toward zero.
    px = static_cast<int>((cx - static_cast<float>(c.x)) / static_cast<float>(c.scale));
    py = static_cast<int>((cy - static_cast<float>(c.y)) / static_cast<float>(c.scale));
}

void DoorPoint(Side s, int& px, int& py) {
    const DoorRect r = DoorRectangle(static_cast<int>(s) + 1);  // 1 north, 2 east, 3 south, 4 west
    // The door rectangle's midpoint, mapped with the room crop, since only dungeon rooms have
    // doors.
    px = static_cast<int>(((r.X1 + r.X2) / 2 - static_cast<float>(kRoomCrop.x)) / kRoomCrop.scale);
    py = static_cast<int>(((r.Y1 + r.Y2) / 2 - static_cast<float>(kRoomCrop.y)) / kRoomCrop.scale);
}

}  // namespace maps
