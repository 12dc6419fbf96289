// Damage to the hero: the pending hurt applied with the ring's factor, the
// throw-back and its cool-down, and the death sequence.
#pragma once

// Applies the pending damage in Player.IsHurt (below 10) and runs one pass of
// the throw-back (10) or its end (20). Called by the contact handling once a
// pass while IsHurt is not 0.
void HurtPlayer();

// The whole death sequence, drawn in its own loops; returns with GameOver 1
// and the game-over timer running.
void KillPlayer();

// Handler of event 8: ends the death sequence's first pause.
void EndDeathPause();
