// Each object's values read off what the game's spawner makes of it, in
// emptied tables that are put back as they were after.
#include "worldcheck/values.h"

#include "core/Global.h"
#include "objects/bosses/Snakes.h"
#include "sprites/CodeMatch.h"
#include "sprites/SpawnIds.h"
#include "sprites/SpawnSprite.h"

namespace worldcheck {
namespace {

// The shot each kind fires, as its per-frame step spawns it. The shot's own
// values (damage, speed) are the spawner's.
struct Shooter {
    CodeMatch kind;
    std::string_view shot;
};
constexpr Shooter kShooters[] = {
    {Whole("RPind|BPind"), "PindR"},
    {Whole("RGrud|BGrud"), "RArro"},
    {Whole("RQarn"), "RSwor"},
    {Whole("BQarn"), "BSwor"},
    {Whole("RFenk"), "RBoom"},
    {Whole("BFenk"), "BBoom"},
    {Whole("RMagr|BMagr"), "Magic"},
    {Whole("Quor "), "FireB"},
    {Whole("Garg1|Garg2"), "FireB"},
};

// Empty object tables for one spawn; the world's are back when it ends.
class Scratch {
public:
    Scratch() : sprites_(Sprites), projectiles_(Projectiles), specials_(Specials), snakes_(SnakeSlots), segX_(SegX), segY_(SegY) {
        Sprites.Fill(Sprite{});
        Projectiles.Fill(Projectile{});
        Specials.Fill(Special{});
        SnakeSlots.Fill(0);
    }
    ~Scratch() {
        Sprites = sprites_;
        Projectiles = projectiles_;
        Specials = specials_;
        SnakeSlots = snakes_;
        SegX = segX_;
        SegY = segY_;
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

private:
    decltype(Sprites) sprites_;
    decltype(Projectiles) projectiles_;
    decltype(Specials) specials_;
    decltype(SnakeSlots) snakes_;
    decltype(SegX) segX_;
    decltype(SegY) segY_;
};

constexpr float kX = 500, kY = 400;
constexpr int kEast = 2;

const Projectile* FirstProjectile() {
    for (int i = 1; i <= Projectiles.Upper(); ++i)
        if (Projectiles(i).Active == 1) return &Projectiles(i);
    return nullptr;
}

// A shot's damage and speed, fired east.
void ShotValues(std::string_view code, EnemyValues& v) {
    const Scratch scratch;
    SpawnSprite(code, kX, kY, kEast, 0, 0, 0);
    if (const Projectile* p = FirstProjectile()) {
        v.shot = p->Damage;
        v.shotSpeed = p->Speed;
    }
}

EnemyValues ValuesOfCode(std::string_view code) {
    EnemyValues v;
    {
        const Scratch scratch;
        SpawnSprite(code, kX, kY, 0, 0, 0, 0);
        Sprite& s = Sprites(1);
        if (s.Active == 1) {
            // A segmented body lays its segments on its first pass, and fights
            // on with full health after each but the last is cut off.
            if (TakesTrailRow(code)) UpdateSnake(1);
            v.health = s.Health + (s.Segments > 1 ? (s.Segments - 1) * s.SegmentHealth : 0);
            v.damage = static_cast<int>(s.Damage);
            v.speed = s.Speed;
            v.half = s.Size;
            v.flies = s.Flying != 0;
        } else if (const Projectile* p = FirstProjectile()) {
            v.damage = p->Damage;  // a fire of the zone's own: it stands and burns
        }
    }
    const std::string_view shot = ShotOf(code);
    if (!shot.empty()) ShotValues(shot, v);
    return v;
}

}  // namespace

std::string_view ShotOf(std::string_view code) {
    for (const Shooter& s : kShooters)
        if (CodeMatches(s.kind, code)) return s.shot;
    return {};
}

EnemyValues ValuesOf(int id) {
    const SpawnId* s = FindSpawnId(id);
    return s == nullptr ? EnemyValues{} : ValuesOfCode(s->code);
}

EnemyValues TileValuesOf(int zoneType, int value) {
    if (value <= Game.TileBase) return {};
    const std::string_view code = FixedObjectCode(zoneType, value - Game.TileBase);
    if (ShotOf(code).empty()) return {};  // the other fixed objects hurt nobody
    EnemyValues v;
    ShotValues(ShotOf(code), v);  // a statue is a wall: it only shoots
    return v;
}

Danger DangerAt(const ZoneData& z, int x, int y) {
    Danger d;
    if (IsHeadCount(z, x, y)) return d;
    const int v = z.At(x, y);
    const SpawnId* s = FindSpawnId(v);
    if (s != nullptr && s->role == IdRole::Foe) {
        d.values = ValuesOf(v);
        d.enemy = IsOrdinaryEnemy(v);
    } else {
        d.values = TileValuesOf(z.Type(), v);
    }
    return d;
}

}  // namespace worldcheck
