// The world model: zones loaded by the game's own reader, the hero's ground by
// the collision painting's rules, and the explorer's fixpoint.
#include "worldcheck/world_model.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <sstream>

#include "core/Math.h"
#include "core/Names.h"
#include "core/Terrain.h"
#include "diagnostics/Error.h"
#include "platform.h"
#include "sprites/CodeMatch.h"
#include "sprites/SpawnIds.h"
#include "sprites/SpawnSprite.h"
#include "sprites/SpawnValues.h"
#include "world/Maps.h"
#include "worldcheck/climb.h"
#include "worldcheck/opening.h"
#include "worldcheck/squeeze.h"

namespace worldcheck {
namespace {

// The game's names for zone types and exits; its tile base is a start value.
constexpr int kOverworld = kZoneOverworld, kDungeon = kZoneDungeonRoom, kShop = kZoneShop, kImageRoom = kZoneFullImage;
constexpr std::string_view kReturn = kReturnExit;
int TileBase() { return Game.TileBase; }

// ---------------------------------------------------------------- directions

constexpr int kDx[5] = {0, 0, 1, 0, -1};
constexpr int kDy[5] = {0, -1, 0, 1, 0};
constexpr const char* kDirName[5] = {"", "north", "east", "south", "west"};
int Opposite(int dir) { return OppositeDirection(dir); }

// ---------------------------------------------------------------- levels

struct Level {
    int number;
    const char* entrance;
    int boss;  // its spawn id
};
constexpr Level kLevels[] = {
    {1, "L1", GridId("Kryg ")},   {2, "Level2", GridId("Orbix")}, {3, "L3", GridId("RYove")},
    {4, "L4", GridId("FleuM")},   {5, "L5", GridId("Thurg")},     {6, "L6", GridId("Veska")},
    {7, "L7", GridId("BYove")},   {8, "Level8", GridId("ZuvoM")}, {9, "L9", GridId("Vrask")},
};
constexpr int kLevelWithoutRelic = 9;

// ---------------------------------------------------------------- ids

// Which ids make an object, what each is and what it is called, the game's
// spawn-id table says; 1 is the arrival mark.
bool IsKind(int id, IdKind kind) {
    const SpawnId* s = FindSpawnId(id);
    return s != nullptr && s->kind == kind;
}
bool IsRole(int id, IdRole role) {
    const SpawnId* s = FindSpawnId(id);
    return s != nullptr && s->role == role;
}

constexpr int kArrival = kArrivalId;
constexpr int kBladeTrap = GridId("Trap ");
constexpr int kRelic = GridId("P-Hal"), kPrincess = GridId("Ilvae"), kOldMan = GridId("OldMa");
constexpr int kHungry = GridId("Grumb"), kMerchant = GridId("Guy"), kOldWoman = GridId("OldWo");
constexpr int kWaterfall = GridId("SWate");
constexpr int kHiddenHeart = GridId("HHear"), kHiddenBombs = GridId("HBomb"), kKeyOssifar = GridId("KOssi");
constexpr int kKey = GridId("P-Key"), kHeart = GridId("P-Hea");
constexpr int kWoodenSword = GridId("P-Swo"), kWhiteSword = GridId("P-WSw"), kMagicSword = GridId("P-MSw");
constexpr int kFourthSword = GridId("P-QNT");
constexpr int kBow = GridId("P-Bow"), kSilverArrow = GridId("P-SAr"), kLadder = GridId("P-Lad");
constexpr int kRaft = GridId("P-Raf"), kFlute = GridId("P-Flu");
constexpr int kBlueCandle = GridId("P-BCa"), kRedCandle = GridId("P-RCa"), kMasterKey = GridId("P-MKe");
constexpr int kThurgol = GridId("Thurg"), kVeskadar = GridId("Veska"), kRedYovex = GridId("RYove");
constexpr int kBlueYovex = GridId("BYove"), kFinalBoss = GridId("Vrask");
// The dungeon's hidden keys, fixed objects of their tiles, as pseudo ids of
// the explorer's pickups.
constexpr int kClearedKey = 1011, kForcedKey = 1012;

bool IsBoss(int id) { return IsRole(id, IdRole::Boss); }
}  // namespace

// Printed, not added up: g++ 12 warns falsely of a text put before a temporary string.
std::string CellText(int x, int y) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d)", x, y);
    return text;
}

bool IsOrdinaryEnemy(int id) {
    if (id == kKeyOssifar) return true;
    const SpawnId* s = FindSpawnId(id);
    return s != nullptr && IsEnemyKind(s->kind) && s->role == IdRole::Foe && id != kBladeTrap;
}

namespace {
bool IsPickup(int id) { return IsRole(id, IdRole::Item) || id == kKeyOssifar || id == kPrincess; }

std::string ItemName(int id) {
    if (id == kClearedKey) return "hidden key (cleared room)";
    if (id == kForcedKey) return "hidden key (forced room)";
    const SpawnId* s = FindSpawnId(id);
    return s != nullptr && !s->name.empty() ? std::string(s->name) : "id " + std::to_string(id);
}

// A boss by the name the spawn-id table gives it.
std::string BossName(int id) { return IsBoss(id) ? ItemName(id) : "id " + std::to_string(id); }

}  // namespace

int LevelOf(const std::string& name) {
    if (name == "Level2") return 2;
    if (name == "Level8") return 8;
    if (name.size() < 2 || name[0] != 'L' || name[1] < '1' || name[1] > '9') return 0;
    if (name.size() == 2 || name[2] == '-') return name[1] - '0';
    return 0;
}

namespace {

// ---------------------------------------------------------------- geometry

struct Box {
    float x1, y1, x2, y2;
};

struct Geometry {
    float left, top, right, bottom, w, h;
    std::vector<Box> walls;  // the fixed walls of a full-image room or a shop
};

// The play field, cells and walls of a zone as the game sets up its view.
Geometry GeometryOf(const ZoneData& z) {
    SetupZoneView(z.Type(), z.Width(), z.Height());
    Geometry g{static_cast<float>(Game.FieldLeft), static_cast<float>(Game.FieldTop),
               static_cast<float>(Game.FieldRight), static_cast<float>(Game.FieldBottom), Game.TileWidth,
               Game.TileHeight, {}};
    const auto box = [](const TerrainBox& b) {
        return Box{static_cast<float>(b.x1), static_cast<float>(b.y1), static_cast<float>(b.x2), static_cast<float>(b.y2)};
    };
    if (z.Type() == kImageRoom)
        for (const TerrainBox& b : FullImageRoomWalls(z.zone.SubType)) g.walls.push_back(box(b));
    if (z.Type() == kShop) g.walls.push_back(box(ShopCounterWall()));
    return g;
}

// The hero's half size, as a new hero has it.
float HeroHalf() { return static_cast<float>(HeroSize()); }
// The middle of the page: where a zone without an arrival cell puts the hero,
// and where a full-image room's two exits meet.
float PageMiddleX() { return static_cast<float>(Game.ScreenWidth) / 2; }
float PageMiddleY() { return static_cast<float>(Game.ScreenHeight) / 2; }

// Where the hero stands on a cell: its centre, as the placement puts him.
float CentreX(const Geometry& g, int x) { return g.left + g.w * static_cast<float>(x - 1) + g.w / 2; }
float CentreY(const Geometry& g, int y) { return g.top + g.h * static_cast<float>(y - 1) + g.h / 2; }

bool HeroOverlaps(const Geometry& g, int x, int y, const Box& b) {
    const float cx = CentreX(g, x), cy = CentreY(g, y), half = HeroHalf();
    return cx - half < b.x2 && b.x1 < cx + half && cy - half < b.y2 && b.y1 < cy + half;
}
bool CentreIn(const Geometry& g, int x, int y, const Box& b) {
    const float cx = CentreX(g, x), cy = CentreY(g, y);
    return cx >= b.x1 && cx <= b.x2 && cy >= b.y1 && cy <= b.y2;
}

// Where a shop or full-image room entered from the overworld puts the hero.
constexpr int kFixedBottomX = 12, kFixedBottomY = 11;

// ---------------------------------------------------------------- the ground

enum class Ground {
    Floor,
    Wall,
    Secret,        // hole or stairs: the way to the zone's secret zone
    HiddenStairs,  // stairs shown by a push block or a switch
    Water,         // dungeon water: the ladder crosses one cell
    Rock,          // bombable rock
    Tree,          // burnable tree
    Lake,          // dries with the flute
    LakeStairs,    // the lake's hidden stairs
    Dock,          // raft dock
    Switch,        // floor switch: forces the room open while held
    OnceBlock,     // push block that slides once: solid until pushed
    SlideBlock,    // push block that can be pushed again and again: solid
};

enum class Bar { None, Solid, Hungry, OldMan };

// What the fixed objects that the game puts on tiles are to the hero's feet
// (which tile carries which object is the game's spawner's table). A hidden
// key also becomes a pickup of the explorer's.
struct FixedGround {
    CodeMatch code;
    Ground ground;
    Ground withoutSecret;  // stairs that lead nowhere are floor
    int pickup;            // 0: none
};
constexpr FixedGround kFixedGround[] = {
    {Whole("Stair"), Ground::Secret, Ground::Floor, 0},
    {Whole("HStai"), Ground::HiddenStairs, Ground::Floor, 0},
    {Whole("Switc"), Ground::Switch, Ground::Switch, 0},
    {Whole("MBloc"), Ground::OnceBlock, Ground::OnceBlock, 0},
    {Whole("SBloc"), Ground::SlideBlock, Ground::SlideBlock, 0},
    {Whole("HKKey"), Ground::Floor, Ground::Floor, kClearedKey},
    {Whole("HOKey"), Ground::Floor, Ground::Floor, kForcedKey},
    {Whole("Garg1|Garg2"), Ground::Wall, Ground::Wall, 0},  // fire-spitting statues
    {Whole("BExRo|GExRo|WExRo"), Ground::Rock, Ground::Rock, 0},
    {Whole("BGTre|BBTre"), Ground::Tree, Ground::Tree, 0},
    {Whole("RTrig"), Ground::Dock, Ground::Dock, 0},
    {Whole("DLakX"), Ground::LakeStairs, Ground::Lake, 0},
    {FirstFour("DLak"), Ground::Lake, Ground::Lake, 0},
};

// The row of the fixed object that tile t carries in a zone of this type.
const FixedGround* FixedGroundOf(int type, int t) {
    const std::string_view code = FixedObjectCode(type, t);
    if (code.empty()) return nullptr;
    for (const FixedGround& f : kFixedGround)
        if (CodeMatches(f.code, code)) return &f;
    return nullptr;
}

// The tile of a cell value, or 0 for an object id.
int TileOf(int value) { return value > TileBase() ? value - TileBase() : 0; }

Ground GroundOf(int type, int value, bool hasSecret) {
    const int t = TileOf(value);
    if (t == 0) return Ground::Floor;
    if (const FixedGround* f = FixedGroundOf(type, t)) return hasSecret ? f->ground : f->withoutSecret;
    switch (TerrainOf(type, t)) {
        case TerrainPaint::Wall:
        case TerrainPaint::Statue: return Ground::Wall;  // statues stay walls until woken: never counted on
        case TerrainPaint::Water: return Ground::Water;
        case TerrainPaint::Nothing: break;
    }
    if (t == kHoleTile || t == kEntranceTile) return hasSecret ? Ground::Secret : Ground::Floor;
    return Ground::Floor;  // ground, dirt, sand, bridges
}

bool IsGround(int type, int value, Ground ground) {
    const FixedGround* f = FixedGroundOf(type, TileOf(value));
    return f != nullptr && f->ground == ground;
}

// A hole, or a bombable rock once bombed: what the hero climbs out of when he
// comes up from below.
bool IsHoleUp(int type, int value) { return TileOf(value) == kHoleTile || IsGround(type, value, Ground::Rock); }

struct Pickup {
    int x, y, id;
};

// One zone, read for the explorer.
struct ZoneModel {
    const ZoneData* d = nullptr;
    int index = 0;
    Geometry g{};
    std::vector<Ground> ground;
    std::vector<Bar> bar;
    std::vector<std::pair<int, int>> arrivals;  // the cells holding 1, in the order the game scans
    std::vector<Pickup> pickups;
    std::vector<int> bosses;
    int enemies = 0;
    std::vector<std::string> parents;  // zones whose secret is this one: where Return leads
    int oldManRow = 0;                 // rows 1..oldManRow are the old man's barrier

