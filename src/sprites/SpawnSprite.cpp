// Object creation. SpawnSprite runs one chain of tests over the object code,
// first match wins, and the matching branch takes its record, clears it and
// hands it to its kind's init function (in the kind's file under src/objects).
// SpawnZoneSprites fills a zone from its spawn matrix; SpawnFixedObject turns
// the tiles that carry an object into that object.
#include "sprites/SpawnSprite.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "core/Global.h"
#include "core/Log.h"
#include "core/Objects.h"
#include "objects/bosses/Bosses.h"
#include "objects/characters/Characters.h"
#include "objects/effects/Effects.h"
#include "objects/enemies/Enemies.h"
#include "objects/items/Items.h"
#include "objects/player/Sword.h"
#include "objects/scenery/Scenery.h"
#include "platform.h"
#include "sprites/CodeMatch.h"
#include "sprites/SpawnIds.h"
#include "sprites/SpawnValues.h"

namespace {

// ---------------------------------------------------------------- the chain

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
    CodeMatch code;  // the codes it takes, blanks and case counting
    Take take;
    Log log;
    SpriteInit sprite = nullptr;
    SpecialInit special = nullptr;
    ProjectileInit projectile = nullptr;
    OwnSpawn own = nullptr;
    int freeWeapon = 0;  // the weapon slot that must be free for the test to hold (0: no condition)
};

constexpr Branch Spr(CodeMatch code, SpriteInit f, Log log) { return Branch{code, Take::Sprite, log, f}; }
constexpr Branch Snake(CodeMatch code, SpriteInit f, Log log) { return Branch{code, Take::SpriteAndSnake, log, f}; }
constexpr Branch Spc(CodeMatch code, int order, SpecialInit f, Log log) {
    return Branch{code, order == 1 ? Take::Special1 : Take::Special0, log, nullptr, f};
}
constexpr Branch Prj(CodeMatch code, int order, ProjectileInit f, Log log) {
    return Branch{code, order == 1 ? Take::Projectile1 : Take::Projectile0, log, nullptr, nullptr, f};
}
constexpr Branch Own(CodeMatch code, OwnSpawn f, int freeWeapon = 0) {
    return Branch{code, Take::Own, Log::None, nullptr, nullptr, nullptr, f, freeWeapon};
}

