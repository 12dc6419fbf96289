// One pass of the main loop: the whole pass in the busiest real zones,
// started through the game's own start-up and zone loading with their enemies
// moving (target: at most 0.5 ms, about 4.5 page copies); and the drawing work
// alone, UpdateFrame plus DrawFrame, over hand-made zones, twenty walking
// enemies and twelve shooters with twenty shots in flight. Each reports its
// time against memcpy of one page, timed alternately with it in the same run.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench_game_copy.h"
#include "core/Frame.h"
#include "core/Global.h"
#include "core/Main.h"
#include "core/StartInZone.h"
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

// Runs `pass` for the benchmark's iterations (`between` first and `after`
// last each time, outside the time taken) and reports the mean pass against the mean copy.
template <typename Pass, typename After = void (*)()>
void TimePasses(benchmark::State& state, Pass pass, void (*between)() = nullptr, After after = [] {}) {
    BenchPageCopy copy;
    double seconds = 0, copySeconds = 0;
    for (auto _ : state) {
        if (between != nullptr) between();
        const auto t0 = std::chrono::steady_clock::now();
        pass();
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        after();
        copySeconds += copy.Seconds();
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["pass_ms"] = seconds / n * 1e3;
    state.counters["memcpy_page_us"] = copySeconds / n * 1e6;
    state.counters["x_memcpy"] = copySeconds > 0 ? seconds / copySeconds : 0;
}

// Runs passes for the benchmark's iterations; `objects` extra pictures and
// hit boxes stand in for the zone's enemies until they paint themselves.
// `between` runs before each pass, outside the time taken.
void RunPasses(benchmark::State& state, int objects, void (*between)() = nullptr) {
    const Handle picture = Disc(46, 0xFF30A050u);
    TimePasses(
        state,
        [&] {
            UpdateFrame();
            for (int i = 0; i < objects; ++i) {
                const double x = 200 + (i * 97) % 600, y = 330 + (i * 53) % 300;
                ImagePut(picture, SpriteLayer, x - 23, y - 23, x + 23, y + 23);
                ImageSetDest(CollisionImage);
                DrawLine(x - 20, y - 20, x + 20, y + 20, ColorRgb(254, 1, i + 1), LineMode::BoxFill);
            }
            DrawFrame();
        },
        between);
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

// ---------------------------------------------------------------- real zones

// Play begun in the zone as the tools begin it; a hero who cannot die, so
// that every pass is one of play.
void BM_MainLoopPass_RealZone(benchmark::State& state, const char* zone) {
    BenchGameCopy folder;
    if (!StartGameInCopy(state, folder)) return;
    // The pass that leaves the title loads the zone, and the first pass of play
    // draws on layers the title never touched: the faults of handing their
    // memory over belong in the first, which is long anyway.
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const auto t0 = std::chrono::steady_clock::now();
    BeginPlayInZone(zone, -1, -1);
    const auto t1 = std::chrono::steady_clock::now();
    getrusage(RUSAGE_SELF, &after);
    const double load = std::chrono::duration<double>(t1 - t0).count();
    const long loadFaults = after.ru_minflt - before.ru_minflt;
    Player.MaxHealth = 30000;
    Player.Health = 30000;
    getrusage(RUSAGE_SELF, &before);
    const auto t2 = std::chrono::steady_clock::now();
    MainLoopPass();
    const double first = std::chrono::duration<double>(std::chrono::steady_clock::now() - t2).count();
    getrusage(RUSAGE_SELF, &after);
    for (int i = 0; i < 60; ++i) MainLoopPass();  // the enemies on their way
    int moving = 0;
    for (int i = 1; i <= kSlots; ++i) moving += Sprites(i).Active == 1;
    // What the changes came to, after each pass (outside the time taken): the
    // sprites' area, which the next pass clears, composes and shows, and the
    // collision image's, which it restores; as shares of the page.
    double sprites = 0, collision = 0, page = 0;
    TimePasses(
        state,
        [] {
            Player.Health = 30000;
            MainLoopPass();
        },
        nullptr, [&] {
            sprites += static_cast<double>(ImageChanges(SpriteLayer).Pixels());
            collision += static_cast<double>(ImageChanges(CollisionImage).Pixels());
            page += static_cast<double>(ImageWidth(SpriteLayer)) * ImageHeight(SpriteLayer);
        });
    state.counters["objects"] = moving;
    state.counters["load_pass_ms"] = load * 1e3;
    state.counters["load_pass_faults"] = static_cast<double>(loadFaults);
    state.counters["first_pass_ms"] = first * 1e3;
    state.counters["first_pass_faults"] = static_cast<double>(after.ru_minflt - before.ru_minflt);
    state.counters["sprite_area"] = page > 0 ? sprites / page : 0;
    state.counters["collision_area"] = page > 0 ? collision / page : 0;
    ResetGlobals();
    headless::Stop();
}
BENCHMARK_CAPTURE(BM_MainLoopPass_RealZone, first_zone_Start32, "Start32")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MainLoopPass_RealZone, dungeon_L9_12, "L9-12")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MainLoopPass_RealZone, overworld_Dune75, "Dune75")->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- title to play