    int Index(int x, int y) const { return (y - 1) * d->Width() + (x - 1); }
    Ground At(int x, int y) const { return ground[static_cast<std::size_t>(Index(x, y))]; }
    Bar BarAt(int x, int y) const { return bar[static_cast<std::size_t>(Index(x, y))]; }
    const std::string& Name() const { return d->name; }
};

}  // namespace

bool IsHeadCount(const ZoneData& z, int x, int y) { return y > 1 && IsKind(z.At(x, y - 1), IdKind::Counted); }

namespace {

// Rows of a field-wide barrier that ends at Bottom, by the hero's size.
int BarrierRows(const ZoneData& z, const Geometry& g, float bottom) {
    int rows = 0;
    for (int y = 1; y <= z.Height(); ++y)
        if (CentreY(g, y) - HeroHalf() < bottom) rows = y;
    return rows;
}

ZoneModel Model(const ZoneData& z, int index) {
    ZoneModel m;
    m.d = &z;
    m.index = index;
    m.g = GeometryOf(z);
    const std::size_t cells = static_cast<std::size_t>(z.Width() * z.Height());
    m.ground.assign(cells, Ground::Floor);
    m.bar.assign(cells, Bar::None);
    const bool hasSecret = z.Secret() != kNoZone;
    for (int y = 1; y <= z.Height(); ++y)
        for (int x = 1; x <= z.Width(); ++x) {
            Ground gr = GroundOf(z.Type(), z.At(x, y), hasSecret);
            // A full-image room's corridors are narrower than a cell: the hero's
            // centre decides; the shop's counter stops any part of him.
            for (const Box& b : m.g.walls)
                if (z.Type() == kImageRoom ? CentreIn(m.g, x, y, b) : HeroOverlaps(m.g, x, y, b)) gr = Ground::Wall;
            m.ground[static_cast<std::size_t>(m.Index(x, y))] = gr;
        }
    // Objects: pickups, enemies, and the characters that bar or block.
    for (int y = 1; y <= z.Height(); ++y)
        for (int x = 1; x <= z.Width(); ++x) {
            if (IsHeadCount(z, x, y)) continue;
            const int v = z.At(x, y);
            if (v == kArrival) m.arrivals.emplace_back(x, y);
            if (IsPickup(v)) m.pickups.push_back({x, y, v});
            if (const FixedGround* f = FixedGroundOf(z.Type(), TileOf(v)); f != nullptr && f->pickup != 0)
                m.pickups.push_back({x, y, f->pickup});
            if (IsBoss(v)) m.bosses.push_back(v);
            if (IsOrdinaryEnemy(v)) ++m.enemies;
            const float py = m.g.top + m.g.h * static_cast<float>(y - 1) + (m.g.h / 2 - 1);  // where objects stand
            if (v == kHungry || v == kOldMan) {
                const float bottom = v == kHungry ? py + HeroHalf() : py + 100;
                const int rows = BarrierRows(z, m.g, bottom);
                if (v == kOldMan) m.oldManRow = std::max(m.oldManRow, rows);
                for (int by = 1; by <= rows; ++by)
                    for (int bx = 1; bx <= z.Width(); ++bx) {
                        Bar& b = m.bar[static_cast<std::size_t>(m.Index(bx, by))];
                        if (b == Bar::None) b = v == kHungry ? Bar::Hungry : Bar::OldMan;
                    }
            }
            if (v == kMerchant || v == kOldWoman || v == kWaterfall) {
                const float px =
                    v == kWaterfall ? m.g.left + m.g.w * static_cast<float>(x - 1) + (m.g.w / 2 - 1) : ScreenMiddleX();
                const float half = HeroHalf();
                const Box body{px - half, py - half, px + half, py + half};
                for (int by = 1; by <= z.Height(); ++by)
                    for (int bx = 1; bx <= z.Width(); ++bx)
                        if (HeroOverlaps(m.g, bx, by, body)) m.bar[static_cast<std::size_t>(m.Index(bx, by))] = Bar::Solid;
            }
        }
    return m;
}

// The door cells of a dungeon room's side.
std::vector<std::pair<int, int>> DoorCells(int dir) {
    switch (dir) {
        case 1: return {{6, 1}, {7, 1}};
        case 2: return {{12, 4}};
        case 3: return {{6, 7}, {7, 7}};
        default: return {{1, 4}};
    }
}

bool OnEdge(const ZoneData& z, int x, int y, int dir) {
    switch (dir) {
        case 1: return y == 1;
        case 2: return x == z.Width();
        case 3: return y == z.Height();
        default: return x == 1;
    }
}

// ---------------------------------------------------------------- the hero

struct Hero {
    bool everything = false;  // every gate open: for the checks inside one zone
    bool bombsSpent = false;  // bombs run out: a visit may not count on them
    std::set<int> items;
    int hearts = 0;
    int levelHearts = 0;  // of those, the ones that lie in a level: every player takes them
    int keys = 0;
    int pieces = 0;
    bool shop1 = false, shop2 = false;
    bool princess = false;
    std::set<std::string> forced;       // rooms forced open for good (a push block, or one held on a switch)
    std::set<std::string> shown;        // rooms whose hidden stairs and key were shown
    std::set<std::string> openedDoors;  // locked doors unlocked
    std::set<std::string> taken;        // pickups taken: "zone@x,y"

    bool Has(int id) const { return everything || items.count(id) > 0; }
    int MaxHealth() const { return MaxHealthWith(hearts); }
    static int MaxHealthWith(int hearts) { return 6 + 2 * hearts; }
    bool Sword() const { return Has(kWoodenSword) || Has(kWhiteSword) || Has(kMagicSword) || Has(kFourthSword); }
    bool Bombs() const { return !bombsSpent && (everything || shop1 || items.count(kHiddenBombs) > 0); }
    bool Candle() const { return Has(kBlueCandle) || Has(kRedCandle) || shop1; }
    bool Food() const { return everything || shop2; }
    bool AllPieces() const { return everything || pieces >= 8; }
    int KeysLeft() const { return keys - static_cast<int>(openedDoors.size()); }
    bool Forced(const std::string& room) const { return everything || forced.count(room) > 0; }
    bool Shown(const std::string& room) const { return everything || shown.count(room) > 0; }
};

bool CanBeat(int boss, const Hero& h) {
    switch (boss) {
        case kThurgol: return h.Bombs();
        case kVeskadar: return h.Has(kFlute) || h.Bombs() || h.Candle();
        case kRedYovex:
        case kBlueYovex: return h.Has(kBow);
        case kFinalBoss: return h.Has(kBow) && h.Has(kSilverArrow) && h.Sword();
        default: return h.Sword();
    }
}

std::string BossNeed(int boss) {
    switch (boss) {
        case kThurgol: return "bombs";
        case kVeskadar: return "the flute, bombs or a candle";
        case kRedYovex:
        case kBlueYovex: return "the bow";
        case kFinalBoss: return "the bow, the silver arrow and a sword";
        default: return "a sword";
    }
}

bool BossesBeaten(const ZoneModel& m, const Hero& h) {
    return std::all_of(m.bosses.begin(), m.bosses.end(), [&](int b) { return CanBeat(b, h); });
}
bool Clearable(const ZoneModel& m, const Hero& h) { return (m.enemies == 0 || h.Sword()) && BossesBeaten(m, h); }

// Why a pickup cannot be taken yet, or "" when it can.
std::string PickupNeed(const ZoneModel& m, const Pickup& p, const Hero& h) {
    for (int b : m.bosses)
        if (!CanBeat(b, h)) return BossName(b) + " needs " + BossNeed(b);
    switch (p.id) {
        case kWhiteSword:
            if (h.MaxHealth() < 10 || !h.Has(kWoodenSword)) return "needs max health 10 and the wooden sword";
            break;
        case kMagicSword:
            if (h.MaxHealth() < 24) return "needs max health 24";
            break;
        case kFourthSword:
            if (h.MaxHealth() < 30 || !h.Has(kMagicSword)) return "needs max health 30 and the magic sword";
            break;
        case kHiddenHeart:
        case kHiddenBombs:
        case kClearedKey:
            if (!Clearable(m, h)) return "appears when the room is cleared (needs a sword)";
            break;
        case kKeyOssifar:
            if (!h.Sword()) return "the Ossifar must be beaten (needs a sword)";
            break;
        case kForcedKey:
            if (!h.Shown(m.Name())) return "appears when a push block comes to rest or a switch is pressed";
            break;
        default: break;
    }
    return "";
}

// ---------------------------------------------------------------- moves

// Where entering a zone puts the hero.
enum class Via { Fade, StairsFromOverworld, Elsewhere };

struct Target {
    int zone;
    int x, y;
};

class Graph {
public:
    explicit Graph(const World& world) {
        int i = 0;
        for (const auto& [name, z] : world.zones) {
            index_[name] = i++;
            models_.push_back(Model(z, static_cast<int>(models_.size())));
        }
        for (ZoneModel& m : models_) {
            const std::string secret = m.d->Secret();
            const auto it = index_.find(secret);
            if (it != index_.end()) models_[static_cast<std::size_t>(it->second)].parents.push_back(m.Name());
        }
    }

    const std::vector<ZoneModel>& Models() const { return models_; }
    const ZoneModel* Find(const std::string& name) const {
        const auto it = index_.find(name);
        return it == index_.end() ? nullptr : &models_[static_cast<std::size_t>(it->second)];
    }

    // The arrival cell as the game picks it: the last cell holding 1, or the
    // screen's centre when there is none.
    static std::pair<int, int> ArrivalCell(const ZoneModel& m) {
        if (!m.arrivals.empty()) return m.arrivals.back();
        const int x = static_cast<int>((PageMiddleX() - m.g.left) / m.g.w) + 1;
        const int y = static_cast<int>((PageMiddleY() - m.g.top) / m.g.h) + 1;
        return {x, y};
    }

    // Arrival in a zone reached by a secret, a Return, a fade or another type.
    std::vector<Target> ArriveAt(const std::string& name, Via via) const {
        const ZoneModel* m = Find(name);
        if (m == nullptr) return {};
        if (via == Via::StairsFromOverworld && m->d->Type() >= kShop) return {{m->index, kFixedBottomX, kFixedBottomY}};
        // Up from a dungeon (a door or the relic) the hero stands just below
        // the screen's first hole, a bombed rock being one.
        if (via == Via::Elsewhere && m->d->Type() == kOverworld)
            for (int y = 1; y < m->d->Height(); ++y)
                for (int x = 1; x <= m->d->Width(); ++x)
                    if (IsHoleUp(kOverworld, m->d->At(x, y))) return {{m->index, x, y + 1}};
        const auto [x, y] = ArrivalCell(*m);
        return {{m->index, x, y}};
    }

