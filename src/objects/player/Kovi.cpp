// The hero's contact handling: pending damage first, then one look ahead and
// the first branch of the contact chain whose colour test holds.
#include "objects/player/Kovi.h"

#include <array>

#include "core/Collide.h"
#include "core/Global.h"
#include "objects/player/Contact.h"
#include "objects/player/Footing.h"
#include "objects/player/ObjectContact.h"
#include "objects/player/Raft.h"

namespace {

// How a rule of the chain tests the two samples.
enum class Test {
    Both,            // both samples have the red part
    Either,          // either sample has it
    Above,           // either sample's red part is above it
    RidingOrEither,  // the raft is under way, or either sample has the red part
};

struct ContactRule {
    Test test;
    int red;
    void (*run)(ContactSamples& Samples);
};

// First match wins; a pass in which no rule holds does nothing.
constexpr std::array<ContactRule, 11> kChain = {{
    {Test::Both, Collide::Exit, [](ContactSamples& s) { TakeExit(s); }},
    {Test::Either, Collide::Wall, [](ContactSamples& s) { MeetWall(s); }},
    {Test::Either, Collide::Statue, [](ContactSamples& s) { WakeStatue(s); }},
    {Test::Either, Collide::Drop, [](ContactSamples& s) { CollectDrop(s); }},
    {Test::Either, Collide::Item, [](ContactSamples& s) { TouchItem(s); }},
    {Test::Either, Collide::Blast, [](ContactSamples& s) { TakeBlast(s); }},
    {Test::RidingOrEither, Collide::Dock, [](ContactSamples& s) { RideRaft(s); }},
    {Test::Either, Collide::ShopSlot, [](ContactSamples& s) { BuyFromShop(s); }},
    {Test::Either, Collide::Water, [](ContactSamples&) { MeetWater(); }},
    {Test::Either, Collide::Princess, [](ContactSamples& s) { TouchPrincess(s); }},
    {Test::Above, Collide::EnemyFirst - 1, [](ContactSamples& s) { TouchEnemy(s); }},
}};

bool Holds(const ContactRule& rule, const ContactSamples& s) {
    switch (rule.test) {
        case Test::Both: return s.Both(rule.red);
        case Test::Either: return s.Either(rule.red);
        case Test::Above: return s.EitherAbove(rule.red);
        case Test::RidingOrEither: return Player.OnRaft != 0 || s.Either(rule.red);
    }
    return false;
}

// Frames 4 and 5 are the two hold-up poses.
bool HoldingUpAnItem() { return Player.Frame == 4 || Player.Frame == 5; }

}  // namespace

void HandlePlayerContact() {
    // A key's step is this call's to take back, and no later one's.
    struct StepSpent {
        ~StepSpent() { Handling.step.reset(); }
    } spent;
    SettleHeroIfAsked();  // a hero just put in a zone, before anything ahead of him counts
    if (Player.IsHurt != 0) HurtPlayer();  // which drops damage that reaches him in a hold-up
    // Holding an item up, he touches nothing: no damage, no second item.
    if (HoldingUpAnItem()) return;

    HoldRide();  // before the look ahead: the ride's course sets the way he faces
    ContactSamples samples;
    ProbeAhead(samples.Colour1, samples.Colour2);
    ForgetHeldRide(samples);
    ForgetSpentBlast();
    for (const ContactRule& rule : kChain) {
        if (!Holds(rule, samples)) continue;
        rule.run(samples);
        break;
    }
    KeepKeyStepOnGround();
}

void KeepHeroOutOfWalls() {
    if (HoldingUpAnItem()) return;
    ContactSamples samples;
    ProbeAhead(samples.Colour1, samples.Colour2);
    // An exit under both samples, which the chain would take first, has no wall under either.
    if (samples.Either(Collide::Wall)) UndoStep();
}
