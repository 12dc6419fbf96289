// Every edge of every zone of the built world, played through the game's own
// main loop pass with the zone's objects in play: from every spot where the
// hero stands beside an edge, the key toward it held (alone, with the sword
// struck on the way and again standing at the edge, and after a throw-back
// toward it and a few passes standing where it left him), there turned to
// each other way, then random keys among the zone's enemies. A run the key holds still at the edge ends once
// nothing moves any more. Every zone change
// is judged by the zone's own grid, never by the game's footing rule: the
// edge cell under the middle of his body is open (in a dungeon room, the door
// of that side is open and he is in its gap). Every pass, the middle of his
// body lies on no wall or water cell, his box on the page, and an open
// screen's exit bands lie beside open edge cells only.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Main.h"
#include "core/Math.h"
#include "core/Names.h"
#include "core/Objects.h"
#include "core/StartInZone.h"
#include "core/Terrain.h"
#include "core/started_game_fixture.h"
#include "headless.h"
#include "objects/player/Footing.h"
#include "world_zones.h"

namespace {

constexpr int kMoveKey[5] = {0, 'W', 'D', 'S', 'A'};  // by direction
constexpr int kSwordKey = 'E';
constexpr int kHeldPasses = 60;
constexpr int kStillPasses = 8;  // a run held still this long is over
constexpr int kStandAfterThrow = 3;  // passes he stands where a throw left him before the key
constexpr int kStandAfterTurn = 2;
constexpr int kRandomPasses = 300;
constexpr int kRealExits = 16;  // of the exits a key's step is seen to take, the ones taken
// The sanitizer build, some fifty times slower, plays every other spot of a
// screen and a room with open and closed edges and one run of random keys
// in each, and one of the runs by Lake43's south edge; the release build
// every spot of every zone and all of those runs.
#if defined(__SANITIZE_ADDRESS__)
const std::set<std::string> kOnlyZones = {"Lake43", "L1-2"};
constexpr int kSpotShare = 2;
constexpr int kRandomRuns = 1;
constexpr int kLeastExits = 2;
constexpr int kLakeShare = 8;  // of the runs by Lake43's south edge
#else
const std::set<std::string> kOnlyZones;  // all of them
constexpr int kSpotShare = 1;
constexpr int kRandomRuns = 2;
constexpr int kLeastExits = 200;
constexpr int kLakeShare = 1;
#endif

// Everything a run changes, put back before the next.
struct Played {
    GameState game;
    PlayerState player;
    HeroHandling handling;
    Zone zone;
    ZoneGrid grid;
    Table<Sprite, kSlots> sprites;
    Table<Special, kSlots> specials;
    Table<Projectile, kSlots> projectiles;
    Table<Sprite, 3> weapons;
    Table<int16, 4> snakes;
    Table<FixedText<8>, 8> cleared;
    std::string active, back;

    static Played Now() {
        return {Game, Player, Handling, CurrentZone, SpawnMatrix, Sprites, Specials, Projectiles, Weapons,
                SnakeSlots, ClearedZones, ActiveFile, ReturnZone};
    }
    void Restore() const {
        Game = game;
        Player = player;
        Handling = handling;
        CurrentZone = zone;
        SpawnMatrix = grid;
        Sprites = sprites;
        Specials = specials;
        Projectiles = projectiles;
        Weapons = weapons;
        SnakeSlots = snakes;
        ClearedZones = cleared;
        ActiveFile = active;
        ReturnZone = back;
    }
};

// The zone a pass began in, as its own data says it is.
struct ZoneTruth {
    std::string name;
    Zone zone;
    ZoneGrid grid;
    int16 tileBase;
    float left, top, right, bottom, tileW, tileH;

