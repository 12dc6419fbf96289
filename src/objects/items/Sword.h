// The four sword pickups, offered in order to a hero with the grade below and
// enough maximum health, and the spark bursts of the sword beam.
#pragma once

// Specials slot of a "P-Swo", "P-WSw", "P-MSw" or "P-QNT".
void TakeSword(int Index);
// Sprites slot of a "Spark".
void UpdateSpark(int Index);
