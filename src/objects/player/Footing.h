// Where the hero can stand. Ground under the middle of his body (the square
// his probes span across his way, SpriteSize - CheckOffset from his centre),
// with no wall or water in it, and his whole box on the page below the status
// bar. Walking keeps him so: his probes stop him at walls and water, and only
// the corners of his box may pass a wall's corner. Whatever else moves him
// (a throw-back, an arrival, a placement) ends where he stands, or is
// brought to the nearest spot that is.
//
// The ground is the zone's own (core/TerrainFooting.h): its terrain, doors
// and fixed objects, never the collision image his own body is painted on.
#pragma once

#include <optional>

struct HeroSpot {
    float x, y;
};

class TerrainFooting;

// Whether the hero, centred at (X, Y), stands on the zone's ground.
bool HeroStandsAt(float X, float Y);

// The spot nearest to (X, Y), in whole pixels, where he stands; none when
// the page holds none. Of spots equally near, the one higher up, then the
// one further west.
std::optional<HeroSpot> NearestStanding(float X, float Y);

// The same two, with the zone's footing taken once: for a caller that asks
// about many spots of one zone as it is now.
class Footing {
public:
    Footing();
    bool StandsAt(float X, float Y) const;
    std::optional<HeroSpot> Nearest(float X, float Y) const;

private:
    const TerrainFooting& footing_;
};

// A hero that some placement left where he cannot stand goes to the nearest
// spot where he can; false, and left where he is, when the page has none.
bool SettleHero();

// Asks for SettleHero at the hero's next contact pass, when the objects of
// the zone he was put in have painted too: called by whatever puts him in a
// zone, after settling him on its terrain at once.
void SettleHeroWhenPainted();
// Runs the settling asked for, once. Called by the contact handling.
void SettleHeroIfAsked();