    std::vector<Target> ReturnFrom(const ZoneModel& m) const {
        std::vector<Target> out;
        for (const std::string& p : m.parents)
            for (const Target& t : ArriveAt(p, Via::Fade)) out.push_back(t);
        return out;
    }

private:
    std::map<std::string, int> index_;
    std::vector<ZoneModel> models_;
};

// One step's result inside a zone.
struct Step {
    enum Kind { Blocked, Walk, Secret } kind = Blocked;
    int x = 0, y = 0;
    Via via = Via::Fade;  // for Secret: how the secret zone is entered
    std::string gate;     // for Blocked: the closed gate met, if any
};

std::string Where(const ZoneModel& m, int x, int y) { return m.Name() + " " + CellText(x, y); }

bool CanStand(const ZoneModel& m, int x, int y, const Hero& h);

// Stepping from (x, y) in direction dir, inside the zone.
Step StepInside(const ZoneModel& m, int x, int y, int dir, const Hero& h) {
    Step s;
    const int nx = x + kDx[dir], ny = y + kDy[dir];
    if (!m.d->Inside(nx, ny)) return s;
    switch (m.BarAt(nx, ny)) {
        case Bar::Solid: return s;
        case Bar::Hungry:
            if (!h.Food()) {
                s.gate = Where(m, nx, ny) + ": the hungry Grumb bars the way (needs the food of shop 2)";
                return s;
            }
            break;
        case Bar::OldMan:
            if (!h.AllPieces()) {
                s.gate = Where(m, nx, ny) + ": the old man bars the way (needs all eight relic pieces)";
                return s;
            }
            break;
        case Bar::None: break;
    }
    const bool fromOverworld = m.d->Type() == kOverworld;
    const Via hole = fromOverworld ? Via::StairsFromOverworld : Via::Elsewhere;
    switch (m.At(nx, ny)) {
        case Ground::Floor:
        case Ground::Switch: return {Step::Walk, nx, ny, Via::Fade, ""};
        case Ground::Wall:
        case Ground::OnceBlock:
        case Ground::SlideBlock: return s;
        case Ground::Secret: {
            const int value = m.d->At(nx, ny);
            const bool stairsTile = TileOf(value) == kEntranceTile || IsGround(m.d->Type(), value, Ground::Secret);
            return {Step::Secret, nx, ny, stairsTile ? Via::Fade : hole, ""};
        }
        case Ground::HiddenStairs:
            if (h.Shown(m.Name())) return {Step::Secret, nx, ny, Via::Fade, ""};
            return {Step::Walk, nx, ny, Via::Fade, ""};
        case Ground::Rock:
            if (h.Bombs()) return {Step::Secret, nx, ny, hole, ""};
            s.gate = Where(m, nx, ny) + ": bombable rock (needs bombs)";
            return s;
        case Ground::Tree:
            // The candle's flame comes down two cells ahead of the hero: he sets
            // the tree alight from the cell behind this one.
            if (h.Candle() && CanStand(m, x - kDx[dir], y - kDy[dir], h)) return {Step::Secret, nx, ny, Via::Fade, ""};
            s.gate = Where(m, nx, ny) + ": burnable tree (needs a candle, used from two cells away)";
            return s;
        case Ground::Lake:
            if (h.Has(kFlute)) return {Step::Walk, nx, ny, Via::Fade, ""};
            s.gate = Where(m, nx, ny) + ": lake (needs the flute)";
            return s;
        case Ground::LakeStairs:
            if (h.Has(kFlute)) return {Step::Secret, nx, ny, hole, ""};
            s.gate = Where(m, nx, ny) + ": lake (needs the flute)";
            return s;
        case Ground::Water: {
            // The ladder spans one cell: the step beyond it decides, from the water cell.
            if (m.At(x, y) == Ground::Water) return s;
            Step beyond = StepInside(m, nx, ny, dir, h);
            if (beyond.kind == Step::Walk && (beyond.x != nx + kDx[dir] || beyond.y != ny + kDy[dir]))
                return s;  // wider water, or a ride: the ladder does not reach
            if (beyond.kind == Step::Blocked) return s;
            if (h.Has(kLadder)) return beyond;
            s.gate = Where(m, nx, ny) + ": water (needs the ladder)";
            return s;
        }
        case Ground::Dock: {
            if (m.At(x, y) == Ground::Dock) return s;  // rides start from the shore
            int fx = nx, fy = ny;
            while (m.d->Inside(fx, fy) && m.At(fx, fy) == Ground::Dock) {
                fx += kDx[dir];
                fy += kDy[dir];
            }
            if (!m.d->Inside(fx, fy) || m.At(fx, fy) != Ground::Floor || m.BarAt(fx, fy) == Bar::Solid) return s;
            if (h.Has(kRaft)) return {Step::Walk, fx, fy, Via::Fade, ""};
            s.gate = Where(m, nx, ny) + ": raft dock (needs the raft)";
            return s;
        }
    }
    return s;
}

// A dungeon door, passable from this side or not; a gate when closed.
bool DoorOpen(const ZoneModel& m, int dir, const Hero& h, const std::string& doorKey, std::string& gate) {
    const int kind = m.d->Door(dir);
    switch (kind) {
        case kDoorOpen:
        case kDoorBombedOpen:
        case kDoorPassage: return true;
        case kDoorLocked:
            if (h.everything || h.Has(kMasterKey) || h.openedDoors.count(doorKey)) return true;
            gate = m.Name() + " " + kDirName[dir] + " door: locked (needs a key)";
            return false;
        case kDoorShutter:
            if (m.d->zone.OpenCondition == 1 && !Clearable(m, h)) {
                gate = m.Name() + " " + kDirName[dir] + " shutter: the room's enemies must be beaten";
                return false;
            }
            if (m.d->zone.OpenCondition == 2 && !h.Forced(m.Name())) {
                gate = m.Name() + " " + kDirName[dir] + " shutter: the room must be forced open (a push block, or a block held on a switch)";
                return false;
            }
            return true;
        case kDoorBombable:
            if (h.Bombs()) return true;
            gate = m.Name() + " " + kDirName[dir] + " wall: bombable (needs bombs)";
            return false;
        default: return false;  // no door, or one that closed behind the hero
    }
}

std::string DoorKey(const std::string& a, int dir, const std::string& b) {
    return a < b ? a + ":" + std::to_string(dir) + "|" + b : b + ":" + std::to_string(Opposite(dir)) + "|" + a;
}

// Leaving the zone from (x, y) in direction dir: the cells it leads to.
struct Leave {
    bool leaves = false;
    std::vector<Target> to;
    std::string gate;
    std::string lockedDoor;  // the key of a locked door met
};

Leave LeaveZone(const Graph& graph, const ZoneModel& m, int x, int y, int dir, const Hero& h) {
    Leave out;
    const ZoneData& z = *m.d;
    const int type = z.Type();
    std::string name;
    if (type == kImageRoom) {
        if (dir != 1 || y != 1) return out;
        const bool left = CentreX(m.g, x) < PageMiddleX();  // left of it the north exit, right of it the second
        name = left ? z.Exit(1) : z.Exit(2);
        if (name == kNoZone) return out;
        out.leaves = true;
        out.to = name == kReturn ? graph.ReturnFrom(m) : graph.ArriveAt(name, Via::Fade);
        return out;
    }
    if (type == kDungeon) {
        const auto cells = DoorCells(dir);
        if (std::find(cells.begin(), cells.end(), std::make_pair(x, y)) == cells.end()) return out;
        if (z.Door(dir) == 0) return out;
        name = z.Exit(dir);
        if (name == kNoZone) return out;
        out.leaves = true;
        const std::string key = DoorKey(m.Name(), dir, name);
        if (!DoorOpen(m, dir, h, key, out.gate)) {
            if (z.Door(dir) == kDoorLocked) out.lockedDoor = key;
            return out;
        }
        if (name == kReturn) {
            out.to = graph.ReturnFrom(m);
            return out;
        }
        const ZoneModel* next = graph.Find(name);
        if (next == nullptr) return out;
        if (next->d->Type() != kDungeon) {
            out.to = graph.ArriveAt(name, Via::Elsewhere);
            return out;
        }
        for (const auto& [cx, cy] : DoorCells(Opposite(dir))) out.to.push_back({next->index, cx, cy});
        return out;
    }
    if (!OnEdge(z, x, y, dir)) return out;
    name = z.Exit(dir);
    if (name == kNoZone) return out;
    out.leaves = true;
    if (name == kReturn) {
        out.to = graph.ReturnFrom(m);
        return out;
    }
    const ZoneModel* next = graph.Find(name);
    if (next == nullptr) return out;
    if (next->d->Type() != type) {
        out.to = graph.ArriveAt(name, type == kOverworld ? Via::StairsFromOverworld : Via::Elsewhere);
        return out;
    }
    const ZoneData& n = *next->d;
    int tx = x, ty = y;
    switch (dir) {
        case 1: ty = n.Height(); break;
        case 2: tx = 1; break;
        case 3: ty = 1; break;
        default: tx = n.Width(); break;
    }
    if (n.Inside(tx, ty)) out.to.push_back({next->index, tx, ty});
    return out;
}

// Can the hero stand on a cell he is put on (arrival, door, edge)?
bool CanStand(const ZoneModel& m, int x, int y, const Hero& h) {
    if (!m.d->Inside(x, y)) return false;
    const Bar b = m.BarAt(x, y);
    if (b == Bar::Solid || (b == Bar::Hungry && !h.Food()) || (b == Bar::OldMan && !h.AllPieces())) return false;
    switch (m.At(x, y)) {
        case Ground::Floor:
        case Ground::Switch:
        case Ground::HiddenStairs: return true;
        case Ground::Lake: return h.Has(kFlute);
        default: return false;
    }
}

// ---------------------------------------------------------------- exploring

struct Reach {
    std::vector<std::vector<char>> seen;  // per zone, per cell
    std::set<std::string> gates;
    std::set<std::string> lockedDoors;
    bool Seen(const ZoneModel& m, int x, int y) const {
        return seen[static_cast<std::size_t>(m.index)][static_cast<std::size_t>(m.Index(x, y))] != 0;
    }
    bool ZoneSeen(const ZoneModel& m) const {
        const auto& s = seen[static_cast<std::size_t>(m.index)];
        return std::any_of(s.begin(), s.end(), [](char c) { return c != 0; });
    }
};

// Where the hero comes into a zone: the cell, and the side of the dungeon door
// he came through (0: by stairs, a fade, a relic or a screen's edge).
struct Entry {
    int zone, x, y, side;
    auto operator<=>(const Entry&) const = default;
};

// Every cell the hero walks to from the given ones; with entries, also where
// he came into each zone.
Reach Walk(const Graph& graph, const std::vector<Target>& from, const Hero& h, std::set<Entry>* entries = nullptr) {
    Reach r;
    for (const ZoneModel& m : graph.Models()) r.seen.emplace_back(m.ground.size(), 0);
    std::deque<Target> queue;
    auto visit = [&](const Target& t) {
        const ZoneModel& m = graph.Models()[static_cast<std::size_t>(t.zone)];
        if (!CanStand(m, t.x, t.y, h)) return;
        char& s = r.seen[static_cast<std::size_t>(t.zone)][static_cast<std::size_t>(m.Index(t.x, t.y))];
        if (s) return;
        s = 1;
        queue.push_back(t);
    };
    // Coming into a zone from another, or from nowhere at the start.
    auto enter = [&](const Target& t, int side = 0) {
        if (entries != nullptr && CanStand(graph.Models()[static_cast<std::size_t>(t.zone)], t.x, t.y, h))
            entries->insert({t.zone, t.x, t.y, side});
        visit(t);
    };
    auto secret = [&](const ZoneModel& m, int x, int y, Via via) {
        r.seen[static_cast<std::size_t>(m.index)][static_cast<std::size_t>(m.Index(x, y))] = 1;
        for (const Target& t : graph.ArriveAt(m.d->Secret(), via)) enter(t);
    };
    for (const Target& t : from) enter(t);
    while (!queue.empty()) {
        const Target t = queue.front();
        queue.pop_front();
        const ZoneModel& m = graph.Models()[static_cast<std::size_t>(t.zone)];
        // The relic piece sends the hero out to the overworld.
        for (const Pickup& p : m.pickups)
            if (p.id == kRelic && p.x == t.x && p.y == t.y && PickupNeed(m, p, h).empty())
                for (const Target& out : graph.ArriveAt(m.d->Secret(), Via::Elsewhere)) enter(out);
        for (int dir = 1; dir <= 4; ++dir) {
            const Leave leave = LeaveZone(graph, m, t.x, t.y, dir, h);
            if (leave.leaves) {
                if (!leave.gate.empty()) r.gates.insert(leave.gate);
                if (!leave.lockedDoor.empty()) r.lockedDoors.insert(leave.lockedDoor);
                const bool byDoor = m.d->Type() == kDungeon;
                for (const Target& to : leave.to) {
                    const bool intoRoom = graph.Models()[static_cast<std::size_t>(to.zone)].d->Type() == kDungeon;
                    enter(to, byDoor && intoRoom ? Opposite(dir) : 0);
                }
                continue;
            }
            const Step s = StepInside(m, t.x, t.y, dir, h);
            if (s.kind == Step::Walk) visit({m.index, s.x, s.y});
            else if (s.kind == Step::Secret) secret(m, s.x, s.y, s.via);
            else if (!s.gate.empty()) r.gates.insert(s.gate);
        }
    }
    return r;
}

std::string PickupKey(const ZoneModel& m, const Pickup& p) { return m.Name() + "@" + CellText(p.x, p.y); }

// The push blocks. Once the room is cleared the hero pushes a block one cell
// away from the side he stands on, when that cell holds no wall: water,
// stairs, switches and holes let it in, walls, statues, characters and other
// blocks do not. A block stays solid wherever it stands, so the walk never
// passes its cell; the hero may stand on the cell it has left.
bool BlockMayEnter(const ZoneModel& m, int x, int y) {
    if (!m.d->Inside(x, y) || m.BarAt(x, y) == Bar::Solid) return false;
    const Ground g = m.At(x, y);
    return g != Ground::Wall && g != Ground::OnceBlock && g != Ground::SlideBlock;
}

// Every cell the block at (bx, by) can be pushed to, by one push or, when
// Again, by as many as it takes.
template <class Reached>
std::set<std::pair<int, int>> PushedTo(const ZoneModel& m, int bx, int by, bool again, Reached reached) {
    std::set<std::pair<int, int>> to;
    std::deque<std::pair<int, int>> queue{{bx, by}};
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        for (int dir = 1; dir <= 4; ++dir) {
            const int hx = x - kDx[dir], hy = y - kDy[dir], nx = x + kDx[dir], ny = y + kDy[dir];
            const bool heroFits = (hx == bx && hy == by) || (m.d->Inside(hx, hy) && reached(hx, hy));
            if (!heroFits || !BlockMayEnter(m, nx, ny) || !to.insert({nx, ny}).second) continue;
            if (again) queue.push_back({nx, ny});
        }
    }
    return to;
}

