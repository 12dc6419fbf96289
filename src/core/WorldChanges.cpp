// Lasting changes to the current zone's spawn matrix.
#include "core/WorldChanges.h"

#include <string_view>

#include "core/Global.h"
#include "core/Log.h"
#include "core/Save.h"
#include "platform.h"
#include "sprites/Kinds.h"
#include "sprites/SpawnIds.h"
#include "world/Maps.h"

namespace {

// A counted enemy (the many-headed dragon) keeps its head count in the cell
// below its own. Once the dragon is gone for good, that number would spawn an
// ordinary enemy on the next visit; it goes with the dragon, in the same zone
// write.
void ClearHeadCount(int countedSpawnId) {
    for (int y = 1; y < CurrentZone.SpriteLimitY; ++y)
        for (int x = 1; x <= CurrentZone.SpriteLimitX; ++x)
            if (SpawnMatrix(x, y) == countedSpawnId) {
                SpawnMatrix(x, y + 1) = 0;
                return;
            }
}

// The coordinates of an object in one of the three tables.
struct Position {
    float x;
    float y;
};

Position ObjectPosition(int i, ObjectTable table) {
    switch (table) {
        case ObjectTable::Sprites: return {Sprites(i).XPos, Sprites(i).YPos};
        case ObjectTable::Projectiles: return {Projectiles(i).XPos, Projectiles(i).YPos};
        case ObjectTable::Specials: break;
    }
    return {Specials(i).XPos, Specials(i).YPos};
}

// The cell under coordinate p, counted from 1 and not rounded.
float CellOf(float p, float edge, float size) { return (p - edge - (size / 2 - 1)) / size + 1; }

}  // namespace

void DeleteSprite(int Code) {
    if (Game.DebugLevel >= 3) {
        LogMessage("Engine -> Removing Sprite# :" + StringFromInt32(Code) + " from world", 3);
    }
    for (int y = 1; y <= CurrentZone.SpriteLimitY; ++y) {
        for (int x = 1; x <= CurrentZone.SpriteLimitX; ++x) {
            if (SpawnMatrix(x, y) == Code) {
                DeleteCell(x, y);
                return;
            }
        }
    }
}

void DeleteCell(int Column, int Row) {
    SpawnMatrix(Column, Row) = 0;
    SaveGame("DeleteSprite");
    SaveZone();
}

void DeleteBoss(std::string_view Name) {
    const Death death = SpriteKindOf(Name).death;
    if (death != Death::Boss && death != Death::FinalBoss) return;
    const SpawnId* id = FindSpawnId(SpawnIdOf(Name));
    if (id == nullptr) return;
    if (id->kind == IdKind::Counted) ClearHeadCount(id->id);
    DeleteSprite(id->id);
}

void ReplaceSprite(int OldCode, int NewCode, int SkipSave) {
    if (Game.DebugLevel >= 3) {
        LogMessage("Engine -> Replacing Sprite# :" + StringFromInt32(OldCode) + " with " + StringFromInt32(NewCode), 3);
    }
    for (int y = 1; y <= CurrentZone.SpriteLimitY; ++y) {
        for (int x = 1; x <= CurrentZone.SpriteLimitX; ++x) {
            if (SpawnMatrix(x, y) == OldCode) {
                SpawnMatrix(x, y) = NewCode;
                if (SkipSave == 0) SaveZone();
            }
        }
    }
}

float GetMatrixColumn(int Index, ObjectTable Table) {
    return CellOf(ObjectPosition(Index, Table).x, Game.FieldLeft, Game.TileWidth);
}

float GetMatrixRow(int Index, ObjectTable Table) {
    return CellOf(ObjectPosition(Index, Table).y, Game.FieldTop, Game.TileHeight);
}
