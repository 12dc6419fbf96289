// Starting values of the hero's weapons and sparks, the walking and wandering
// enemies, the fairy, the snakes, the trap, the standing fire, and the shots,
// flames and water. Every record arrives cleared from SpawnSprite, so a value
// not written here is 0.
#include <array>
#include <string>
#include <string_view>

#include "core/Global.h"
#include "core/Log.h"
#include "core/Math.h"
#include "core/Objects.h"
#include "platform.h"
#include "sprites/SpawnValues.h"

namespace {

// ---------------------------------------------------------------- walkers

// Half sizes: either fixed, or the hero's SpriteSize plus an offset, taken
// when the object is spawned.
struct Size {
    bool ofHero;
    int n;
};
constexpr Size Hero(int offset = 0) { return {true, offset}; }
constexpr Size Fixed(int n) { return {false, n}; }

int16 HalfSize(Size s) { return static_cast<int16>(s.ofHero ? Player.SpriteSize + s.n : s.n); }

// The starting values of every kind that begins with a random walk. A family
// row ("*Vosk") holds the values shared by all codes of the family: a code of
// the family that has no row of its own gets only those.
struct WalkerStart {
    std::string_view code;
    float speed;
    int16 walkBase, walkRange;
    int16 maxDelay, animationDelay;
    int16 frame, frame2;
    Size size;
    float damage;
    int16 health, lootGroup;
    int16 stage, flying;
    int16 maxCount2, probeTurns;
};

// clang-format off
constexpr std::array kWalkers = {
    //           code     speed base range delay anim frame f2  size       dmg  hp loot stage fly mc2 probe
    WalkerStart{"RPind",  2.0f, 30,  50,   5,    0,   1,   0, Hero(),     1.0f, 1, 1,   0,    0,  0,  0},
    WalkerStart{"BPind",  2.0f, 30,  50,   5,    0,   3,   0, Hero(),     1.0f, 2, 2,   0,    0,  0,  0},
    WalkerStart{"Skiv ",  2.0f, 30,  50,  10,    0,   1,   0, Hero(),     2.0f, 2, 2,   0,    0, 30,  1},
    WalkerStart{"RFenk",  2.0f, 30,  50,  10,    0,   1,   0, Hero(),     2.0f, 3, 2,   0,    0,  0,  0},
    WalkerStart{"BFenk",  2.0f, 30,  50,  10,    0,   3,   0, Hero(),     2.0f, 5, 4,   0,    0,  0,  0},
    WalkerStart{"RGrud",  1.0f, 30,  50,  10,    8,   1,   0, Hero(),     2.0f, 2, 1,   0,    0,  0,  0},
    WalkerStart{"BGrud",  1.0f, 30,  50,  10,    8,   3,   0, Hero(),     2.0f, 3, 2,   0,    0,  0,  0},
    WalkerStart{"Rope ",  2.0f, 30,  50,  10,    0,   1,   1, Hero(),     1.0f, 1, 3,   0,    0,  0,  0},
    WalkerStart{"Rundo",  1.0f, 30,  50,  10,    0,   1,   1, Hero(),     4.0f, 7, 2,   0,    0,  0,  0},
    WalkerStart{"RVosk",  2.0f, 30,  50,  10,    0,   1,   0, Hero(),     2.0f, 4, 2,   0,    0,  0,  0},
    WalkerStart{"BVosk",  2.0f, 30,  50,  10,    0,   3,   0, Hero(),     2.0f, 8, 4,   0,    0,  0,  0},
    WalkerStart{"*Vosk",  2.0f, 30,  50,  10,    0,   0,   0, Hero(),     2.0f, 0, 0,   0,    0,  0,  0},
    WalkerStart{"RQarn",  2.0f, 30,  50,  10,    0,   1,   0, Hero(),     4.0f, 4, 4,   0,    0,  0,  0},
    WalkerStart{"BQarn",  2.0f, 30,  50,  10,    0,   3,   0, Hero(),     8.0f, 6, 2,   0,    0,  0,  0},
    WalkerStart{"*Qarn",  0.0f, 30,  50,  10,    0,   0,   0, Hero(),     0.0f, 0, 0,   0,    0,  0,  0},
    WalkerStart{"Skrae",  3.0f, 30,  50,   3,    0,   1,   0, Fixed(14),  1.0f, 1, 0,   1,    1,  0,  0},
    WalkerStart{"RSkra",  3.0f, 30,  50,   3,    0,   1,   0, Fixed(14),  1.0f, 1, 0,   1,    1,  0,  0},
    WalkerStart{"Vrill",  2.0f, 30,  50,   3,    0,   1,   0, Hero(-1),   1.0f, 2, 4,   1,    1,  0,  0},
    WalkerStart{"Fairy",  3.0f, 30,  50,   3,    0,   1,   0, Fixed(14),  1.0f, 1, 0,   0,    1,  0,  0},
    WalkerStart{"Tovak",  0.0f, 30,  50, 100,    0,   1,   0, Hero(),     1.0f, 3, 0,   0,    0,  0,  0},
    WalkerStart{"Ossif",  2.0f, 30,  50,  20,    0,   1,   0, Hero(),     1.0f, 2, 3,   0,    0,  0,  0},
    WalkerStart{"KOssi",  2.0f, 30,  50,  20,    0,   1,   0, Hero(),     1.0f, 2, 3,   0,    0,  0,  0},
    WalkerStart{"Gel  ",  3.0f, 10,  30,   2,    0,   1,   0, Fixed(10),  1.0f, 1, 0,   0,    0,  0,  0},
    WalkerStart{"Mub  ",  0.5f, 50, 100,  10,    0,   1,   0, Hero(),     1.0f, 2, 3,   0,    0,  0,  0},
};
// clang-format on

const WalkerStart& FindWalker(std::string_view code, std::string_view family) {
    for (const WalkerStart& w : kWalkers)
        if (w.code == code) return w;
    for (const WalkerStart& w : kWalkers)
        if (w.code == family) return w;
    ErrorRaise(5);  // a branch without a row: a fault of the table above
}

// The wander start of a walker: direction and first walk drawn, the kind's
// values written, then the step in the drawn direction at the final speed.
void StartWalker(Sprite& s, const SpawnArgs& a, std::string_view family = {}) {
    const WalkerStart& w = FindWalker(a.Name, family);
    StartWander(s, w.walkRange, w.walkBase);
    s.Speed = w.speed;
    s.MaxDelay = w.maxDelay;
    s.AnimationDelay = w.animationDelay;
    s.Frame = w.frame;
    s.Frame2 = w.frame2;
    s.Size = HalfSize(w.size);
    s.Damage = w.damage;
    s.Health = w.health;
    s.LootGroup = w.lootGroup;
    s.Stage = w.stage;
    s.Flying = w.flying;
    s.MaxCount2 = w.maxCount2;
    s.ProbeTurns = w.probeTurns;
    s.Hostile = 1;
}

// ---------------------------------------------------------------- segmented bodies

// A body keeps TrailLength points of its head's trail, six segments apart.
constexpr int kBodySegments = 6;

struct SnakeStart {
    std::string_view code;
    int16 frame, health;
    Size size;
    float speed, damage;
    int16 segmentGap, lootGroup;
};

// clang-format off
constexpr std::array kSnakes = {
    //          code    frame hp  size       speed damage gap loot
    SnakeStart{"FSnak", 1,    2, Fixed(13), 1.0f, 1.0f,  20, 4},
    SnakeStart{"RBurw", 1,    5, Fixed(15), 4.0f, 4.0f,   7, 4},
    SnakeStart{"BBurw", 2,    6, Fixed(15), 5.0f, 4.0f,   6, 3},
    SnakeStart{"*Burw", 0,    0, Fixed(15), 0.0f, 4.0f,   0, 0},
};
// clang-format on

void StartSnake(Sprite& s, const SpawnArgs& a, std::string_view family) {
    const SnakeStart* row = nullptr;
    for (const SnakeStart& r : kSnakes)
        if (r.code == a.Name) row = &r;
    if (row == nullptr)
        for (const SnakeStart& r : kSnakes)
            if (r.code == family) row = &r;
    if (row == nullptr) ErrorRaise(5);
    s.Frame = row->frame;
    s.MaxCount = 16;
    s.Health = row->health;
    s.SegmentHealth = row->health;
    s.Size = HalfSize(row->size);
    s.Speed = row->speed;
    s.Stage = 1;  // the first update lays the trail at the head
    s.Damage = row->damage;
    s.SegmentGap = row->segmentGap;
    s.TrailLength = static_cast<int16>(kBodySegments * row->segmentGap);
    s.WalkRange = 50;
    s.WalkBase = 30;
    s.LootGroup = row->lootGroup;
    s.Hostile = 1;
}

// ---------------------------------------------------------------- shots

int16 Rounded(float v) { return ToInt16(v); }

// A shot fired in a direction: the direction kept, both steps from nothing.
void AimShot(Projectile& p, const SpawnArgs& a) {
    p.Direction = Rounded(a.Direction);
    p.MoveX = 0;
    p.MoveY = 0;
}

void LogWeapon(std::string_view text) {
    if (Game.DebugLevel > 2) LogMessage(text, 3);
}

// A weapon slot is reused for every thrust, beam and bomb: it starts clear.
Sprite& FreshWeapon(int slot, const SpawnArgs& a) {
    Sprite& w = Weapons(slot);
    w = Sprite{};
    w.Active = 1;
    w.XPos = a.X;
    w.YPos = a.Y;
    return w;
}

}  // namespace