// A room that shuts on entry is opened for good by the push block that
// slides once (tile 8), or by a switch held down by the block that slides
// again and again (tile 10) pushed onto it. A switch alone opens the doors
// only while the hero stands on it: he is shut in as soon as he steps off.
template <class Reached>
bool ForcesOpen(const ZoneModel& m, Reached reached) {
    for (int y = 1; y <= m.d->Height(); ++y)
        for (int x = 1; x <= m.d->Width(); ++x) {
            if (m.At(x, y) == Ground::OnceBlock && !PushedTo(m, x, y, false, reached).empty()) return true;
            if (m.At(x, y) != Ground::SlideBlock) continue;
            for (const auto& [tx, ty] : PushedTo(m, x, y, true, reached))
                if (m.At(tx, ty) == Ground::Switch) return true;
        }
    return false;
}

// The hidden stairs and key of a room show when a block that slides once comes
// to rest, or a switch is first pressed, by the hero or by a block.
template <class Reached>
bool ShowsSecrets(const ZoneModel& m, Reached reached) {
    for (int y = 1; y <= m.d->Height(); ++y)
        for (int x = 1; x <= m.d->Width(); ++x)
            if (m.At(x, y) == Ground::Switch && reached(x, y)) return true;
    return ForcesOpen(m, reached);
}

// Takes what the walk reached, but for the banned items; true when anything changed.
bool TakeWhatIsReached(const Graph& graph, const Reach& r, Hero& h, std::set<std::string>& waiting,
                       const std::set<int>& banned) {
    bool changed = false;
    waiting.clear();
    for (const ZoneModel& m : graph.Models()) {
        if (!r.ZoneSeen(m)) continue;
        if (m.d->Type() == kShop) {
            const std::string area = m.d->Area();
            if (area == "1" && !h.shop1) h.shop1 = changed = true;
            if (area == "2" && !h.shop2) h.shop2 = changed = true;
        }
        // Blocks and switches do nothing until the room is cleared.
        const auto seen = [&](int x, int y) { return r.Seen(m, x, y); };
        if (m.d->Type() == kDungeon && Clearable(m, h)) {
            if (m.d->zone.OpenCondition == 2 && !h.forced.count(m.Name()) && ForcesOpen(m, seen)) {
                h.forced.insert(m.Name());
                changed = true;
            }
            if (!h.shown.count(m.Name()) && ShowsSecrets(m, seen)) {
                h.shown.insert(m.Name());
                changed = true;
            }
        }
        for (const Pickup& p : m.pickups) {
            if (!r.Seen(m, p.x, p.y)) continue;
            const std::string key = PickupKey(m, p);
            if (h.taken.count(key) || banned.count(p.id)) continue;
            const std::string need = PickupNeed(m, p, h);
            if (!need.empty()) {
                waiting.insert(key + ": " + ItemName(p.id) + " " + need);
                continue;
            }
            h.taken.insert(key);
            changed = true;
            switch (p.id) {
                case kHeart:
                case kHiddenHeart:
                    ++h.hearts;
                    if (LevelOf(m.Name()) != 0) ++h.levelHearts;
                    break;
                case kKey:
                case kKeyOssifar:
                case kClearedKey:
                case kForcedKey: ++h.keys; break;
                case kRelic: ++h.pieces; break;
                case kPrincess: h.princess = true; break;
                default: h.items.insert(p.id); break;
            }
        }
    }
    // Locked doors met: one key each, in a fixed order.
    for (const std::string& door : r.lockedDoors) {
        if (h.openedDoors.count(door) || h.KeysLeft() <= 0) continue;
        h.openedDoors.insert(door);
        changed = true;
    }
    return changed;
}

// The explorer's fixpoint from the start zone's arrival cell: a hero who takes
// everything he reaches, but never the banned items.
struct Exploration {
    Hero hero;
    Reach reach;
    std::set<std::string> waiting;
    std::set<Entry> entries;  // of the last walk, where nothing new was taken
    int rounds = 0;
};

Exploration Explored(const Graph& graph, const ZoneModel& start, const std::set<int>& banned) {
    Exploration e;
    const auto [sx, sy] = Graph::ArrivalCell(start);
    const std::vector<Target> from{{start.index, sx, sy}};
    do {
        e.entries.clear();
        e.reach = Walk(graph, from, e.hero, &e.entries);
        ++e.rounds;
    } while (TakeWhatIsReached(graph, e.reach, e.hero, e.waiting, banned) && e.rounds < 10000);
    return e;
}

std::string Join(const std::vector<std::string>& parts, const std::string& sep) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : sep) + p;
    return out;
}

}  // namespace

// ---------------------------------------------------------------- zones and loading

std::string LevelEntrance(int level) {
    for (const Level& l : kLevels)
        if (l.number == level) return l.entrance;
    return "";
}

std::vector<char> WalkableCells(const ZoneData& z) {
    const ZoneModel m = Model(z, 0);
    Hero open;
    open.everything = true;
    std::vector<char> out(m.ground.size(), 0);
    for (int y = 1; y <= z.Height(); ++y)
        for (int x = 1; x <= z.Width(); ++x) {
            const Ground g = m.At(x, y);
            const bool pushed = g == Ground::OnceBlock || g == Ground::SlideBlock;  // out of the way once the puzzle is done
            out[static_cast<std::size_t>(m.Index(x, y))] = pushed || CanStand(m, x, y, open);
        }
    return out;
}

std::vector<std::pair<int, int>> WayDownCells(const ZoneData& z) {
    const ZoneModel m = Model(z, 0);
    Hero open;
    open.everything = true;
    std::vector<std::pair<int, int>> out;
    for (int y = 1; y <= z.Height(); ++y)
        for (int x = 1; x <= z.Width(); ++x)
            for (int dir = 1; dir <= 4 && CanStand(m, x, y, open); ++dir)
                if (StepInside(m, x, y, dir, open).kind == Step::Secret) {
                    out.emplace_back(x, y);
                    break;
                }
    return out;
}

std::pair<float, float> CellSize(const ZoneData& z) {
    const Geometry g = GeometryOf(z);
    return {g.w, g.h};
}

std::pair<int, int> ArrivalCell(const ZoneData& z) { return Graph::ArrivalCell(Model(z, 0)); }

std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> Crossings(const ZoneData& z) {
    const ZoneModel m = Model(z, 0);
    Hero open;
    open.everything = true;
    std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> out;
    for (int y = 1; y <= z.Height(); ++y)
        for (int x = 1; x <= z.Width(); ++x)
            for (int dir = 1; dir <= 4 && CanStand(m, x, y, open); ++dir) {
                const Step s = StepInside(m, x, y, dir, open);
                if (s.kind == Step::Walk && std::abs(s.x - x) + std::abs(s.y - y) > 1) out.push_back({{x, y}, {s.x, s.y}});
            }
    return out;
}

std::vector<std::pair<int, int>> KeyCells(const ZoneData& z) {
    std::vector<std::pair<int, int>> out;
    for (const Pickup& p : Model(z, 0).pickups)
        if (p.id == kKey || p.id == kKeyOssifar || p.id == kClearedKey || p.id == kForcedKey) out.emplace_back(p.x, p.y);
    return out;
}

std::string ZoneData::Exit(int dir) const {
    switch (dir) {
        case 1: return zone.ExitNorth.Trimmed();
        case 2: return zone.ExitEast.Trimmed();
        case 3: return zone.ExitSouth.Trimmed();
        default: return zone.ExitWest.Trimmed();
    }
}

int ZoneData::Door(int dir) const {
    switch (dir) {
        case 1: return zone.DoorNorth;
        case 2: return zone.DoorEast;
        case 3: return zone.DoorSouth;
        default: return zone.DoorWest;
    }
}

const ZoneData* World::Find(const std::string& name) const {
    const auto it = zones.find(name);
    return it == zones.end() ? nullptr : &it->second;
}

std::vector<std::string> ZoneFilesIn(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".qlz") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

namespace {
// Why the game does not take a zone file. A damaged file is refused whole:
// a field that is not a number, or a value that no zone of its type can hold.
std::string LoadRefusal(int code) {
    const std::string error = " (error " + std::to_string(code) + ")";
    if (code == kErrorFileAccess)
        return "the game refuses the zone file as damaged" + error +
               ": a field is not a number or holds a value no zone of its type can hold";
    return "the zone file does not load" + error;
}
}  // namespace

