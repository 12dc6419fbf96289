// Where the hero can stand. Ground under the middle of his body (the square
// his probes span across his way, SpriteSize - CheckOffset from his centre),
// with no wall or water in it, and his whole box on the page below the status
// bar. Walking keeps him so: his probes stop him at walls and water, and only
// the corners of his box may pass a wall's corner. Whatever else moves him
// (a throw-back, an arrival, a placement) ends where he stands, or is
// brought to the nearest spot that is.
#pragma once

#include <optional>
#include <vector>

struct HeroSpot {
    float x, y;
};

// Whether the hero, centred at (X, Y), stands as the collision image reads now.
bool HeroStandsAt(float X, float Y);

// The spot nearest to (X, Y), in whole pixels, where he stands as the
// collision image reads now; none when the page holds none.
std::optional<HeroSpot> NearestStanding(float X, float Y);

// The page's footing, read once from the collision image: for a caller that
// asks about many spots of one picture.
class Footing {
public:
    Footing();  // reads the collision image as it is now
    bool StandsAt(float X, float Y) const;
    std::optional<HeroSpot> Nearest(float X, float Y) const;

private:
    int Blocked(int left, int top, int right, int bottom) const;  // wall or water pixels in the box
    int width_, height_;
    std::vector<int> sums_;  // blocked pixels summed from the top left, (width + 1) x (height + 1)
};

// A hero that some placement left where he cannot stand goes to the nearest
// spot where he can; false, and left where he is, when the page has none.
bool SettleHero();

// Asks for SettleHero at the hero's next contact pass, when the zone he was
// put in is painted: called by whatever puts him in a zone.
void SettleHeroWhenPainted();
// Runs the settling asked for, once. Called by the contact handling.
void SettleHeroIfAsked();
