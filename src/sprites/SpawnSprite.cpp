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
#include "core/Names.h"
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
#include "world/Maps.h"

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
    Facing,      // "World -> Spawning <code> facing direction:<dir>", level 2, from DebugLevel 2
    FacingShot,  // the same, level 3, from DebugLevel 3 (the hero's weapons and the shots)
    Drop,        // "World -> Spawning <code> item drop", level 1
    Special,     // "World -> Spawning special sprite <code>", level 1
    Sprite,      // "World -> Spawning sprite <code>", level 1
    Plain,       // "World -> Spawning <code>", level 1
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
    Prj(Whole("Wand"), 0, InitWand, Log::FacingShot),
    Own(Whole("FlyingSword"), SpawnFlyingSword, 2),
    Own(Whole("Spark"), SpawnSparks),
    Own(Whole("Bomb"), SpawnPlayerBomb),
    Spr(Whole("RPind|BPind"), InitPindrel, Log::Facing),
    Spr(Whole("Skiv "), InitSkiv, Log::Facing),
    Spr(Whole("RFenk|BFenk"), InitFenkar, Log::Facing),
    Prj(Whole("PindR"), 0, InitRock, Log::FacingShot),
    Own(Whole("TFire"), SpawnFireballFan),
    Prj(Whole("FireB"), 0, InitFireball, Log::FacingShot),
    Prj(Whole("RBoom|BBoom"), 0, InitBoomerang, Log::FacingShot),
    Spr(Whole("RGrud|BGrud"), InitGrudlin, Log::Facing),
    Prj(LastFour("Arro"), 0, InitArrow, Log::FacingShot),
    Prj(Whole("Magic"), 0, InitMagic, Log::FacingShot),
    Spr(Whole("Rope |Rundo"), InitRope, Log::Facing),
    Spr(LastFour("Vosk"), InitVoskar, Log::Facing),
    Spr(LastFour("Qarn"), InitQarnel, Log::Facing),
    Prj(LastFour("Swor"), 0, InitSwordBeam, Log::FacingShot),
    Spr(Whole("Skrae|Vrill|RSkra"), InitFlyer, Log::Facing),
    Spr(Whole("Fairy"), InitFlyer, Log::Drop),
    Spr(Whole("Tovak"), InitTovak, Log::Facing),
    Prj(Whole("Flame"), 0, InitFlame, Log::Facing),
    Spc(Whole("SWate"), 0, InitWaterfall, Log::Facing),
    Prj(Whole("Water"), 0, InitWater, Log::Facing),
    Snake(Whole("FSnak"), InitSnake, Log::Facing),
    Spr(Whole("KFire"), InitStandingFire, Log::Facing),
    Snake(LastFour("Burw"), InitBurwix, Log::Facing),
    Spr(Whole("Ossif|KOssi"), InitOssifar, Log::Facing),
    Spr(Whole("Gel  "), InitGel, Log::Facing),
    Spr(Whole("Mub  "), InitMub, Log::Facing),
    Spr(Whole("Trap "), InitTrap, Log::Facing),
    Spr(Whole("Orbix"), InitOrbix, Log::Facing),
    Spr(Whole("SOrbi"), InitOrbixSatellite, Log::Facing),
    Spr(Whole("RMagr"), InitRedMagrusk, Log::Facing),
    Spr(Whole("BMagr"), InitBlueMagrusk, Log::Facing),
    Spr(Whole("Wispo"), InitWispo, Log::Facing),
    Spr(Whole("RNurv|BNurv"), InitNurvan, Log::Facing),
    Spr(LastFour("Juml"), InitJumlor, Log::Facing),
    Spr(Whole("Quor "), InitQuor, Log::Facing),
    Spr(Whole("Bubbl"), InitBubble, Log::Facing),
    Spr(Whole("Gulpo"), InitGulporum, Log::Facing),
    Spr(Whole("Echor"), InitEchorin, Log::Facing),
    Spr(Whole("Kryg "), InitKrygorath, Log::Facing),
    Spr(Whole("Thurg"), InitThurgol, Log::Facing),
    Spr(Whole("FleuM"), InitFleurak, Log::Facing),
    Spr(FirstFour("Fleu"), InitFleurakHead, Log::Facing),
    Spr(Whole("ZuvoM"), InitZuvorn, Log::Facing),
    Spr(Whole("ZuvoH"), InitZuvornHead, Log::Facing),
    Spr(Whole("Veska"), InitVeskadar, Log::Facing),
    Spr(Whole("MVesk"), InitSmallVeskadar, Log::Facing),
    Spr(LastFour("Yove"), InitYovex, Log::Facing),
    Spr(Whole("Vrask"), InitVrakn, Log::Facing),
    Spr(Whole("Heart"), InitHeart, Log::Drop),
    Spr(Whole("Zirel|5Zire"), InitZirel, Log::Drop),
    Spr(Whole("Clock"), InitClock, Log::Drop),
    Spc(LastFour("Bloc"), 0, InitBlock, Log::Special),
    Spc(Whole("Switc"), 1, InitSwitch, Log::Special),
    Spc(Whole("Ilvae"), 0, InitIlvae, Log::Special),
    Spc(Whole("HStai|Stair"), 0, InitStair, Log::Special),
    Spr(Whole("Death"), InitDeathPuff, Log::Sprite),
    Spc(Whole("Cloud"), 0, InitCloud, Log::Sprite),
    Own(Whole("7Clou"), SpawnSevenClouds),
    Spc(Whole("Flash"), 0, InitFlash, Log::Sprite),
    Spc(Whole("P-Swo|P-WSw|P-MSw|P-QNT"), 0, InitSwordPickup, Log::Sprite),
    Spc(Whole("P-RPo|P-BPo"), 0, InitPotionPickup, Log::Sprite),
    Spc(Whole("P-BCa|P-RCa"), 0, InitCandlePickup, Log::Sprite),
    Spc(Whole("P-BRi|P-RRi"), 0, InitRingPickup, Log::Sprite),
    Spc(Whole("P-Boo"), 0, InitBookPickup, Log::Sprite),
    Spc(Whole("P-Bom|P-BBo"), 0, InitBoomerangPickup, Log::Sprite),
    Spc(Whole("P-Bow"), 0, InitBowPickup, Log::Sprite),
    Spc(Whole("Food "), 0, InitFood, Log::Sprite),
    Spc(Whole("P-Hea|HHear"), 0, InitHeartContainer, Log::Sprite),
    Spr(Whole("P-Bmb|P-Bm4"), InitBombDrop, Log::Sprite),
    Spc(Whole("P-Key|P-MKe|HKKey|HOKey"), 0, InitKeyPickup, Log::Sprite),
    Spc(Whole("Garg1|Garg2"), 0, InitGargoyle, Log::Sprite),
    Spc(Whole("HBomb"), 0, InitHiddenBombs, Log::Sprite),
    Spc(Whole("OldMa"), 0, InitOldMan, Log::Sprite),
    Spc(Whole("Grumb"), 1, InitGrumble, Log::Sprite),
    Spc(Whole("P-Lad"), 0, InitLadderPickup, Log::Sprite),
    Spc(Whole("P-SAr"), 0, InitSilverArrowPickup, Log::Sprite),
    Spc(Whole("P-Mwa"), 0, InitWandPickup, Log::Sprite),
    Spc(Whole("P-Raf"), 0, InitRaftPickup, Log::Sprite),
    Spc(Whole("P-Flu"), 0, InitFlutePickup, Log::Sprite),
    Spr(Whole("Halph"), InitRelicCompanion, Log::Plain),
    Spc(Whole("Halp"), 0, InitRelic, Log::Plain),
    Spc(Whole("P-Hal|L-Hal"), 0, InitRelicPiece, Log::Drop),
    Spc(Whole("BExRo|GExRo|WExRo"), 1, InitBombableRock, Log::Special),
    Prj(Whole("BGTre|BBTre"), 1, InitBurnableTree, Log::Special),
    Spc(Whole("RTrig"), 0, InitRaftTrigger, Log::Special),
    Spc(Whole("ISold"), 0, InitShopItem, Log::Special),
    Spc(Whole("Ladde"), 0, InitLadder, Log::Special),
    Spc(Whole("Guy|OldWo"), 0, InitCharacter, Log::Special),
    Spc(FirstFour("DLak"), 0, InitLake, Log::Special),
};