World LoadWorld(const std::vector<std::string>& names) {
    World world;
    for (const std::string& name : names) {
        std::string path = name;
        try {
            LoadZone(path, 2);  // as the zone coming in: reads, plays nothing, writes nothing
        } catch (const PlatformError& e) {
            world.loadErrors.push_back(name + ": " + LoadRefusal(e.code));
            continue;
        }
        ZoneData& z = world.zones[name];
        z.name = name;
        z.zone = NextZone;
        z.grid = NextMatrix;
    }
    return world;
}

// ---------------------------------------------------------------- 1: links

std::vector<std::string> CheckLinks(const World& world) {
    std::vector<std::string> out;
    const Graph graph(world);
    const Hero plain;  // ground as drawn: nothing opened
    for (const auto& [name, z] : world.zones) {
        const ZoneModel& m = *graph.Find(name);
        auto exists = [&](const std::string& target) {
            return target == kNoZone || target == kReturn || world.Find(target) != nullptr;
        };
        for (int dir = 1; dir <= 4; ++dir)
            if (!exists(z.Exit(dir)))
                out.push_back(name + ": the " + kDirName[dir] + " exit names \"" + z.Exit(dir) + "\", which does not exist");
        if (!exists(z.Secret()) || z.Secret() == kReturn)
            out.push_back(name + ": the secret names \"" + z.Secret() + "\", which does not exist");

        if (z.Type() == kDungeon) {
            for (int dir = 1; dir <= 4; ++dir) {
                const std::string target = z.Exit(dir);
                const int kind = z.Door(dir);
                if (kind > 0 && target == kNoZone)
                    out.push_back(name + ": the " + kDirName[dir] + " door (kind " + std::to_string(kind) + ") has no exit name");
                if (kind == 0 && target != kNoZone)
                    out.push_back(name + ": the " + kDirName[dir] + " exit names " + target + " but there is no door");
                const ZoneData* n = world.Find(target);
                if (kind == 0 || n == nullptr || n->Type() != kDungeon) continue;
                const int back = Opposite(dir);
                if (n->Exit(back) != name) {
                    out.push_back(name + ": the " + kDirName[dir] + " door leads to " + target + ", whose " + kDirName[back] +
                                  " exit names \"" + n->Exit(back) + "\", not " + name);
                    continue;
                }
                const int other = n->Door(back);
                const bool match = (kind == kDoorLocked || other == kDoorLocked || kind == kDoorBombable || other == kDoorBombable)
                                       ? kind == other
                                       : other > kDoorNone;
                if (!match)
                    out.push_back(name + ": the " + kDirName[dir] + " door (kind " + std::to_string(kind) + ") faces kind " +
                                  std::to_string(other) + " on the " + kDirName[back] + " side of " + target);
            }
            continue;
        }
        if (z.Type() == kImageRoom) continue;  // its exits are fades: nothing faces back
        for (int dir = 1; dir <= 4; ++dir) {
            const std::string target = z.Exit(dir);
            if (target == kNoZone) continue;
            // Cells of this edge the hero can stand on.
            std::vector<std::pair<int, int>> edge;
            for (int y = 1; y <= z.Height(); ++y)
                for (int x = 1; x <= z.Width(); ++x)
                    if (OnEdge(z, x, y, dir) && CanStand(m, x, y, plain)) edge.emplace_back(x, y);
            Hero open;
            open.everything = true;
            bool anyOpen = false;
            for (int y = 1; y <= z.Height(); ++y)
                for (int x = 1; x <= z.Width(); ++x)
                    if (OnEdge(z, x, y, dir) && CanStand(m, x, y, open)) anyOpen = true;
            if (!anyOpen)
                out.push_back(name + ": the " + kDirName[dir] + " exit names " + target + " but no cell of that edge is walkable");
            const ZoneData* n = world.Find(target);
            if (n == nullptr || n->Type() != z.Type()) continue;
            const int back = Opposite(dir);
            if (n->Exit(back) != name) {
                out.push_back(name + ": the " + kDirName[dir] + " exit leads to " + target + ", whose " + kDirName[back] +
                              " exit names \"" + n->Exit(back) + "\", not " + name);
                continue;
            }
            const ZoneModel& nm = *graph.Find(target);
            std::vector<std::string> bad;
            for (const auto& [x, y] : edge) {
                const int tx = dir == 2 ? 1 : dir == 4 ? n->Width() : x;
                const int ty = dir == 1 ? n->Height() : dir == 3 ? 1 : y;
                if (!CanStand(nm, tx, ty, open)) bad.push_back(CellText(x, y));
            }
            if (!bad.empty())
                out.push_back(name + ": walkable " + kDirName[dir] + " edge cells " + Join(bad, " ") + " face walls in " + target);
        }
    }
    return out;
}

// ---------------------------------------------------------------- 2: reachable

std::vector<std::string> CheckReachable(const World& world, const std::string& start) {
    std::vector<std::string> out;
    if (world.Find(start) == nullptr) return {start + ": the start zone does not exist"};
    std::map<std::string, std::set<std::string>> links;
    std::map<std::string, std::vector<std::string>> parents;
    for (const auto& [name, z] : world.zones) parents[z.Secret()].push_back(name);
    for (const auto& [name, z] : world.zones) {
        auto& to = links[name];
        for (int dir = 1; dir <= 4; ++dir) {
            const std::string e = z.Exit(dir);
            if (e == kReturn)
                for (const std::string& p : parents[name]) to.insert(p);
            else if (e != kNoZone)
                to.insert(e);
        }
        if (z.Secret() != kNoZone) to.insert(z.Secret());  // holes, stairs, rocks, trees, the lake, the relic
    }
    std::set<std::string> seen{start};
    std::deque<std::string> queue{start};
    while (!queue.empty()) {
        const std::string n = queue.front();
        queue.pop_front();
        for (const std::string& to : links[n])
            if (world.Find(to) != nullptr && seen.insert(to).second) queue.push_back(to);
    }
    for (const auto& [name, z] : world.zones)
        if (!seen.count(name)) out.push_back(name + ": cannot be reached from " + start + " by any exit, door or secret");
    return out;
}

// ---------------------------------------------------------------- 3: arrival cells

std::vector<std::string> CheckArrivals(const World& world) {
    std::vector<std::string> out;
    const Graph graph(world);
    std::map<std::string, std::string> needs;  // zone -> why it needs an arrival cell
    std::set<std::string> holeFromOverworld;    // entered from a screen by its hole, rock or lake
    for (const Level& l : kLevels)
        if (world.Find(l.entrance) != nullptr) needs[l.entrance] = "a level's entrance";
    for (const auto& [name, z] : world.zones) {
        const std::string secret = z.Secret();
        const ZoneData* s = world.Find(secret);
        if (s != nullptr) {
            needs.emplace(secret, "the secret of " + name);
            if (z.Type() == kOverworld) holeFromOverworld.insert(secret);
            for (int dir = 1; dir <= 4; ++dir)
                if (s->Exit(dir) == kReturn) needs.emplace(name, "Return from " + secret + " leads back here");
        }
        for (int dir = 1; dir <= 4; ++dir) {
            const ZoneData* n = world.Find(z.Exit(dir));
            if (n != nullptr && (n->Type() != z.Type() || z.Type() == kImageRoom))
                needs.emplace(n->name, "the " + std::string(kDirName[dir]) + " exit of " + name + " (another zone type)");
        }
    }
    for (const auto& [name, why] : needs) {
        const ZoneModel* m = graph.Find(name);
        if (m == nullptr) {
            out.push_back(name + ": missing (" + why + ")");
            continue;
        }
        if (m->arrivals.size() != 1)
            out.push_back(name + ": has " + std::to_string(m->arrivals.size()) + " arrival cells, needs exactly one (" + why + ")");
    }
    Hero open;
    open.everything = true;
    for (const ZoneModel& m : graph.Models()) {
        for (const auto& [x, y] : m.arrivals)
            if (!CanStand(m, x, y, open)) out.push_back(Where(m, x, y) + ": the arrival cell is not walkable");
        // A shop or full-image room entered by a hole from the overworld puts the hero at its bottom centre.
        if (m.d->Type() >= kShop && holeFromOverworld.count(m.Name()) &&
            !CanStand(m, kFixedBottomX, kFixedBottomY, open)) {
            bool byStairs = true;  // stairs and trees fade onto the arrival cell instead
            for (const auto& [name, z] : world.zones)
                if (z.Secret() == m.Name() && z.Type() == kOverworld)
                    for (int y = 1; y <= z.Height(); ++y)
                        for (int x = 1; x <= z.Width(); ++x)
                            if (IsHoleUp(kOverworld, z.At(x, y)) || IsGround(kOverworld, z.At(x, y), Ground::LakeStairs))
                                byStairs = false;
            if (!byStairs)
                out.push_back(Where(m, kFixedBottomX, kFixedBottomY) +
                              ": entered by a hole from the overworld, the hero lands here at (512, 700), which is a wall");
        }
    }
    for (const auto& [name, z] : world.zones) {
        const int level = LevelOf(name);
        if (level == 0) continue;
        const std::string area = "Level-" + std::to_string(level);
        if (z.Area() != area) out.push_back(name + ": area is \"" + z.Area() + "\", should be \"" + area + "\"");
    }
    return out;
}

// ---------------------------------------------------------------- 4: objects

// Every cell of a zone that loads is one the game can draw and play: the
// loader refuses any other (see LoadWorld). What is left to check is what a
// zone holds together.

// The fire snake and the worms each take one of the game's trail rows.
constexpr int kTrailRows = decltype(SnakeSlots)::Upper();
bool IsSegmentedBody(int id) {
    const SpawnId* s = FindSpawnId(id);
    return s != nullptr && TakesTrailRow(s->code);
}

std::vector<std::string> CheckIds(const World& world) {
    std::vector<std::string> out;
    for (const auto& [name, z] : world.zones) {
        std::map<int, int> once;
        int objects = 0, bodies = 0;
        for (int y = 1; y <= z.Height(); ++y)
            for (int x = 1; x <= z.Width(); ++x) {
                if (IsHeadCount(z, x, y)) continue;
                const int v = z.At(x, y);
                const std::string where = name + " " + CellText(x, y);
                if (v >= 2 && v <= TileBase()) ++objects;
                if (IsSegmentedBody(v)) ++bodies;
                if (IsPickup(v) && v != kKeyOssifar && v != kPrincess && ++once[v] == 2)
                    out.push_back(where + ": " + ItemName(v) + " (id " + std::to_string(v) + ") is in this zone twice");
            }
        if (objects > kSlots)
            out.push_back(name + ": " + std::to_string(objects) + " objects, at most " + std::to_string(kSlots) + " fit");
        if (bodies > kTrailRows)
            out.push_back(name + ": " + std::to_string(bodies) + " snakes and worms, at most " +
                          std::to_string(kTrailRows) + " are spawned");
    }
    return out;
}

// ---------------------------------------------------------------- 5: levels

