// The climb: how hard each level's rooms are, from the enemies that stand in
// them, and whether it rises from one level to the next.
#pragma once

#include <string>
#include <vector>

#include "worldcheck/world_model.h"

namespace worldcheck {

// An enemy's health and touch damage as the game's spawner gives it.
struct EnemyValues {
    int health = 0;
    int damage = 0;
};
EnemyValues ValuesOf(int id);

// Enemies of this much health or more wait until the white sword can be had.
constexpr int kStrongHealth = 9;

struct LevelClimb {
    int level = 0;
    int rooms = 0;           // dungeon rooms of the level
    int health = 0;          // all its ordinary enemies' health
    int damage = 0;          // and their touch damage
    int highestDamage = 0;
    int hardest = 0;         // the id of the kind with the most health (then damage)
    int strong = 0;          // enemies of kStrongHealth or more
    bool whiteSwordBefore = false;  // reachable without entering this level or a later one

    double HealthPerRoom() const { return rooms == 0 ? 0 : static_cast<double>(health) / rooms; }
    double DamagePerRoom() const { return rooms == 0 ? 0 : static_cast<double>(damage) / rooms; }
};

std::vector<LevelClimb> Climb(const World& world, const std::string& start);
// The table the checker prints, a level a row.
std::string ClimbTable(const std::vector<LevelClimb>& climb);
// Where health, damage or the highest damage per room falls from one level to
// the next, and strong enemies before the white sword is within reach.
std::vector<std::string> CheckClimb(const std::vector<LevelClimb>& climb);

}  // namespace worldcheck