// The game from Main as a player starts it: the title shown for a second of
// real time (its pictures for play decode meanwhile), Enter to the main menu,
// Enter on START, the curtains open on the first zone and play runs on. The
// figure is the longest stretch of real time between two pages handed over
// from the first press to the end (target: one frame, 16.7 ms), beside a
// page copy timed in the same run.
void BM_TitleToPlay(benchmark::State& state) {
    BenchGameCopy folder;
    if (!folder.Ok()) {
        state.SkipWithError("the built game folder is missing: build the game first");
        return;
    }
    constexpr int kEnter = 13, kPlayPasses = 60;
    BenchPageCopy copy;
    double longest = 0, worstLongest = 0, copySeconds = 0;
    std::array<double, 3> parts{};  // the longest in each part, summed over the runs
    for (auto _ : state) {
        headless::Config config;
        config.serviceSleep = 0;
        headless::Start(config);
        ResetGlobals();
        using Clock = std::chrono::steady_clock;
        bool timing = false;
        Clock::time_point last{};
        double gap = 0;
        std::array<double, 3> part{};
        int playFrame = 0, menuPages = 0;
        // The parts, by the page that ends the stretch: the first page of the
        // menu (the title left: the rest of the start-up), the menu's and the
        // curtains' (START: the zone loaded and drawn), play's (the curtains
        // open: the zone committed, its first passes).
        headless::OnPresentDo([&] {
            const Clock::time_point now = Clock::now();
            const bool menu = Menu.Open != MenuScreen::None;
            menuPages += menu;
            if (timing) {
                const double g = std::chrono::duration<double>(now - last).count();
                gap = std::max(gap, g);
                double& p = part[menu ? (menuPages == 1 ? 0 : 1) : 2];
                if (menu || menuPages > 0) p = std::max(p, g);
            }
            last = now;
        });
        // Enter at the title, Enter again on the main menu, each held for a
        // tenth of a second of real time as a hand holds it; the title and
        // the menu stand still meanwhile, which is not a pass of the change.
        headless::OnFrameDo(2, [&] {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const int f = headless::Frame();
            for (int at : {f, f + 20}) {
                headless::ScriptKey(at, kEnter, true);
                headless::ScriptKey(at + 5, kEnter, false);
                headless::OnFrameDo(at + 5, [&] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    last = Clock::now();
                });
            }
            timing = true;
            last = Clock::now();
        });
        // Play runs on for kPlayPasses passes once the main menu has gone.
        std::function<void()> watch = [&] {
            const int f = headless::Frame();
            if (playFrame == 0 && Game.ShowTitle == 0 && Menu.Open == MenuScreen::None && f > 30)
                playFrame = f;
            if (playFrame != 0 && f >= playFrame + kPlayPasses) throw ProgramExit{0};
            headless::OnFrameDo(f + 1, watch);
        };
        headless::OnFrameDo(3, watch);
        PlatformRun(0, nullptr, Main);
        ResetGlobals();
        headless::Stop();
        if (playFrame == 0) {
            state.SkipWithError("play did not begin");
            return;
        }
        state.SetIterationTime(gap);
        for (std::size_t i = 0; i < parts.size(); ++i) parts[i] += part[i];
        longest += gap;
        worstLongest = std::max(worstLongest, gap);
        copySeconds += copy.Seconds();
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["longest_pass_ms"] = longest / n * 1e3;
    state.counters["worst_longest_pass_ms"] = worstLongest * 1e3;
    state.counters["leave_title_ms"] = parts[0] / n * 1e3;
    state.counters["start_and_curtains_ms"] = parts[1] / n * 1e3;
    state.counters["into_play_ms"] = parts[2] / n * 1e3;
    state.counters["memcpy_page_us"] = copySeconds / n * 1e6;
    state.counters["x_memcpy"] = copySeconds > 0 ? longest / copySeconds : 0;
}
BENCHMARK(BM_TitleToPlay)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