std::vector<std::string> CheckLevels(const World& world) {
    std::vector<std::string> out;
    for (const Level& l : kLevels) {
        const std::string level = "level " + std::to_string(l.number);
        if (world.Find(l.entrance) == nullptr) out.push_back(level + ": the entrance room " + l.entrance + " does not exist");
        std::set<std::string> screens;  // overworld screens leading into the level
        for (const auto& [name, z] : world.zones)
            if (z.Secret() == l.entrance && z.Type() == kOverworld) screens.insert(name);
        bool boss = false, relic = false, princess = false, oldMan = false;
        for (const auto& [name, z] : world.zones) {
            if (LevelOf(name) != l.number) continue;
            for (int y = 1; y <= z.Height(); ++y)
                for (int x = 1; x <= z.Width(); ++x) {
                    if (IsHeadCount(z, x, y)) continue;
                    const int v = z.At(x, y);
                    if (v == l.boss) boss = true;
                    if (v == kPrincess) princess = true;
                    if (v == kOldMan) oldMan = true;
                    if (v != kRelic) continue;
                    relic = true;
                    const ZoneData* back = world.Find(z.Secret());
                    if (back == nullptr || back->Type() != kOverworld)
                        out.push_back(name + " " + CellText(x, y) + ": the relic piece's room has secret \"" + z.Secret() +
                                      "\", not an overworld screen");
                    else if (!screens.empty() && !screens.count(z.Secret()))
                        out.push_back(name + " " + CellText(x, y) + ": the relic piece returns the hero to " + z.Secret() +
                                      ", not to the screen the level is entered from (" + *screens.begin() + ")");
                }
        }
        if (!boss) out.push_back(level + ": no room holds its boss " + BossName(l.boss) + " (id " + std::to_string(l.boss) + ")");
        if (l.number != kLevelWithoutRelic && !relic) out.push_back(level + ": no relic piece (id " + std::to_string(kRelic) + ")");
        if (l.number == kLevelWithoutRelic && relic) out.push_back(level + ": holds a relic piece, it should hold none");
        if (l.number == kLevelWithoutRelic && !princess) out.push_back(level + ": no princess (id " + std::to_string(kPrincess) + ")");
        if (l.number == kLevelWithoutRelic && !oldMan) out.push_back(level + ": no old man (id " + std::to_string(kOldMan) + ")");
        if (screens.empty() && world.Find(l.entrance) != nullptr)
            out.push_back(level + ": no overworld screen has " + l.entrance + " as its secret");
    }
    return out;
}

// ---------------------------------------------------------------- 6: inside each zone

std::vector<std::string> CheckInsideZones(const World& world) {
    std::vector<std::string> out;
    const Graph graph(world);
    Hero open;
    open.everything = true;
    for (const ZoneModel& m : graph.Models()) {
        const ZoneData& z = *m.d;
        if (z.Type() == kDungeon && z.zone.OpenCondition == 2 &&
            !ForcesOpen(m, [&](int x, int y) { return CanStand(m, x, y, open); }))
            out.push_back(m.Name() + ": shuts on entry, and no push block opens it for good");
        // The places that must be joined: the arrival cell, each exit, each way to the secret zone.
        struct Port {
            std::string what;
            std::vector<std::pair<int, int>> cells;  // standing on any of them reaches it
        };
        std::vector<Port> ports;
        for (const auto& [x, y] : m.arrivals) ports.push_back({"the arrival cell " + CellText(x, y), {{x, y}}});
        for (int dir = 1; dir <= 4; ++dir) {
            Port p{std::string("the ") + kDirName[dir] + " exit", {}};
            for (int y = 1; y <= z.Height(); ++y)
                for (int x = 1; x <= z.Width(); ++x)
                    if (LeaveZone(graph, m, x, y, dir, open).leaves && CanStand(m, x, y, open)) p.cells.emplace_back(x, y);
            if (z.Type() == kDungeon && z.Door(dir) > 0) {
                for (const auto& [x, y] : DoorCells(dir))
                    if (!CanStand(m, x, y, open))
                        out.push_back(Where(m, x, y) + ": the " + kDirName[dir] + " door's cell is not free");
                if (p.cells.empty()) continue;
            }
            if (!p.cells.empty()) ports.push_back(p);
        }
        for (int y = 1; y <= z.Height(); ++y)
            for (int x = 1; x <= z.Width(); ++x) {
                const Ground g = m.At(x, y);
                if (g == Ground::Secret || g == Ground::Rock || g == Ground::Tree || g == Ground::LakeStairs ||
                    (g == Ground::HiddenStairs && z.Type() == kDungeon)) {
                    Port p{"the way down at " + CellText(x, y), {}};
                    for (int fy = 1; fy <= z.Height(); ++fy)
                        for (int fx = 1; fx <= z.Width(); ++fx)
                            for (int dir = 1; dir <= 4; ++dir) {
                                if (!CanStand(m, fx, fy, open)) continue;
                                const Step s = StepInside(m, fx, fy, dir, open);
                                if (s.kind == Step::Secret && s.x == x && s.y == y) p.cells.emplace_back(fx, fy);
                            }
                    if (g == Ground::HiddenStairs) p.cells.emplace_back(x, y);
                    ports.push_back(p);
                }
            }
        if (ports.size() < 2) continue;
        // Flood from each port with every gate open; keep the port that joins the most.
        auto flood = [&](const Port& from) {
            std::vector<char> seen(m.ground.size(), 0);
            std::deque<std::pair<int, int>> q;
            for (const auto& c : from.cells) {
                seen[static_cast<std::size_t>(m.Index(c.first, c.second))] = 1;
                q.push_back(c);
            }
            while (!q.empty()) {
                const auto [x, y] = q.front();
                q.pop_front();
                for (int dir = 1; dir <= 4; ++dir) {
                    const Step s = StepInside(m, x, y, dir, open);
                    if (s.kind != Step::Walk || !CanStand(m, s.x, s.y, open)) continue;
                    char& c = seen[static_cast<std::size_t>(m.Index(s.x, s.y))];
                    if (!c) {
                        c = 1;
                        q.emplace_back(s.x, s.y);
                    }
                }
            }
            return seen;
        };
        auto joined = [&](const std::vector<char>& seen, const Port& p) {
            if (p.cells.empty()) return false;
            return std::any_of(p.cells.begin(), p.cells.end(),
                               [&](const auto& c) { return seen[static_cast<std::size_t>(m.Index(c.first, c.second))] != 0; });
        };
        std::size_t best = 0, bestCount = 0;
        const std::size_t candidates = m.arrivals.empty() ? ports.size() : 1;  // the arrival cell rules when there is one
        std::vector<std::vector<char>> floods;
        for (std::size_t i = 0; i < candidates; ++i) {
            floods.push_back(flood(ports[i]));
            const auto count = static_cast<std::size_t>(
                std::count_if(ports.begin(), ports.end(), [&](const Port& p) { return joined(floods.back(), p); }));
            if (count > bestCount) {
                best = i;
                bestCount = count;
            }
        }
        for (const Port& p : ports)
            if (!joined(floods[best], p))
                out.push_back(m.Name() + ": " + p.what + " is not joined to " + ports[best].what + " by walkable cells");
    }
    return out;
}

// ---------------------------------------------------------------- 7: the explorer

Outcome Explore(const World& world, const std::string& start) {
    Outcome o;
    const Graph graph(world);
    const ZoneModel* first = graph.Find(start);
    if (first == nullptr) {
        o.missing.push_back("the start zone " + start + " does not exist");
        return o;
    }
    const Exploration e = Explored(graph, *first, {});
    const Hero& h = e.hero;
    const Reach& r = e.reach;
    const std::set<std::string>& waiting = e.waiting;
    const int rounds = e.rounds;

    o.pieces = h.pieces;
    o.levelsMaxHealth = Hero::MaxHealthWith(h.levelHearts);
    o.items = h.items;
    o.reachedPrincess = h.princess;
    for (const ZoneModel& m : graph.Models()) {
        bool inRoom = r.ZoneSeen(m);
        for (int b : m.bosses)
            if (b == kFinalBoss && inRoom && CanBeat(b, h)) o.beatFinalBoss = true;
        if (m.oldManRow > 0)
            for (int y = 1; y <= m.oldManRow; ++y)
                for (int x = 1; x <= m.d->Width(); ++x)
                    if (r.Seen(m, x, y)) o.passedOldMan = true;
    }
    if (o.pieces < 8) o.missing.push_back("only " + std::to_string(o.pieces) + " of the eight relic pieces reached");
    if (!o.passedOldMan) o.missing.push_back("the old man was not passed");
    if (!o.beatFinalBoss) o.missing.push_back("Vrask was not reached with the bow, the silver arrow and a sword");
    if (!o.reachedPrincess) o.missing.push_back("the princess was not reached");

    std::ostringstream s;
    std::vector<std::string> items;
    for (int id : h.items) items.push_back(ItemName(id));
    std::vector<std::string> unreached;
    int reached = 0;
    for (const ZoneModel& m : graph.Models()) {
        if (r.ZoneSeen(m)) {
            ++reached;
            o.zonesReached.insert(m.Name());
        } else {
            unreached.push_back(m.Name());
        }
    }
    s << "explored in " << rounds << " rounds: " << reached << " of " << graph.Models().size() << " zones reached\n"
      << "  items: " << (items.empty() ? "none" : Join(items, ", ")) << "\n"
      << "  max health " << h.MaxHealth() << ", keys found " << h.keys << ", doors unlocked " << h.openedDoors.size()
      << ", relic pieces " << h.pieces << ", bombs " << (h.Bombs() ? "yes" : "no") << ", candle "
      << (h.Candle() ? "yes" : "no") << ", food " << (h.Food() ? "yes" : "no") << "\n";
    if (!unreached.empty()) s << "  zones never reached: " << Join(unreached, " ") << "\n";
    if (!r.gates.empty()) {
        s << "  still closed:\n";
        for (const std::string& g : r.gates) s << "    " << g << "\n";
    }
    if (!waiting.empty()) {
        s << "  seen but not taken:\n";
        for (const std::string& w : waiting) s << "    " << w << "\n";
    }
    o.summary = s.str();
    return o;
}

// ---------------------------------------------------------------- 8: ways out

namespace {

// A visit to a zone, as far as its ways out go: where the hero stands, where
// the push blocks stand and which of those that slide once have slid, the
// switches, the lock-down, whether the zone's foes are beaten and whether its
// hidden stairs show. The rest of the zone is as its file holds it.
struct Visit {
    int cell = 0;
    std::vector<int> blocks;
    std::vector<char> spent;            // each block that slides once: slid
    std::vector<std::int8_t> switches;  // a stage each, as the switch keeps it
    std::int8_t lockdown = 0;           // the game's: 0 not shut yet, 1 shut, -1 opened
    bool cleared = false;
    bool shown = false;
    auto operator<=>(const Visit&) const = default;
};

enum SwitchStage : std::int8_t { kNeverPressed = 0, kPressed = 1, kLetGo = 2 };
enum Force { kNoForce = 0, kForceOpen = 1, kForceShut = 2 };

// What of a zone a visit moves or reads.
struct VisitParts {
    std::vector<int> blocks;  // cells, as the zone holds them
    std::vector<bool> once;   // the block slides once
    std::vector<int> switches;
    int relic = -1;           // the relic piece's cell
    std::vector<int> princess;
    bool foes = false;        // enemies or a boss keep the zone from counting as cleared
    bool hiddenStairs = false;
};

VisitParts PartsOf(const ZoneModel& m) {
    VisitParts p;
    const ZoneData& z = *m.d;
    for (int y = 1; y <= z.Height(); ++y)
        for (int x = 1; x <= z.Width(); ++x) {
            const Ground g = m.At(x, y);
            if (g == Ground::OnceBlock || g == Ground::SlideBlock) {
                p.blocks.push_back(m.Index(x, y));
                p.once.push_back(g == Ground::OnceBlock);
            }
            if (g == Ground::Switch) p.switches.push_back(m.Index(x, y));
            if (g == Ground::HiddenStairs) p.hiddenStairs = true;
        }
    for (const Pickup& pk : m.pickups) {
        if (pk.id == kRelic) p.relic = m.Index(pk.x, pk.y);
        if (pk.id == kPrincess) p.princess.push_back(m.Index(pk.x, pk.y));
    }
    p.foes = m.enemies > 0 || !m.bosses.empty();
    return p;
}

// The rules of one zone's visits for one hero: his items, with his keys and
// bombs spent; the door he came in by; whether the relic piece still lies
// there (its unseen companion keeps the zone from counting as cleared).
struct VisitRules {
    const Graph& graph;
    const ZoneModel& m;
    VisitParts parts;
    Hero hero, heroShown;  // the second with the hidden stairs shown
    int side = 0;
    bool relic = false;
    std::string without;   // the items he may lack, for the message