// Every object code in the order it is tested. "FleuM" must stay before the
// "Fleu" family, or the Fleurak's core would spawn as a head. The "Fairy"
// shares the flyers' values but logs as a drop, hence its own row.
const std::array kChain = {
    Own(Whole("Sword"), SpawnSword, 1),
    Prj(Whole("Wand"), 0, InitWand, Log::F3),
    Own(Whole("FlyingSword"), SpawnFlyingSword, 2),
    Own(Whole("Spark"), SpawnSparks),
    Own(Whole("Bomb"), SpawnPlayerBomb),
    Spr(Whole("RPind|BPind"), InitPindrel, Log::F2),
    Spr(Whole("Skiv "), InitSkiv, Log::F2),
    Spr(Whole("RFenk|BFenk"), InitFenkar, Log::F2),
    Prj(Whole("PindR"), 0, InitRock, Log::F3),
    Own(Whole("TFire"), SpawnFireballFan),
    Prj(Whole("FireB"), 0, InitFireball, Log::F3),
    Prj(Whole("RBoom|BBoom"), 0, InitBoomerang, Log::F3),
    Spr(Whole("RGrud|BGrud"), InitGrudlin, Log::F2),
    Prj(LastFour("Arro"), 0, InitArrow, Log::F3),
    Prj(Whole("Magic"), 0, InitMagic, Log::F3),
    Spr(Whole("Rope |Rundo"), InitRope, Log::F2),
    Spr(LastFour("Vosk"), InitVoskar, Log::F2),
    Spr(LastFour("Qarn"), InitQarnel, Log::F2),
    Prj(LastFour("Swor"), 0, InitSwordBeam, Log::F3),
    Spr(Whole("Skrae|Vrill|RSkra"), InitFlyer, Log::F2),
    Spr(Whole("Fairy"), InitFlyer, Log::D1),
    Spr(Whole("Tovak"), InitTovak, Log::F2),
    Prj(Whole("Flame"), 0, InitFlame, Log::F2),
    Spc(Whole("SWate"), 0, InitWaterfall, Log::F2),
    Prj(Whole("Water"), 0, InitWater, Log::F2),
    Snake(Whole("FSnak"), InitSnake, Log::F2),
    Spr(Whole("KFire"), InitStandingFire, Log::F2),
    Snake(LastFour("Burw"), InitBurwix, Log::F2),
    Spr(Whole("Ossif|KOssi"), InitOssifar, Log::F2),
    Spr(Whole("Gel  "), InitGel, Log::F2),
    Spr(Whole("Mub  "), InitMub, Log::F2),
    Spr(Whole("Trap "), InitTrap, Log::F2),
    Spr(Whole("Orbix"), InitOrbix, Log::F2),
    Spr(Whole("SOrbi"), InitOrbixSatellite, Log::F2),
    Spr(Whole("RMagr"), InitRedMagrusk, Log::F2),
    Spr(Whole("BMagr"), InitBlueMagrusk, Log::F2),
    Spr(Whole("Wispo"), InitWispo, Log::F2),
    Spr(Whole("RNurv|BNurv"), InitNurvan, Log::F2),
    Spr(LastFour("Juml"), InitJumlor, Log::F2),
    Spr(Whole("Quor "), InitQuor, Log::F2),
    Spr(Whole("Bubbl"), InitBubble, Log::F2),
    Spr(Whole("Gulpo"), InitGulporum, Log::F2),
    Spr(Whole("Echor"), InitEchorin, Log::F2),
    Spr(Whole("Kryg "), InitKrygorath, Log::F2),
    Spr(Whole("Thurg"), InitThurgol, Log::F2),
    Spr(Whole("FleuM"), InitFleurak, Log::F2),
    Spr(FirstFour("Fleu"), InitFleurakHead, Log::F2),
    Spr(Whole("ZuvoM"), InitZuvorn, Log::F2),
    Spr(Whole("ZuvoH"), InitZuvornHead, Log::F2),
    Spr(Whole("Veska"), InitVeskadar, Log::F2),
    Spr(Whole("MVesk"), InitSmallVeskadar, Log::F2),
    Spr(LastFour("Yove"), InitYovex, Log::F2),
    Spr(Whole("Vrask"), InitVrakn, Log::F2),
    Spr(Whole("Heart"), InitHeart, Log::D1),
    Spr(Whole("Zirel|5Zire"), InitZirel, Log::D1),
    Spr(Whole("Clock"), InitClock, Log::D1),
    Spc(LastFour("Bloc"), 0, InitBlock, Log::S1),
    Spc(Whole("Switc"), 1, InitSwitch, Log::S1),
    Spc(Whole("Ilvae"), 0, InitIlvae, Log::S1),
    Spc(Whole("HStai|Stair"), 0, InitStair, Log::S1),
    Spr(Whole("Death"), InitDeathPuff, Log::P1),
    Spc(Whole("Cloud"), 0, InitCloud, Log::P1),
    Own(Whole("7Clou"), SpawnSevenClouds),
    Spc(Whole("Flash"), 0, InitFlash, Log::P1),
    Spc(Whole("P-Swo|P-WSw|P-MSw|P-QNT"), 0, InitSwordPickup, Log::P1),
    Spc(Whole("P-RPo|P-BPo"), 0, InitPotionPickup, Log::P1),
    Spc(Whole("P-BCa|P-RCa"), 0, InitCandlePickup, Log::P1),
    Spc(Whole("P-BRi|P-RRi"), 0, InitRingPickup, Log::P1),
    Spc(Whole("P-Boo"), 0, InitBookPickup, Log::P1),
    Spc(Whole("P-Bom|P-BBo"), 0, InitBoomerangPickup, Log::P1),
    Spc(Whole("P-Bow"), 0, InitBowPickup, Log::P1),
    Spc(Whole("Food "), 0, InitFood, Log::P1),
    Spc(Whole("P-Hea|HHear"), 0, InitHeartContainer, Log::P1),
    Spr(Whole("P-Bmb|P-Bm4"), InitBombDrop, Log::P1),
    Spc(Whole("P-Key|P-MKe|HKKey|HOKey"), 0, InitKeyPickup, Log::P1),
    Spc(Whole("Garg1|Garg2"), 0, InitGargoyle, Log::P1),
    Spc(Whole("HBomb"), 0, InitHiddenBombs, Log::P1),
    Spc(Whole("OldMa"), 0, InitOldMan, Log::P1),
    Spc(Whole("Grumb"), 1, InitGrumble, Log::P1),
    Spc(Whole("P-Lad"), 0, InitLadderPickup, Log::P1),
    Spc(Whole("P-SAr"), 0, InitSilverArrowPickup, Log::P1),
    Spc(Whole("P-Mwa"), 0, InitWandPickup, Log::P1),
    Spc(Whole("P-Raf"), 0, InitRaftPickup, Log::P1),
    Spc(Whole("P-Flu"), 0, InitFlutePickup, Log::P1),
    Spr(Whole("Halph"), InitRelicCompanion, Log::N1),
    Spc(Whole("Halp"), 0, InitRelic, Log::N1),
    Spc(Whole("P-Hal|L-Hal"), 0, InitRelicPiece, Log::D1),
    Spc(Whole("BExRo|GExRo|WExRo"), 1, InitBombableRock, Log::S1),
    Prj(Whole("BGTre|BBTre"), 1, InitBurnableTree, Log::S1),
    Spc(Whole("RTrig"), 0, InitRaftTrigger, Log::S1),
    Spc(Whole("ISold"), 0, InitShopItem, Log::S1),
    Spc(Whole("Ladde"), 0, InitLadder, Log::S1),
    Spc(Whole("Guy|OldWo"), 0, InitCharacter, Log::S1),
    Spc(FirstFour("DLak"), 0, InitLake, Log::S1),
};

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
        if (!CodeMatches(b.code, Name)) continue;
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
