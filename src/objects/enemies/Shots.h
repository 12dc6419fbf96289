// What every enemy shot shares.
#pragma once

// A shot has left the play field when it is more than 20 pixels outside it,
// off the page, or above the status bar's lower edge (y 200). All strict: a
// shot exactly on a bound is still in.
bool ShotLeftField(float X, float Y);
