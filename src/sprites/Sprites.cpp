// The three per-frame dispatchers. Each live object of a table gets one turn
// per frame, in slot order, through the procedure its code names; the first
// entry that matches wins, so an entry that must beat a wider one ("FleuM"
// before the heads' "Fleu") stands before it.
//
// Kinds whose behaviour is built later keep their entry with a null
// procedure: their objects are skipped until the entry names one.
#include "sprites/Sprites.h"

#include "core/Global.h"
#include "objects/bosses/Bosses.h"
#include "objects/characters/Characters.h"
#include "objects/effects/Effects.h"
#include "objects/enemies/Enemies.h"
#include "objects/items/Items.h"
#include "objects/scenery/Scenery.h"
#include "platform.h"

namespace {

// Enemies, bosses, drops and effects.
constexpr DispatchEntry kSpriteTable[] = {
    {{Whole("Spark")}, "UpdateSpark", UpdateSpark},
    {{LastFour("Pind")}, "UpdatePindrel", UpdatePindrel},
    {{LastFour("Fenk")}, "UpdateFenkar", UpdateFenkar},
    {{LastFour("Grud")}, "UpdateGrudlin", UpdateGrudlin},
    {{Whole("Rope ")}, "UpdateRope", UpdateRope},
    {{LastFour("Vosk")}, "UpdateVoskar", UpdateVoskar},
    {{LastFour("Qarn")}, "UpdateQarnel", UpdateQarnel},
    {{Whole("KFire")}, "UpdateFire", UpdateFire},
    {{Whole("Skrae"), Whole("Vrill"), Whole("RSkra")}, "UpdateFlyer", UpdateFlyer},
    {{Whole("Rundo")}, "UpdateRundo", UpdateRundo},
    {{Whole("Tovak")}, "UpdateTovak", UpdateTovak},
    {{Whole("FSnak"), LastFour("Burw")}, "UpdateSnake", UpdateSnake},
    {{Whole("Ossif"), Whole("KOssi")}, "UpdateOssifar", UpdateOssifar},
    {{Whole("Gel  ")}, "UpdateGel", UpdateGel},
    {{Whole("Mub  ")}, "UpdateMub", UpdateMub},
    {{Whole("Trap ")}, "UpdateTrap", UpdateTrap},
    {{Whole("Orbix")}, "UpdateOrbix", UpdateOrbix},
    {{Whole("SOrbi")}, "UpdateOrbixSatellite", UpdateOrbixSatellite},
    {{Whole("RMagr")}, "UpdateRedMagrusk", UpdateRedMagrusk},
    {{Whole("BMagr")}, "UpdateBlueMagrusk", UpdateBlueMagrusk},
    {{Whole("Wispo")}, "UpdateWispo", UpdateWispo},
    {{Whole("RNurv")}, "UpdateRedNurvan", UpdateRedNurvan},
    {{Whole("BNurv")}, "UpdateBlueNurvan", UpdateBlueNurvan},
    {{LastFour("Juml")}, "UpdateJumlor", UpdateJumlor},
    {{Whole("Quor ")}, "UpdateQuor", UpdateQuor},
    {{Whole("Skiv ")}, "UpdateSkiv", UpdateSkiv},
    {{Whole("Bubbl")}, "UpdateBubble", UpdateBubble},
    {{Whole("Gulpo")}, "UpdateGulporum", UpdateGulporum},
    {{Whole("Echor")}, "UpdateEchorin", UpdateEchorin},
    {{Whole("Kryg ")}, "UpdateKrygorath", UpdateKrygorath},
    {{Whole("Thurg")}, "UpdateThurgol", UpdateThurgol},
    {{Whole("FleuM")}, "UpdateFleurak", UpdateFleurak},  // before the heads' wider key
    {{FirstFour("Fleu")}, "UpdateFleurakHead", UpdateFleurakHead},
    {{Whole("ZuvoM")}, "UpdateZuvorn", UpdateZuvorn},
    {{Whole("ZuvoH")}, "UpdateZuvornHead", UpdateZuvornHead},
    {{Whole("Veska")}, "UpdateVeskadar", UpdateVeskadar},
    {{Whole("MVesk")}, "UpdateSmallVeskadar", UpdateSmallVeskadar},
    {{LastFour("Yove")}, "UpdateYovex", UpdateYovex},
    {{Whole("Vrask")}, "UpdateVrakn", UpdateVrakn},
    {{Whole("Heart")}, "UpdateHeart", UpdateHeart},
    {{Whole("Zirel"), Whole("5Zire")}, "UpdateZirel", UpdateZirel},
    {{Whole("P-Bmb"), Whole("P-Bm4")}, "UpdateBombDrop", UpdateBombDrop},
    {{Whole("Clock")}, "UpdateClock", UpdateClock},
    {{Whole("Death")}, "UpdateDeathPuff", UpdateDeathPuff},
    {{Whole("Fairy")}, "UpdateFairy", UpdateFairy},
};

// Pickups, characters, scenery, switches, stairs, clouds.
constexpr DispatchEntry kSpecialTable[] = {
    {{LastFour("Bloc")}, "UpdateBlock", UpdateBlock},
    {{Whole("Switc")}, "UpdateSwitch", UpdateSwitch},
    {{Whole("Ilvae")}, "UpdateIlvae", UpdateIlvae},
    {{Whole("Halp ")}, "UpdateBossHalvorin", UpdateBossHalvorin},
    {{Whole("Flash")}, "UpdateFlash", UpdateFlash},
    {{FirstFour("Garg")}, "UpdateGargoyle", UpdateGargoyle},
    {{Whole("HHear")}, "UpdateHiddenHeart", UpdateHiddenHeart},
    {{Whole("HBomb")}, "UpdateHiddenBombs", UpdateHiddenBombs},
    {{Whole("Ladde")}, "UpdateLadder", UpdateLadder},
    {{Whole("OldMa")}, "UpdateOldMan", UpdateOldMan},
    {{Whole("Grumb")}, "UpdateGrumble", UpdateGrumble},
    {{Whole("SWate")}, "UpdateWaterfall", UpdateWaterfall},
    {{Whole("BExRo"), Whole("GExRo"), Whole("WExRo")}, "UpdateBombableRock", UpdateBombableRock},
    {{Whole("Stair")}, "UpdateStair", UpdateStair},
    {{Whole("HStai")}, "UpdateHiddenStair", UpdateHiddenStair},
    {{Whole("Cloud")}, "UpdateCloud", UpdateCloud},
    {{Whole("P-Swo"), Whole("P-WSw"), Whole("P-MSw"), Whole("P-QNT")}, "TakeSword", TakeSword},
    {{Whole("P-BCa"), Whole("P-RCa")}, "TakeCandle", TakeCandle},
    {{Whole("P-Boo")}, "TakeBook", TakeBook},
    {{Whole("P-BRi"), Whole("P-RRi")}, "TakeRing", TakeRing},
    {{Whole("P-Bom"), Whole("P-BBo")}, "TakeBoomerang", TakeBoomerang},
    {{Whole("P-Bow")}, "TakeBow", TakeBow},
    {{Whole("Food ")}, "UpdateFood", UpdateFood},
    {{Whole("P-Hea")}, "TakeHeartContainer", TakeHeartContainer},
    {{Whole("HKKey"), Whole("HOKey")}, "UpdateHiddenKey", UpdateHiddenKey},
    {{Whole("P-Key"), Whole("P-MKe")}, "TakeKey", TakeKey},
    {{Whole("P-Lad")}, "TakeLadder", TakeLadder},
    {{Whole("P-SAr")}, "TakeSilverArrow", TakeSilverArrow},
    {{Whole("P-Mwa")}, "TakeWand", TakeWand},
    {{Whole("P-Raf")}, "TakeRaft", TakeRaft},
    {{Whole("P-Flu")}, "TakeFlute", TakeFlute},
    {{Whole("P-Hal"), Whole("L-Hal")}, "TakeHalvorin", TakeHalvorin},
    {{Whole("RTrig")}, "UpdateRaftTrigger", UpdateRaftTrigger},
    {{Trimmed("Guy")}, "UpdateGuy", UpdateGuy},
    {{Whole("OldWo")}, "UpdateOldWoman", UpdateOldWoman},
    {{FirstFour("DLak")}, "UpdateLake", UpdateLake},
    {{Whole("ISold")}, "TakeShopItem", TakeShopItem},
};

// Shots, thrown weapons, flames, flowing water, burnable trees.
constexpr DispatchEntry kProjectileTable[] = {
    {{Whole("PindR")}, "UpdatePindrelShot", UpdatePindrelShot},
    {{LastFour("Arro")}, "UpdateArrow", UpdateArrow},
    {{Whole("FireB")}, "UpdateFireball", UpdateFireball},
    {{Whole("Water")}, "UpdateWater", UpdateWater},
    {{Whole("BGTre"), Whole("BBTre")}, "UpdateBurnableTree", UpdateBurnableTree},
    {{Whole("RBoom"), Whole("BBoom")}, "UpdateBoomerang", UpdateBoomerang},
    {{LastFour("Swor")}, "UpdateQarnelShot", UpdateQarnelShot},
    {{Whole("Magic")}, "UpdateMagic", UpdateMagic},
    {{Whole("Flame")}, "UpdateFlame", UpdateFlame},
    {{Whole("Wand ")}, "UpdateWand", UpdateWand},
};

// Runs the first matching entry's procedure for the object in Slot; an
// unknown code, or a kind without a procedure, is passed over silently.
void Dispatch(std::span<const DispatchEntry> table, std::string_view name, int slot) {
    const DispatchEntry* entry = FindDispatch(table, name);
    if (entry != nullptr && entry->proc != nullptr) entry->proc(slot);
}

}  // namespace

