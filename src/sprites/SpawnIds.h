// The spawn ids of a zone's grid and the five-character codes of the objects
// they make. Enemies and bosses stay away from a zone on the cleared list; the
// item pickups keep their id (in Value) so that a taken item is struck from
// the grid for good. Ids 1 (the hero's arrival mark), 46, 52, 56 and 80 spawn
// nothing. Header only: the content tool, the world checker and the map
// drawer read it too, for what each id is and what to call it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

// How zone spawning treats the id.
enum class IdKind {
    Enemy,    // left out of a zone on the cleared list
    Counted,  // an enemy whose count (of heads) is the cell below it, spawned as its Value
    Other,    // spawned in every visit
    Item,     // spawned with its id as Value, struck from the grid once taken
};

constexpr bool IsEnemyKind(IdKind kind) { return kind == IdKind::Enemy || kind == IdKind::Counted; }

// What the id is to the tools: the world checker and the map drawer.
enum class IdRole {
    Foe,        // an enemy, a harmful shot or fire
    Boss,       // a level's boss
    Item,       // something the hero takes for good
    Character,  // someone who stands, talks, bars or ends the game
    Scenery,    // flowing water
};

struct SpawnId {
    int id;
    std::string_view code;
    IdKind kind;
    IdRole role;
    std::string_view name;  // what reports and maps call it; "" for a plain foe
};

namespace spawn_ids {

constexpr IdKind E = IdKind::Enemy;
constexpr IdKind C = IdKind::Counted;
constexpr IdKind O = IdKind::Other;
constexpr IdKind I = IdKind::Item;
constexpr IdRole Foe = IdRole::Foe;
constexpr IdRole Boss = IdRole::Boss;
constexpr IdRole Item = IdRole::Item;
constexpr IdRole Person = IdRole::Character;
constexpr IdRole Scenery = IdRole::Scenery;

inline constexpr std::array kTable = {
    //      id  code     spawn role     name
    SpawnId{2, "RVosk", E, Foe, ""},
    SpawnId{3, "BVosk", E, Foe, ""},
    SpawnId{4, "Rundo", E, Foe, ""},
    SpawnId{5, "RFenk", E, Foe, ""},
    SpawnId{6, "BFenk", E, Foe, ""},
    SpawnId{7, "Skrae", E, Foe, ""},
    SpawnId{8, "RBurw", E, Foe, ""},
    SpawnId{9, "FSnak", E, Foe, ""},
    SpawnId{10, "RQarn", E, Foe, ""},
    SpawnId{11, "BQarn", E, Foe, ""},
    SpawnId{12, "RGrud", E, Foe, ""},
    SpawnId{13, "BGrud", E, Foe, ""},
    SpawnId{14, "RPind", E, Foe, ""},
    SpawnId{15, "BPind", E, Foe, ""},
    SpawnId{16, "Rope ", E, Foe, ""},
    SpawnId{17, "Vrill", E, Foe, ""},
    SpawnId{18, "BBurw", E, Foe, ""},
    SpawnId{19, "Ossif", E, Foe, ""},
    SpawnId{20, "Gel  ", E, Foe, ""},
    SpawnId{21, "Mub  ", E, Foe, ""},
    SpawnId{22, "Orbix", E, Boss, "Orbix"},
    SpawnId{23, "RMagr", E, Foe, ""},
    SpawnId{24, "BMagr", E, Foe, ""},
    SpawnId{25, "Wispo", E, Foe, ""},
    SpawnId{26, "RJuml", E, Foe, ""},
    SpawnId{27, "BJuml", E, Foe, ""},
    SpawnId{28, "RNurv", E, Foe, ""},
    SpawnId{29, "BNurv", E, Foe, ""},
    SpawnId{30, "Trap ", E, Foe, ""},
    SpawnId{31, "Flame", O, Foe, ""},
    SpawnId{32, "SWate", O, Scenery, "waterfall"},
    SpawnId{33, "Quor ", E, Foe, ""},
    SpawnId{34, "Skiv ", E, Foe, ""},
    SpawnId{35, "Bubbl", E, Foe, ""},
    SpawnId{36, "Gulpo", E, Foe, ""},
    SpawnId{37, "Echor", E, Foe, ""},
    SpawnId{38, "Kryg ", E, Boss, "Kryg"},
    SpawnId{39, "Thurg", E, Boss, "Thurg"},
    SpawnId{40, "FleuM", E, Boss, "FleuM"},
    SpawnId{41, "ZuvoM", C, Boss, "ZuvoM"},
    SpawnId{42, "Veska", E, Boss, "Veska"},
    SpawnId{43, "RYove", E, Boss, "RYove"},
    SpawnId{44, "BYove", E, Boss, "BYove"},
    SpawnId{45, "Vrask", E, Boss, "Vrask"},
    SpawnId{47, "P-BCa", I, Item, "blue candle"},
    SpawnId{48, "P-BRi", I, Item, "blue ring"},
    SpawnId{49, "P-Boo", I, Item, "book"},
    SpawnId{50, "P-Bom", I, Item, "boomerang"},
    SpawnId{51, "P-Bow", I, Item, "bow"},
    SpawnId{53, "P-Hea", I, Item, "heart container"},
    SpawnId{54, "P-Key", I, Item, "key"},
    SpawnId{55, "P-Lad", I, Item, "ladder"},
    SpawnId{57, "P-SAr", I, Item, "silver arrow"},
    SpawnId{58, "P-MSw", I, Item, "magic sword"},
    SpawnId{59, "P-BBo", I, Item, "blue boomerang"},
    SpawnId{60, "P-MKe", I, Item, "master key"},
    SpawnId{61, "P-Mwa", I, Item, "wand"},
    SpawnId{62, "P-Raf", I, Item, "raft"},
    SpawnId{63, "P-Flu", I, Item, "flute"},
    SpawnId{64, "P-RCa", I, Item, "red candle"},
    SpawnId{65, "P-RRi", I, Item, "red ring"},
    SpawnId{66, "P-Swo", I, Item, "wooden sword"},
    SpawnId{67, "P-Hal", I, Item, "relic piece"},
    SpawnId{68, "P-WSw", I, Item, "white sword"},
    SpawnId{69, "P-QNT", I, Item, "fourth sword"},
    SpawnId{70, "KOssi", O, Foe, "key Ossifar"},  // leaves a key: kept when the zone is cleared
    SpawnId{71, "Water", O, Scenery, "flowing water"},
    SpawnId{72, "Guy", O, Person, "merchant"},
    SpawnId{73, "OldMa", O, Person, "old man"},
    SpawnId{74, "OldWo", O, Person, "old woman"},
    SpawnId{75, "Ilvae", O, Person, "princess"},
    SpawnId{76, "HHear", O, Item, "hidden heart"},
    SpawnId{77, "HBomb", O, Item, "hidden bombs"},
    SpawnId{78, "Grumb", O, Person, "hungry Grumb"},
    SpawnId{79, "KFire", O, Foe, ""},
};

}  // namespace spawn_ids

