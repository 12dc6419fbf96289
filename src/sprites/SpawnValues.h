// The starting values of every object kind, one init function per branch of
// the spawner's code chain (SpawnSprite.cpp holds the chain itself).
//
// How a branch is called. For the branches that take one record of a table,
// SpawnSprite has already found the slot, cleared the record (a new object
// never inherits anything from the slot's previous occupant), set Active = 1,
// Name = the code (cut or padded to five characters), XPos = X, YPos = Y, and,
// for the segmented bodies, SnakeNum and its SnakeSlots mark. The init
// function writes the kind's own values; it may move the object (XPos, YPos)
// and may spawn more objects through SpawnSprite. SpawnSprite writes the
// branch's log line after the init returns, with the record's Direction.
//
// The branches that take no record, several records or a fixed weapon slot
// (spawn functions below) do all of that themselves, their log line included.
#pragma once

#include <string_view>

#include "core/Records.h"

// The arguments of one SpawnSprite call, as passed.
struct SpawnArgs {
    std::string_view Name;
    float X = 0, Y = 0;
    float Direction = 0;
    float Value = 0, Value2 = 0;
    float Master = 0;
};

using SpriteInit = void (*)(Sprite& s, int slot, const SpawnArgs& a);
using SpecialInit = void (*)(Special& s, int slot, const SpawnArgs& a);
using ProjectileInit = void (*)(Projectile& p, int slot, const SpawnArgs& a);
using OwnSpawn = void (*)(const SpawnArgs& a);

// ---- shared start patterns (SpawnValues1.cpp)

// Wander start, first half: Direction 1..4 and the first walk's MaxCount drawn
// from Base .. Base + Range - 1; WalkBase and WalkRange keep Base and Range.
void StartWander(Sprite& s, int range, int base);
// The step of a walker that starts in its Direction at its final Speed: the
// one step field on that axis; any other Direction writes none.
void StepFromDirection(Sprite& s);
// The step of a shot from the Direction argument (compared with 1..4) at the
// projectile's integer Speed.
void StepFromDirection(Projectile& p, float direction);

// ---- hero weapons and sparks (SpawnValues1.cpp)
void SpawnSword(const SpawnArgs& a);          // "Sword": weapon slot 1, only when free
void SpawnFlyingSword(const SpawnArgs& a);    // "FlyingSword": weapon slot 2, only when free
void SpawnPlayerBomb(const SpawnArgs& a);     // "Bomb": weapon slot 3, always
void SpawnSparks(const SpawnArgs& a);         // "Spark": four Sprites records
void InitWand(Projectile& p, int slot, const SpawnArgs& a);  // "Wand"

// ---- walking enemies, first group (SpawnValues1.cpp)
void InitPindrel(Sprite& s, int slot, const SpawnArgs& a);   // "RPind", "BPind"
void InitSkiv(Sprite& s, int slot, const SpawnArgs& a);      // "Skiv "
void InitFenkar(Sprite& s, int slot, const SpawnArgs& a);    // "RFenk", "BFenk"
void InitGrudlin(Sprite& s, int slot, const SpawnArgs& a);   // "RGrud", "BGrud"
void InitRope(Sprite& s, int slot, const SpawnArgs& a);      // "Rope ", "Rundo"
void InitVoskar(Sprite& s, int slot, const SpawnArgs& a);    // "?Vosk"

// ---- rocks, fireballs, boomerangs, arrows, magic (SpawnValues1.cpp)
void InitRock(Projectile& p, int slot, const SpawnArgs& a);       // "PindR"
void SpawnFireballFan(const SpawnArgs& a);                       // "TFire": three "FireB"
void InitFireball(Projectile& p, int slot, const SpawnArgs& a);   // "FireB"
void InitBoomerang(Projectile& p, int slot, const SpawnArgs& a);  // "RBoom", "BBoom"
void InitArrow(Projectile& p, int slot, const SpawnArgs& a);      // "?Arro"
void InitMagic(Projectile& p, int slot, const SpawnArgs& a);      // "Magic"

