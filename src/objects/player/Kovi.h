// The hero: body and probes, contacts, sword, hurt and death, drawing.
#pragma once

#include "platform.h"

void DrawPlayer();
void DrawPlayerImage(Handle Dest);
void HandlePlayerContact();
void UpdatePlayerSword();
void HurtPlayer();
void KillPlayer();
void EndDeathPause();
void ProbeAhead(Colour& Colour1, Colour& Colour2);
