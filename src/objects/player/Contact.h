// The terrain branches of the hero's contact chain: zone exits and passages
// into secret zones, walls and locked doors, water and the ladder (the raft
// ride has Raft.h); and the two samples that every branch of the chain reads.
#pragma once

#include "platform.h"

// What the probes read this call. A branch takes its colour with Pick (the
// sample carrying the branch's class, Colour2 first) or, where the chain says
// so, from Colour1.
struct ContactSamples {
    Colour Colour1 = 0;
    Colour Colour2 = 0;

    bool Either(int red) const;         // either sample has that red part
    bool Both(int red) const;           // both samples have it
    bool EitherAbove(int red) const;    // either sample's red part is above it
    Colour Pick(int red) const;         // Colour2 when its red is `red`, else Colour1
};

// Takes the exit band or secret passage under Colour1 (blue 1..4 an exit in
// that direction, 5 a hole, 6 stairs, 7 a dried lake's stairs).
void TakeExit(const ContactSamples& Samples);

// Undoes the step into a wall and unlocks the door when both samples read a
// locked door and the hero has a key. UnlockDoor probes again into Samples.
void MeetWall(ContactSamples& Samples);

// Lays the ladder over the water ahead, against the ground the hero stands on
// and centred on him across his way, when he has one that is not lying
// elsewhere; otherwise undoes the step.
void MeetWater();

// Moves the hero back by MovementSpeed against his facing.
void UndoStep();
// A step a key made from ground to where the zone holds him (a wall his
// probes did not see, under a flyer or a sprite's box) is taken back as a
// step into a wall is.
void KeepKeyStepOnGround();
// Moves the hero Pixels the way he faces.
void MoveAhead(float Pixels);