// ---------------------------------------------------------------- shared start patterns

void StartWander(Sprite& s, int range, int base) {
    s.Direction = Rounded(RandomRange(4, 1, 0, "+"));
    s.MaxCount = Rounded(RandomRange(static_cast<float>(range), static_cast<float>(base), 0, "+"));
    s.WalkRange = static_cast<int16>(range);
    s.WalkBase = static_cast<int16>(base);
}

void StepFromDirection(Sprite& s) {
    switch (s.Direction) {
        case 1: s.MoveY = -s.Speed; break;
        case 2: s.MoveX = s.Speed; break;
        case 3: s.MoveY = s.Speed; break;
        case 4: s.MoveX = -s.Speed; break;
        default: break;
    }
}

void StepFromDirection(Projectile& p, float direction) {
    const float speed = static_cast<float>(p.Speed);
    if (direction == 1) p.MoveY = -speed;
    if (direction == 2) p.MoveX = speed;
    if (direction == 3) p.MoveY = speed;
    if (direction == 4) p.MoveX = -speed;
}

// ---------------------------------------------------------------- hero weapons and sparks

void SpawnSword(const SpawnArgs& a) {
    Sprite& w = FreshWeapon(1, a);
    w.Direction = Player.Direction;
    w.Stage = 0;
    w.Frame = Player.PrimarySelected;  // the sword kind
    w.AnimationDelay = 0;
    w.MaxDelay = 1;
    w.Counter = 0;
    w.MaxCount = 2;
    w.Speed = 12.0f;
    // The thrust starts one Speed ahead of the hero and creeps on by 3.
    switch (w.Direction) {
        case 1: w.MoveY = -3.0f; w.YPos -= w.Speed; break;
        case 2: w.MoveX = 3.0f; w.XPos += w.Speed; break;
        case 3: w.MoveY = 3.0f; w.YPos += w.Speed; break;
        case 4: w.MoveX = -3.0f; w.XPos -= w.Speed; break;
        default: break;
    }
    LogWeapon("World -> Spawning sword facing direction:" + StringFromInt16(w.Direction));
}

