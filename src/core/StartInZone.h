// Play begun in a named zone, past the title screen and the main menu: for
// the tools that start the game anywhere in the world.
#pragma once

#include <string>

// Makes the zone Name (a bare zone name whose file is in World) the current
// zone the way a direct load does, with its music and ambient loop, and names
// it the current zone, so that its exits and a later "Return" lead on. The
// hero stands on its arrival cell, or at (X, Y) on the page when X is not
// negative; the zone's objects are spawned and the status bar drawn. Where
// he cannot stand there he is put on the nearest ground where he can; false
// when the zone has none (he is then left where he was asked to be).
bool BeginPlayInZone(const std::string& Name, float X, float Y);
