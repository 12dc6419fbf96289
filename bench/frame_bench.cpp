// One pass of the main loop's drawing work, UpdateFrame plus DrawFrame, over
// an overworld zone and over a dungeon room, and over a screen of twenty
// walking enemies and over twelve shooters with twenty shots in flight,
// against memcpy of one page in the same run. Target: below 1.5 ms a pass, a tenth of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "core/Frame.h"
#include "core/Global.h"
#include "core/Main.h"
#include "core/Update.h"
#include "headless.h"
#include "sprites/SpawnSprite.h"

namespace {

constexpr int kW = 1024, kH = 768;

// An object picture: an opaque disc on a transparent background.
Handle Disc(int size, Colour c) {
    Handle im = ImageNew(size, size);
    Colour* px = ImagePixels(im);
    const double r = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = x + 0.5 - r, dy = y + 0.5 - r;
            px[y * size + x] = dx * dx + dy * dy <= r * r ? c : 0u;
        }
    return im;
}

// The engine as start-up leaves it: records, the eleven layers, a status bar
// whose band is opaque and whose play field is clear.
void StartEngine() {
    headless::Start();
    ResetGlobals();
    SetStartValues();
    for (Handle* layer : {&ScreenImage, &SpriteLayer, &TopLayer, &ComposeImage, &MapLayer, &CollisionImage,
                          &HudLayer, &WaterLayer, &NextMapImage, &DebugImage})
        *layer = ImageNew(kW, kH);
    PanelImage = ImageNew(kW, 500);
    ScreenSet(ScreenImage);
    std::fill(ImagePixels(HudLayer), ImagePixels(HudLayer) + kW * 200, 0xFF000000u);
    Game.RedrawHUD = 0;
    Player.XPos = 500;
    Player.YPos = 480;
}

void StopEngine() {
    ResetGlobals();
    headless::Stop();
}

