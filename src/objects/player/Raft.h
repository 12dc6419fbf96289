// The raft ride, the contact chain's raft branch: boarded where the hero's
// leading probe meets a dock, it carries him along the line of docks he faces
// to the ground past its far end.
#pragma once

#include "objects/player/Contact.h"

// One pass of the raft: the start on the dock, the glide, the landing.
void RideRaft(const ContactSamples& Samples);

// While a ride runs the keys and the way he faces are the ride's, whatever
// let go of them. Called each contact pass before the look ahead.
void HoldRide();

// A wall met on a ride. A ride the bank holds for kRideWalls walls puts him
// back where he boarded.
void RideMetWall();

// A ride the bank held starts no other until the dock is out of the probes.
void ForgetHeldRide(const ContactSamples& Samples);

// Ends a ride where he is: the locks lifted, the sword his again.
void EndRide();