// ---------------------------------------------------------------- log lines

void WriteLog(Log key, std::string_view name, int16 direction) {
    const std::string code(name);
    switch (key) {
        case Log::None:
            return;
        case Log::Facing:
            if (Game.DebugLevel > 1)
                LogMessage("World -> Spawning " + code + " facing direction:" + StringFromInt16(direction), 2);
            return;
        case Log::FacingShot:
            if (Game.DebugLevel > 2)
                LogMessage("World -> Spawning " + code + " facing direction:" + StringFromInt16(direction), 3);
            return;
        case Log::Drop:
            if (Game.DebugLevel != 0) LogMessage("World -> Spawning " + code + " item drop", 1);
            return;
        case Log::Special:
            if (Game.DebugLevel != 0) LogMessage("World -> Spawning special sprite " + code, 1);
            return;
        case Log::Sprite:
            if (Game.DebugLevel != 0) LogMessage("World -> Spawning sprite " + code, 1);
            return;
        case Log::Plain:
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
            // Four trail rows hold four segmented bodies; a fifth is not
            // spawned rather than ending the game (the world places none).
            if (b.take == Take::SpriteAndSnake && !HasFreeSnake()) {
                if (Game.DebugLevel != 0) LogMessage("World -> No trail row free, " + std::string(a.Name) + " not spawned", 1);
                return;
            }
            const int slot = FindFreeSprite();
            const int row = b.take == Take::SpriteAndSnake ? FindFreeSnake() : 0;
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
            const int slot = FindFreeSpecial(b.take == Take::Special1 ? 1 : 0);
            b.special(Fresh(Specials(slot), a), slot, a);
            WriteLog(b.log, a.Name, Specials(slot).Direction);
            return;
        }
        case Take::Projectile0:
        case Take::Projectile1: {
            const int slot = FindFreeProjectile(b.take == Take::Projectile1 ? 1 : 0);
            b.projectile(Fresh(Projectiles(slot), a), slot, a);
            WriteLog(b.log, a.Name, Projectiles(slot).Direction);
            return;
        }
    }
}

