// Changes to the current zone's spawn matrix that last: what is taken or
// killed for good is cleared from the grid and the zone file is rewritten.
#pragma once

#include <string_view>

// Clears the first cell (row by row, then column) holding Code and writes it
// as DeleteCell does. Nothing is written when no cell holds it.
void DeleteSprite(int Code);
// Clears the cell for good: the save file is written first, then the zone
// file. The hero's record already holds what he took, so a failure or a kill
// between the two writes can leave the object in the world, never lose it.
void DeleteCell(int Column, int Row);
// Deletes the spawn id of a boss (a kind whose Death is Boss or FinalBoss) by
// its object code; other codes do nothing.
void DeleteBoss(std::string_view Name);
// Every cell holding OldCode becomes NewCode; SkipSave 0 writes the zone file
// after each changed cell, any other value keeps the change in memory.
void ReplaceSprite(int OldCode, int NewCode, int SkipSave);
// The table an object lives in.
enum class ObjectTable { Sprites, Projectiles, Specials };
// The grid column / row under the object in slot Index of Table, not rounded.
float GetMatrixColumn(int Index, ObjectTable Table);
float GetMatrixRow(int Index, ObjectTable Table);