    static ZoneTruth Now() {
        return {Game.ZoneName.Trimmed(), CurrentZone, SpawnMatrix, Game.TileBase,
                static_cast<float>(Game.FieldLeft), static_cast<float>(Game.FieldTop),
                static_cast<float>(Game.FieldRight), static_cast<float>(Game.FieldBottom), Game.TileWidth,
                Game.TileHeight};
    }
    bool Room() const { return zone.ZoneType == kZoneDungeonRoom; }
    int Col(float x) const { return static_cast<int>(std::floor((x - left) / tileW)) + 1; }
    int Row(float y) const { return static_cast<int>(std::floor((y - top) / tileH)) + 1; }
    // A cell the hero may stand on: no tile, a spawn id or the arrival mark,
    // or a tile that paints nothing.
    bool Open(int col, int row) const {
        if (col < 1 || row < 1 || col > zone.SpriteLimitX || row > zone.SpriteLimitY) return false;
        const int cell = grid(col, row);
        return cell <= tileBase || TerrainOf(zone.ZoneType, cell - tileBase) == TerrainPaint::Nothing;
    }
    // A door the hero passes: open, bombed open, a passage, or a shutter not shut.
    static bool Passable(int state) {
        return state == kDoorOpen || state > kDoorBombable || (state == kDoorShutter && Game.Lockdown <= 0);
    }
    int DoorOf(int dir) const {
        switch (dir) {
            case kNorth: return zone.DoorNorth;
            case kEast: return zone.DoorEast;
            case kSouth: return zone.DoorSouth;
            default: return zone.DoorWest;
        }
    }
    // A room's door lies in the middle of its wall, over its two middle cells.
    bool InDoorGap(int dir, float x, float y) const {
        if (dir == kNorth || dir == kSouth) {
            const float mid = left + tileW * static_cast<float>(zone.SpriteLimitX) / 2;
            return std::abs(x - mid) <= tileW;
        }
        const float mid = top + tileH * static_cast<float>(zone.SpriteLimitY) / 2;
        return std::abs(y - mid) <= tileH;
    }
    // Whether leaving by the edge of direction dir with his middle at (x, y)
    // goes through an open edge cell (a door, in a room).
    bool LeavesThroughOpenCell(int dir, float x, float y) const {
        if (Room()) return Passable(DoorOf(dir)) && InDoorGap(dir, x, y);
        switch (dir) {
            case kNorth: return Open(Col(x), 1);
            case kEast: return Open(zone.SpriteLimitX, Row(y));
            case kSouth: return Open(Col(x), zone.SpriteLimitY);
            default: return Open(1, Row(y));
        }
    }
    // Whether the middle of his body lies on a cell of wall or water (outside
    // a room's field: anywhere but an open door's gap).
    bool MiddleHeld(float x, float y) const {
        if (Room() && (x < left || x > right || y < top || y > bottom)) {
            for (int dir = kNorth; dir <= kWest; ++dir)
                if (Passable(DoorOf(dir)) && InDoorGap(dir, x, y)) return false;
            return true;
        }
        const int col = std::clamp(Col(x), 1, static_cast<int>(zone.SpriteLimitX));
        const int row = std::clamp(Row(y), 1, static_cast<int>(zone.SpriteLimitY));
        return !Open(col, row);
    }
    // Whether the edge cell of direction dir at page coordinate `along` (x for
    // the north and south edges, y for the others), or one a pixel to either
    // side (painted boxes share a pixel), is open.
    bool EdgeOpenNear(int dir, int along) const {
        for (int a : {along - 1, along, along + 1}) {
            const float p = static_cast<float>(a);
            const bool open = dir == kNorth   ? Open(Col(p), 1)
                              : dir == kSouth ? Open(Col(p), zone.SpriteLimitY)
                              : dir == kEast  ? Open(zone.SpriteLimitX, Row(p))
                                              : Open(1, Row(p));
            if (open) return true;
        }
        return false;
    }
    int ExitTo(const std::string& next) const {
        const FixedText<8>* exits[4] = {&zone.ExitNorth, &zone.ExitEast, &zone.ExitSouth, &zone.ExitWest};
        for (int dir = kNorth; dir <= kWest; ++dir)
            if (exits[dir - 1]->Trimmed() == next) return dir;
        return 0;  // a secret passage, stairs, a way back
    }
};

struct Spot {
    float x, y;
    int toward;  // the edge's direction
};

enum class Way { KeyHeld, Sword, Thrown };
const char* WayName(Way w) {
    switch (w) {
        case Way::KeyHeld: return "key held";
        case Way::Sword: return "sword struck";
        default: return "thrown";
    }
}

class EdgeWorldTest : public StartedGameTest {
protected:
    // Where he stands nearest to a spot a cell and a half in from each edge,
    // along it at every cell's middle and near both its ends.
    static std::vector<Spot> SpotsOf() {
        std::set<std::tuple<int, int, int>> seen;
        std::vector<Spot> spots;
        const float tw = Game.TileWidth, th = Game.TileHeight;
        const float l = Game.FieldLeft, t = Game.FieldTop, r = Game.FieldRight, b = Game.FieldBottom;
        const auto add = [&](float x, float y, int dir, float reach) {
            const std::optional<HeroSpot> at = NearestStanding(x, y);
            if (!at || std::hypot(at->x - x, at->y - y) > reach) return;
            if (!seen.insert({static_cast<int>(at->x), static_cast<int>(at->y), dir}).second) return;
            spots.push_back({at->x, at->y, dir});
        };
        // A room's walls are alike but beside its doors, in its middle
        // columns and rows: elsewhere the middle of each cell serves.
        const bool room = CurrentZone.ZoneType == kZoneDungeonRoom;
        const auto along = [&](float mid, float size, int index, int count) -> std::vector<float> {
            const bool byDoor = std::abs(2 * index - 1 - count) <= 1;
            if (room && !byDoor) return {mid};
            return {mid - size / 2 + 3, mid, mid + size / 2 - 3};
        };
        const int cols = CurrentZone.SpriteLimitX, rows = CurrentZone.SpriteLimitY;
        for (int col = 1; col <= cols; ++col) {
            for (float x : along(l + tw * (static_cast<float>(col) - 0.5f), tw, col, cols)) {
                add(x, t + 1.5f * th, kNorth, th);
                add(x, b - 1.5f * th, kSouth, th);
            }
        }
        for (int row = 1; row <= rows; ++row) {
            for (float y : along(t + th * (static_cast<float>(row) - 0.5f), th, row, rows)) {
                add(l + 1.5f * tw, y, kWest, tw);
                add(r - 1.5f * tw, y, kEast, tw);
            }
        }
        return spots;
    }

