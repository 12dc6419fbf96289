// Object creation. SpawnSprite runs one chain of tests over the object code,
// first match wins, and the matching branch takes its record, clears it and
// hands it to its kind's init function (SpawnValues*.cpp). SpawnZoneSprites
// fills a zone from its spawn matrix; SpawnFixedObject turns the tiles that
// carry an object into that object.
#include "sprites/SpawnSprite.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "core/Global.h"
#include "core/Log.h"
#include "core/Objects.h"
#include "platform.h"
#include "sprites/SpawnIds.h"
#include "sprites/SpawnValues.h"

namespace {

// ---------------------------------------------------------------- the chain

// How a branch tests the code: the whole code (one of the listed codes,
// blanks and case counting), or its last or first four characters against the
// family tag.
enum class Match { Equal, LastFour, FirstFour };

// Where a branch's object lives. The Order of the slot searches is part of
// the kind: 0 lowest free slot, 1 highest.
enum class Take {
    Sprite,          // Sprites, lowest free slot
    SpriteAndSnake,  // Sprites, and one of the four snake trail rows
    Special0,        // Specials, lowest free slot
    Special1,        // Specials, highest free slot
    Projectile0,     // Projectiles, lowest free slot
    Projectile1,     // Projectiles, highest free slot
    Own,             // a weapon slot, several records or none: the branch does it all
};

// The branch's log line, written after its init when DebugLevel allows.
enum class Log {
    None,
    F2,  // "World -> Spawning <code> facing direction:<dir>", level 2, from DebugLevel 2
    F3,  // the same, level 3, from DebugLevel 3
    D1,  // "World -> Spawning <code> item drop", level 1
    S1,  // "World -> Spawning special sprite <code>", level 1
    P1,  // "World -> Spawning sprite <code>", level 1
    N1,  // "World -> Spawning <code>", level 1
};

struct Branch {
    int no;                  // place in the chain
    Match match;
    std::string_view codes;  // Equal: the codes, "|" between them; else the family tag
    Take take;
    Log log;
    SpriteInit sprite = nullptr;
    SpecialInit special = nullptr;
    ProjectileInit projectile = nullptr;
    OwnSpawn own = nullptr;
    int freeWeapon = 0;  // the weapon slot that must be free for the test to hold (0: no condition)
};

constexpr Branch Spr(int no, Match m, std::string_view codes, SpriteInit f, Log log) {
    return Branch{no, m, codes, Take::Sprite, log, f};
}
constexpr Branch Snake(int no, Match m, std::string_view codes, SpriteInit f, Log log) {
    return Branch{no, m, codes, Take::SpriteAndSnake, log, f};
}
constexpr Branch Spc(int no, Match m, std::string_view codes, int order, SpecialInit f, Log log) {
    return Branch{no, m, codes, order == 1 ? Take::Special1 : Take::Special0, log, nullptr, f};
}
constexpr Branch Prj(int no, Match m, std::string_view codes, int order, ProjectileInit f, Log log) {
    return Branch{no, m, codes, order == 1 ? Take::Projectile1 : Take::Projectile0, log, nullptr, nullptr, f};
}
constexpr Branch Own(int no, Match m, std::string_view codes, OwnSpawn f, int freeWeapon = 0) {
    return Branch{no, m, codes, Take::Own, Log::None, nullptr, nullptr, nullptr, f, freeWeapon};
}

constexpr Match Eq = Match::Equal;
constexpr Match Last4 = Match::LastFour;
constexpr Match First4 = Match::FirstFour;

// Every object code in the order it is tested. "FleuM" must stay before the
// "Fleu" family, or the Fleurak's core would spawn as a head. The "Fairy"
// shares the flyers' values but logs as a drop, hence its own row.
const std::array kChain = {
    Own(1, Eq, "Sword", SpawnSword, 1),
    Prj(2, Eq, "Wand", 0, InitWand, Log::F3),
    Own(3, Eq, "FlyingSword", SpawnFlyingSword, 2),
    Own(4, Eq, "Spark", SpawnSparks),
    Own(5, Eq, "Bomb", SpawnPlayerBomb),
    Spr(6, Eq, "RPind|BPind", InitPindrel, Log::F2),
    Spr(7, Eq, "Skiv ", InitSkiv, Log::F2),
    Spr(8, Eq, "RFenk|BFenk", InitFenkar, Log::F2),
    Prj(9, Eq, "PindR", 0, InitRock, Log::F3),
    Own(10, Eq, "TFire", SpawnFireballFan),
    Prj(11, Eq, "FireB", 0, InitFireball, Log::F3),
    Prj(12, Eq, "RBoom|BBoom", 0, InitBoomerang, Log::F3),
    Spr(13, Eq, "RGrud|BGrud", InitGrudlin, Log::F2),
    Prj(14, Last4, "Arro", 0, InitArrow, Log::F3),
    Prj(15, Eq, "Magic", 0, InitMagic, Log::F3),
    Spr(16, Eq, "Rope |Rundo", InitRope, Log::F2),
    Spr(17, Last4, "Vosk", InitVoskar, Log::F2),
    Spr(18, Last4, "Qarn", InitQarnel, Log::F2),
    Prj(19, Last4, "Swor", 0, InitSwordBeam, Log::F3),
    Spr(20, Eq, "Skrae|Vrill|RSkra", InitFlyer, Log::F2),
    Spr(20, Eq, "Fairy", InitFlyer, Log::D1),
    Spr(21, Eq, "Tovak", InitTovak, Log::F2),
    Prj(22, Eq, "Flame", 0, InitFlame, Log::F2),
    Spc(23, Eq, "SWate", 0, InitWaterfall, Log::F2),
    Prj(24, Eq, "Water", 0, InitWater, Log::F2),
    Snake(25, Eq, "FSnak", InitSnake, Log::F2),
    Spr(26, Eq, "KFire", InitStandingFire, Log::F2),
    Snake(27, Last4, "Burw", InitBurwix, Log::F2),
    Spr(28, Eq, "Ossif|KOssi", InitOssifar, Log::F2),
    Spr(29, Eq, "Gel  ", InitGel, Log::F2),
    Spr(30, Eq, "Mub  ", InitMub, Log::F2),
    Spr(31, Eq, "Trap ", InitTrap, Log::F2),
    Spr(32, Eq, "Orbix", InitOrbix, Log::F2),
    Spr(33, Eq, "SOrbi", InitOrbixSatellite, Log::F2),
    Spr(34, Eq, "RMagr", InitRedMagrusk, Log::F2),
    Spr(35, Eq, "BMagr", InitBlueMagrusk, Log::F2),
    Spr(36, Eq, "Wispo", InitWispo, Log::F2),
    Spr(37, Eq, "RNurv|BNurv", InitNurvan, Log::F2),
    Spr(38, Last4, "Juml", InitJumlor, Log::F2),
    Spr(39, Eq, "Quor ", InitQuor, Log::F2),
    Spr(40, Eq, "Bubbl", InitBubble, Log::F2),
    Spr(41, Eq, "Gulpo", InitGulporum, Log::F2),
    Spr(42, Eq, "Echor", InitEchorin, Log::F2),
    Spr(43, Eq, "Kryg ", InitKrygorath, Log::F2),
    Spr(44, Eq, "Thurg", InitThurgol, Log::F2),
    Spr(45, Eq, "FleuM", InitFleurak, Log::F2),
    Spr(46, First4, "Fleu", InitFleurakHead, Log::F2),
    Spr(47, Eq, "ZuvoM", InitZuvorn, Log::F2),
    Spr(48, Eq, "ZuvoH", InitZuvornHead, Log::F2),
    Spr(49, Eq, "Veska", InitVeskadar, Log::F2),
    Spr(50, Eq, "MVesk", InitSmallVeskadar, Log::F2),
    Spr(51, Last4, "Yove", InitYovex, Log::F2),
    Spr(52, Eq, "Vrask", InitVrakn, Log::F2),
    Spr(53, Eq, "Heart", InitHeart, Log::D1),
    Spr(54, Eq, "Zirel|5Zire", InitZirel, Log::D1),
    Spr(55, Eq, "Clock", InitClock, Log::D1),
    Spc(56, Last4, "Bloc", 0, InitBlock, Log::S1),
    Spc(57, Eq, "Switc", 1, InitSwitch, Log::S1),
    Spc(58, Eq, "Ilvae", 0, InitIlvae, Log::S1),
    Spc(59, Eq, "HStai|Stair", 0, InitStair, Log::S1),
    Spr(60, Eq, "Death", InitDeathPuff, Log::P1),
    Spc(61, Eq, "Cloud", 0, InitCloud, Log::P1),
    Own(62, Eq, "7Clou", SpawnSevenClouds),
    Spc(63, Eq, "Flash", 0, InitFlash, Log::P1),
    Spc(64, Eq, "P-Swo|P-WSw|P-MSw|P-QNT", 0, InitSwordPickup, Log::P1),
    Spc(65, Eq, "P-RPo|P-BPo", 0, InitPotionPickup, Log::P1),
    Spc(66, Eq, "P-BCa|P-RCa", 0, InitCandlePickup, Log::P1),
    Spc(67, Eq, "P-BRi|P-RRi", 0, InitRingPickup, Log::P1),
    Spc(68, Eq, "P-Boo", 0, InitBookPickup, Log::P1),
    Spc(69, Eq, "P-Bom|P-BBo", 0, InitBoomerangPickup, Log::P1),
    Spc(70, Eq, "P-Bow", 0, InitBowPickup, Log::P1),
    Spc(71, Eq, "Food ", 0, InitFood, Log::P1),
    Spc(72, Eq, "P-Hea|HHear", 0, InitHeartContainer, Log::P1),
    Spr(73, Eq, "P-Bmb|P-Bm4", InitBombDrop, Log::P1),
    Spc(74, Eq, "P-Key|P-MKe|HKKey|HOKey", 0, InitKeyPickup, Log::P1),
    Spc(75, Eq, "Garg1|Garg2", 0, InitGargoyle, Log::P1),
    Spc(76, Eq, "HBomb", 0, InitHiddenBombs, Log::P1),
    Spc(77, Eq, "OldMa", 0, InitOldMan, Log::P1),
    Spc(78, Eq, "Grumb", 1, InitGrumble, Log::P1),
    Spc(79, Eq, "P-Lad", 0, InitLadderPickup, Log::P1),
    Spc(80, Eq, "P-SAr", 0, InitSilverArrowPickup, Log::P1),
    Spc(81, Eq, "P-Mwa", 0, InitWandPickup, Log::P1),
    Spc(82, Eq, "P-Raf", 0, InitRaftPickup, Log::P1),
    Spc(83, Eq, "P-Flu", 0, InitFlutePickup, Log::P1),
    Spr(84, Eq, "Halph", InitRelicCompanion, Log::N1),
    Spc(85, Eq, "Halp", 0, InitRelic, Log::N1),
    Spc(86, Eq, "P-Hal|L-Hal", 0, InitRelicPiece, Log::D1),
    Spc(87, Eq, "BExRo|GExRo|WExRo", 1, InitBombableRock, Log::S1),
    Prj(88, Eq, "BGTre|BBTre", 1, InitBurnableTree, Log::S1),
    Spc(89, Eq, "RTrig", 0, InitRaftTrigger, Log::S1),
    Spc(90, Eq, "ISold", 0, InitShopItem, Log::S1),
    Spc(91, Eq, "Ladde", 0, InitLadder, Log::S1),
    Spc(92, Eq, "Guy|OldWo", 0, InitCharacter, Log::S1),
    Spc(93, First4, "DLak", 0, InitLake, Log::S1),
};

bool IsListed(std::string_view codes, std::string_view name) {
    while (true) {
        const std::size_t bar = codes.find('|');
        if (codes.substr(0, bar) == name) return true;
        if (bar == std::string_view::npos) return false;
        codes.remove_prefix(bar + 1);
    }
}

bool NameMatches(const Branch& b, std::string_view name) {
    switch (b.match) {
        case Match::Equal:
            return IsListed(b.codes, name);
        case Match::LastFour:
            return name.size() >= 4 && name.substr(name.size() - 4) == b.codes;
        case Match::FirstFour:
            return name.size() >= 4 && name.substr(0, 4) == b.codes;
    }
    return false;
}

// ---------------------------------------------------------------- log lines

void WriteLog(Log key, std::string_view name, int16 direction) {
    const std::string code(name);
    switch (key) {
        case Log::None:
            return;
        case Log::F2:
            if (Game.DebugLevel > 1)
                LogMessage("World -> Spawning " + code + " facing direction:" + StringFromInt16(direction), 2);
            return;
        case Log::F3:
            if (Game.DebugLevel > 2)
                LogMessage("World -> Spawning " + code + " facing direction:" + StringFromInt16(direction), 3);
            return;
        case Log::D1:
            if (Game.DebugLevel != 0) LogMessage("World -> Spawning " + code + " item drop", 1);
            return;
        case Log::S1:
            if (Game.DebugLevel != 0) LogMessage("World -> Spawning special sprite " + code, 1);
            return;
        case Log::P1:
            if (Game.DebugLevel != 0) LogMessage("World -> Spawning sprite " + code, 1);
            return;
        case Log::N1:
            if (Game.DebugLevel != 0) LogMessage("World -> Spawning " + code, 1);
            return;
    }
}

// ---------------------------------------------------------------- taking a record

// A new object starts from a cleared record: whatever the slot's previous
// occupant left there (a removal keeps a few fields, a slot switched off by
// Active = 0 keeps everything) must not change how the new one plays.
template <typename Record>
Record& Fresh(Record& r, const SpawnArgs& a) {
    r = Record{};
    r.Active = 1;
    r.Name = a.Name;
    r.XPos = a.X;
    r.YPos = a.Y;
    return r;
}

void RunBranch(const Branch& b, const SpawnArgs& a) {
    switch (b.take) {
        case Take::Own:
            b.own(a);
            return;
        case Take::Sprite:
        case Take::SpriteAndSnake: {
            const int slot = static_cast<int>(FindFreeSprite());
            // The trail row is found before the slot is marked: with all four
            // rows in use, error 96 leaves the slot as it was.
            const int row = b.take == Take::SpriteAndSnake ? static_cast<int>(FindFreeSnake()) : 0;
            Sprite& s = Fresh(Sprites(slot), a);
            if (row != 0) {
                s.SnakeNum = static_cast<int16>(row);
                SnakeSlots(row) = 1;
            }
            b.sprite(s, slot, a);
            // A nested spawn may not move the record, but read it afresh anyway.
            WriteLog(b.log, a.Name, Sprites(slot).Direction);
            return;
        }
        case Take::Special0:
        case Take::Special1: {
            const int slot = static_cast<int>(FindFreeSpecial(b.take == Take::Special1 ? 1.0f : 0.0f));
            b.special(Fresh(Specials(slot), a), slot, a);
            WriteLog(b.log, a.Name, Specials(slot).Direction);
            return;
        }
        case Take::Projectile0:
        case Take::Projectile1: {
            const int slot = static_cast<int>(FindFreeProjectile(b.take == Take::Projectile1 ? 1.0f : 0.0f));
            b.projectile(Fresh(Projectiles(slot), a), slot, a);
            WriteLog(b.log, a.Name, Projectiles(slot).Direction);
            return;
        }
    }
}

// ---------------------------------------------------------------- the zone's grid

// The Zuvorn's cell holds its id; the cell below it, its number of heads.
constexpr int kZuvornId = 41;
constexpr int kMinHeads = 1;
constexpr int kMaxHeads = 8;
// The grid's array bounds (cells are used from 1).
constexpr int ZoneColumns = 24;
constexpr int ZoneRows = 14;

int HeadCount(int x, int y) {
    const int heads = y < ZoneRows ? SpawnMatrix(x, y + 1) : 0;
    if (heads < kMinHeads) return kMinHeads;
    if (heads > kMaxHeads) return kMaxHeads;
    return heads;
}

// ---------------------------------------------------------------- fixed objects

struct FixedObject {
    int offset;  // tile code = TileBase + offset
    std::string_view code;
};

constexpr std::array kDungeonFixed = {
    FixedObject{6, "Stair"},  FixedObject{7, "Switc"},  FixedObject{8, "MBloc"},
    FixedObject{9, "HStai"},  FixedObject{10, "SBloc"}, FixedObject{11, "HKKey"},
    FixedObject{12, "HOKey"}, FixedObject{15, "Garg1"}, FixedObject{16, "Garg2"},
};

constexpr std::array kOverworldFixed = {
    FixedObject{90, "BExRo"},  FixedObject{91, "GExRo"},  FixedObject{92, "WExRo"},
    FixedObject{93, "BGTre"},  FixedObject{94, "BBTre"},  FixedObject{96, "RTrig"},
    FixedObject{97, "DLak1"},  FixedObject{98, "DLak2"},  FixedObject{99, "DLak3"},
    FixedObject{100, "DLak4"}, FixedObject{101, "DLak5"}, FixedObject{102, "DLak6"},
    FixedObject{103, "DLak7"}, FixedObject{104, "DLak8"}, FixedObject{105, "DLak9"},
    FixedObject{106, "DLakX"}, FixedObject{107, "DLakS"},
};

constexpr int kOverworld = 1;
constexpr int kDungeonRoom = 2;
// Lowest tile code that may carry a fixed object, above TileBase.
constexpr int kDungeonFixedFrom = 6;
constexpr int kOverworldFixedFrom = 90;

template <std::size_t N>
void SpawnFixedFrom(const std::array<FixedObject, N>& rows, float id, float x, float y) {
    for (const FixedObject& row : rows) {
        const float code = static_cast<float>(Game.TileBase + row.offset);
        if (id == code) {
            SpawnSprite(row.code, x, y, 0, code, 0, 0);
            return;
        }
    }
}

}  // namespace

