// Starting values of the bosses and their parts, the second group of enemies,
// drops, effects, dungeon scenery, pickups, the relic, scenery objects and
// characters. SpawnSprite has already taken and cleared the record, marked it
// Active, named it and put it at (X, Y); each function below writes what its
// kind needs beyond that, in the order its random draws must come in (a fixed
// seed replays a whole run).
#include <cmath>
#include <string>

#include "core/Global.h"
#include "core/Math.h"
#include "sprites/SpawnSprite.h"
#include "sprites/SpawnValues.h"

namespace {

// A whole number from base to base + range - 1.
int16 Draw(int range, int base) { return ToInt16(RandomRange(static_cast<float>(range), static_cast<float>(base), 0)); }

int16 HeroSize() { return Player.SpriteSize; }
float ScreenMiddleX() { return static_cast<float>(Game.ScreenWidth) / 2.0f; }

// The sprite that an owner index passed in Value or Value2 names (slot 0, never
// filled, reads as zeros), or none when the number is no slot of the table.
const Sprite* OwnerSprite(float value) {
    const float slot = std::nearbyint(value);  // halves to even, as any index
    if (!(slot >= 0 && slot <= kSlots)) return nullptr;
    return &Sprites(static_cast<int>(slot));
}

// The box of one grid cell: "less one" for solid objects, the full cell for
// lake tiles.
template <typename Record>
void CellBoxLessOne(Record& r) {
    r.HalfWidth = ToInt16(Game.TileWidth / 2.0f - 1.0f);
    r.HalfHeight = ToInt16(Game.TileHeight / 2.0f - 1.0f);
}
void FullCellBox(Special& s) {
    s.HalfWidth = ToInt16(Game.TileWidth / 2.0f);
    s.HalfHeight = ToInt16(Game.TileHeight / 2.0f);
}

// The tile number of a fixed object's cell from the cell code it was passed.
int16 TileFrame(float value, float offset = 0) {
    return ToInt16(value - static_cast<float>(Game.TileBase) - offset);
}

// A placed item: hero-sized, remembering its spawn-matrix id so that taking it
// removes it from the world for good.
void PlacedItem(Special& s, const SpawnArgs& a) {
    s.Size = HeroSize();
    s.Master = ToInt16(a.Value);
}

// A few kinds come in colours that differ in one or two fields only.
struct ColourValues {
    const char* code;
    int16 frame2;
    int16 lootGroup;
};

// Fleurak heads: the side each one faces, by the last letter of its code.
struct HeadSide {
    char letter;
    int16 side;
};
constexpr HeadSide kHeadSides[] = {{'N', 1}, {'E', 2}, {'S', 3}, {'W', 4}};
constexpr const char* kFleurakHeads[] = {"FleuN", "FleuE", "FleuS", "FleuW"};

// The final boss moves diagonally: (MoveX, MoveY) in units of its Speed.
struct Diagonal {
    float x, y;
};
constexpr Diagonal kVraknSteps[] = {{0, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};

// Sword pickups: the maximum health each needs and the sword the hero must
// already hold. The first sword asks for neither, whatever the slot held.
struct SwordNeeds {
    const char* code;
    int16 health;
    int16 sword;
};
constexpr SwordNeeds kSwordNeeds[] = {
    {"P-Swo", 0, 0},
    {"P-WSw", 10, 1},
    {"P-MSw", 24, 2},
    {"P-QNT", 30, 3},
};

// The bomb's explosion: seven clouds around the blast, in units of the hero's
// half size, then the fade.
struct CloudOffset {
    float dx, dy;
};
constexpr CloudOffset kSevenClouds[] = {{0, 0}, {-2, 0}, {2, 0}, {-1, -2}, {1, -2}, {-1, 2}, {1, 2}};

}  // namespace

// ---------------------------------------------------------------- Orbix, Krygorath, Thurgol, Fleurak

void InitOrbix(Sprite& s, int, const SpawnArgs&) {
    s.Health = 12;
    s.Damage = 4.0f;
    s.Size = 15;
    s.Speed = 0.25f;
    s.MaxDelay = 2;
    s.Frame = 1;
    s.MaxCount = Draw(100, 100);
    s.Direction = Draw(4, 1);
    s.WalkBase = 100;
    s.WalkRange = 100;
    s.Flying = 1;
    s.LootGroup = 4;
    s.Hostile = 1;
    StepFromDirection(s);
    // Stage stays 0: the Orbix's first turn sends out its satellites.
}

void InitOrbixSatellite(Sprite& s, int, const SpawnArgs& a) {
    s.ControlLoc = a.Value;
    s.Angle = a.Value2;
    s.Frame = Draw(2, 1);
    // A satellite starts on its core, wherever it was asked for.
    if (const Sprite* core = OwnerSprite(a.Value)) {
        s.XPos = core->XPos;
        s.YPos = core->YPos;
    }
    s.Health = 4;
    s.Damage = 4.0f;
    s.Size = 10;
    s.Speed = 0.075f;
    s.MaxDelay = 2;
    s.Flying = 1;
}

void InitKrygorath(Sprite& s, int, const SpawnArgs&) {
    s.Health = 5;
    s.Damage = 2.0f;
    s.Size = HeroSize();
    s.Speed = 0.4f;
    s.MaxDelay = 18;
    s.Frame2 = 1;
    s.Direction = Draw(2, 1);
    s.MaxCount = Draw(300, 60);
    s.MaxCount2 = Draw(50, 50);
    s.LootGroup = 4;
    s.Hostile = 1;
}

void InitThurgol(Sprite& s, int, const SpawnArgs&) {
    s.Health = 2;
    s.Damage = 2.0f;
    s.Size = HeroSize();
    s.Speed = 1.8f;
    s.MaxDelay = 10;
    s.Frame = 1;
    s.Direction = Draw(4, 1);
    s.MaxCount = Draw(50, 30);
    s.MaxCount2 = 60;
    s.WalkBase = 50;
    s.WalkRange = 70;
    s.LootGroup = 4;
    s.Hostile = 1;
    StepFromDirection(s);
}

void InitFleurak(Sprite& s, int slot, const SpawnArgs&) {
    s.Health = 4;
    s.Damage = 2.0f;
    s.Size = ToInt16(3 * HeroSize());
    s.Speed = 1.8f;
    s.MaxDelay = 10;
    s.Direction = Draw(8, 1);
    s.MaxCount = Draw(50, 30);
    s.Counter = s.MaxCount;
    s.WalkBase = 30;
    s.WalkRange = 50;
    s.Frame = 1;
    // The heads copy the core's health, damage and delay, so those come first.
    for (const char* head : kFleurakHeads)
        SpawnSprite(head, s.XPos, s.YPos, 0, 0, static_cast<float>(slot), 0);
    s.LootGroup = 4;
    s.Hostile = 1;
}

void InitFleurakHead(Sprite& s, int, const SpawnArgs& a) {
    // A head is put beside its core by its own procedure, every turn.
    s.XPos = 0;
    s.YPos = 0;
    s.ControlLoc = a.Value2;
    if (const Sprite* core = OwnerSprite(a.Value2)) {
        s.Health = core->Health;
        s.Damage = core->Damage;
        s.MaxDelay = core->MaxDelay;
    }
    s.MaxCount2 = Draw(50, 75);
    s.Frame = 1;
    // Heads start their animations out of step: a delay from 1 to MaxDelay - 2.
    // A delay too short for that range (no head the core makes) starts at 1
    // instead of redrawing a 0 for ever.
    s.AnimationDelay = s.MaxDelay > 2 ? ToInt16(RandomRange(static_cast<float>(s.MaxDelay - 1), 0, 0)) : 1;
    const char last = s.Name.chars[4];
    for (const HeadSide& side : kHeadSides)
        if (side.letter == last) s.Frame2 = side.side;
}

// ---------------------------------------------------------------- Magrusks to Echorin

void InitRedMagrusk(Sprite& s, int, const SpawnArgs&) {
    // It appears by teleporting, so it starts off the field at (0, 0).
    s.XPos = 0;
    s.YPos = 0;
    s.Health = 4;
    s.Damage = 2.0f;
    s.Size = HeroSize();
    s.MaxDelay = 5;
    s.Frame = 1;
    s.LootGroup = 2;
    s.Hostile = 1;
}

void InitBlueMagrusk(Sprite& s, int, const SpawnArgs&) {
    s.Health = 10;
    s.Damage = 2.0f;
    s.Size = HeroSize();
    s.Speed = 2.0f;
    s.MaxDelay = 5;
    s.Frame = 1;
    StartWander(s, 50, 30);
    s.LootGroup = 1;
    s.Hostile = 1;
    StepFromDirection(s);
}

void InitWispo(Sprite& s, int, const SpawnArgs& a) {
    s.Health = 9;
    s.Damage = 1.0f;
    s.Size = HeroSize();
    s.Speed = 1.0f;
    StartWander(s, 100, 60);
    s.Frame = s.Direction;
    s.LootGroup = 3;
    s.Hostile = 1;
    s.Master = ToInt16(a.Master);
    StepFromDirection(s);
}

void InitNurvan(Sprite& s, int, const SpawnArgs& a) {
    static constexpr ColourValues kColours[] = {{"RNurv", 1, 3}, {"BNurv", 2, 1}};
    s.Health = 2;
    s.Frame = 1;
    s.Damage = 1.0f;
    s.Size = HeroSize();
    s.MaxDelay = 5;
    s.Speed = 1.0f;
    s.MaxCount = 50;
    s.WalkRange = 100;
    s.WalkBase = 60;
    s.Hostile = 1;
    if (a.Name == "BNurv") {
        s.Direction = Draw(4, 1);
    } else {
        // The red one rises out of the ground somewhere else: no place, no facing.
        s.XPos = 0;
        s.YPos = 0;
    }
    for (const ColourValues& c : kColours)
        if (a.Name == c.code) {
            s.Frame2 = c.frame2;
            s.LootGroup = c.lootGroup;
        }
    StepFromDirection(s);
}

void InitJumlor(Sprite& s, int, const SpawnArgs& a) {
    static constexpr ColourValues kColours[] = {{"RJuml", 1, 1}, {"BJuml", 2, 3}};
    s.Health = 1;
    s.Damage = 1.0f;
    s.Size = HeroSize();
    s.Speed = 5.0f;
    s.MaxDelay = 20;
    s.Frame = 1;
    s.MaxCount = 50;
    s.Hostile = 1;
    for (const ColourValues& c : kColours)
        if (a.Name == c.code) {
            s.Frame2 = c.frame2;
            s.LootGroup = c.lootGroup;
        }
}

void InitQuor(Sprite& s, int, const SpawnArgs&) {
    s.XPos = 0;
    s.YPos = 0;
    s.Health = 2;
    s.Damage = 1.0f;
    s.Size = HeroSize();
    s.Frame = 0;
    s.LootGroup = 4;
    s.Hostile = 1;
}

void InitBubble(Sprite& s, int, const SpawnArgs&) {
    s.Health = 1;
    s.Damage = 0.1f;
    s.Size = HeroSize();
    s.Speed = 3.0f;
    s.Direction = Draw(4, 1);
    s.WalkBase = 60;
    s.WalkRange = 100;
    s.Hostile = 0;  // a curse, not an enemy: the room counts as cleared without it
}

void InitGulporum(Sprite& s, int, const SpawnArgs&) {
    s.Health = 9;
    s.Damage = 2.0f;
    s.Size = HeroSize();
    s.Speed = 2.0f;
    s.MaxDelay = 15;
    s.Frame = 1;
    s.Direction = Draw(4, 1);
    s.WalkBase = 60;
    s.WalkRange = 100;
    s.Hostile = 1;
}

void InitEchorin(Sprite& s, int, const SpawnArgs&) {
    s.Health = 10;
    s.Damage = 4.0f;
    s.Size = HeroSize();
    s.Speed = 2.0f;
    s.MaxDelay = 10;
    s.Frame = 1;
    s.Direction = Draw(4, 1);
    s.MaxCount = 50;
    s.Counter = 50;
    s.WalkBase = 60;
    s.WalkRange = 100;
    s.ProbeTurns = 1;
    s.LootGroup = 3;
    s.Hostile = 1;
}

// ---------------------------------------------------------------- Zuvorn, Veskadar, Yovex, final boss

void InitZuvorn(Sprite& s, int slot, const SpawnArgs& a) {
    s.XPos = ScreenMiddleX();
    s.Health = ToInt16(a.Value);  // one hit point per head
    s.Damage = 2.0f;
    s.Size = ToInt16(2 * HeroSize());
    s.MaxDelay = 25;
    s.Frame = 1;
    s.LootGroup = 4;
    s.Hostile = 1;
    const int heads = s.Health;
    const float headY = s.YPos + 4.0f * static_cast<float>(HeroSize());
    for (int head = 1; head <= heads; ++head)
        SpawnSprite("ZuvoH", s.XPos, headY, 0, 0, static_cast<float>(slot), 0);
}

void InitZuvornHead(Sprite& s, int, const SpawnArgs& a) {
    s.XPos = ScreenMiddleX();
    s.Health = 10;
    s.Damage = 2.0f;
    s.Speed = 0.5f;
    s.Size = HeroSize();
    s.MaxDelay = 2;
    s.Frame = 1;
    s.Stage = 1;
    s.WalkBase = 50;
    s.WalkRange = 100;
    s.MaxCount2 = Draw(50, 75);
    s.ControlLoc = a.Value2;
}

void InitVeskadar(Sprite& s, int, const SpawnArgs&) {
    s.Health = 8;
    s.Damage = 2.0f;
    s.Speed = 2.0f;
    s.Size = ToInt16(2.5f * static_cast<float>(HeroSize()));
    s.MaxDelay = 5;
    s.Frame = 1;
    s.WalkBase = 50;
    s.WalkRange = 100;
    s.Hostile = 1;
}

void InitSmallVeskadar(Sprite& s, int, const SpawnArgs& a) {
    s.Health = 8;
    s.Damage = 2.0f;
    s.Speed = 3.0f;
    s.Size = HeroSize();
    s.MaxDelay = 5;
    s.Frame = 1;
    s.WalkBase = 50;
    s.WalkRange = 100;
    s.ControlLoc = a.Value2;
    s.LootGroup = 4;
    s.Hostile = 1;
}

void InitYovex(Sprite& s, int, const SpawnArgs&) {
    static constexpr struct {
        const char* code;
        int16 frame2;
        int16 health;
    } kColours[] = {{"RYove", 1, 1}, {"BYove", 2, 3}};
    s.XPos = ScreenMiddleX();
    for (const auto& c : kColours)
        if (s.Name == c.code) {
            s.Frame2 = c.frame2;
            s.Health = c.health;
        }
    s.Damage = 2.0f;
    s.Speed = 2.0f;
    s.Size = HeroSize();
    s.MaxDelay = 8;
    s.Frame = 1;
    s.Stage = -1;
    s.LootGroup = 4;
    s.Hostile = 1;
}

void InitVrakn(Sprite& s, int, const SpawnArgs&) {
    // Kept as the boss has always started: x from the height, y from the width.
    // Its opening scene moves it to its real place before the fight.
    s.XPos = static_cast<float>(Game.ScreenHeight) / 2.0f;
    s.YPos = static_cast<float>(Game.ScreenWidth) / 2.0f;
    s.Health = 4;
    s.Damage = 2.0f;
    s.Speed = 3.0f;
    s.Size = ToInt16(2.25f * static_cast<float>(HeroSize()));
    s.MaxDelay = 100;
    s.Stage = 0;
    s.MaxCount = 60;
    s.Direction = Draw(4, 1);
    const Diagonal& step = kVraknSteps[s.Direction];
    s.MoveX = step.x * s.Speed;
    s.MoveY = step.y * s.Speed;
    s.Misc = 250;  // its opening scene has not run yet
    s.Hostile = 1;
}

// ---------------------------------------------------------------- drops, effects, dungeon scenery

void InitHeart(Sprite& s, int, const SpawnArgs&) {
    s.MaxDelay = 12;
    s.Health = 1;
    s.Size = 10;
    s.Frame = 1;
}

void InitZirel(Sprite& s, int, const SpawnArgs&) {
    s.MaxDelay = 12;
    s.Health = 1;
    s.Size = 8;
    s.Frame = 1;
    if (s.Name == "5Zire") s.Frame = 2;
}

void InitClock(Sprite& s, int, const SpawnArgs&) {
    s.MaxDelay = 12;
    s.Health = 1;
    s.Size = 19;
    s.Frame = 1;
}

void InitDeathPuff(Sprite& s, int, const SpawnArgs&) {
    s.MaxDelay = 1;
    s.Health = 1;
    s.Size = ToInt16(static_cast<float>(HeroSize()) / 2.0f);
    s.Frame = 1;
}

void InitBlock(Special& s, int, const SpawnArgs& a) {
    s.MaxCount = 15;  // frames of pushing before it slides
    s.Speed = 1.0f;
    CellBoxLessOne(s);
    s.Frame = TileFrame(a.Value);
}

void InitSwitch(Special& s, int, const SpawnArgs& a) {
    CellBoxLessOne(s);
    s.Frame = TileFrame(a.Value);
}

void InitIlvae(Special& s, int, const SpawnArgs&) {
    s.XPos = ScreenMiddleX();
    s.Size = HeroSize();
    s.HalfHeight = ToInt16(2 * HeroSize());
    s.Frame = 4;
}

void InitStair(Special& s, int, const SpawnArgs& a) {
    CellBoxLessOne(s);
    s.Frame = TileFrame(a.Value);
}

void InitCloud(Special& s, int, const SpawnArgs& a) {
    s.Size = HeroSize();
    s.Master = ToInt16(a.Master);
    s.Extra = ToInt16(a.Value);  // the special whose Stage the cloud advances, 0 none
    s.Frame = 1;
    s.Damage = 4;
}

void SpawnSevenClouds(const SpawnArgs& a) {
    const float size = static_cast<float>(HeroSize());
    for (const CloudOffset& c : kSevenClouds) SpawnSprite("Cloud", a.X + c.dx * size, a.Y + c.dy * size, 0, 0, 0, 1);
    SpawnSprite("Flash", a.X, a.Y, 0, 0, 0, 1);
}

void InitFlash(Special& s, int, const SpawnArgs&) { s.Stage = 0; }

// ---------------------------------------------------------------- sword, potion, candle, ring, book, boomerang

void InitSwordPickup(Special& s, int, const SpawnArgs& a) {
    PlacedItem(s, a);
    for (const SwordNeeds& sword : kSwordNeeds)
        if (a.Name == sword.code) {
            s.Extra = sword.health;
            s.Damage = sword.sword;
        }
}

void InitPotionPickup(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }
void InitCandlePickup(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }
void InitRingPickup(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }
void InitBookPickup(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }

void InitBoomerangPickup(Special& s, int, const SpawnArgs& a) {
    PlacedItem(s, a);
    s.Size = ToInt16(static_cast<float>(HeroSize()) / 2.0f);
}

// ---------------------------------------------------------------- item pickups, hidden items, the relic

void InitBowPickup(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }

void InitFood(Special& s, int, const SpawnArgs& a) {
    PlacedItem(s, a);
    s.Stage = 1;
}

void InitHeartContainer(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }

void InitBombDrop(Sprite& s, int, const SpawnArgs& a) {
    s.Size = HeroSize();
    s.Master = ToInt16(a.Value);
    s.Health = 1;
}

void InitKeyPickup(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }

void InitHiddenBombs(Special& s, int, const SpawnArgs& a) { s.Master = ToInt16(a.Value); }

void InitLadderPickup(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }
void InitSilverArrowPickup(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }
void InitWandPickup(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }
void InitRaftPickup(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }
void InitFlutePickup(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }

// The relic's unseen companion: a hostile sprite that nothing runs, so the
// room stays uncleared (locked) until the relic is taken.
void InitRelicCompanion(Sprite& s, int, const SpawnArgs&) {
    s.Hostile = 1;
    s.MaxDelay = 10;
    s.Size = HeroSize();
    s.Frame = 1;
    s.Health = 1;
}

void InitRelic(Special& s, int, const SpawnArgs&) {
    s.MaxDelay = 10;
    s.Size = HeroSize();
    s.Frame = 1;
    SpawnSprite("Halph", 0, 0, 0, 0, 0, 1);
}

void InitRelicPiece(Special& s, int, const SpawnArgs& a) {
    s.MaxDelay = 10;
    s.Size = ToInt16(static_cast<double>(HeroSize()) / 1.2);
    s.Frame = 1;
    s.Master = ToInt16(a.Master);  // a flag for the relic's own procedure, not a grid id
    if (s.Name == "P-Hal") s.XPos = ScreenMiddleX();
}

void InitShopItem(Special& s, int, const SpawnArgs& a) {
    s.Frame = ToInt16(a.Value);  // the kind of item bought
    s.Size = HeroSize();
    // Not placed: its procedure puts it above the hero when it is held up.
    s.XPos = 0;
    s.YPos = 0;
}

// ---------------------------------------------------------------- scenery objects and characters

void InitGargoyle(Special& s, int, const SpawnArgs& a) {
    s.Stage = 1;
    CellBoxLessOne(s);
    s.Size = HeroSize();
    s.Master = ToInt16(a.Value);
    s.Frame = a.Name == "Garg1" ? 2 : 3;  // the dungeon tile it stands as
}

void InitOldMan(Special& s, int, const SpawnArgs& a) {
    s.XPos = ScreenMiddleX();
    s.Master = ToInt16(a.Value);
    s.Size = HeroSize();
}

void InitGrumble(Special& s, int, const SpawnArgs& a) {
    s.XPos = ScreenMiddleX();
    s.Master = ToInt16(a.Value);
    s.Size = HeroSize();
}

void InitBombableRock(Special& s, int, const SpawnArgs& a) {
    CellBoxLessOne(s);
    s.Frame = TileFrame(a.Value);
}

void InitBurnableTree(Projectile& p, int, const SpawnArgs& a) {
    CellBoxLessOne(p);
    p.Frame = TileFrame(a.Value);
}

void InitRaftTrigger(Special& s, int, const SpawnArgs& a) {
    CellBoxLessOne(s);
    s.Frame = TileFrame(a.Value, 40);
}

void InitLadder(Special& s, int, const SpawnArgs&) { CellBoxLessOne(s); }

void InitCharacter(Special& s, int, const SpawnArgs& a) {
    s.XPos = ScreenMiddleX();
    s.Size = HeroSize();
    s.Frame = a.Name == "Guy" ? 1 : 3;  // "OldWo"
}

void InitLake(Special& s, int, const SpawnArgs& a) {
    FullCellBox(s);
    s.Master = ToInt16(a.Value);
    // The last letter picks the shore piece: a digit is that piece, "X" the
    // fifth, anything else (the "S" of "DLakS") none.
    const char last = s.Name.chars[4];
    s.Frame = last == 'X' ? 5 : ToInt16(StringToNumber(std::string(1, last)));
}