    void Fail(const std::string& what) {
        if (failures_.size() < 30) failures_.push_back(what);
        ++failureCount_;
    }

    static std::string At(float x, float y) {
        return std::to_string(static_cast<int>(std::lround(x))) + "," + std::to_string(static_cast<int>(std::lround(y)));
    }

    void Press(int key) {
        if (held_.insert(key).second) Hold(key, true);
    }
    void Release(int key) {
        if (held_.erase(key) != 0) Hold(key, false);
    }
    void ReleaseAll() {
        for (int key : std::set<int>(held_)) Release(key);
    }

    // The edge a key's step in the coming pass leaves by: its direction when
    // the step puts both his probes on that edge's exit band, as the last
    // pass painted the page; 0 for none.
    int LeavingByKey() const {
        int key = 0;
        for (int dir : {kNorth, kSouth, kWest, kEast})  // the main loop's order: the first held wins
            if (key == 0 && held_.count(kMoveKey[dir]) != 0) key = dir;
        if (key == 0 || Game.InputLock != 0 || Player.MovementEnabled != 1 || Player.IsHurt != 0 ||
            Player.GulporumLocked != 0 || Player.OnRaft != 0 || Player.Frame > 3)
            return 0;
        constexpr float kAhead[5][2] = {{0, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        const float dx = kAhead[key][0], dy = kAhead[key][1];
        const float x = Player.XPos + dx * Player.MovementSpeed, y = Player.YPos + dy * Player.MovementSpeed;
        const float s = Player.SpriteSize, c = static_cast<float>(Player.SpriteSize - Player.CheckOffset);
        for (float side : {-c, c}) {
            const Colour probe = PixelAt(x + dx * s + dy * side, y + dy * s + dx * side);
            if (ColorRed(probe) != Collide::Exit || ColorBlue(probe) != key) return 0;
        }
        return key;
    }
    // Read as the probes read it (ImagePixels would mark the whole image written).
    static Colour PixelAt(float x, float y) {
        const Handle source = ImageGetSource();
        ImageSetSource(CollisionImage);
        const Colour c = PixelRead(x, y);
        ImageSetSource(source);
        return c;
    }

    // One pass of the main loop, judged. False once the run is over: he left
    // the zone (judged by its grid), or the game stopped. A step that is to
    // take an exit is judged before the pass, and only every kRealExits-th
    // such exit is taken: a zone change plays its transition, some hundred
    // frames drawn.
    bool Pass(const std::string& what, bool first) {
        const ZoneTruth before = ZoneTruth::Now();
        const float x = Player.XPos, y = Player.YPos;
        if (const int leaving = first ? 0 : LeavingByKey()) {
            ++crossings_;
            if (!before.LeavesThroughOpenCell(leaving, x, y))
                Fail(before.name + ": " + what + ": steps onto exit band " + std::to_string(leaving) + " from " +
                     At(x, y) + ", beside a cell of wall or water");
            if (++predicted_ % kRealExits != 0) return false;
        }
        MainLoopPass(PassFrame::NotDrawn);
        ++passes_;
        const std::string now = Game.ZoneName.Trimmed();
        if (now != before.name) {
            ++crossings_;
            const int dir = before.ExitTo(now);
            if (dir != 0 && !before.LeavesThroughOpenCell(dir, x, y))
                Fail(before.name + ": " + what + ": left for " + now + " from " + At(x, y) +
                     ", through a cell of wall or water");
            return false;
        }
        if (Game.GameOver != 0) return false;
        if (!before.Room()) CheckBands(before, what);
        const float s = Player.SpriteSize;
        if (Player.XPos - s < 0 || Player.XPos + s > Game.ScreenWidth - 1 || Player.YPos - s < 200 ||
            Player.YPos + s > Game.ScreenHeight - 1)
            Fail(now + ": " + what + ": off the page at " + At(Player.XPos, Player.YPos));
        else if (Player.OnRaft == 0 && before.MiddleHeld(Player.XPos, Player.YPos))
            Fail(now + ": " + what + ": his middle on wall or water at " + At(Player.XPos, Player.YPos) + ", from " +
                 At(x, y));
        return failureCount_ < 200;
    }

    // An open screen's exit bands as this pass painted them, along the line
    // where each meets the field: only beside open edge cells, whatever the
    // hero, his sword or a sprite painted over that line.
    void CheckBands(const ZoneTruth& z, const std::string& what) {
        const Handle source = ImageGetSource();
        ImageSetSource(CollisionImage);
        const int l = Game.FieldLeft, t = Game.FieldTop, r = Game.FieldRight, b = Game.FieldBottom;
        struct Line {
            int dir, fixed;  // the line's other coordinate
            bool alongX;
            int from, to;
        };
        const Line lines[] = {{kNorth, t, true, l, r}, {kSouth, b - 10, true, l, r}, {kEast, r - 5, false, t, b},
                              {kWest, l + 5, false, t, b}};
        for (const Line& line : lines) {
            for (int a = line.from; a <= line.to; ++a) {
                const Colour c = line.alongX ? PixelRead(a, line.fixed) : PixelRead(line.fixed, a);
                if (ColorRed(c) != Collide::Exit || ColorBlue(c) != line.dir || z.EdgeOpenNear(line.dir, a)) continue;
                Fail(z.name + ": " + what + ": exit band " + std::to_string(line.dir) + " beside a wall at " +
                     std::to_string(a) + ", the hero at " + At(Player.XPos, Player.YPos));
                break;
            }
        }
        ImageSetSource(source);
    }

    void Begin(const Played& zone, const Spot& s, int facing) {
        ReleaseAll();
        zone.Restore();
        Player.XPos = s.x;
        Player.YPos = s.y;
        Player.Direction = static_cast<int16>(facing);
        Player.Invincible = 1;  // thrown by every hit, but never killed
        Game.InputLock = 0;
        Game.HurtCooldown = 0;
    }

    void Play(const std::string& zone, const Played& start, const Spot& s, Way way) {
        const std::string what = std::string(WayName(way)) + " toward " + std::to_string(s.toward) + " from " +
                                 At(s.x, s.y);
        const int key = kMoveKey[s.toward];
        Begin(start, s, way == Way::Thrown ? OppositeDirection(s.toward) : s.toward);
        if (way == Way::Thrown) {
            Player.IsHurt = 0.1f;
            Player.ThrowbackDirection = static_cast<int16>(s.toward);
        }
        if (way != Way::Thrown) Press(key);  // thrown, he lets the throw end and stands a while first
        if (way == Way::Sword) Press(kSwordKey);
        int sinceThrow = 0;
        // Held on at the edge with nothing under way, he stays as he is: the
        // rest of the passes are left out.
        float lastX = Player.XPos, lastY = Player.YPos;
        int still = 0;
        const int scripted = way == Way::Sword ? 46 : way == Way::Thrown ? 11 + kStandAfterThrow + 1 : 0;
        for (int pass = 1; pass <= kHeldPasses; ++pass) {
            if (Player.XPos == lastX && Player.YPos == lastY && Player.IsHurt == 0 && Player.PrimaryAttacking == 0)
                ++still;
            else
                still = 0;
            lastX = Player.XPos;
            lastY = Player.YPos;
            if (still >= kStillPasses && pass > scripted) break;
            if (way == Way::Thrown && Player.IsHurt == 0 && ++sinceThrow == kStandAfterThrow) Press(key);
            if (way == Way::Sword) {
                if (pass == 3) Release(kSwordKey);
                if (pass == 30) Release(key);  // standing at the edge, facing it, the sword again
                if (pass == 32) Press(kSwordKey);
                if (pass == 36) Release(kSwordKey);
                if (pass == 45) Press(key);
            }
            if (!Pass(zone + ": " + what + ", pass " + std::to_string(pass), pass == 1)) return;
        }
        ReleaseAll();
        if (way == Way::KeyHeld) TurnAbout(zone + ": " + what);
    }

    // Where the key held him at the edge, he turns to each other way in turn
    // (a pass's step), then stands: his probes that way may reach a wall
    // while he stands, strikes or turns.
    void TurnAbout(const std::string& what) {
        for (int dir = kNorth; dir <= kWest; ++dir) {
            if (dir == OppositeDirection(Player.Direction)) continue;
            Press(kMoveKey[dir]);
            if (!Pass(what + ", turned " + std::to_string(dir), false)) return;
            Release(kMoveKey[dir]);
            for (int pass = 1; pass <= kStandAfterTurn; ++pass)
                if (!Pass(what + ", turned " + std::to_string(dir) + ", standing " + std::to_string(pass), false))
                    return;
        }
    }

    void PlayRandom(const std::string& zone, const Played& start, const Spot& s, unsigned seed,
                    int passes = kRandomPasses) {
        std::mt19937 random(seed);
        const int keys[] = {'W', 'D', 'S', 'A', kSwordKey, 0, kMoveKey[s.toward], kMoveKey[s.toward]};
        Begin(start, s, s.toward);
        Player.Invincible = 1;
        const std::string what = "random keys " + std::to_string(seed) + " from " + At(s.x, s.y);
        for (int pass = 1; pass <= passes; ++pass) {
            if (pass % 6 == 1) {
                ReleaseAll();
                const int key = keys[random() % std::size(keys)];
                if (key != 0) Press(key);
            }
            if (!Pass(zone + ": " + what + ", pass " + std::to_string(pass), pass == 1)) break;
        }
        ReleaseAll();
    }

    std::set<int> held_;
    std::vector<std::string> failures_;
    int failureCount_ = 0;
    long passes_ = 0;
    int predicted_ = 0;
    int PassesAtMost() const override { return 100000000; }
    // No peer to answer: the waits of the transitions need no real sleep.
    headless::Config Config() const override {
        headless::Config config;
        config.serviceSleep = 0;
        return config;
    }
    int crossings_ = 0;
};

// Random keys and sword strokes by the south edge of Lake43, whose trees
// stand a cell above it on either side of a narrow way along the edge: a
// hero standing there once drifted south through them, step by step, into
// Vale44.
TEST_F(EdgeWorldTest, RandomKeysByLake43sSouthEdgeLeaveOnlyThroughItsOpenCells) {
    ASSERT_TRUE(BeginPlayInZone("Lake43", -1, -1));
    Game.ZoneName = "Lake43";
    const Played start = Played::Now();
    int runs = 0;
    for (const Spot& s : {Spot{528, 716, kSouth}, Spot{620, 716, kSouth}})
        for (unsigned seed : {5u, 6u, 8u, 10u})
            if (runs++ % kLakeShare == 0) PlayRandom("Lake43", start, s, seed, 1750);
    std::string list;
    for (const std::string& f : failures_) list += f + "\n";
    EXPECT_EQ(0, failureCount_) << list;
    EXPECT_GT(passes_, 1000);
}

TEST_F(EdgeWorldTest, EveryZoneChangeLeavesThroughAnOpenEdgeCell) {
    const std::vector<std::string> zones = hero::WorldZoneNames();
    ASSERT_GT(zones.size(), 100u);
    const auto started = std::chrono::steady_clock::now();
    int spots = 0;
    for (const std::string& zone : zones) {
        if (!kOnlyZones.empty() && kOnlyZones.count(zone) == 0) continue;
        ClearAllObjects();
        if (!BeginPlayInZone(zone, -1, -1)) continue;
        if (CurrentZone.ZoneType == kZoneFullImage) continue;  // its ways out are triggers inside it
        Game.ZoneName = zone;
        const Played start = Played::Now();
        const std::vector<Spot> all = SpotsOf();
        try {
            int index = 0;
            for (const Spot& s : all) {
                if (index++ % kSpotShare != 0) continue;
                ++spots;
                for (Way way : {Way::KeyHeld, Way::Sword, Way::Thrown}) Play(zone, start, s, way);
            }
            // Random keys from spots spread over the edges, the zone's enemies about.
            for (std::size_t i = 0; i < all.size(); i += std::max<std::size_t>(1, all.size() / kRandomRuns))
                PlayRandom(zone, start, all[i], static_cast<unsigned>(i + 1));
        } catch (const PlatformError& e) {
            Fail(zone + ": the game raised error " + std::to_string(e.code) + " at " + e.file + ":" +
                 std::to_string(e.line) + " with the hero at " + At(Player.XPos, Player.YPos));
        }
        ReleaseAll();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::string list;
    for (const std::string& f : failures_) list += f + "\n";
    EXPECT_EQ(0, failureCount_) << failureCount_ << " failures in " << passes_ << " passes from " << spots
                                << " spots, among them:\n"
                                << list;
    EXPECT_GT(spots, kOnlyZones.empty() ? 3000 : 40);
    EXPECT_GT(crossings_, kLeastExits) << "the open edges are left by";
    std::printf("%d spots, %ld passes, %d zone changes, %.1f s\n", spots, passes_, crossings_, seconds);
}

}  // namespace
