#include "objects/bosses/Vrakn.h"

#include "core/Global.h"
#include "platform.h"

namespace {

// It moves diagonally: (MoveX, MoveY) in units of its Speed, by Direction.
struct Diagonal {
    float x, y;
};
constexpr Diagonal kVraknSteps[] = {{0, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};

}  // namespace

void InitVrakn(Sprite& s, int, const SpawnArgs&) {
    // Kept as the boss has always started: x from the height, y from the width.
    // Its opening scene moves it to its real place before the fight.
    s.XPos = static_cast<float>(Game.ScreenHeight) / 2.0f;
    s.YPos = static_cast<float>(Game.ScreenWidth) / 2.0f;
    s.Health = 4;
    s.Damage = 2.0f;
    s.Speed = 3.0f;
    s.Size = ToInt16(2.25f * static_cast<float>(HeroSize()));
    s.MaxDelay = 100;
    s.Stage = 0;
    s.MaxCount = 60;
    s.Direction = RandomWhole(4, 1);
    const Diagonal& step = kVraknSteps[s.Direction];
    s.MoveX = step.x * s.Speed;
    s.MoveY = step.y * s.Speed;
    s.Misc = 250;  // its opening scene has not run yet
    s.Hostile = 1;
}
