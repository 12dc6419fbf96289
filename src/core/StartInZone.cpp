/*
 * Starts play directly in a named zone: loads and draws it, places and settles the hero, spawns
 * its sprites and draws the status bar.
 */
#include "core/StartInZone.h"

#include "core/Frame.h"
#include "core/Global.h"
#include "core/Transitions.h"
#include "core/Update.h"
#include "objects/player/Footing.h"
#include "sprites/SpawnSprite.h"
#include "ui/UI.h"
#include "world/Draw.h"
#include "world/Maps.h"

bool BeginPlayInZone(const std::string& Name, float X, float Y) {
    Game.ShowTitle = 0;
    Game.ShowMenu = 0;
    std::string path = Name + Game.MapExtension.Trimmed();
    LoadZone(path, 1);
    Game.ZoneName = Name;
    DrawZone(MapLayer, TopLayer, 0, 0);
    ClearLayer(CollisionImage);
    ClearLayer(SpriteLayer, true);
    // Code 1 on the current grid: every match is a 1, so the scan ends on the last such cell in
    // row order; with none he stays mid-page.
    PlacePlayerOnCode(1, 1);
    if (X >= 0) {
        Player.XPos = X;
        Player.YPos = Y;
    }
    DrawTileCollision();
    DrawTriggerCollision();
    DrawDoorCollision();
    const bool stands = SettleHero();
    SettleHeroWhenPainted();  // again once the zone's objects paint too
    SpawnZoneSprites(0);
    DrawHUD();
    PrepareForPlay();
    return stands;
}