void SpawnFlyingSword(const SpawnArgs& a) {
    const int16 direction = Weapons(1).Direction;  // the beam leaves the way the thrust points
    Sprite& w = FreshWeapon(2, a);
    w.Direction = direction;
    w.Stage = 0;
    w.Frame = 0;
    w.AnimationDelay = 0;
    w.MaxDelay = 1;
    w.Counter = 0;
    w.MaxCount = 2;
    w.Speed = 10.0f;
    StepFromDirection(w);
    LogWeapon("World -> Spawning sword projectile facing direction:" + StringFromInt16(w.Direction));
}

void SpawnPlayerBomb(const SpawnArgs& a) {
    Player.PrimaryAttacking = 1;
    Player.SecondaryAttacking = 1;
    // A bomb already out is started afresh where the hero stands now.
    Sprite& w = FreshWeapon(3, a);
    w.Direction = Player.Direction;
    w.Stage = 0;
    w.MaxCount = 50;  // the fuse, in frames
    w.Size = Player.SpriteSize;
    w.Counter = 0;
    LogWeapon("World -> Spawning player bomb");
}

void SpawnSparks(const SpawnArgs& a) {
    // One spark per diagonal, k = 1 up-left, 2 up-right, 3 down-right, 4 down-left.
    constexpr std::array<std::array<float, 2>, 4> kDiagonal = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    for (int k = 1; k <= 4; ++k) {
        const int slot = static_cast<int>(FindFreeSprite());
        Sprite& s = Sprites(slot);
        s = Sprite{};
        s.Active = 1;
        s.Name = "Spark";
        s.Direction = static_cast<int16>(k);
        s.XPos = a.X;
        s.YPos = a.Y;
        s.Frame = 1;
        s.AnimationDelay = 0;
        s.MaxDelay = 1;
        s.Counter = 0;
        s.MaxCount = 19;
        s.Size = 12;
        s.Health = 1;
        s.Speed = 3.0f;
        s.MoveX = kDiagonal[k - 1][0] * s.Speed;
        s.MoveY = kDiagonal[k - 1][1] * s.Speed;
    }
    LogWeapon("World -> Spawning spark sprite");
}

