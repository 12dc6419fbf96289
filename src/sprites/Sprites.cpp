// The three per-frame dispatchers. Each live object of a table gets one turn
// per frame, in slot order, through the procedure its code names; the first
// entry that matches wins, so an entry that must beat a wider one ("FleuM"
// before the heads' "Fleu") stands before it.
//
// An entry names its kind's traits where the shared code must know anything
// of the kind (sprites/Kinds.h); each kind's header defines its own.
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
    {{LastFour("Fenk")}, "UpdateFenkar", UpdateFenkar, &kFenkarKind},
    {{LastFour("Grud")}, "UpdateGrudlin", UpdateGrudlin},
    {{Whole("Rope ")}, "UpdateRope", UpdateRope},
    {{LastFour("Vosk")}, "UpdateVoskar", UpdateVoskar, &kVoskarKind},
    {{LastFour("Qarn")}, "UpdateQarnel", UpdateQarnel},
    {{Whole("KFire")}, "UpdateFire", UpdateFire},
    {{Whole("Skrae"), Whole("Vrill"), Whole("RSkra")}, "UpdateFlyer", UpdateFlyer, &kFlyerKind},
    {{Whole("Rundo")}, "UpdateRundo", UpdateRundo},
    {{Whole("Tovak")}, "UpdateTovak", UpdateTovak},
    {{Whole("FSnak"), LastFour("Burw")}, "UpdateSnake", UpdateSnake, &kSnakeKind},
    {{Whole("Ossif"), Whole("KOssi")}, "UpdateOssifar", UpdateOssifar, &kOssifarKind},
    {{Whole("Gel  ")}, "UpdateGel", UpdateGel, &kGelKind},
    {{Whole("Mub  ")}, "UpdateMub", UpdateMub},
    {{Whole("Trap ")}, "UpdateTrap", UpdateTrap, &kTrapKind},
    {{Whole("Orbix")}, "UpdateOrbix", UpdateOrbix, &kOrbixKind},
    {{Whole("SOrbi")}, "UpdateOrbixSatellite", UpdateOrbixSatellite, &kOrbixSatelliteKind},
    {{Whole("RMagr")}, "UpdateRedMagrusk", UpdateRedMagrusk},
    {{Whole("BMagr")}, "UpdateBlueMagrusk", UpdateBlueMagrusk},
    {{Whole("Wispo")}, "UpdateWispo", UpdateWispo},
    {{Whole("RNurv")}, "UpdateRedNurvan", UpdateRedNurvan, &kRedNurvanKind},
    {{Whole("BNurv")}, "UpdateBlueNurvan", UpdateBlueNurvan, &kBlueNurvanKind},
    {{LastFour("Juml")}, "UpdateJumlor", UpdateJumlor},
    {{Whole("Quor ")}, "UpdateQuor", UpdateQuor},
    {{Whole("Skiv ")}, "UpdateSkiv", UpdateSkiv},
    {{Whole("Bubbl")}, "UpdateBubble", UpdateBubble},
    {{Whole("Gulpo")}, "UpdateGulporum", UpdateGulporum, &kGulporumKind},
    {{Whole("Echor")}, "UpdateEchorin", UpdateEchorin},
    {{Whole("Kryg ")}, "UpdateKrygorath", UpdateKrygorath, &kKrygorathKind},
    {{Whole("Thurg")}, "UpdateThurgol", UpdateThurgol, &kThurgolKind},
    {{Whole("FleuM")}, "UpdateFleurak", UpdateFleurak, &kFleurakKind},  // before the heads' wider key
    {{FirstFour("Fleu")}, "UpdateFleurakHead", UpdateFleurakHead, &kFleurakHeadKind},
    {{Whole("ZuvoM")}, "UpdateZuvorn", UpdateZuvorn, &kZuvornKind},
    {{Whole("ZuvoH")}, "UpdateZuvornHead", UpdateZuvornHead, &kZuvornHeadKind},
    {{Whole("Veska")}, "UpdateVeskadar", UpdateVeskadar, &kVeskadarKind},
    {{Whole("MVesk")}, "UpdateSmallVeskadar", UpdateSmallVeskadar, &kSmallVeskadarKind},
    {{LastFour("Yove")}, "UpdateYovex", UpdateYovex, &kYovexKind},
    {{Whole("Vrask")}, "UpdateVrakn", UpdateVrakn, &kVraknKind},
    {{Whole("Heart")}, "UpdateHeart", UpdateHeart, &kHeartKind},
    {{Whole("Zirel"), Whole("5Zire")}, "UpdateZirel", UpdateZirel, &kZirelKind},
    {{Whole("P-Bmb"), Whole("P-Bm4")}, "UpdateBombDrop", UpdateBombDrop, &kBombDropKind},
    {{Whole("Clock")}, "UpdateClock", UpdateClock, &kClockKind},
    {{Whole("Death")}, "UpdateDeathPuff", UpdateDeathPuff},
    {{Whole("Fairy")}, "UpdateFairy", UpdateFairy, &kFairyKind},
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
    {{Whole("RTrig")}, "UpdateRaftTrigger", UpdateRaftTrigger, &kRaftDockKind},
    {{Trimmed("Guy")}, "UpdateGuy", UpdateGuy},
    {{Whole("OldWo")}, "UpdateOldWoman", UpdateOldWoman},
    {{FirstFour("DLak")}, "UpdateLake", UpdateLake},
    {{Whole("ISold")}, "TakeShopItem", TakeShopItem, &kShopItemKind},
};

