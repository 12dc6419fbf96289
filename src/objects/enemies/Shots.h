// What every enemy shot shares.
#pragma once

// A shot has left the play field when it is more than 20 pixels outside it,
// off the page, or above the status bar's lower edge (y 200). All strict: a
// shot exactly on a bound is still in.
bool ShotLeftField(float X, float Y);

// One step of a straight shot in Projectiles slot Index: moves it, removes it
// once it has left the field, and tests it against the hero. True while it is
// still in flight, to be drawn.
bool FlyStraightShot(int Index);
