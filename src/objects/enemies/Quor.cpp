#include "objects/enemies/Quor.h"

#include <vector>

#include "core/Global.h"
#include "core/Math.h"
#include "objects/enemies/EnemyStep.h"
#include "sprites/Hurt.h"
#include "sprites/SpawnSprite.h"
#include "world/Maps.h"

void InitQuor(Sprite& s, int, const SpawnArgs&) {
    s.XPos = 0;
    s.YPos = 0;
    s.Health = 2;
    s.Damage = 1.0f;
    s.Size = HeroSize();
    s.Frame = 0;
    s.LootGroup = 4;
    s.Hostile = 1;
}

// ---------------------------------------------------------------- per frame

namespace {

constexpr int16 kChoosing = 0;
constexpr int16 kSurfacing = 1;
constexpr int16 kComingUp = 2;
constexpr int16 kUp = 3;
constexpr int16 kSinking = 4;
constexpr int16 kHidden = 5;

constexpr int kLakeTile = 56;
constexpr int16 kRippleDelay = 5;
constexpr int16 kRippleChanges = 8;  // surfacing and sinking each last this many ripple pictures
constexpr int16 kUpFrames = 100;
constexpr int16 kSpitAt = 75;
constexpr float kHiddenBase = 150,
                kHiddenRange = 100;  // the hidden cycle ends 150..249 frames after it began
constexpr int16 kMonsterFrame = 3;
constexpr int kBoxMargin = 5;

void StartRipples(Sprite& s) {
    s.MaxCount = kRippleChanges;
    s.AnimationDelay = 0;
    s.MaxDelay = kRippleDelay;
    s.Counter = 0;
    s.Frame = 1;
}

struct Cell {
    int column, row;
};

// The lake cells it may surface on: every column and row but the zone's
// outer ones.
std::vector<Cell> LakeCells() {
    const int lake = Game.TileBase + kLakeTile;
    std::vector<Cell> cells;
    for (int r = 1; r <= CurrentZone.SpriteLimitY - 2; ++r)
        for (int c = 1; c <= CurrentZone.SpriteLimitX - 2; ++c)
            if (SpawnMatrix(c, r) == lake) cells.push_back({c, r});
    return cells;
}

// One draw among the lake cells, and the Quor on that cell's centre. With
// none it stays hidden and looks again next frame.
void ChooseSpot(Sprite& s) {
    const std::vector<Cell> cells = LakeCells();
    if (cells.empty()) return;
    const int pick = static_cast<int>(RandomRange(static_cast<float>(cells.size()), 0, -1));
    const Cell& cell = cells[static_cast<std::size_t>(pick)];
    s.XPos = CellCentreX(cell.column);
    s.YPos = CellCentreY(cell.row);
    StartRipples(s);
    s.Stage = kSurfacing;
}

// The two ripple pictures take turns; after eight the next stage begins, and
// a Quor going under draws how long it stays there.
void Ripple(Sprite& s) {
    if (!AnimationDueCounted(s)) return;
    ToggleFrame(s.Frame);
    s.Counter = static_cast<int16>(s.Counter + 1);
    if (s.Counter != s.MaxCount) return;
    s.Stage = static_cast<int16>(s.Stage + 1);
    if (s.Stage == kHidden) s.MaxCount = static_cast<int16>(RandomRange(kHiddenRange, kHiddenBase, 0));
}

void ComeUp(Sprite& s) {
    s.Frame = kMonsterFrame;
    s.MaxCount = kUpFrames;
    s.Counter = 0;
    s.Stage = kUp;
}

void StayUp(Sprite& s) {
    s.Counter = static_cast<int16>(s.Counter + 1);
    if (s.Counter == kSpitAt) SpawnSprite("FireB", s.XPos, s.YPos, 0, 0, 0, 0);
    if (s.Counter == s.MaxCount) {
        s.Stage = kSinking;
        StartRipples(s);
    }
}

// The hidden time counts on from the ripple count it came with.
void StayHidden(Sprite& s) {
    s.Counter = static_cast<int16>(s.Counter + 1);
    if (s.Counter == s.MaxCount) s.Stage = kChoosing;
}

}  // namespace

void UpdateQuor(int Index) {
    Sprite& s = Sprites(Index);
    switch (s.Stage) {
        case kChoosing: ChooseSpot(s); break;
        case kSurfacing: Ripple(s); break;
        case kComingUp: ComeUp(s); break;
        case kUp: StayUp(s); break;
        case kSinking: Ripple(s); break;
        case kHidden: StayHidden(s); break;
        default: break;
    }
    // The stages run on while it is hurt; only the picture is the flash.
    if (s.Hurt != 0) {
        HurtSprite(Index, QuorImages(s.Frame), ColorRgb(248, 56, 0), 1, 0);
        return;
    }
    if (s.Stage < kSurfacing || s.Stage > kSinking) return;  // under water: nothing shows
    PutEnemyImage(Index, QuorImages(s.Frame));
    ImageSetDest(CollisionImage);
    if (s.Stage == kUp) PaintEnemyBox(Index, kBoxMargin, kBoxMargin);
}
