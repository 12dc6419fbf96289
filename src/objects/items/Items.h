// The item weapons and effects that the engine calls.
#pragma once

void UseBoomerang();
void UseBow();
void UseCandle();
void UseFlute();
void PotionCode();
void EndPotionEffect();
void UpdateBomb();
void FreezeSprites();
