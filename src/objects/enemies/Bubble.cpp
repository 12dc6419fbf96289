#include "objects/enemies/Bubble.h"

#include "core/Global.h"
#include "core/Math.h"
#include "sprites/Probes.h"
#include "sprites/Wander.h"
#include "world/Tiles.h"

void InitBubble(Sprite& s, int, const SpawnArgs&) {
    s.Health = 1;
    s.Damage = 0.1f;
    s.Size = HeroSize();
    s.Speed = 3.0f;
    s.Direction = RandomWhole(4, 1);
    s.WalkBase = 60;
    s.WalkRange = 100;
    s.Hostile = 0;  // a curse, not an enemy: the room counts as cleared without it
}

// ---------------------------------------------------------------- per frame

// The Bubble paints nothing into the collision image: sword, shots and the
// hero's own contact test never find it. Its walk still runs into the hero
// (the cursing touch) and into blasts; its corners give the harmless touch.
void UpdateBubble(int Index) {
    {
        const Sprite& s = Sprites(Index);
        WanderSprite(4, Index, s.WalkRange, s.WalkBase, 0);
    }
    const Sprite& s = Sprites(Index);
    CheckSpriteContact(s.XPos, s.YPos, s.Size, Index);

    const int r = static_cast<int>(RandomRange(255, 0, 0));
    const int g = static_cast<int>(RandomRange(255, 0, 0));
    const int b = static_cast<int>(RandomRange(255, 0, 0));
    const Handle tinted = SwapColor(BubbleImage, ColorRgb(248, 56, 0), ColorRgb(r, g, b));
    const float size = s.Size;
    ImagePut(tinted, SpriteLayer, s.XPos - size, s.YPos - size, s.XPos + size, s.YPos + size);
    ImageFree(tinted);
}

// ---------------------------------------------------------------- the curse

// Every touch restarts the five seconds, also one made while the latch is
// already closed by the curse or by an attack's cool-down.
void StartBubbleCurse() {
    EventTimerSwitch(BubbleTimer, TimerSwitch::Off);
    Game.AttackLatch = 1;
    EventTimerSwitch(BubbleTimer, TimerSwitch::On);
}

void EndBubbleCurse() {
    EventTimerSwitch(BubbleTimer, TimerSwitch::Off);
    Game.AttackLatch = 0;
}

// No timer yet (before start-up has made them), no curse.
bool BubbleCurseRunning() { return BubbleTimer != 0 && EventTimerOn(BubbleTimer); }
