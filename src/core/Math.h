// Random and direction helpers shared by every object.
#pragma once

#include <string>
#include <string_view>

// 1 when a roll of 0..100 lands at or below Percent, else 0. Draws one number.
float Chance(float Percent);

// Base + a whole number from 0 to Range - 1, drawn again while it equals
// Exclude (compared before the sign). A 50 % roll is made on every call; when
// Sign is "~" and the roll wins, Sign becomes "-" for good. Sign "-" negates.
float RandomRange(float Range, float Base, float Exclude, std::string& Sign);
// The same for a sign that is not kept in a variable (every game call: "+").
float RandomRange(float Range, float Base, float Exclude, std::string_view Sign = "+");

// 1 <-> 3, 2 <-> 4; anything else gives 0.
int OppositeDirection(int Dir);
