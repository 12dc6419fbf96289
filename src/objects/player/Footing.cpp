#include "objects/player/Footing.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/Collide.h"
#include "core/Global.h"

namespace {

constexpr int kStatusBarHeight = 200;  // the page he stands on starts below it

int Pixel(float v) { return static_cast<int>(std::nearbyint(v)); }

// How far from his centre the ground must be clear, and his box must be on the page.
int CoreReach() { return Player.SpriteSize - Player.CheckOffset; }
int BoxReach() { return Player.SpriteSize; }

bool BoxOnPage(int x, int y, int width, int height) {
    const int s = BoxReach();
    return x - s >= 0 && x + s <= width - 1 && y - s >= kStatusBarHeight && y + s <= height - 1;
}

// The one rule, over whatever counts the blocked pixels of a box.
template <typename CountBlocked>
bool StandsWith(int x, int y, int width, int height, CountBlocked blocked) {
    const int c = CoreReach();
    return BoxOnPage(x, y, width, height) && blocked(x - c, y - c, x + c, y + c) == 0;
}

struct SourceKept {
    Handle before = ImageGetSource();
    SourceKept() { ImageSetSource(CollisionImage); }
    ~SourceKept() { ImageSetSource(before); }
    SourceKept(const SourceKept&) = delete;
    SourceKept& operator=(const SourceKept&) = delete;
};

bool settleAsked = false;

}  // namespace

bool HeroStandsAt(float X, float Y) {
    const SourceKept source;
    const int w = ImageWidth(CollisionImage), h = ImageHeight(CollisionImage);
    return StandsWith(Pixel(X), Pixel(Y), w, h, [](int left, int top, int right, int bottom) {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (Collide::HoldsHero(PixelRead(x, y))) return 1;
        return 0;
    });
}

Footing::Footing() : width_(ImageWidth(CollisionImage)), height_(ImageHeight(CollisionImage)) {
    // The whole page is read: its memory row by row, not a pixel read a pixel.
    const std::uint32_t* pixels = ImagePixels(CollisionImage);
    const int stride = width_ + 1;
    sums_.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height_ + 1), 0);
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* line = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        int row = 0;
        for (int x = 0; x < width_; ++x) {
            row += Collide::HoldsHero(line[x]) ? 1 : 0;
            sums_[static_cast<std::size_t>((y + 1) * stride + x + 1)] =
                sums_[static_cast<std::size_t>(y * stride + x + 1)] + row;
        }
    }
}

int Footing::Blocked(int left, int top, int right, int bottom) const {
    const int stride = width_ + 1;
    const auto at = [&](int x, int y) { return sums_[static_cast<std::size_t>(y * stride + x)]; };
    return at(right + 1, bottom + 1) - at(left, bottom + 1) - at(right + 1, top) + at(left, top);
}

bool Footing::StandsAt(float X, float Y) const {
    return StandsWith(Pixel(X), Pixel(Y), width_, height_,
                      [this](int l, int t, int r, int b) { return Blocked(l, t, r, b); });
}

std::optional<HeroSpot> Footing::Nearest(float X, float Y) const {
    std::optional<HeroSpot> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int y = 0; y < height_; ++y) {
        const double dy = y - static_cast<double>(Y);
        if (dy * dy >= bestDistance) {
            if (y > Y) break;
            continue;
        }
        for (int x = 0; x < width_; ++x) {
            const double dx = x - static_cast<double>(X), d = dx * dx + dy * dy;
            if (d >= bestDistance || !StandsAt(static_cast<float>(x), static_cast<float>(y))) continue;
            bestDistance = d;
            best = HeroSpot{static_cast<float>(x), static_cast<float>(y)};
        }
    }
    return best;
}

std::optional<HeroSpot> NearestStanding(float X, float Y) { return Footing().Nearest(X, Y); }

bool SettleHero() {
    if (HeroStandsAt(Player.XPos, Player.YPos)) return true;
    const std::optional<HeroSpot> spot = NearestStanding(Player.XPos, Player.YPos);
    if (!spot) return false;
    Player.XPos = spot->x;
    Player.YPos = spot->y;
    return true;
}

void SettleHeroWhenPainted() { settleAsked = true; }

void SettleHeroIfAsked() {
    if (!settleAsked) return;
    settleAsked = false;
    SettleHero();
}
