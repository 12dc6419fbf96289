// Object creation, for now the least the engine needs: the hero's weapon
// slots, and the objects the engine itself makes (the loot drops, the flame a
// magic bolt leaves, the bait and the wand's swing) in their tables, with
// their code, place and direction but none of their kind's starting values.
// Every other code is only logged, and zones spawn nothing. The
// sprite-spawning issue replaces this file.
#include "sprites/SpawnSprite.h"

#include "core/Global.h"
#include "core/Log.h"
#include "core/Objects.h"

namespace {

enum class Kind { Sprite, Special, Projectile };
struct KnownCode {
    std::string_view code;
    Kind kind;
};
constexpr KnownCode kKnownCodes[] = {
    {"Zirel", Kind::Sprite},  {"5Zire", Kind::Sprite},      {"Heart", Kind::Sprite}, {"Fairy", Kind::Sprite},
    {"Clock", Kind::Sprite},  {"P-Bmb", Kind::Sprite},      {"P-Bm4", Kind::Sprite}, {"Food ", Kind::Special},
    {"Flame", Kind::Projectile}, {"Wand ", Kind::Projectile},
};

void PlaceWeapon(int slot, std::string_view name, float x, float y) {
    Sprite& s = Weapons(slot);
    s = Sprite{};
    s.Active = 1;
    s.Name = name;
    s.XPos = x;
    s.YPos = y;
    s.Direction = Player.Direction;
}

template <typename Record>
void Place(Record& r, std::string_view name, float x, float y, float direction) {
    r = Record{};
    r.Active = 1;
    r.Name = name;
    r.XPos = x;
    r.YPos = y;
    r.Direction = static_cast<int16>(direction);
}

}  // namespace

void SpawnSprite(std::string_view Name, float X, float Y, float Direction, float, float, float Master) {
    if (Game.DebugLevel != 0) LogMessage("World -> Spawning " + std::string(Name), 1);
    if (Name == "Sword") {
        if (Weapons(1).Active == 0) PlaceWeapon(1, "Sword", X, Y);
        return;
    }
    if (Name == "FlyingSword") {
        PlaceWeapon(2, "Flyin", X, Y);
        return;
    }
    const FixedText<5> code(Name);
    if (code == "Bomb ") {
        PlaceWeapon(3, "Bomb ", X, Y);
        Player.PrimaryAttacking = 1;
        Player.SecondaryAttacking = 1;
        return;
    }
    for (const KnownCode& known : kKnownCodes) {
        if (!(code == known.code)) continue;
        switch (known.kind) {
            case Kind::Sprite:
                Place(Sprites(static_cast<int>(FindFreeSprite())), known.code, X, Y, Direction);
                break;
            case Kind::Special: {
                Special& s = Specials(static_cast<int>(FindFreeSpecial(0)));
                Place(s, known.code, X, Y, Direction);
                s.Master = static_cast<int16>(Master);
                break;
            }
            case Kind::Projectile: {
                Projectile& p = Projectiles(static_cast<int>(FindFreeProjectile(0)));
                Place(p, known.code, X, Y, Direction);
                p.FromPlayer = static_cast<int16>(Master);
                break;
            }
        }
        return;
    }
}

void SpawnZoneSprites(float) {}