// The grid value that marks where zone transitions put the hero; it spawns nothing.
inline constexpr int kArrivalId = 1;

namespace spawn_ids {

// The highest id a grid holds: values above it are terrain tiles (the game
// record's TileBase).
inline constexpr int kMostId = 80;

inline constexpr int kLastId = [] {
    int last = 0;
    for (const SpawnId& s : kTable) last = s.id > last ? s.id : last;
    return last;
}();
static_assert(kLastId <= kMostId, "a spawn id above the highest a grid holds would read as a tile");

// Each id's row, or nullptr: the world checker and the content tool look up
// every cell of every zone.
inline constexpr std::array<const SpawnId*, kLastId + 1> kRowOf = [] {
    std::array<const SpawnId*, kLastId + 1> rows{};
    for (const SpawnId& s : kTable) rows[static_cast<std::size_t>(s.id)] = &s;
    return rows;
}();

}  // namespace spawn_ids

// The entry of a spawn id, or nullptr for an id that makes no object.
constexpr const SpawnId* FindSpawnId(int id) {
    return id >= 0 && id <= spawn_ids::kLastId ? spawn_ids::kRowOf[static_cast<std::size_t>(id)] : nullptr;
}

// The ids a new kind may take: from the first after the arrival mark to the
// highest, those that no row of the table has.
inline std::vector<int> FreeSpawnIds() {
    std::vector<int> free;
    for (int id = kArrivalId + 1; id <= spawn_ids::kMostId; ++id)
        if (FindSpawnId(id) == nullptr) free.push_back(id);
    return free;
}

// The spawn id of an object code as the table writes it, or 0 when no id
// makes it.
constexpr int SpawnIdOf(std::string_view code) {
    for (const SpawnId& s : spawn_ids::kTable)
        if (s.code == code) return s.id;
    return 0;
}

// The id of a code that the grid must be able to hold: a code the table lacks
// does not compile.
consteval int GridId(std::string_view code) {
    const int id = SpawnIdOf(code);
    if (id == 0) throw "no spawn id makes this code";
    return id;
}
