// The climb table: every value from the game's own spawner (values.cpp), so
// the table follows the game when an enemy's start values change.
#include "worldcheck/climb.h"

#include <algorithm>
#include <cstdio>

#include "core/Global.h"
#include "core/Names.h"
#include "sprites/SpawnIds.h"

namespace worldcheck {
namespace {

// The table covers levels 1 to 9.
constexpr int kLastLevel = 9;
constexpr int kWhiteSword = GridId("P-WSw");

// Returns a kind's spawn code with its trailing spaces dropped, or "id N" when FindSpawnId finds
// no entry for the id.
std::string KindName(int id) {
    const SpawnId* s = FindSpawnId(id);
    if (s == nullptr) return "id " + std::to_string(id);
    std::string code(s->code);
    while (!code.empty() && code.back() == ' ') code.pop_back();
    return code;
}

// What the explorer reaches with the levels from this one on left out.
Outcome Before(const World& world, const std::string& start, int level) {
    // Zones of lower levels, and those whose LevelOf is 0, are copied into a fresh World, which is
    // explored from the same start. The Outcome is what a hero can have before entering `level`.
    World before;
    for (const auto& [name, z] : world.zones)
        if (LevelOf(name) == 0 || LevelOf(name) < level) before.zones.emplace(name, z);
    return Explore(before, start);
}

// Running sums for a single dungeon room, used only to pick the level's worst room.
struct Room {
    int damage = 0, health = 0;
};

// Each counted danger adds its hit to the damage of both the level and the room, and it raises the
// highest hit. Only a danger marked as an enemy adds health, can count as strong, and can become
// the hardest kind.
void Count(LevelClimb& l, Room& room, int id, const Danger& d) {
    const EnemyValues& v = d.values;
    l.damage += v.Hit();
    room.damage += v.Hit();
    l.highestDamage = std::max(l.highestDamage, v.Hit());
    if (!d.enemy) return;
    l.health += v.health;
    room.health += v.health;
    if (v.health >= kStrongHealth) ++l.strong;
    // With no hardest kind yet (id 0), the values compared against are built from -1s instead of
    // being looked up. Otherwise the current hardest kind's values are fetched again by its id.
    // More health wins, equal health falls to more damage, and a full tie keeps the earlier kind.
    const EnemyValues hardest = l.hardest == 0 ? EnemyValues{-1, -1} : ValuesOf(l.hardest);
    if (v.health > hardest.health || (v.health == hardest.health && v.damage > hardest.damage)) l.hardest = id;
}

}  // namespace

// For each level, the dangers of its dungeon rooms are summed cell by cell and the worst room is
// picked. The world without this level and the later ones is then explored for the hero's maximum
// health and the white sword. A level with no rooms still gets a row, with zero counts.
std::vector<LevelClimb> Climb(const World& world, const std::string& start) {
    std::vector<LevelClimb> out;
    for (int level = 1; level <= kLastLevel; ++level) {
        LevelClimb l;
        l.level = level;
        for (const auto& [name, z] : world.zones) {
            // Only dungeon-room zones of this level count. Its other zones add neither rooms nor
            // dangers.
            if (LevelOf(name) != level || z.Type() != kZoneDungeonRoom) continue;
            ++l.rooms;
            Room room;
            for (int y = 1; y <= z.Height(); ++y)
                for (int x = 1; x <= z.Width(); ++x)
                    if (const Danger d = DangerAt(z, x, y); d.Counts()) Count(l, room, z.At(x, y), d);
            // The first room is always taken. A later room replaces it when its damage is higher,
            // or equal with more health.
            if (l.worstRoom.empty() || room.damage > l.worstDamage ||
                (room.damage == l.worstDamage && room.health > l.worstHealth)) {
                l.worstRoom = name;
                l.worstDamage = room.damage;
                l.worstHealth = room.health;
            }
        }
        // Each level runs its own exploration, over more of the world as the level rises.
        const Outcome before = Before(world, start, level);
        l.maxHealth = before.levelsMaxHealth;
        l.whiteSwordBefore = before.items.count(kWhiteSword) > 0;
        out.push_back(l);
    }
    return out;
}

std::string ClimbTable(const std::vector<LevelClimb>& climb) {
    std::string out =
        "level rooms hearts health/room damage/room per-heart highest worst-room    hardest 9+health "
        "white-sword-before\n";
    // Each row goes through a fixed 200-byte buffer, and snprintf cuts a longer row short.
    char line[200];
    for (const LevelClimb& l : climb) {
        const std::string worst = l.worstRoom + " " + std::to_string(l.worstDamage) + "/" + std::to_string(l.worstHealth);
        // Example: 4 rooms, 40 damage and maxHealth 12 show damage/room 10.0, hearts 6.0 and
        // per-heart 10.0 / 6.0 = 1.67.
        std::snprintf(line, sizeof line, "L%-4d %5d %6.1f %11.1f %11.1f %9.2f %7d %-13s %-7s %8d %s\n", l.level, l.rooms,
                      l.Hearts(), l.HealthPerRoom(), l.DamagePerRoom(), l.DamagePerRoomPerHeart(), l.highestDamage,
                      worst.c_str(), KindName(l.hardest).c_str(), l.strong, l.whiteSwordBefore ? "yes" : "no");
        out += line;
    }
    return out;
}

std::vector<std::string> CheckClimb(const std::vector<LevelClimb>& climb) {
    std::vector<std::string> out;
    auto level = [](const LevelClimb& l) { return "level " + std::to_string(l.level); };
    // Neighbouring entries are compared in order, so `climb` must run by level, as Climb returns
    // it.
    for (std::size_t i = 1; i < climb.size(); ++i) {
        const LevelClimb &a = climb[i - 1], &b = climb[i];
        auto falls = [&](const char* what, double before, double after) {
            char text[64];
            std::snprintf(text, sizeof text, " (%.1f after %.1f)", after, before);
            // Only a fall is reported, and equal values pass.
            if (after < before) out.push_back(level(b) + ": " + what + " falls from " + level(a) + text);
        };
        falls("enemy health per room", a.HealthPerRoom(), b.HealthPerRoom());
        falls("enemy damage per room", a.DamagePerRoom(), b.DamagePerRoom());
        falls("the highest damage", a.highestDamage, b.highestDamage);
        falls("the worst room's damage", a.worstDamage, b.worstDamage);
        const double before = a.DamagePerRoomPerHeart(), after = b.DamagePerRoomPerHeart();
        // Example: a per-heart value of 1.00 followed by 1.20 is above 1.00 * 1.15, so the jump is
        // reported. A level whose per-heart value is 0 (no rooms, damage or health) starts no
        // comparison.
        if (before > 0 && after > before * (1 + kSpike)) {
            char text[160];
            std::snprintf(text, sizeof text, ": damage per room for each heart jumps from %.2f to %.2f, more than %.0f %%",
                          before, after, kSpike * 100);
            out.push_back(level(b) + text);
        }
    }
    for (const LevelClimb& l : climb) {
        // The check works in health points: with maxHealth 12, the limit is 12 / 3 = 4, so a hit
        // of 5 is reported and a hit of 4 is not.
        if (l.highestDamage > l.maxHealth * kHeaviestHit) {
            char text[160];
            std::snprintf(text, sizeof text, ": a hit of %d takes more than a third of the %.1f hearts a hero has on entering it",
                          l.highestDamage, l.Hearts());
            out.push_back(level(l) + text);
        }
        // Strong enemies are reported when kWhiteSword did not turn up among the items reachable
        // before this level.
        if (l.strong > 0 && !l.whiteSwordBefore)
            out.push_back(level(l) + ": " + std::to_string(l.strong) + " enemies of " + std::to_string(kStrongHealth) +
                          " or more health, and the white sword is not within reach before it");
    }
    return out;
}

}  // namespace worldcheck