// Shots, thrown weapons, flames, flowing water, burnable trees.
constexpr DispatchEntry kProjectileTable[] = {
    {{Whole("PindR")}, "UpdatePindrelShot", UpdatePindrelShot},
    {{LastFour("Arro")}, "UpdateArrow", UpdateArrow, &kArrowKind},
    {{Whole("FireB")}, "UpdateFireball", UpdateFireball},
    {{Whole("Water")}, "UpdateWater", UpdateWater},
    {{Whole("BGTre"), Whole("BBTre")}, "UpdateBurnableTree", UpdateBurnableTree},
    {{Whole("RBoom"), Whole("BBoom")}, "UpdateBoomerang", UpdateBoomerang, &kBoomerangKind},
    {{LastFour("Swor")}, "UpdateQarnelShot", UpdateQarnelShot},
    {{Whole("Magic")}, "UpdateMagic", UpdateMagic, &kMagicKind},
    {{Whole("Flame")}, "UpdateFlame", UpdateFlame},
    {{Whole("Wand ")}, "UpdateWand", UpdateWand},
};

// Runs the first matching entry's procedure for the object in Slot; an
// unknown code is passed over silently.
void Dispatch(std::span<const DispatchEntry> table, std::string_view name, int slot) {
    // FindDispatch gives nullptr for a name that is not five characters long or that no entry
    // matches, and Dispatch then runs nothing for that slot.
    const DispatchEntry* entry = FindDispatch(table, name);
    // A missing entry and an entry with a null procedure are handled the same way: the object
    // keeps its state and is not run this frame.
    if (entry != nullptr && entry->proc != nullptr) entry->proc(slot);
}

}  // namespace

// Entries are tried in table order, and within one entry its codes are tried in order, so the
// first hit decides. For example, "FleuM" reaches its own Whole entry before the FirstFour("Fleu")
// entry below it, so the heads' entry never receives it.
const DispatchEntry* FindDispatch(std::span<const DispatchEntry> Table, std::string_view Name) {
    // Record codes are exactly five characters, so a name of any other length returns nullptr
    // before any table entry is compared.
    if (Name.size() != 5) return nullptr;
    for (const DispatchEntry& entry : Table) {
        // All four code slots of an entry are tried in order, and the first slot that matches
        // returns that entry.
        for (const CodeMatch& code : entry.codes) {
            if (CodeMatches(code, Name)) return &entry;
        }
    }
    // Reached only when no code in the table matches. Dispatch reads this as run nothing, and
    // TraitsIn reads it as the plain kind.
    return nullptr;
}

