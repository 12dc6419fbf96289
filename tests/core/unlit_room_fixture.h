// An unlit overworld zone ready for the fade-in that lights it: the zone
// "Start32" as the current one, tiles and hero pictures to compose with.
#pragma once

#include "core/Global.h"
#include "core/Transitions.h"
#include "platform.h"

namespace {

// Call after the zone's type and sprite limits are set.
inline void MakeUnlitStart32() {
    const Handle tile = ImageNew(8, 8);
    OverworldTiles.Fill(tile);
    PlayerImages.Fill(tile);
    CurrentZone.SubType = 3;
    NextZone = CurrentZone;
    Game.ZoneName = "Start32";
    ActiveFile = "World\\Start32.qlz";
    Game.RoomUnlit = 1;
    Game.AlphaEffect = 250;
    Transition.StepsShown = 0;
}

}  // namespace