const DispatchEntry* FindDispatch(std::span<const DispatchEntry> Table, std::string_view Name) {
    if (Name.size() != 5) return nullptr;
    for (const DispatchEntry& entry : Table) {
        for (const CodeMatch& code : entry.codes) {
            if (CodeMatches(code, Name)) return &entry;
        }
    }
    return nullptr;
}

std::span<const DispatchEntry> SpriteDispatch() { return kSpriteTable; }
std::span<const DispatchEntry> SpecialDispatch() { return kSpecialTable; }
std::span<const DispatchEntry> ProjectileDispatch() { return kProjectileTable; }

// The slot count is read once: a pass covers the slots that existed when it began.
void RunSpritePass(std::span<const DispatchEntry> Table) {
    const int count = Game.SlotCount;
    for (int i = 1; i <= count; ++i) {
        if (Sprites(i).Active != 1) continue;
        // A sprite that the kill keeps alive (a segment lost, a head cut off)
        // still takes its turn; a freed one carries the "-" mark and matches nothing.
        if (Sprites(i).Health <= 0) KillSprite(i);
        Dispatch(Table, Sprites(i).Name.View(), i);
    }
}

void RunSpecialPass(std::span<const DispatchEntry> Table) {
    const int count = Game.SlotCount;
    for (int i = 1; i <= count; ++i) {
        if (Specials(i).Active == 1) Dispatch(Table, Specials(i).Name.View(), i);
    }
}

void RunProjectilePass(std::span<const DispatchEntry> Table) {
    const int count = Game.SlotCount;
    for (int i = 1; i <= count; ++i) {
        if (Projectiles(i).Active == 1) Dispatch(Table, Projectiles(i).Name.View(), i);
    }
}

void UpdateSprites() { RunSpritePass(kSpriteTable); }
void UpdateSpecials() { RunSpecialPass(kSpecialTable); }
void UpdateProjectiles() { RunProjectilePass(kProjectileTable); }