void InitWand(Projectile& p, int, const SpawnArgs&) {
    Player.PrimaryAttacking = 1;
    Player.SecondaryAttacking = 1;
    p.Direction = Player.Direction;
    p.Stage = 0;
    p.AnimationDelay = 0;
    p.MaxDelay = 16;
}

// ---------------------------------------------------------------- walking enemies, first group

void InitPindrel(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a);
    StepFromDirection(s);
}

void InitSkiv(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a);
    StepFromDirection(s);
}

void InitFenkar(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a);
    StepFromDirection(s);
}

void InitGrudlin(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a);
    StepFromDirection(s);
}

void InitRope(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a);
    StepFromDirection(s);
    if (s.Direction == 2) s.Frame = 2;  // the picture facing right
}

void InitVoskar(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a, "*Vosk");
    StepFromDirection(s);
}

// ---------------------------------------------------------------- rocks, fireballs, boomerangs, arrows, magic

void InitRock(Projectile& p, int, const SpawnArgs& a) {
    AimShot(p, a);
    p.Damage = 1;
    p.Size = 12;
    p.ShieldClass = 0;
    p.Speed = 10;
    StepFromDirection(p, a.Direction);
}

void SpawnFireballFan(const SpawnArgs& a) {
    // Three fireballs from one point; the aimed step each adds on its first
    // frame fans the outer two out by these small vertical steps.
    constexpr std::array<float, 3> kFanStep = {-1.0f, 0.0f, 1.0f};
    int slot = 0;
    for (float step : kFanStep) {
        slot = static_cast<int>(FindFreeProjectile(0));
        Projectile& p = Projectiles(slot);
        p = Projectile{};
        p.Active = 1;
        p.Stage = 0;
        p.Damage = 1;
        p.Size = 12;
        p.Name = "FireB";
        p.XPos = a.X;
        p.YPos = a.Y;
        p.ShieldClass = 1;
        p.Speed = 6;
        p.MoveY = step;
    }
    if (Game.DebugLevel > 2) {
        LogMessage("World -> Spawning " + std::string(a.Name) + " facing direction:" +
                       StringFromInt16(Projectiles(slot).Direction),
                   3);
    }
}

void InitFireball(Projectile& p, int, const SpawnArgs&) {
    p.Stage = 0;  // the first frame aims it at the hero
    p.Damage = 1;
    p.Size = 12;
    p.ShieldClass = 1;
    p.Speed = 6;
}

void InitBoomerang(Projectile& p, int slot, const SpawnArgs& a) {
    AimShot(p, a);
    p.Damage = a.Name == "BBoom" ? 2 : 1;
    p.Size = 10;
    p.FlightLength = 50;
    // The thrower's slot (0 for the hero): the boomerang flies back to it,
    // and the thrower knows its boomerang by this slot.
    p.MobControl = a.Value;
    const int thrower = Rounded(a.Value);
    if (thrower >= 0 && thrower <= Game.SlotCount) Sprites(thrower).BoomerangSlot = static_cast<int16>(slot);
    p.Counter = 0;
    p.MaxDelay = 3;
    p.ShieldClass = 0;
    p.Stage = 1;  // flying out
    p.Frame = 1;
    p.FromPlayer = Rounded(a.Master);
    p.Speed = 6;
    StepFromDirection(p, a.Direction);
}

