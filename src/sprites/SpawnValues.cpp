// The start patterns that several kinds share.
#include "sprites/SpawnValues.h"

#include <cmath>

#include "core/Global.h"
#include "core/Log.h"
#include "core/Math.h"
#include "platform.h"

namespace {

template <typename Record>
void LessOneBox(Record& r) {
    r.HalfWidth = ToInt16(Game.TileWidth / 2.0f - 1.0f);
    r.HalfHeight = ToInt16(Game.TileHeight / 2.0f - 1.0f);
}

}  // namespace

void StartWander(Sprite& s, int range, int base) {
    // The direction is drawn before the walk length; swapping the two draws would change every
    // replay from a fixed seed.
    s.Direction = ToInt16(RandomRange(4, 1, 0, "+"));
    s.MaxCount = ToInt16(RandomRange(static_cast<float>(range), static_cast<float>(base), 0, "+"));
    s.WalkRange = static_cast<int16>(range);
    s.WalkBase = static_cast<int16>(base);
}

void StepFromDirection(Sprite& s) {
    switch (s.Direction) {
        case 1: s.MoveY = -s.Speed; break;
        case 2: s.MoveX = s.Speed; break;
        case 3: s.MoveY = s.Speed; break;
        case 4: s.MoveX = -s.Speed; break;
        default: break;
    }
}

// The direction is compared exactly, so a fractional value such as 2.5 writes no step.
void StepFromDirection(Projectile& p, float direction) {
    const float speed = static_cast<float>(p.Speed);
    if (direction == 1) p.MoveY = -speed;
    if (direction == 2) p.MoveX = speed;
    if (direction == 3) p.MoveY = speed;
    if (direction == 4) p.MoveX = -speed;
}

void AimShot(Projectile& p, const SpawnArgs& a) {
    p.Direction = ToInt16(a.Direction);
    p.MoveX = 0;
    p.MoveY = 0;
}

int16 RandomWhole(int range, int base) {
    return ToInt16(RandomRange(static_cast<float>(range), static_cast<float>(base), 0));
}

int16 HeroSize() { return Player.SpriteSize; }
float ScreenMiddleX() { return static_cast<float>(Game.ScreenWidth) / 2.0f; }

// For example, HeroSized(-1) with a hero SpriteSize of 16 gives 15.
int16 HalfSize(StartSize s) { return static_cast<int16>(s.ofHero ? Player.SpriteSize + s.n : s.n); }

const Sprite* OwnerSprite(float value) {
    const float slot = std::nearbyint(value);  // halves to even, as any index
    // A NaN fails both comparisons and so yields no sprite, and kSlots itself is accepted as a
    // slot.
    if (!(slot >= 0 && slot <= kSlots)) return nullptr;
    return &Sprites(static_cast<int>(slot));
}

void CellBoxLessOne(Special& s) { LessOneBox(s); }
void CellBoxLessOne(Projectile& p) { LessOneBox(p); }

// For example, a cell code of TileBase + 7 with offset 0 gives tile 7.
int16 TileFrame(float value, float offset) { return ToInt16(value - static_cast<float>(Game.TileBase) - offset); }

Sprite& FreshWeapon(int slot, const SpawnArgs& a) {
    Sprite& w = Weapons(slot);
    // The slot is wiped before the fields are set, so nothing from the previous thrust, beam or
    // bomb survives into the new one.
    w = Sprite{};
    w.Active = 1;
    w.XPos = a.X;
    w.YPos = a.Y;
    return w;
}

void LogWeapon(std::string_view text) {
    if (Game.DebugLevel > 2) LogMessage(text, 3);
}
