// What each part of the route hands to the next, as a table: a row per
// relic piece of what the hero keeps for good by then.
#include <gtest/gtest.h>

#include <iterator>

#include "core/Global.h"
#include "core/Main.h"
#include "playthrough/Route.h"

namespace playthrough {
namespace {

struct Kept {
    int pieces;
    int maxHealth;
    int sword;  // 1 wooden, 2 white, 3 magic
    int ring;   // 1 none, 2 blue, 3 red (a save holds 1 to 3)
    int candle;  // 0 none, 1 blue, 2 red
    bool bow, raft, ladder, flute, wand, book, silverArrow, masterKey;
};

// A row per part of the route, in order, then the hero the last part leaves.
// A heart container is two health, one after each level's boss; the
// overworld's container in Marsh25 comes before the second level (the white
// sword wants 10), Isle86's before the sixth level's end. Lake43's lies under
// a rock (a bomb: money) and is not counted on.
constexpr Kept kKept[] = {
    // pieces health sword ring candle  bow    raft   ladder flute  wand   book   silver arrow  master key
    {1, 8, 1, 1, 0, false, false, false, false, false, false, false, false},
    {1, 10, 2, 2, 1, false, false, false, false, false, false, false, false},
    {2, 12, 2, 2, 1, true, false, false, false, false, false, false, false},
    {3, 14, 2, 2, 1, true, true, false, false, false, false, false, false},
    {4, 16, 2, 2, 1, true, true, true, false, false, false, false, false},
    {5, 18, 2, 2, 1, true, true, true, true, false, false, false, false},
    {6, 22, 2, 2, 2, true, true, true, true, false, false, false, false},
    {7, 24, 3, 2, 2, true, true, true, true, true, true, false, false},
    {8, 30, 3, 3, 2, true, true, true, true, true, true, true, true},
};

// The sword grades as taking them sets them: PrimarySelected and SwordDamage.
constexpr int kSwordGrade[] = {0, 1, 2, 3};
constexpr int kSwordDamage[] = {0, 1, 2, 4};

}  // namespace

PlayerState TheHeroBefore(std::size_t part) {
    ResetGlobals();
    SetNewGameValues();
    PlayerState hero = Player;
    hero.MovementEnabled = 1;
    hero.Attacking = 1;
    if (part < std::size(kKept)) {
        const Kept& k = kKept[part];
        hero.HalvorinPieces = static_cast<int16>(k.pieces);
        hero.MaxHealth = static_cast<int16>(k.maxHealth);
        hero.Health = static_cast<float>(k.maxHealth);
        hero.PrimarySelected = static_cast<int16>(kSwordGrade[k.sword]);
        hero.SwordDamage = static_cast<int16>(kSwordDamage[k.sword]);
        hero.Ring = static_cast<int16>(k.ring);
        hero.DamageFactor = k.ring == 3 ? 0.25f : k.ring == 2 ? 0.5f : 1.0f;
        hero.HaveCandle = static_cast<int16>(k.candle);
        hero.HaveBow = k.bow;
        hero.HaveRaft = k.raft;
        hero.HaveLadder = k.ladder;
        hero.HaveFlute = k.flute;
        hero.HaveWand = k.wand;
        hero.HaveBook = k.book;
        hero.HaveSilverArrow = k.silverArrow;
        hero.HaveMasterKey = k.masterKey;
        hero.Zirels = 0;
        hero.Bombs = 0;
        hero.Keys = k.masterKey ? 999 : 0;  // the master key opens every lock: taking it sets the count so
        hero.PlayTime = static_cast<int16>(150 * k.pieces);
        return hero;
    }
    ADD_FAILURE() << "no hero handed to part " << part;
    return hero;
}

}  // namespace playthrough