// ---------------------------------------------------------------- the zone's grid

// A counted enemy's cell holds its id; the cell below it, its count.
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

// Lowest tile code that may carry a fixed object, above TileBase.
constexpr int kDungeonFixedFrom = 6;
constexpr int kOverworldFixedFrom = 90;

template <std::size_t N>
std::string_view FixedFrom(const std::array<FixedObject, N>& rows, int tile) {
    for (const FixedObject& row : rows)
        if (tile == row.offset) return row.code;
    return {};
}

}  // namespace

void SpawnSprite(std::string_view Name, float X, float Y, float Direction, float Value, float Value2, int Master) {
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

bool TakesTrailRow(std::string_view Name) {
    for (const Branch& b : kChain)
        if (CodeMatches(b.code, Name)) return b.take == Take::SpriteAndSnake;
    return false;
}

void SpawnZoneSprites(int SkipEnemies) {
    const bool skipEnemies = SkipEnemies != 0;
    const float tileBase = static_cast<float>(Game.TileBase);
    // The cell under a counted enemy (the Zuvorn) is its head count, not an
    // object. It stays in the grid, so that a save of the zone while the boss
    // lives keeps it, and the scan passes over it.
    Table2<bool, ZoneColumns, ZoneRows> headCount{};
    const int rows = CurrentZone.SpriteLimitY;
    for (int y = 1; y <= rows; ++y) {
        const int columns = CurrentZone.SpriteLimitX;
        for (int x = 1; x <= columns; ++x) {
            if (headCount(x, y)) continue;
            const int id = SpawnMatrix(x, y);
            const SpawnId* entry = FindSpawnId(id);
            if (entry != nullptr && entry->kind == IdKind::Counted && y < ZoneRows) headCount(x, y + 1) = true;

            const float X = CellCentreX(x);
            const float Y = CellCentreY(y);
            const float cell = static_cast<float>(id);

            if (CurrentZone.ZoneType == kZoneDungeonRoom && cell > tileBase + kDungeonFixedFrom - 1) {
                SpawnFixedObject(id, X, Y);
                continue;
            }
            if (CurrentZone.ZoneType == kZoneOverworld && cell > tileBase + kOverworldFixedFrom - 1) {
                SpawnFixedObject(id, X, Y);
                continue;
            }
            if (id < 1 || cell > tileBase) continue;

            if (entry == nullptr) continue;
            if (IsEnemyKind(entry->kind) && skipEnemies) continue;

            float value = entry->kind == IdKind::Item ? cell : 0;
            if (entry->kind == IdKind::Counted) value = static_cast<float>(HeadCount(x, y));
            SpawnSprite(entry->code, X, Y, 0, value, 0, 0);
        }
    }
}

std::string_view FixedObjectCode(int ZoneType, int Tile) {
    if (ZoneType == kZoneDungeonRoom) return FixedFrom(kDungeonFixed, Tile);
    if (ZoneType == kZoneOverworld) return FixedFrom(kOverworldFixed, Tile);
    return {};
}

void SpawnFixedObject(int Id, float X, float Y) {
    const std::string_view code = FixedObjectCode(CurrentZone.ZoneType, Id - Game.TileBase);
    if (!code.empty()) SpawnSprite(code, X, Y, 0, static_cast<float>(Id), 0, 0);
}