void SpawnSprite(std::string_view Name, float X, float Y, float Direction, float Value, float Value2, float Master) {
    const SpawnArgs args{Name, X, Y, Direction, Value, Value2, Master};
    bool known = false;
    for (const Branch& b : kChain) {
        if (!NameMatches(b, Name)) continue;
        known = true;
        // A sword thrust or beam while its slot is busy fails its test; no
        // later test can take its code.
        if (b.freeWeapon != 0 && Weapons(b.freeWeapon).Active != 0) continue;
        RunBranch(b, args);
        return;
    }
    if (!known && Game.DebugLevel != 0)
        LogMessage("World -> Unknown sprite code \"" + std::string(Name) + "\", nothing spawned", 1);
}

void SpawnZoneSprites(float SkipEnemies) {
    const bool skipEnemies = SkipEnemies != 0;
    const float tileBase = static_cast<float>(Game.TileBase);
    // The cell under a Zuvorn is its head count, not an object. It stays in
    // the grid, so that a save of the zone while the boss lives keeps it, and
    // the scan passes over it.
    Table2<bool, ZoneColumns, ZoneRows> headCount{};
    const int rows = CurrentZone.SpriteLimitY;
    for (int y = 1; y <= rows; ++y) {
        const int columns = CurrentZone.SpriteLimitX;
        for (int x = 1; x <= columns; ++x) {
            if (headCount(x, y)) continue;
            const int id = SpawnMatrix(x, y);
            if (id == kZuvornId && y < ZoneRows) headCount(x, y + 1) = true;

            const float X = static_cast<float>(Game.FieldLeft) + Game.TileWidth * static_cast<float>(x - 1) +
                            (Game.TileWidth / 2 - 1);
            const float Y = static_cast<float>(Game.FieldTop) + Game.TileHeight * static_cast<float>(y - 1) +
                            (Game.TileHeight / 2 - 1);
            const float cell = static_cast<float>(id);

            if (CurrentZone.ZoneType == kDungeonRoom && cell > tileBase + kDungeonFixedFrom - 1) {
                SpawnFixedObject(cell, X, Y);
                continue;
            }
            if (CurrentZone.ZoneType == kOverworld && cell > tileBase + kOverworldFixedFrom - 1) {
                SpawnFixedObject(cell, X, Y);
                continue;
            }
            if (id < 1 || cell > tileBase) continue;

            const SpawnId* entry = FindSpawnId(id);
            if (entry == nullptr) continue;
            if (entry->kind == IdKind::Enemy && skipEnemies) continue;

            float value = entry->kind == IdKind::Item ? cell : 0;
            if (id == kZuvornId) value = static_cast<float>(HeadCount(x, y));
            SpawnSprite(entry->code, X, Y, 0, value, 0, 0);
        }
    }
}

void SpawnFixedObject(float Id, float X, float Y) {
    if (CurrentZone.ZoneType == kDungeonRoom)
        SpawnFixedFrom(kDungeonFixed, Id, X, Y);
    else if (CurrentZone.ZoneType == kOverworld)
        SpawnFixedFrom(kOverworldFixed, Id, X, Y);
}
