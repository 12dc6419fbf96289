// The climb table: each enemy's values taken from the game's own spawner, so
// the table follows the game when an enemy's start values change.
#include "worldcheck/climb.h"

#include <algorithm>
#include <cstdio>

#include "core/Global.h"
#include "core/Names.h"
#include "sprites/SpawnIds.h"
#include "sprites/SpawnSprite.h"

namespace worldcheck {

EnemyValues ValuesOf(int id) {
    const SpawnId* s = FindSpawnId(id);
    EnemyValues v;
    if (s != nullptr) {
        // Spawned into empty tables, which are put back as they were after.
        const auto sprites = Sprites;
        const auto projectiles = Projectiles;
        const auto specials = Specials;
        const auto snakes = SnakeSlots;
        Sprites.Fill(Sprite{});
        Projectiles.Fill(Projectile{});
        Specials.Fill(Special{});
        SnakeSlots.Fill(0);
        SpawnSprite(s->code, 500, 400, 0, 0, 0, 0);
        v = {Sprites(1).Health, static_cast<int>(Sprites(1).Damage)};
        Sprites = sprites;
        Projectiles = projectiles;
        Specials = specials;
        SnakeSlots = snakes;
    }
    return v;
}

namespace {

constexpr int kLastLevel = 9;
constexpr int kWhiteSword = GridId("P-WSw");

std::string KindName(int id) {
    const SpawnId* s = FindSpawnId(id);
    if (s == nullptr) return "id " + std::to_string(id);
    std::string code(s->code);
    while (!code.empty() && code.back() == ' ') code.pop_back();
    return code;
}

// Whether the white sword is reached with the levels from this one on left out.
bool WhiteSwordBefore(const World& world, const std::string& start, int level) {
    World before;
    for (const auto& [name, z] : world.zones)
        if (LevelOf(name) == 0 || LevelOf(name) < level) before.zones.emplace(name, z);
    return Explore(before, start).items.count(kWhiteSword) > 0;
}

void Count(LevelClimb& l, int id) {
    const EnemyValues v = ValuesOf(id);
    const EnemyValues hardest = l.hardest == 0 ? EnemyValues{-1, -1} : ValuesOf(l.hardest);
    l.health += v.health;
    l.damage += v.damage;
    l.highestDamage = std::max(l.highestDamage, v.damage);
    if (v.health >= kStrongHealth) ++l.strong;
    if (v.health > hardest.health || (v.health == hardest.health && v.damage > hardest.damage)) l.hardest = id;
}

}  // namespace

std::vector<LevelClimb> Climb(const World& world, const std::string& start) {
    std::vector<LevelClimb> out;
    for (int level = 1; level <= kLastLevel; ++level) {
        LevelClimb l;
        l.level = level;
        for (const auto& [name, z] : world.zones) {
            if (LevelOf(name) != level || z.Type() != kZoneDungeonRoom) continue;
            ++l.rooms;
            for (int y = 1; y <= z.Height(); ++y)
                for (int x = 1; x <= z.Width(); ++x)
                    if (!IsHeadCount(z, x, y) && IsOrdinaryEnemy(z.At(x, y))) Count(l, z.At(x, y));
        }
        l.whiteSwordBefore = WhiteSwordBefore(world, start, level);
        out.push_back(l);
    }
    return out;
}

std::string ClimbTable(const std::vector<LevelClimb>& climb) {
    std::string out = "level rooms health/room damage/room highest hardest 9+health white-sword-before\n";
    char line[160];
    for (const LevelClimb& l : climb) {
        std::snprintf(line, sizeof line, "L%-4d %5d %11.1f %11.1f %7d %-7s %8d %s\n", l.level, l.rooms, l.HealthPerRoom(),
                      l.DamagePerRoom(), l.highestDamage, KindName(l.hardest).c_str(), l.strong,
                      l.whiteSwordBefore ? "yes" : "no");
        out += line;
    }
    return out;
}

std::vector<std::string> CheckClimb(const std::vector<LevelClimb>& climb) {
    std::vector<std::string> out;
    auto level = [](const LevelClimb& l) { return "level " + std::to_string(l.level); };
    for (std::size_t i = 1; i < climb.size(); ++i) {
        const LevelClimb &a = climb[i - 1], &b = climb[i];
        auto falls = [&](const char* what, double before, double after) {
            char text[64];
            std::snprintf(text, sizeof text, " (%.1f after %.1f)", after, before);
            if (after < before) out.push_back(level(b) + ": " + what + " falls from " + level(a) + text);
        };
        falls("enemy health per room", a.HealthPerRoom(), b.HealthPerRoom());
        falls("enemy damage per room", a.DamagePerRoom(), b.DamagePerRoom());
        falls("the highest damage", a.highestDamage, b.highestDamage);
    }
    for (const LevelClimb& l : climb)
        if (l.strong > 0 && !l.whiteSwordBefore)
            out.push_back(level(l) + ": " + std::to_string(l.strong) + " enemies of " + std::to_string(kStrongHealth) +
                          " or more health, and the white sword is not within reach before it");
    return out;
}

}  // namespace worldcheck
