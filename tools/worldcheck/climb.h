// The climb: how hard each level's rooms are, from what stands in them, and
// whether it rises from one level to the next as the hero's hearts do.
#pragma once

#include <string>
#include <vector>

#include "worldcheck/values.h"
#include "worldcheck/world_model.h"

namespace worldcheck {

// Enemies of this much health or more wait until the white sword can be had.
constexpr int kStrongHealth = 9;
// From one level to the next, the damage per room for each of the hero's
// hearts rises by at most this share.
constexpr double kSpike = 0.15;
// No single hit takes more than this share of the hearts a hero has on
// entering the level.
constexpr double kHeaviestHit = 1.0 / 3;

struct LevelClimb {
    int level = 0;
    int rooms = 0;           // dungeon rooms of the level
    int maxHealth = 0;       // the hero's on entering: the levels before it beaten, no heart of the overworld
    int health = 0;          // all its ordinary enemies' health, bodies whole
    int damage = 0;          // the most each thing that hurts takes off in a hit, added up
    int highestDamage = 0;   // the most one hit takes off
    std::string worstRoom;   // the room whose hits add up highest (then health)
    int worstDamage = 0, worstHealth = 0;
    int hardest = 0;         // the id of the kind with the most health (then damage)
    int strong = 0;          // enemies of kStrongHealth or more
    bool whiteSwordBefore = false;  // reachable without entering this level or a later one

    double HealthPerRoom() const { return rooms == 0 ? 0 : static_cast<double>(health) / rooms; }
    double DamagePerRoom() const { return rooms == 0 ? 0 : static_cast<double>(damage) / rooms; }
    // Hearts are two points of health.
    double Hearts() const { return maxHealth / 2.0; }
    double DamagePerRoomPerHeart() const { return maxHealth == 0 ? 0 : DamagePerRoom() / Hearts(); }
};

std::vector<LevelClimb> Climb(const World& world, const std::string& start);
// The table the checker prints, a level a row.
std::string ClimbTable(const std::vector<LevelClimb>& climb);
// Where health, damage, the highest hit or the worst room falls from one
// level to the next, where the damage for each heart jumps or a hit takes too
// much of the hearts, and strong enemies before the white sword is within reach.
std::vector<std::string> CheckClimb(const std::vector<LevelClimb>& climb);

}  // namespace worldcheck
