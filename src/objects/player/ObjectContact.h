// The object branches of the hero's contact chain. Each reads the slot or
// cell in the blue (and green) part of its colour and uses it only when it
// names an object of its class that is in use; anything else does nothing.
#pragma once

#include "objects/player/Contact.h"

void WakeStatue(const ContactSamples& Samples);     // red 30: the statue knight of that cell
void CollectDrop(const ContactSamples& Samples);    // red 50: heart, money, bombs, fairy, clock
void TouchItem(const ContactSamples& Samples);      // red 60: the item starts its hold-up
void TakeBlast(const ContactSamples& Samples);      // red 70: a bomb's cloud hurts, once
void ForgetSpentBlast();  // once a pass: the blast that hurt him, once its maker is gone, may be another's
void BuyFromShop(const ContactSamples& Samples);    // red 110: the offer, when the money exceeds its price
void TouchPrincess(const ContactSamples& Samples);  // red 140: the ending starts
void TouchEnemy(const ContactSamples& Samples);     // red above 249: contact damage, or the blob's grab
