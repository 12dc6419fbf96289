// The spawn ids of a zone's grid and the five-character codes of the objects
// they make. Enemies and bosses stay away from a zone on the cleared list; the
// item pickups keep their id (in Value) so that a taken item is struck from
// the grid for good. Ids 1 (the hero's arrival mark), 46, 52, 56 and 80 spawn
// nothing. Header only: the content tool and the world checker read it too.
#pragma once

#include <array>
#include <string_view>

enum class IdKind { Enemy, Other, Item };

struct SpawnId {
    int id;
    std::string_view code;
    IdKind kind;
};

namespace spawn_ids {

constexpr IdKind E = IdKind::Enemy;
constexpr IdKind O = IdKind::Other;
constexpr IdKind I = IdKind::Item;

inline constexpr std::array kTable = {
    SpawnId{2, "RVosk", E},  SpawnId{3, "BVosk", E},  SpawnId{4, "Rundo", E},  SpawnId{5, "RFenk", E},
    SpawnId{6, "BFenk", E},  SpawnId{7, "Skrae", E},  SpawnId{8, "RBurw", E},  SpawnId{9, "FSnak", E},
    SpawnId{10, "RQarn", E}, SpawnId{11, "BQarn", E}, SpawnId{12, "RGrud", E}, SpawnId{13, "BGrud", E},
    SpawnId{14, "RPind", E}, SpawnId{15, "BPind", E}, SpawnId{16, "Rope ", E}, SpawnId{17, "Vrill", E},
    SpawnId{18, "BBurw", E}, SpawnId{19, "Ossif", E}, SpawnId{20, "Gel  ", E}, SpawnId{21, "Mub  ", E},
    SpawnId{22, "Orbix", E}, SpawnId{23, "RMagr", E}, SpawnId{24, "BMagr", E}, SpawnId{25, "Wispo", E},
    SpawnId{26, "RJuml", E}, SpawnId{27, "BJuml", E}, SpawnId{28, "RNurv", E}, SpawnId{29, "BNurv", E},
    SpawnId{30, "Trap ", E}, SpawnId{31, "Flame", O}, SpawnId{32, "SWate", O}, SpawnId{33, "Quor ", E},
    SpawnId{34, "Skiv ", E}, SpawnId{35, "Bubbl", E}, SpawnId{36, "Gulpo", E}, SpawnId{37, "Echor", E},
    SpawnId{38, "Kryg ", E}, SpawnId{39, "Thurg", E}, SpawnId{40, "FleuM", E}, SpawnId{41, "ZuvoM", E},
    SpawnId{42, "Veska", E}, SpawnId{43, "RYove", E}, SpawnId{44, "BYove", E}, SpawnId{45, "Vrask", E},
    SpawnId{47, "P-BCa", I}, SpawnId{48, "P-BRi", I}, SpawnId{49, "P-Boo", I}, SpawnId{50, "P-Bom", I},
    SpawnId{51, "P-Bow", I}, SpawnId{53, "P-Hea", I}, SpawnId{54, "P-Key", I}, SpawnId{55, "P-Lad", I},
    SpawnId{57, "P-SAr", I}, SpawnId{58, "P-MSw", I}, SpawnId{59, "P-BBo", I}, SpawnId{60, "P-MKe", I},
    SpawnId{61, "P-Mwa", I}, SpawnId{62, "P-Raf", I}, SpawnId{63, "P-Flu", I}, SpawnId{64, "P-RCa", I},
    SpawnId{65, "P-RRi", I}, SpawnId{66, "P-Swo", I}, SpawnId{67, "P-Hal", I}, SpawnId{68, "P-WSw", I},
    SpawnId{69, "P-QNT", I}, SpawnId{70, "KOssi", O}, SpawnId{71, "Water", O}, SpawnId{72, "Guy", O},
    SpawnId{73, "OldMa", O}, SpawnId{74, "OldWo", O}, SpawnId{75, "Ilvae", O}, SpawnId{76, "HHear", O},
    SpawnId{77, "HBomb", O}, SpawnId{78, "Grumb", O}, SpawnId{79, "KFire", O},
};

}  // namespace spawn_ids

// The entry of a spawn id, or nullptr for an id that makes no object.
constexpr const SpawnId* FindSpawnId(int id) {
    for (const SpawnId& s : spawn_ids::kTable)
        if (s.id == id) return &s;
    return nullptr;
}
