#include "objects/scenery/Switch.h"

#include "core/Cleared.h"
#include "core/Collide.h"
#include "core/Global.h"
#include "sound/Audio.h"
#include "world/Environment.h"

void InitSwitch(Special& s, int, const SpawnArgs& a) {
    CellBoxLessOne(s);
    s.Frame = TileFrame(a.Value);
}

// ---------------------------------------------------------------- per frame

namespace {

constexpr int16 kNeverPressed = 0;
constexpr int16 kPressed = 1;
constexpr int16 kReleased = 2;

const Colour kProbeMark = ColorRgb(255, 0, 255);

bool PressedNow(const Special& s) {
    ImageSetSource(CollisionImage);
    const Colour c = PixelRead(s.XPos, s.YPos);
    if (Game.DebugLevel != 0) {
        ImageSetDest(DebugImage);
        DrawLine(s.XPos - s.HalfWidth, s.YPos - s.HalfHeight, s.XPos + s.HalfWidth, s.YPos + s.HalfHeight,
                 kProbeMark, LineMode::Box);
        DrawCircle(s.XPos, s.YPos, 5, kProbeMark);
        ImageSetDest(SpriteLayer);
    }
    return ColorGreen(c) == Collide::HeroGreen || ColorRed(c) == Collide::Wall;
}

}  // namespace

void PressSwitch(int Index) {
    Special& s = Specials(Index);
    if (PressedNow(s)) {
        if (s.Stage == kPressed) return;
        // The sound only as it goes down; the first press of the visit also
        // shows the hidden stairs.
        PlaySound("Switch", -1);
        if (s.Stage == kNeverPressed) Game.ShowStairs = 1;
        s.Stage = kPressed;
    } else if (s.Stage == kPressed) {
        s.Stage = kReleased;
        // Shut once, as it comes up. A room that opens by itself once cleared
        // is left open: its own check would only open it again.
        if (CurrentZone.OpenCondition != 1) CheckLockdown(2);
    }
}

void UpdateSwitch(int Index) {
    if (IsRoomCleared() == 1) PressSwitch(Index);
    const Special& s = Specials(Index);
    // Held down, it keeps the doors open: they open (and sound) only when the
    // room is shut, whenever that happens while the switch is held.
    if (s.Stage == kPressed) {
        CheckLockdown(1);
        return;  // nothing drawn: the floor's own tile shows
    }
    ImagePut(DungeonTiles(s.Frame, CurrentZone.SubType), SpriteLayer, s.XPos - s.HalfWidth, s.YPos - s.HalfHeight,
             s.XPos + s.HalfWidth, s.YPos + s.HalfHeight);
}