// ---- wandering enemies and the fairy (SpawnValues1.cpp)
void InitQarnel(Sprite& s, int slot, const SpawnArgs& a);    // "?Qarn"
void InitFlyer(Sprite& s, int slot, const SpawnArgs& a);     // "Skrae", "Vrill", "RSkra", "Fairy"
void InitTovak(Sprite& s, int slot, const SpawnArgs& a);     // "Tovak"
void InitOssifar(Sprite& s, int slot, const SpawnArgs& a);   // "Ossif", "KOssi"
void InitGel(Sprite& s, int slot, const SpawnArgs& a);       // "Gel  "
void InitMub(Sprite& s, int slot, const SpawnArgs& a);       // "Mub  "

// ---- snakes, the trap, standing fire (SpawnValues1.cpp)
void InitSnake(Sprite& s, int slot, const SpawnArgs& a);     // "FSnak" (snake row set by the spawner)
void InitStandingFire(Sprite& s, int slot, const SpawnArgs& a);  // "KFire"
void InitBurwix(Sprite& s, int slot, const SpawnArgs& a);    // "?Burw" (snake row set by the spawner)
void InitTrap(Sprite& s, int slot, const SpawnArgs& a);      // "Trap "

// ---- sword beams, flames, water (SpawnValues1.cpp)
void InitSwordBeam(Projectile& p, int slot, const SpawnArgs& a);  // "?Swor"
void InitFlame(Projectile& p, int slot, const SpawnArgs& a);      // "Flame"
void InitWaterfall(Special& s, int slot, const SpawnArgs& a);     // "SWate"
void InitWater(Projectile& p, int slot, const SpawnArgs& a);      // "Water"

// ---- the Orbix, Krygorath, Thurgol and Fleurak bosses (SpawnValues2.cpp)
void InitOrbix(Sprite& s, int slot, const SpawnArgs& a);           // "Orbix"
void InitOrbixSatellite(Sprite& s, int slot, const SpawnArgs& a);  // "SOrbi": Value its Orbix, Value2 its angle
void InitKrygorath(Sprite& s, int slot, const SpawnArgs& a);       // "Kryg "
void InitThurgol(Sprite& s, int slot, const SpawnArgs& a);         // "Thurg"
void InitFleurak(Sprite& s, int slot, const SpawnArgs& a);         // "FleuM": spawns its four heads
void InitFleurakHead(Sprite& s, int slot, const SpawnArgs& a);     // "Fleu?": Value2 its core

// ---- Magrusks to Echorin (SpawnValues2.cpp)
void InitRedMagrusk(Sprite& s, int slot, const SpawnArgs& a);   // "RMagr"
void InitBlueMagrusk(Sprite& s, int slot, const SpawnArgs& a);  // "BMagr"
void InitWispo(Sprite& s, int slot, const SpawnArgs& a);        // "Wispo"
void InitNurvan(Sprite& s, int slot, const SpawnArgs& a);       // "RNurv", "BNurv"
void InitJumlor(Sprite& s, int slot, const SpawnArgs& a);       // "?Juml"
void InitQuor(Sprite& s, int slot, const SpawnArgs& a);         // "Quor "
void InitBubble(Sprite& s, int slot, const SpawnArgs& a);       // "Bubbl"
void InitGulporum(Sprite& s, int slot, const SpawnArgs& a);     // "Gulpo"
void InitEchorin(Sprite& s, int slot, const SpawnArgs& a);      // "Echor"

// ---- the Zuvorn, Veskadar, Yovex and final bosses (SpawnValues2.cpp)
void InitZuvorn(Sprite& s, int slot, const SpawnArgs& a);         // "ZuvoM": Value heads, spawns them
void InitZuvornHead(Sprite& s, int slot, const SpawnArgs& a);     // "ZuvoH": Value2 its body
void InitVeskadar(Sprite& s, int slot, const SpawnArgs& a);       // "Veska"
void InitSmallVeskadar(Sprite& s, int slot, const SpawnArgs& a);  // "MVesk": Value2 the big one
void InitYovex(Sprite& s, int slot, const SpawnArgs& a);          // "?Yove"
void InitVrakn(Sprite& s, int slot, const SpawnArgs& a);          // "Vrask"