// A screen of the overworld: trees around the edge with a gap to each
// neighbour, a few statues and rocks inside, water showing through the map.
void BuildOverworld() {
    CurrentZone = Zone{};
    CurrentZone.ZoneType = 1;
    CurrentZone.SpriteLimitX = 23;
    CurrentZone.SpriteLimitY = 13;
    CurrentZone.ExitNorth = "Wood31";
    CurrentZone.ExitEast = "Lake42";
    CurrentZone.ExitSouth = "NULL";
    CurrentZone.ExitWest = "Cave32";
    CurrentZone.SecretZone = "NULL";
    Game.FieldLeft = 0;
    Game.FieldTop = 200;
    Game.FieldRight = 1023;
    Game.FieldBottom = 767;
    Game.TileWidth = Game.TileHeight = 46;
    SpawnMatrix.Fill(0);
    for (int col = 1; col <= 23; ++col)
        for (int row = 1; row <= 13; ++row) {
            const bool edge = col == 1 || col == 23 || row == 1 || row == 13;
            const bool gap = (col >= 11 && col <= 13) || (row >= 6 && row <= 8);
            SpawnMatrix(col, row) = static_cast<int16>(80 + (edge && !gap ? 40 : 19));
        }
    SpawnMatrix(5, 4) = 80 + 2;   // statues
    SpawnMatrix(18, 4) = 80 + 2;
    SpawnMatrix(7, 10) = 80 + 45;  // rocks
    SpawnMatrix(16, 10) = 80 + 45;
    SpawnMatrix(12, 3) = 80 + 65;  // secret entrance
    // The map: opaque ground with a lake of transparent water pixels.
    Colour* map = ImagePixels(MapLayer);
    for (int y = 200; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            map[y * kW + x] = (x > 600 && x < 900 && y > 450 && y < 650) ? 0x00001AFFu : 0xFFC08040u;
    std::fill(ImagePixels(WaterLayer), ImagePixels(WaterLayer) + kW * kH, 0xFF001AFFu);
}

// A dungeon room with all four doors (one locked, one a shutter), blocks and
// a pool, its walls over the doors on the top layer.
void BuildDungeonRoom() {
    CurrentZone = Zone{};
    CurrentZone.ZoneType = 2;
    CurrentZone.SpriteLimitX = 12;
    CurrentZone.SpriteLimitY = 7;
    CurrentZone.DoorNorth = 1;
    CurrentZone.DoorEast = 2;
    CurrentZone.DoorSouth = 3;
    CurrentZone.DoorWest = 1;
    Game.FieldLeft = 123;
    Game.FieldTop = 306;
    Game.FieldRight = 892;
    Game.FieldBottom = 667;
    Game.TileWidth = 769.0f / 12;
    Game.TileHeight = 361.0f / 7;
    SpawnMatrix.Fill(0);
    for (int col = 3; col <= 10; col += 7)
        for (int row = 2; row <= 6; row += 2) SpawnMatrix(col, row) = 80 + 1;  // blocks
    for (int col = 5; col <= 8; ++col) SpawnMatrix(col, 4) = 80 + 4;          // a pool
    std::fill(ImagePixels(MapLayer), ImagePixels(MapLayer) + kW * kH, 0xFF604830u);
    Colour* top = ImagePixels(TopLayer);
    std::fill(top, top + kW * kH, 0u);
    for (int y = 200; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (y < 306 || y > 667 || x < 123 || x > 892) top[y * kW + x] = 0xFF403020u;
}

double MemcpyPageSeconds() {
    const std::size_t bytes = std::size_t{kW} * kH * 4;
    std::vector<char> from(bytes, 1), to(bytes, 0);
    for (int i = 0; i < 3; ++i) std::memcpy(to.data(), from.data(), bytes);
    constexpr int reps = 200;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / reps;
}

// Runs passes for the benchmark's iterations; `objects` extra pictures and
// hit boxes stand in for the zone's enemies until they paint themselves.
// `between` runs before each pass, outside the time taken.
void RunPasses(benchmark::State& state, int objects, void (*between)() = nullptr) {
    const Handle picture = Disc(46, 0xFF30A050u);
    double seconds = 0;
    for (auto _ : state) {
        if (between != nullptr) between();
        const auto t0 = std::chrono::steady_clock::now();
        UpdateFrame();
        for (int i = 0; i < objects; ++i) {
            const double x = 200 + (i * 97) % 600, y = 330 + (i * 53) % 300;
            ImagePut(picture, SpriteLayer, x - 23, y - 23, x + 23, y + 23);
            ImageSetDest(CollisionImage);
            DrawLine(x - 20, y - 20, x + 20, y + 20, ColorRgb(254, 1, i + 1), LineMode::BoxFill);
        }
        DrawFrame();
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const double perPass = state.iterations() ? seconds / static_cast<double>(state.iterations()) : 0;
    const double memcpy = MemcpyPageSeconds();
    state.counters["pass_ms"] = perPass * 1e3;
    state.counters["memcpy_page_us"] = memcpy * 1e6;
    state.counters["x_memcpy"] = memcpy > 0 ? perPass / memcpy : 0;
    ImageFree(picture);
}

void BM_MainLoopPass_Overworld(benchmark::State& state) {
    StartEngine();
    BuildOverworld();
    RunPasses(state, static_cast<int>(state.range(0)));
    StopEngine();
}
BENCHMARK(BM_MainLoopPass_Overworld)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_MainLoopPass_DungeonRoom(benchmark::State& state) {
    StartEngine();
    BuildDungeonRoom();
    RunPasses(state, static_cast<int>(state.range(0)));
    StopEngine();
}
BENCHMARK(BM_MainLoopPass_DungeonRoom)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

// Twenty walkers of the five walking kinds spread over the overworld screen,
// walking, turning and painting themselves in every pass.
void SpawnWalkers(Handle picture) {
    for (int d = 1; d <= 4; ++d)
        for (int f = 1; f <= 4; ++f) VoskarImages(d, f) = picture;
    for (int i = 1; i <= 2; ++i) {
        RundoImages(i) = picture;
        OssifarImages(i) = picture;
        RopeImages(1, i) = picture;
        RopeImages(2, i) = picture;
    }
    for (int i = 1; i <= 4; ++i) WispoImages(i) = picture;
    Player.Health = 30000;  // touches cost health; the pass must not end in a death
    RandomSeed(3);
    const char* kinds[] = {"RVosk", "Rundo", "Ossif", "Wispo", "Rope "};
    for (int i = 0; i < 20; ++i) {
        const float x = 150 + static_cast<float>((i * 137) % 700), y = 300 + static_cast<float>((i * 71) % 380);
        SpawnSprite(kinds[i % 5], x, y, 0, 0, 0, 0);
    }
}

void BM_MainLoopPass_Walkers(benchmark::State& state) {
    StartEngine();
    BuildOverworld();
    const Handle picture = Disc(46, 0xFFA03030u);
    SpawnWalkers(picture);
    RunPasses(state, 0);
    ImageFree(picture);
    StopEngine();
}
BENCHMARK(BM_MainLoopPass_Walkers)->Unit(benchmark::kMicrosecond);

// Twelve shooters of the four kinds, and twenty enemy shots kept in flight:
// rocks, arrows, sword beams, fireballs and magic bolts.
void FillShooterImages(Handle picture) {
    for (int d = 1; d <= 4; ++d) {
        for (int f = 1; f <= 4; ++f) {
            PindrelImages(d, f) = picture;
            GrudlinImages(d, f) = picture;
            QarnelImages(d, f) = picture;
            FenkarImages(d, f) = picture;
        }
        for (int k = 1; k <= 3; ++k) ArrowImages(d, k) = picture;
        for (int k = 1; k <= 6; ++k) SwordImages(d, k) = picture;
        MagicImages(d) = picture;
    }
    for (int f = 1; f <= 8; ++f)
        for (int k = 1; k <= 2; ++k) BoomerangImages(f, k) = picture;
    PindRockImage = picture;
    FireballImage = picture;
}

int ShotsInFlight() {
    int n = 0;
    for (int i = 1; i <= Game.SlotCount; ++i) n += Projectiles(i).Active == 1;
    return n;
}

// Shots that left the field are replaced from the middle of the page; the
// hero, knocked about by them, is put back before he reaches an exit.
void KeepTwentyShots() {
    Player.XPos = 500;
    Player.YPos = 480;
    static const char* const kShots[] = {"PindR", "RArro", "RSwor", "FireB", "Magic"};
    static int next = 0;
    while (ShotsInFlight() < 20) {
        const float y = 300 + static_cast<float>((next * 53) % 380);
        SpawnSprite(kShots[next % 5], 512, y, static_cast<float>(1 + next % 4), 0, 0, 0);
        ++next;
    }
}

void BM_MainLoopPass_Shooters(benchmark::State& state) {
    StartEngine();
    BuildOverworld();
    const Handle picture = Disc(46, 0xFFA03030u);
    FillShooterImages(picture);
    Player.Health = 30000;
    RandomSeed(5);
    const char* kinds[] = {"RPind", "RGrud", "RQarn", "RFenk"};
    for (int i = 0; i < 12; ++i) {
        const float x = 150 + static_cast<float>((i * 137) % 700), y = 300 + static_cast<float>((i * 71) % 380);
        SpawnSprite(kinds[i % 4], x, y, 0, 0, 0, 0);
    }
    RunPasses(state, 0, KeepTwentyShots);
    ImageFree(picture);
    StopEngine();
}
BENCHMARK(BM_MainLoopPass_Shooters)->Unit(benchmark::kMicrosecond);

}  // namespace