    const Hero& HeroIn(const Visit& v) const { return v.shown ? heroShown : hero; }
    int OpenCondition() const { return m.d->zone.OpenCondition; }
    std::pair<int, int> XY(int cell) const { return {cell % m.d->Width() + 1, cell / m.d->Width() + 1}; }
    std::string At(int cell) const { return CellText(XY(cell).first, XY(cell).second); }
};

bool BlockAt(const Visit& v, int cell) { return std::find(v.blocks.begin(), v.blocks.end(), cell) != v.blocks.end(); }

// The game's lock-down check with the hero inside the room: the first case
// that holds is carried out.
void CheckLockdownIn(const VisitRules& r, Visit& v, int force) {
    const int open = r.OpenCondition();
    if (open >= 1 && !v.cleared && v.lockdown == 0) v.lockdown = 1;
    else if (open == 2 && v.lockdown == 0) v.lockdown = 1;
    else if (v.lockdown == 1 && v.cleared && open == 1) v.lockdown = -1;
    else if (v.lockdown == 1 && force == kForceOpen) v.lockdown = -1, v.shown = r.parts.hiddenStairs;
    else if (v.lockdown == -1 && force == kForceShut) v.lockdown = 1;
}

// What the passes of the main loop make of a visit until nothing changes: the
// lock-down check, then the switches, pressed by the hero or a block while the
// room is cleared; one let go shuts a room that does not open by itself.
void Settle(const VisitRules& r, Visit& v) {
    for (int pass = 0; pass < 8; ++pass) {
        const Visit before = v;
        if (r.OpenCondition() >= 1) CheckLockdownIn(r, v, kNoForce);
        for (std::size_t i = 0; i < v.switches.size() && v.cleared; ++i) {
            std::int8_t& stage = v.switches[i];
            const int at = r.parts.switches[i];
            if (v.cell == at || BlockAt(v, at)) {
                if (stage == kNeverPressed) v.shown = v.shown || r.parts.hiddenStairs;
                stage = kPressed;
            } else if (stage == kPressed) {
                stage = kLetGo;
                if (r.OpenCondition() != 1) CheckLockdownIn(r, v, kForceShut);
            }
        }
        for (const std::int8_t stage : v.switches)
            if (stage == kPressed) CheckLockdownIn(r, v, kForceOpen);
        if (v == before) return;
    }
}

// A door of a dungeon room, from inside, for a hero whose keys and bombs are
// spent: the one he came through was unlocked or bombed for good on his way in.
bool DoorOpenInVisit(const VisitRules& r, const Visit& v, int dir) {
    switch (r.m.d->Door(dir)) {
        case kDoorOpen:
        case kDoorBombedOpen:
        case kDoorPassage: return true;
        case kDoorLocked: return dir == r.side || r.hero.Has(kMasterKey);
        case kDoorShutter: return v.lockdown != 1;
        case kDoorBombable: return dir == r.side;
        default: return false;  // none, or the passage that closed behind him
    }
}

std::string WhyShut(const VisitRules& r, const Visit& v, int dir) {
    const std::string door = std::string("the ") + kDirName[dir] + " door";
    switch (r.m.d->Door(dir)) {
        case kDoorLocked: return door + " locked, no key left";
        case kDoorShutter: return v.lockdown == 1 ? door + " shut by the lock-down" : "";
        case kDoorBombable: return std::string("the ") + kDirName[dir] + " wall not bombed, no bomb left";
        case kDoorClosesBehind: return door + " closed behind him";
        default: return "";
    }
}

// Where a way down leads: on to another zone, or only back into the zone
// above (a cellar whose way out is Return), and to which cells there.
struct Below {
    bool onward = false;
    std::vector<Target> back;
};

Below WaysBelow(const Graph& graph, const ZoneModel& above, Via via, const Hero& h) {
    Below b;
    const ZoneModel* y = graph.Find(above.d->Secret());
    if (y == nullptr) return b;
    std::vector<char> seen(y->ground.size(), 0);
    std::deque<std::pair<int, int>> queue;
    for (const Target& t : graph.ArriveAt(y->Name(), via))
        if (t.zone == y->index && CanStand(*y, t.x, t.y, h)) {
            seen[static_cast<std::size_t>(y->Index(t.x, t.y))] = 1;
            queue.emplace_back(t.x, t.y);
        }
    auto lead = [&](const Target& t) {
        if (t.zone == above.index) b.back.push_back(t);
        else b.onward = true;
    };
    while (!queue.empty()) {
        const auto [x, yy] = queue.front();
        queue.pop_front();
        for (const Pickup& p : y->pickups)
            if ((p.id == kRelic || p.id == kPrincess) && p.x == x && p.y == yy) b.onward = true;
        for (int dir = 1; dir <= 4; ++dir) {
            const Leave leave = LeaveZone(graph, *y, x, yy, dir, h);
            if (leave.leaves) {
                if (!leave.gate.empty()) continue;
                if (y->d->Exit(dir) == kReturn)  // back to where he came from
                    for (const Target& t : graph.ArriveAt(above.Name(), Via::Fade)) lead(t);
                else
                    for (const Target& t : leave.to) lead(t);
                continue;
            }
            const Step s = StepInside(*y, x, yy, dir, h);
            if (s.kind == Step::Secret) {
                for (const Target& t : graph.ArriveAt(y->d->Secret(), s.via)) lead(t);
            } else if (s.kind == Step::Walk) {
                char& c = seen[static_cast<std::size_t>(y->Index(s.x, s.y))];
                if (!c) c = 1, queue.emplace_back(s.x, s.y);
            }
        }
    }
    return b;
}

// More visits than a room's push blocks can make in the world by far: a zone
// with more is named rather than followed for ever.
constexpr std::size_t kMostVisits = 50000;

// Every visit that can come of the hero's coming in on the seed cells, and
// what each leads to: another visit, a way out, or a way down that leads
// only back into this zone.
class VisitGraph {
public:
    VisitGraph(const VisitRules& r, const std::vector<std::pair<int, int>>& seeds, bool shown) : r_(r) {
        for (std::size_t s = 0; s < seeds.size(); ++s) {
            const auto [x, y] = seeds[s];
            if (!CanStand(r.m, x, y, r.hero)) continue;
            Visit v;
            v.cell = r.m.Index(x, y);
            v.blocks = r.parts.blocks;
            v.spent.assign(r.parts.blocks.size(), 0);
            v.switches.assign(r.parts.switches.size(), kNeverPressed);
            v.shown = shown && r.parts.hiddenStairs;
            // The foes stand there, or are gone (beaten, or the zone is on the cleared list).
            v.cleared = !r.parts.foes && !r.relic;
            Add(v, static_cast<int>(s));
            if (r.parts.foes && !r.relic) v.cleared = true, Add(v, static_cast<int>(s));
        }
        starts_ = static_cast<int>(states_.size());
        for (std::size_t i = 0; i < states_.size() && !TooMany(); ++i) Expand(static_cast<int>(i));
    }

    struct Node {
        Visit v;
        int seed = 0;
        bool out = false;                        // a way out from here
        std::vector<std::pair<int, Via>> downs;  // ways down from here: the cell below which, and how
        std::vector<int> next;
    };
    const std::vector<Node>& Nodes() const { return states_; }
    int Starts() const { return starts_; }
    bool TooMany() const { return states_.size() > kMostVisits; }

    // Which visits lead to a way out, when the given ones count as ways out too.
    std::vector<char> Leading(const std::vector<char>& alsoOut) const {
        std::vector<std::vector<int>> before(states_.size());
        for (std::size_t i = 0; i < states_.size(); ++i)
            for (int n : states_[i].next) before[static_cast<std::size_t>(n)].push_back(static_cast<int>(i));
        std::vector<char> leads(states_.size(), 0);
        std::deque<int> queue;
        for (std::size_t i = 0; i < states_.size(); ++i)
            if (states_[i].out || alsoOut[i]) leads[i] = 1, queue.push_back(static_cast<int>(i));
        while (!queue.empty()) {
            const int i = queue.front();
            queue.pop_front();
            for (int b : before[static_cast<std::size_t>(i)])
                if (!leads[static_cast<std::size_t>(b)]) leads[static_cast<std::size_t>(b)] = 1, queue.push_back(b);
        }
        return leads;
    }

private:
    int Add(Visit v, int seed) {
        Settle(r_, v);
        const auto [it, fresh] = index_.emplace(v, static_cast<int>(states_.size()));
        if (fresh) states_.push_back({std::move(v), seed, false, {}, {}});
        return it->second;
    }

    void Expand(int i) {
        const Visit v = states_[static_cast<std::size_t>(i)].v;
        const int seed = states_[static_cast<std::size_t>(i)].seed;
        const ZoneModel& m = r_.m;
        const ZoneData& z = *m.d;
        const Hero& h = r_.HeroIn(v);
        const auto [x, y] = r_.XY(v.cell);
        std::vector<std::pair<int, Via>> downs;
        std::vector<int> next;
        auto to = [&](Visit n) { next.push_back(Add(std::move(n), seed)); };

        const auto& princess = r_.parts.princess;
        bool out = (r_.relic && v.cell == r_.parts.relic) ||
                   std::find(princess.begin(), princess.end(), v.cell) != princess.end();
        for (int dir = 1; dir <= 4; ++dir) {
            if (z.Type() == kDungeon) {
                const auto cells = DoorCells(dir);
                if (std::find(cells.begin(), cells.end(), std::make_pair(x, y)) != cells.end() && z.Door(dir) > 0) {
                    const std::string name = z.Exit(dir);
                    const bool leads = name == kReturn ? !r_.graph.ReturnFrom(m).empty() : r_.graph.Find(name) != nullptr;
                    out = out || (leads && DoorOpenInVisit(r_, v, dir));
                    continue;
                }
            } else {
                const Leave leave = LeaveZone(r_.graph, m, x, y, dir, h);
                if (leave.leaves) {
                    out = out || (leave.gate.empty() && !leave.to.empty());
                    continue;
                }
            }
            const int nx = x + kDx[dir], ny = y + kDy[dir];
            if (!z.Inside(nx, ny) || BlockAt(v, m.Index(nx, ny))) continue;
            const Ground g = m.At(nx, ny);
            if (g == Ground::OnceBlock || g == Ground::SlideBlock) {  // the cell a block has left
                if (m.BarAt(nx, ny) != Bar::Solid) {
                    Visit n = v;
                    n.cell = m.Index(nx, ny);
                    to(n);
                }
                continue;
            }
            const Step s = StepInside(m, x, y, dir, h);
            if (s.kind == Step::Walk && !BlockAt(v, m.Index(s.x, s.y))) {
                Visit n = v;
                n.cell = m.Index(s.x, s.y);
                to(n);
            } else if (s.kind == Step::Secret) {
                downs.emplace_back(m.Index(s.x, s.y), s.via);
            }
        }
        // A push moves a block a cell on from the hero's side, into no wall or
        // other block; the one that slides again stays off the room's outer cells.
        for (std::size_t b = 0; b < v.blocks.size() && v.cleared; ++b) {
            if (v.spent[b]) continue;
            const auto [bx, by] = r_.XY(v.blocks[b]);
            for (int dir = 1; dir <= 4; ++dir) {
                if (bx - kDx[dir] != x || by - kDy[dir] != y) continue;
                const int tx = bx + kDx[dir], ty = by + kDy[dir];
                if (!z.Inside(tx, ty) || m.BarAt(tx, ty) == Bar::Solid || m.At(tx, ty) == Ground::Wall ||
                    BlockAt(v, m.Index(tx, ty)))
                    continue;
                const bool againstWall = tx <= 1 || ty <= 1 || tx >= z.Width() || ty >= z.Height();
                if (!r_.parts.once[b] && againstWall) continue;
                Visit n = v;
                n.blocks[b] = m.Index(tx, ty);
                if (r_.parts.once[b]) {
                    n.spent[b] = 1;
                    CheckLockdownIn(r_, n, kForceOpen);
                    n.shown = r_.parts.hiddenStairs;
                }
                to(n);
            }
        }
        if (!v.cleared && r_.parts.foes && !r_.relic) {
            Visit n = v;
            n.cleared = true;
            to(n);
        }
        Node& node = states_[static_cast<std::size_t>(i)];
        node.out = out;
        node.downs = std::move(downs);
        node.next = std::move(next);
    }