// ---- drops, effects, dungeon scenery, the princess (SpawnValues2.cpp)
void InitHeart(Sprite& s, int slot, const SpawnArgs& a);       // "Heart"
void InitZirel(Sprite& s, int slot, const SpawnArgs& a);       // "Zirel", "5Zire"
void InitClock(Sprite& s, int slot, const SpawnArgs& a);       // "Clock"
void InitDeathPuff(Sprite& s, int slot, const SpawnArgs& a);   // "Death"
void InitBlock(Special& s, int slot, const SpawnArgs& a);      // "?Bloc": Value its tile code
void InitSwitch(Special& s, int slot, const SpawnArgs& a);     // "Switc": Value its tile code
void InitIlvae(Special& s, int slot, const SpawnArgs& a);      // "Ilvae"
void InitStair(Special& s, int slot, const SpawnArgs& a);      // "HStai", "Stair": Value its tile code
void InitCloud(Special& s, int slot, const SpawnArgs& a);      // "Cloud": Value the slot it advances
void SpawnSevenClouds(const SpawnArgs& a);                     // "7Clou": seven "Cloud" and a "Flash"
void InitFlash(Special& s, int slot, const SpawnArgs& a);      // "Flash"

// ---- sword, potion, candle, ring, book and boomerang pickups (SpawnValues2.cpp);
// Value is the pickup's spawn-matrix id, kept in Master
void InitSwordPickup(Special& s, int slot, const SpawnArgs& a);      // "P-Swo", "P-WSw", "P-MSw", "P-QNT"
void InitPotionPickup(Special& s, int slot, const SpawnArgs& a);     // "P-RPo", "P-BPo"
void InitCandlePickup(Special& s, int slot, const SpawnArgs& a);     // "P-BCa", "P-RCa"
void InitRingPickup(Special& s, int slot, const SpawnArgs& a);       // "P-BRi", "P-RRi"
void InitBookPickup(Special& s, int slot, const SpawnArgs& a);       // "P-Boo"
void InitBoomerangPickup(Special& s, int slot, const SpawnArgs& a);  // "P-Bom", "P-BBo"

// ---- item pickups, hidden items, the bait, the shop item, the relic (SpawnValues2.cpp)
void InitBowPickup(Special& s, int slot, const SpawnArgs& a);          // "P-Bow"
void InitFood(Special& s, int slot, const SpawnArgs& a);               // "Food "
void InitHeartContainer(Special& s, int slot, const SpawnArgs& a);     // "P-Hea", "HHear"
void InitBombDrop(Sprite& s, int slot, const SpawnArgs& a);            // "P-Bmb", "P-Bm4"
void InitKeyPickup(Special& s, int slot, const SpawnArgs& a);          // "P-Key", "P-MKe", "HKKey", "HOKey"
void InitHiddenBombs(Special& s, int slot, const SpawnArgs& a);        // "HBomb"
void InitLadderPickup(Special& s, int slot, const SpawnArgs& a);       // "P-Lad"
void InitSilverArrowPickup(Special& s, int slot, const SpawnArgs& a);  // "P-SAr"
void InitWandPickup(Special& s, int slot, const SpawnArgs& a);         // "P-Mwa"
void InitRaftPickup(Special& s, int slot, const SpawnArgs& a);         // "P-Raf"
void InitFlutePickup(Special& s, int slot, const SpawnArgs& a);        // "P-Flu"
void InitRelicCompanion(Sprite& s, int slot, const SpawnArgs& a);      // "Halph"
void InitRelic(Special& s, int slot, const SpawnArgs& a);              // "Halp": spawns its "Halph"
void InitRelicPiece(Special& s, int slot, const SpawnArgs& a);         // "P-Hal", "L-Hal": Master kept
void InitShopItem(Special& s, int slot, const SpawnArgs& a);           // "ISold": Value the item kind

// ---- scenery objects and characters (SpawnValues2.cpp)
void InitGargoyle(Special& s, int slot, const SpawnArgs& a);          // "Garg1", "Garg2"
void InitOldMan(Special& s, int slot, const SpawnArgs& a);            // "OldMa"
void InitGrumble(Special& s, int slot, const SpawnArgs& a);           // "Grumb"
void InitBombableRock(Special& s, int slot, const SpawnArgs& a);      // "BExRo", "GExRo", "WExRo"
void InitBurnableTree(Projectile& p, int slot, const SpawnArgs& a);   // "BGTre", "BBTre"
void InitRaftTrigger(Special& s, int slot, const SpawnArgs& a);       // "RTrig"
void InitLadder(Special& s, int slot, const SpawnArgs& a);            // "Ladde"
void InitCharacter(Special& s, int slot, const SpawnArgs& a);         // "Guy", "OldWo"
void InitLake(Special& s, int slot, const SpawnArgs& a);              // "DLak?"
