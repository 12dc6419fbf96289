#include "objects/player/Footing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "core/Global.h"
#include "core/TerrainFooting.h"

namespace {

constexpr int kStatusBarHeight = 200;  // the page he stands on starts below it

int Pixel(float v) { return static_cast<int>(std::nearbyint(v)); }

// How far from his centre the ground must be clear, and his box must be on the page.
int CoreReach() { return Player.SpriteSize - Player.CheckOffset; }
int BoxReach() { return Player.SpriteSize; }

bool StandsAtPixel(const TerrainFooting& footing, int x, int y) {
    const int s = BoxReach(), c = CoreReach();
    const bool onPage = x - s >= 0 && x + s <= footing.Width() - 1 && y - s >= kStatusBarHeight &&
                        y + s <= footing.Height() - 1;
    return onPage && footing.ClearAround(x, y, c);
}

}  // namespace

Footing::Footing() : footing_(TerrainFooting::Now()) {}

bool Footing::StandsAt(float X, float Y) const {
    if (std::isnan(X) || std::isnan(Y)) return false;
    return StandsAtPixel(footing_, Pixel(X), Pixel(Y));
}

std::optional<HeroSpot> Footing::Nearest(float X, float Y) const {
    if (std::isnan(X) || std::isnan(Y)) return std::nullopt;
    const TerrainFooting& footing = footing_;
    const int w = footing.Width(), h = footing.Height();
    // Whole pixels nearest first: ring after ring of the square round his
    // pixel, until no spot of the next ring can be nearer than the best.
    const int cx = std::clamp(Pixel(X), 0, w - 1), cy = std::clamp(Pixel(Y), 0, h - 1);
    const double x0 = X, y0 = Y;
    std::optional<HeroSpot> best;
    auto bestKey = std::make_tuple(std::numeric_limits<double>::infinity(), 0, 0);
    const auto consider = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        const double dx = x - x0, dy = y - y0;
        const auto key = std::make_tuple(dx * dx + dy * dy, y, x);
        if (key >= bestKey || !StandsAtPixel(footing, x, y)) return;
        bestKey = key;
        best = HeroSpot{static_cast<float>(x), static_cast<float>(y)};
    };
    const double offset = std::hypot(x0 - cx, y0 - cy);
    const int rings = std::max({cx, cy, w - 1 - cx, h - 1 - cy});
    for (int r = 0; r <= rings; ++r) {
        const double nearest = r - offset;  // no spot of this ring lies nearer
        if (best && nearest > 0 && nearest * nearest > std::get<0>(bestKey)) break;
        if (r == 0) {
            consider(cx, cy);
            continue;
        }
        for (int x = cx - r; x <= cx + r; ++x) {
            consider(x, cy - r);
            consider(x, cy + r);
        }
        for (int y = cy - r + 1; y <= cy + r - 1; ++y) {
            consider(cx - r, y);
            consider(cx + r, y);
        }
    }
    return best;
}

bool HeroStandsAt(float X, float Y) { return Footing().StandsAt(X, Y); }

std::optional<HeroSpot> NearestStanding(float X, float Y) { return Footing().Nearest(X, Y); }

bool SettleHero() {
    if (HeroStandsAt(Player.XPos, Player.YPos)) return true;
    const std::optional<HeroSpot> spot = NearestStanding(Player.XPos, Player.YPos);
    if (!spot) return false;
    Player.XPos = spot->x;
    Player.YPos = spot->y;
    return true;
}

void SettleHeroWhenPainted() { Handling.settleAsked = true; }

void SettleHeroIfAsked() {
    if (!Handling.settleAsked) return;
    Handling.settleAsked = false;
    SettleHero();
}
