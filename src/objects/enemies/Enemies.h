// Enemy services that the engine calls directly (event-timer handlers).
#pragma once

void FireBlueMagrusks();
void StartBubbleCurse();
void EndBubbleCurse();
