// The frame that almost every enemy runs, and the two ways its pictures step.
// A kind's procedure reads as its differences from these.
#pragma once

#include "core/Records.h"
#include "platform.h"

// The collision colour of an ordinary enemy: its class in red and green, its
// slot in blue, so that whoever reads the pixel finds the sprite.
Colour EnemyColour(int Index);

// Puts Image into the body square (centre plus and minus Size, corners
// included) on the sprite layer, then paints the square grown by Margin on
// every side into the collision image in the enemy's colour. Leaves the
// collision image as the drawing destination.
void DrawEnemy(int Index, Handle Image, int Margin = 0);

// The two halves of DrawEnemy for kinds whose picture or hit box is wider
// than tall: Image into the body square widened by Wide on the left and
// right; the hit box widened by MarginX and MarginY, destination left on the
// collision image.
void PutEnemyImage(int Index, Handle Image, int Wide = 0);
void PaintEnemyBox(int Index, int MarginX, int MarginY);
// The body square, corners included, filled with Paint in the collision
// image, which stays the destination: for kinds painted in another class.
void PaintSpriteBox(int Index, Colour Paint);

// "Test then count": the frame steps when AnimationDelay has reached MaxDelay
// (true, and the delay starts again), so each picture shows MaxDelay + 1 frames.
bool AnimationDue(Sprite& s);

// "Count then test": the delay is counted first, so each picture shows
// MaxDelay frames.
bool AnimationDueCounted(Sprite& s);

// Toggles Frame between 1 and 2 (or First and First + 1).
void ToggleFrame(int16& frame, int first = 1);

// How a kind differs from the common step.
struct EnemyStep {
    float charge = 0;       // 0 never charges; else the factor of a rush along the facing line
    int margin = 0;         // pixels the hit box is grown by on every side
    Colour flashColour = 0; // the colour of the kind's pictures that flashes while hurt
    int hurtMode = 1;       // HurtSprite's mode: 0 flash only, 1 with knock-back
};

// One frame of the common step for Sprites slot Index: if not hurt, walk
// (WanderSprite over four directions), animate (the kind's Animate, given the
// record), draw Picture(record) and paint the hit box; if hurt, the shared
// hurt flash of Picture(record).
template <typename Animate, typename Picture>
void RunEnemyStep(int Index, const EnemyStep& step, Animate animate, Picture picture);

// ---- the template's body

#include "core/Global.h"
#include "sprites/Hurt.h"
#include "sprites/Wander.h"

template <typename Animate, typename Picture>
void RunEnemyStep(int Index, const EnemyStep& step, Animate animate, Picture picture) {
    Sprite& s = Sprites(Index);
    if (s.Hurt == 0) {
        WanderSprite(4, Index, s.WalkRange, s.WalkBase, step.charge);
        animate(s);
        DrawEnemy(Index, picture(s), step.margin);
    } else {
        HurtSprite(Index, picture(s), step.flashColour, step.hurtMode, 0);
    }
}
