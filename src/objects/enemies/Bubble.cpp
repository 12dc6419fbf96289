#include "objects/enemies/Bubble.h"

#include "core/Global.h"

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

void StartBubbleCurse() {
    if (Game.AttackLatch == 1) EventTimerSwitch(BubbleTimer, TimerSwitch::Off);
    Game.AttackLatch = 1;
    EventTimerSwitch(BubbleTimer, TimerSwitch::On);
}

void EndBubbleCurse() {
    EventTimerSwitch(BubbleTimer, TimerSwitch::Off);
    Game.AttackLatch = 0;
}