// Each span views a static constexpr table, so it stays valid for the whole run. These accessors
// expose the same tables that the Update procedures use.
std::span<const DispatchEntry> SpriteDispatch() { return kSpriteTable; }
std::span<const DispatchEntry> SpecialDispatch() { return kSpecialTable; }
std::span<const DispatchEntry> ProjectileDispatch() { return kProjectileTable; }

// The slot count is read once: a pass covers the slots that existed when it began.
void RunSpritePass(std::span<const DispatchEntry> Table) {
    // The count is taken before the loop. If a procedure raises SlotCount during the pass, the new
    // slots above count wait until the next frame. A slot at or below count that becomes active
    // ahead of the loop still runs in this pass.
    const int count = Game.SlotCount;
    // Slots are numbered from 1 up to count inclusive, and slot 0 is never visited.
    for (int i = 1; i <= count; ++i) {
        // Only Active exactly 1 is live; 0 and any other value skip the slot.
        if (Sprites(i).Active != 1) continue;
        // A sprite that the kill keeps alive (a segment lost, a head cut off)
        // still takes its turn; a freed one carries the "-" mark and matches nothing.
        if (Sprites(i).Health <= 0) KillSprite(i);
        // The name is read after KillSprite. A kill that rewrote the record therefore dispatches
        // on its new code in this same frame.
        Dispatch(Table, Sprites(i).Name.View(), i);
    }
}

void RunSpecialPass(std::span<const DispatchEntry> Table) {
    const int count = Game.SlotCount;
    // Specials have no health check and nothing is killed here; a live slot is simply dispatched.
    for (int i = 1; i <= count; ++i) {
        if (Specials(i).Active == 1) Dispatch(Table, Specials(i).Name.View(), i);
    }
}

void RunProjectilePass(std::span<const DispatchEntry> Table) {
    const int count = Game.SlotCount;
    // Projectiles follow the same rule as specials: the count is read once, the loop runs from 1
    // to count, and only Active equal to 1 is dispatched.
    for (int i = 1; i <= count; ++i) {
        if (Projectiles(i).Active == 1) Dispatch(Table, Projectiles(i).Name.View(), i);
    }
}

// The traits of the kind whose entry takes Code, in Table.
static const KindTraits& TraitsIn(std::span<const DispatchEntry> table, std::string_view code) {
    // Traits follow the same first-match rule as dispatch, so a code always gets the traits of the
    // entry whose procedure runs it.
    const DispatchEntry* entry = FindDispatch(table, code);
    // An unknown code, or an entry that names no traits, yields kPlainKind. Callers always get a
    // valid reference and never need a null check.
    if (entry == nullptr || entry->kind == nullptr) return kPlainKind;
    const KindTraits& kind = *entry->kind;
    // A kind may carry a variant. A code listed in its variantCodes gets the variant's traits,
    // while every code of the entry still runs the one procedure. Codes outside variantCodes fall
    // through to the kind's own traits.
    if (kind.variant != nullptr && CodeMatches(kind.variantCodes, code)) return *kind.variant;
    return kind;
}

// SpriteKindOf looks up a bare code, with no record, in the sprite table only.
const KindTraits& SpriteKindOf(std::string_view Code) { return TraitsIn(kSpriteTable, Code); }
// Each KindOf overload searches the table that belongs to its record type. The same five
// characters can therefore give different traits for a Sprite, a Special or a Projectile.
const KindTraits& KindOf(const Sprite& S) { return TraitsIn(kSpriteTable, S.Name.View()); }
const KindTraits& KindOf(const Special& S) { return TraitsIn(kSpecialTable, S.Name.View()); }
const KindTraits& KindOf(const Projectile& P) { return TraitsIn(kProjectileTable, P.Name.View()); }

// The per-frame entry points bind the fixed game tables. The Run passes repeat the same loops over
// whatever table they are handed.
void UpdateSprites() { RunSpritePass(kSpriteTable); }
void UpdateSpecials() { RunSpecialPass(kSpecialTable); }
void UpdateProjectiles() { RunProjectilePass(kProjectileTable); }