    const VisitRules& r_;
    std::map<Visit, int> index_;
    std::vector<Node> states_;
    int starts_ = 0;
};

// What a visit has come to, against the zone as its file holds it.
std::vector<std::string> VisitFacts(const VisitRules& r, const Visit& v) {
    std::vector<std::string> facts;
    if (!r.without.empty()) facts.push_back("without " + r.without);
    if (r.parts.relic >= 0 && !r.relic) facts.push_back("the relic piece at " + r.At(r.parts.relic) + " taken");
    for (std::size_t b = 0; b < v.blocks.size(); ++b)
        if (v.blocks[b] != r.parts.blocks[b])
            facts.push_back(std::string(r.parts.once[b] ? "the block that slides once at " : "the block at ") +
                            r.At(r.parts.blocks[b]) + (r.parts.once[b] ? " gone to " : " pushed to ") + r.At(v.blocks[b]));
    for (std::size_t s = 0; s < v.switches.size(); ++s)
        if (v.switches[s] == kLetGo) facts.push_back("the switch at " + r.At(r.parts.switches[s]) + " let go");
    if (r.m.d->Type() == kDungeon)
        for (int dir = 1; dir <= 4; ++dir)
            if (r.m.d->Door(dir) > 0 && !DoorOpenInVisit(r, v, dir))
                if (const std::string why = WhyShut(r, v, dir); !why.empty()) facts.push_back(why);
    return facts;
}

// What the ways out of a zone came to for one hero coming in one way: shut in
// for good, or shut only for the visit and out by a way down and back.
struct Judgement {
    std::string trapped, visit;
};

std::string CameIn(const VisitRules& r, const std::pair<int, int>& seed) {
    return r.side > 0 ? std::string("in by the ") + kDirName[r.side] + " door" : "in at " + CellText(seed.first, seed.second);
}

Judgement Judge(const VisitRules& r, const std::vector<std::pair<int, int>>& seeds) {
    Judgement j;
    const VisitGraph visits(r, seeds, false);
    if (visits.TooMany()) {
        j.trapped = r.m.Name() + ": its push blocks can stand in more than " + std::to_string(kMostVisits) +
                    " ways, too many to prove a way out from each";
        return j;
    }
    const auto& nodes = visits.Nodes();
    std::map<int, Below> below;  // where each way down leads, by how he goes down
    auto waysBelow = [&](Via via) -> const Below& {
        const auto [it, fresh] = below.try_emplace(static_cast<int>(via));
        if (fresh) it->second = WaysBelow(r.graph, r.m, via, r.hero);
        return it->second;
    };
    // A way down that leads on to another zone is a way out like a door.
    std::vector<char> onward(nodes.size(), 0);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (const auto& [cell, via] : nodes[i].downs)
            if (waysBelow(via).onward) onward[i] = 1;
    const std::vector<char> leads = visits.Leading(onward);
    if (std::all_of(leads.begin(), leads.end(), [](char c) { return c != 0; })) return j;

    // A way down that leads only back here: the room starts again with the
    // hero on the cells he comes back to, the stairs shown for good.
    std::map<int, bool> again;  // by how he goes down
    auto startsAgain = [&](Via via) {
        const auto found = again.find(static_cast<int>(via));
        if (found != again.end()) return found->second;
        const std::vector<Target>& comesBack = waysBelow(via).back;
        bool ok = false;
        if (!comesBack.empty()) {
            VisitRules back = r;
            back.side = 0;
            std::vector<std::pair<int, int>> cells;
            for (const Target& t : comesBack) cells.emplace_back(t.x, t.y);
            const VisitGraph fresh(back, cells, true);
            const std::vector<char> fromFresh = fresh.Leading(std::vector<char>(fresh.Nodes().size(), 0));
            ok = !fresh.TooMany() && fresh.Starts() > 0 && std::all_of(fromFresh.begin(), fromFresh.begin() + fresh.Starts(),
                                                   [](char c) { return c != 0; });
        }
        again[static_cast<int>(via)] = ok;
        return ok;
    };
    std::vector<char> down(nodes.size(), 0);
    std::vector<std::string> downWay(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (const auto& [cell, via] : nodes[i].downs)
            if (!leads[i] && startsAgain(via)) {
                down[i] = 1;
                downWay[i] = "the stairs at " + r.At(cell);
            }
    const std::vector<char> leadsAtAll = visits.Leading(down);
    // The visit named: the first found, or one the lock-down has shut, which
    // says more than one on the way to it.
    auto pick = [&](auto&& chosen) {
        std::size_t first = nodes.size();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (!chosen(i)) continue;
            if (nodes[i].v.lockdown == 1) return i;
            first = std::min(first, i);
        }
        return first;
    };
    auto describe = [&](std::size_t i, const std::string& verdict) {
        const std::vector<std::string> facts = VisitFacts(r, nodes[i].v);
        return r.m.Name() + ": " + verdict + " (" + CameIn(r, seeds[static_cast<std::size_t>(nodes[i].seed)]) +
               (facts.empty() ? "" : ", " + Join(facts, ", ")) + ")";
    };
    const std::string secret = r.m.d->Secret();
    if (const std::size_t i = pick([&](std::size_t k) { return !leadsAtAll[k]; }); i < nodes.size()) {
        bool downs = false;  // among the visits he cannot leave
        for (std::size_t k = 0; k < nodes.size(); ++k) downs = downs || (!leadsAtAll[k] && !nodes[k].downs.empty());
        j.trapped = describe(i, "shut in for good") +
                    (downs ? ": the way down to " + secret + " leads only back here, where he is shut in again" : "");
    }
    if (const std::size_t i = pick([&](std::size_t k) { return !leads[k] && leadsAtAll[k]; }); i < nodes.size()) {
        const auto way = std::find_if(downWay.begin(), downWay.end(), [](const std::string& w) { return !w.empty(); });
        j.visit = describe(i, "shut for the visit") + "; " + *way + " lead down to " + secret +
                  " and back, where the room starts again";
    }
    return j;
}

// The items a zone's ways may need, which a hero coming in may lack.
std::vector<int> ItemsItsWaysRead(const ZoneModel& m) {
    std::vector<int> items;
    const auto has = [&](std::initializer_list<Ground> grounds) {
        return std::any_of(m.ground.begin(), m.ground.end(),
                           [&](Ground g) { return std::find(grounds.begin(), grounds.end(), g) != grounds.end(); });
    };
    if (has({Ground::Water})) items.push_back(kLadder);
    if (has({Ground::Dock})) items.push_back(kRaft);
    if (has({Ground::Lake, Ground::LakeStairs})) items.push_back(kFlute);
    bool locked = false;
    for (int dir = 1; dir <= 4 && m.d->Type() == kDungeon; ++dir) locked = locked || m.d->Door(dir) == kDoorLocked;
    if (locked) items.push_back(kMasterKey);
    return items;
}

}  // namespace

std::vector<std::string> CheckWaysOut(const World& world, const std::string& start, std::vector<std::string>* notes) {
    std::vector<std::string> out;
    const Graph graph(world);
    const ZoneModel* first = graph.Find(start);
    if (first == nullptr) return out;
    std::map<std::set<int>, Exploration> runs;
    auto run = [&](const std::set<int>& banned) -> const Exploration& {
        auto it = runs.find(banned);
        if (it == runs.end()) it = runs.emplace(banned, Explored(graph, *first, banned)).first;
        return it->second;
    };
    for (const ZoneModel& m : graph.Models()) {
        const std::vector<int> items = ItemsItsWaysRead(m);
        const VisitParts parts = PartsOf(m);
        std::string trapped, visit;
        // Every hero that comes in: with all he can find, and without each
        // set of the items these ways read, where he can come in without them.
        for (unsigned mask = 0; mask < (1u << items.size()) && trapped.empty(); ++mask) {
            std::set<int> banned;
            std::vector<std::string> lacking;
            for (std::size_t i = 0; i < items.size(); ++i)
                if (mask >> i & 1u) banned.insert(items[i]), lacking.push_back("the " + ItemName(items[i]));
            const Exploration& e = run(banned);
            std::map<int, std::vector<std::pair<int, int>>, std::greater<>> bySide;  // doors first
            for (const Entry& en : e.entries)
                if (en.zone == m.index) bySide[en.side].emplace_back(en.x, en.y);
            for (const auto& [side, seeds] : bySide)
                for (const bool relic : {true, false}) {
                    if (relic && parts.relic < 0) continue;
                    VisitRules r{graph, m, parts, e.hero, e.hero, side, relic, Join(lacking, " and ")};
                    r.hero.bombsSpent = r.heroShown.bombsSpent = true;
                    r.hero.keys = r.heroShown.keys = 0;
                    r.hero.openedDoors.clear(), r.heroShown.openedDoors.clear();
                    r.hero.shown.clear(), r.heroShown.shown = {m.Name()};
                    const Judgement j = Judge(r, seeds);
                    if (trapped.empty()) trapped = j.trapped;
                    if (visit.empty()) visit = j.visit;
                }
        }
        if (!trapped.empty()) out.push_back(trapped);
        if (!visit.empty() && notes != nullptr) notes->push_back(visit);
    }
    return out;
}

std::vector<std::string> CheckEverything(const World& world, const std::string& start, Outcome* outcome) {
    std::vector<std::string> all = world.loadErrors;
    for (const auto& check : {CheckLinks, CheckArrivals, CheckIds, CheckLevels, CheckInsideZones})
        for (std::string& c : check(world)) all.push_back(std::move(c));
    for (std::string& c : CheckReachable(world, start)) all.push_back(std::move(c));
    for (std::string& c : CheckOpening(world, start)) all.push_back(std::move(c));
    std::vector<std::string> shutForAVisit;
    for (std::string& c : CheckWaysOut(world, start, &shutForAVisit)) all.push_back(std::move(c));
    const std::vector<LevelClimb> climb = Climb(world, start);
    for (std::string& c : CheckClimb(climb)) all.push_back(std::move(c));
    const std::vector<Way> ways = RequiredWays(world, start);
    for (std::string& c : CheckSqueezes(ways)) all.push_back(std::move(c));
    Outcome o = Explore(world, start);
    o.tables = ClimbTable(climb) + SqueezeLines(ways);
    for (const std::string& n : shutForAVisit) o.tables += n + "\n";
    for (const std::string& m : o.missing) all.push_back("not finishable: " + m);
    if (outcome != nullptr) *outcome = o;
    return all;
}

}  // namespace worldcheck
