// What the shared code needs to know of an object's kind, as data of the
// kind: a kind's header defines its traits and its dispatch entry names them
// (src/sprites/Sprites.cpp). A kind that is none of these (most enemies,
// every scenery piece) takes the defaults and names nothing.
#pragma once

#include <string_view>

#include "sprites/CodeMatch.h"

// What touching the hero does.
enum class Touch {
    Hurts,      // the kind's Damage, and the hero is thrown back
    Harmless,   // nothing at all
    InStage,    // hurts only while its Stage is touchStage
    TakesHero,  // takes the hero in, cool-down or not
};

// The box that a kind's standing contact probes, or its hurt flash, covers,
// in half sizes S around its centre.
enum class BodyBox {
    Square,     // -S..S both ways
    TwoByTwo,   // -S..3S both ways: four cells from the top left one
    Wide,       // -3S..3S across, -S..S down
    LowerHalf,  // 0..S down, -S..S across
    Owners,     // its owner's box, while the owner lives
};

// What a kill does besides freeing the slot.
enum class Death {
    Ordinary,   // "Kill"; the loot row moves on and rolls
    BossPart,   // "BossHit" and "Kill"; no loot
    Boss,       // "BossHit" that stops the ambient loops; no loot; struck from the zone for good
    FinalBoss,  // no sound; no loot; struck from the zone for good
};

// What a part's death does to the sprite that owns it.
enum class OwnerLoss {
    None,
    Health,   // a point of health, and it speeds up by 1.4
    Segment,  // one of its segments
    Count,    // a point of health; the last part of an owner gone stops the ambient loops
};

// What a drop gives when the hero or his boomerang takes it (core/Loot.cpp).
enum class Gift { None, Heart, Zirel, FiveZirels, Fairy, Clock, Bomb, FourBombs };

struct KindTraits {
    // ---- touching the hero, the walk and its probes
    Touch touch = Touch::Hurts;
    int touchStage = 0;
    bool walksThroughBlasts = false;  // on its walk a blast neither hurts nor stops it
    bool eatsBombs = false;  // notices the hero's bomb before its mouth; a blast stuns it where it stands
    bool bladeTrap = false;  // turns home when a walker meets it dashing; its second probe spares the
                             // hero; never pushed back into the play field
    BodyBox contactBox = BodyBox::Square;
    bool keepsToNeck = false;  // in stage 1 it keeps to a box below its owner

    // ---- being hit
    BodyBox flashBox = BodyBox::Square;
    bool criesWhenHit = false;        // "BossHit" with the hit sound
    bool losesBoomerangWhenHurt = false;
    bool shieldFace = false;          // turns blades and shots that meet its face, and the boomerang
    bool diesToBoomerang = false;
    bool swordProof = false;          // the sword never hurts it
    int shotDamage = 0;               // what one of the hero's shots takes; 0: the shot's own damage

    // ---- dying
    Death death = Death::Ordinary;
    const KindTraits* owner = nullptr;  // the kind that its ControlLoc names
    OwnerLoss ownerLoss = OwnerLoss::None;
    bool cutOffWhileOwnerLives = false;  // comes off its neck instead, with 1 health
    bool partsDieWithIt = false;         // the sprites it owns are removed with it
    const char* leaves = nullptr;        // a pickup that takes its place, in the zone's grid too
    void (*deathSequence)(int Index) = nullptr;  // takes over: no death puff, it frees its slot itself

    // ---- drops, shots and specials
    Gift gift = Gift::None;
    bool boomerang = false;      // a shot that turns home and is caught
    bool arrow = false;          // passes a weak point
    bool silverArrow = false;    // passes the final boss's armour
    bool flameWithBook = false;  // the hero's, it leaves a flame where it ends while he has the book
    bool purchase = false;       // a bought item held up: the money counter waits for it
    bool raftDock = false;       // where the hero with the raft boards it, and the ride's line

    // ---- a family whose members differ: the codes that take other traits
    CodeMatch variantCodes{};
    const KindTraits* variant = nullptr;
};

// The defaults, for a code that no entry takes.
inline constexpr KindTraits kPlainKind{};

// The traits of an object's kind, by its code as its table's dispatch entry
// takes it: a family's member that differs gets its own. A code that no
// entry takes, or whose entry names none, has the defaults.
struct Sprite;
struct Special;
struct Projectile;
const KindTraits& SpriteKindOf(std::string_view Code);
const KindTraits& KindOf(const Sprite& S);
const KindTraits& KindOf(const Special& S);
const KindTraits& KindOf(const Projectile& P);
