// The object tables' slot searches and the removal of objects. Slots are
// addressed by number everywhere (dispatchers, collision colours, links between
// objects), so a slot keeps its place for its object's whole life and the
// tables are never compacted. A slot is free exactly when its Active is 0.
#pragma once

// Slot searches. Each returns the first free slot in its scan order and marks
// nothing: the caller takes the slot (Active = 1, or SnakeSlots = 1) before it
// searches again. A full table raises the table's error (98, 93, 94, 96).
int FindFreeSprite();                // Sprites 1 .. SlotCount; 98
int FindFreeProjectile(int Order);   // Order 1: SlotCount .. 1, else 1 .. SlotCount; 93
bool HasFreeProjectile();            // a slot that FindFreeProjectile would find
int FindFreeSpecial(int Order);      // as FindFreeProjectile over Specials; 94
int FindFreeSnake();                 // SnakeSlots 1 .. 4; 96
bool HasFreeSnake();                 // a row that FindFreeSnake would find

// Single-slot removals: the slot becomes free, its name keeps the code behind
// a "-" mark and every other field is zeroed. They do not test Active.
void RemoveSprite(int Index);
void RemoveProjectile(int Index);
void RemoveSpecial(int Index);

// Bulk removals.
void RemoveAllSprites();
void RemoveAllSpecials();
void ClearAllObjects();                // all three tables, snake slots, weapon slots 2 and 3, sprite layer
void RemoveSpritesByName(int Index);   // every sprite named as slot Index, itself included
void RemoveSpritesByMaster(int Master);
