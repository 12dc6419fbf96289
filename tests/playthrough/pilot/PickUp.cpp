// Onto what lies about: his leading edge must meet it (a thing lying between
// his two probes is not touched from its middle). The nearest first; what he
// has gone after for long without getting it (beyond water, in a wall's
// edge) is left for the rest of his stay.
#include <cmath>

#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/Geometry.h"

namespace playthrough::pilot {
namespace {

constexpr int kTries = 6 * kFps;  // frames spent going after one thing before it is left

bool Inside(float x, float y, const Box& b) { return std::fabs(x - b.x) <= b.halfW && std::fabs(y - b.y) <= b.halfH; }

}  // namespace

bool PickUp(Pass& p, const std::function<bool(const Thing&)>& wanted) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free) return false;
    std::vector<const Thing*> things;
    for (const Thing& t : see.things)
        if (!p.memory.zone.givenUp.count(t.Id()) && wanted(t)) things.push_back(&t);
    if (things.empty()) return false;
    Keep keep;
    for (const Foe& f : see.foes) keep.push_back(f);
    const Thing* reached = nullptr;
    Target target;
    target.touch = [&](float x, float y, int d) {
        const Probes probes = LeadingEdge(x, y, d, see.half);
        if (!NoWall(see, probes)) return false;
        for (const Thing* t : things)
            if (Inside(probes.first.x, probes.first.y, *t) || Inside(probes.second.x, probes.second.y, *t))
                return reached = t, true;
        return false;
    };
    const int d = p.ground.Walk(see, target, keep);
    if (d <= 0 || reached == nullptr) return false;
    if (++p.memory.zone.tries[reached->Id()] > kTries) p.memory.zone.givenUp.insert(reached->Id());
    p.by = "pick up";
    if (!p.Move(d)) p.by = "wait";  // a shot crosses the way: he lets it by
    return true;
}

bool Collect(Pass& p, float within) {
    const Sight& see = p.see;
    return PickUp(p, [&](const Thing& t) {
        if (!t.drop || std::fabs(t.x - see.x) + std::fabs(t.y - see.y) > within) return false;
        if (t.name == "Heart" || t.name == "Fairy") return see.health < static_cast<float>(see.maxHealth);
        return true;
    });
}

}  // namespace playthrough::pilot
