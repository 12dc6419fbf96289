#include "objects/effects/Cloud.h"

#include "platform.h"
#include "sprites/SpawnSprite.h"

namespace {

// The bomb's explosion: seven clouds around the blast, in units of the hero's
// half size, then the fade.
struct CloudOffset {
    float dx, dy;
};
constexpr CloudOffset kSevenClouds[] = {{0, 0}, {-2, 0}, {2, 0}, {-1, -2}, {1, -2}, {-1, 2}, {1, 2}};

}  // namespace

void InitCloud(Special& s, int, const SpawnArgs& a) {
    s.Size = HeroSize();
    s.Master = ToInt16(a.Master);
    s.Extra = ToInt16(a.Value);  // the special whose Stage the cloud advances, 0 none
    s.Frame = 1;
    s.Damage = 4;
}

void SpawnSevenClouds(const SpawnArgs& a) {
    const float size = static_cast<float>(HeroSize());
    for (const CloudOffset& c : kSevenClouds) SpawnSprite("Cloud", a.X + c.dx * size, a.Y + c.dy * size, 0, 0, 0, 1);
    SpawnSprite("Flash", a.X, a.Y, 0, 0, 0, 1);
}