void InitArrow(Projectile& p, int, const SpawnArgs& a) {
    AimShot(p, a);
    if (a.Name == "RArro") p.Damage = 2;
    if (a.Name == "BArro") p.Damage = 4;
    p.Size = 6;
    p.ShieldClass = 0;
    p.FromPlayer = Rounded(a.Master);
    p.Speed = 8;
    StepFromDirection(p, a.Direction);
    // The picture set by the first letter: plain, red, or blue (silver).
    switch (p.Name.chars[0]) {
        case 'G': p.Frame = 1; break;
        case 'R': p.Frame = 2; break;
        case 'B': p.Frame = 3; break;
        default: break;
    }
}

void InitMagic(Projectile& p, int, const SpawnArgs& a) {
    AimShot(p, a);
    p.Damage = 4;
    p.Size = Player.SpriteSize;
    p.ShieldClass = 1;  // only the magic shield stops it
    p.Stage = 0;
    p.Speed = 8;
    p.FromPlayer = Rounded(a.Master);
    StepFromDirection(p, a.Direction);
}

// ---------------------------------------------------------------- wandering enemies and the fairy

void InitQarnel(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a, "*Qarn");
    StepFromDirection(s);
}

void InitFlyer(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a);
    StepFromDirection(s);
}

// Overworld tiles that a waking statue knight shows, by the zone's palette.
constexpr int kTovakTileGreen = 19;
constexpr int kTovakTileGrey = 20;

void InitTovak(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a);
    s.Speed = RandomRange(5, 1, 0, "+");  // a whole number 1 to 5
    // While it wakes it flickers between itself and the statue's tile; a
    // palette without a statue tile leaves 0 (no tile).
    if (CurrentZone.SubType == 1) s.SnakeNum = kTovakTileGreen;
    if (CurrentZone.SubType == 2) s.SnakeNum = kTovakTileGrey;
    StepFromDirection(s);
}

void InitOssifar(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a);
    StepFromDirection(s);
}

void InitGel(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a);
    StepFromDirection(s);
}

void InitMub(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a);
    StepFromDirection(s);
}

// ---------------------------------------------------------------- snakes, the trap, standing fire

void InitSnake(Sprite& s, int, const SpawnArgs& a) { StartSnake(s, a, "FSnak"); }

void InitBurwix(Sprite& s, int, const SpawnArgs& a) { StartSnake(s, a, "*Burw"); }

void InitStandingFire(Sprite& s, int, const SpawnArgs&) {
    s.Frame = 1;
    s.MaxDelay = 6;
    s.Health = 1;
    s.Size = Player.SpriteSize;
    s.Damage = 1.0f;
    s.Hostile = 1;
}

void InitTrap(Sprite& s, int, const SpawnArgs&) {
    // Not hostile: a trap never keeps a room from counting as cleared. It
    // records its home when it trips.
    s.Health = 1;
    s.Size = Player.SpriteSize;
    s.Speed = 6.0f;
    s.Damage = 1.0f;
}

// ---------------------------------------------------------------- sword beams, flames, water

void InitSwordBeam(Projectile& p, int, const SpawnArgs& a) {
    p.Direction = Rounded(a.Direction);
    if (a.Name == "RSwor") p.Damage = 2;
    if (a.Name == "BSwor") p.Damage = 4;
    p.Size = 12;
    p.ShieldClass = 1;  // only the magic shield stops a beam
    p.Speed = 10;
    StepFromDirection(p, a.Direction);
}

void InitFlame(Projectile& p, int, const SpawnArgs& a) {
    p.Direction = Rounded(a.Direction);
    p.Damage = 1;
    p.Size = static_cast<int16>(Player.SpriteSize - 3);
    p.Speed = 1;
    p.Frame = 1;
    p.AnimationDelay = 0;
    p.MaxDelay = 6;
    p.FromPlayer = Rounded(a.Master);  // 1: the candle's or the book's flame, which travels first
    p.Counter = static_cast<int16>(2 * Player.SpriteSize);  // frames of travel, one tile
    p.Stage = 0;
    StepFromDirection(p, a.Direction);
}

void InitWaterfall(Special& s, int, const SpawnArgs&) {
    s.Frame = 1;
    s.AnimationDelay = 1;
    s.MaxDelay = 2;
    s.Size = Player.SpriteSize;
}

void InitWater(Projectile& p, int, const SpawnArgs&) {
    p.Frame = 1;
    p.AnimationDelay = 1;
    p.MaxDelay = 2;
    p.Size = Player.SpriteSize;
}
