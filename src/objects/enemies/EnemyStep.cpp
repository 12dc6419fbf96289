/*
 * Puts enemy pictures on the sprite layer, paints their hit boxes into the collision image and
 * steps their animation counters; DrawEnemy is PutEnemyImage followed by PaintEnemyBox with the
 * same margin on both axes.
 */
#include "core/Collide.h"
#include "objects/enemies/EnemyStep.h"


Colour EnemyColour(int Index) { return ColorRgb(Collide::Enemy, 1, Index); }

void DrawEnemy(int Index, Handle Image, int Margin) {
    PutEnemyImage(Index, Image);
    PaintEnemyBox(Index, Margin, Margin);
}

void PutEnemyImage(int Index, Handle Image, int Wide) {
    const Sprite& s = Sprites(Index);
    const float size = s.Size;
    ImagePut(Image, SpriteLayer, s.XPos - size - Wide, s.YPos - size, s.XPos + size + Wide, s.YPos + size);
}

void PaintEnemyBox(int Index, int MarginX, int MarginY) {
    const Sprite& s = Sprites(Index);
    const float x1 = s.XPos - s.Size, y1 = s.YPos - s.Size;
    const float x2 = s.XPos + s.Size, y2 = s.YPos + s.Size;
    ImageSetDest(CollisionImage);
    // The box fill spans corner to corner plus the margin on each side: Size 16 with Margin 5
    // fills a 42-pixel square.
    DrawLine(x1 - MarginX, y1 - MarginY, x2 + MarginX, y2 + MarginY, EnemyColour(Index), LineMode::BoxFill);
}

void PaintSpriteBox(int Index, Colour Paint) {
    const Sprite& s = Sprites(Index);
    ImageSetDest(CollisionImage);
    DrawLine(s.XPos - s.Size, s.YPos - s.Size, s.XPos + s.Size, s.YPos + s.Size, Paint, LineMode::BoxFill);
}

bool AnimationDue(Sprite& s) {
    if (s.AnimationDelay == s.MaxDelay) {
        s.AnimationDelay = 0;
        return true;
    }
    s.AnimationDelay = static_cast<int16>(s.AnimationDelay + 1);
    return false;
}

bool AnimationDueCounted(Sprite& s) {
    s.AnimationDelay = static_cast<int16>(s.AnimationDelay + 1);
    if (s.AnimationDelay != s.MaxDelay) return false;
    s.AnimationDelay = 0;
    return true;
}

// Any frame other than First, not only First + 1, goes back to First: with First 3, frame 3 gives
// 4 and frame 7 gives 3.
void ToggleFrame(int16& frame, int first) { frame = static_cast<int16>(frame == first ? first + 1 : first); }
