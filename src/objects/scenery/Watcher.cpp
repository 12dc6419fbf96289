#include "objects/scenery/Watcher.h"

#include "core/Global.h"
#include "platform.h"
#include "sound/Audio.h"
#include "world/Draw.h"
#include "world/Maps.h"

namespace {

constexpr float kProbeMark = 5;  // radius of the debug mark on the probe point

}  // namespace

bool WatcherTriggered(float XPos, float YPos, int HalfWidth, int HalfHeight, int Trigger) {
    ImageSetSource(CollisionImage);
    const Colour c = PixelRead(XPos, YPos);
    if (Game.DebugLevel != 0) {
        const Colour mark = ColorRgb(255, 0, 255);
        ImageSetDest(DebugImage);
        DrawLine(XPos - HalfWidth, YPos - HalfHeight, XPos + HalfWidth, YPos + HalfHeight, mark, LineMode::Box);
        DrawCircle(XPos, YPos, kProbeMark, mark);
    }
    return ColorRed(c) == Trigger;
}

void ShowOpening(int Column, int Row, int Opening) {
    SpawnMatrix(Column, Row) = static_cast<int16>(Opening);
    DrawZone(MapLayer, TopLayer, 2, 0);
    ImageSetDest(CollisionImage);  // as the later painters of the pass expect it
    PlaySound("Secret", -1);
    SaveZone();
}
