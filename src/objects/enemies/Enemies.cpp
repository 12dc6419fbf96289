// Enemy services the engine calls directly: the least it needs, no blue
// Magrusk fires and the bubble's curse is whole.
#include "objects/enemies/Enemies.h"

#include "core/Global.h"

void FireBlueMagrusks() {}

void StartBubbleCurse() {
    if (Game.AttackLatch == 1) EventTimerSwitch(BubbleTimer, TimerSwitch::Off);
    Game.AttackLatch = 1;
    EventTimerSwitch(BubbleTimer, TimerSwitch::On);
}

void EndBubbleCurse() {
    EventTimerSwitch(BubbleTimer, TimerSwitch::Off);
    Game.AttackLatch = 0;
}
