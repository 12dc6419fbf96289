// Where the enemy tests put the enemy they watch, and its size: the middle
// of the field, clear of its edges, at the walking kinds' size.
#pragma once

namespace {

constexpr float kX = 500, kY = 480;
constexpr int kSize = 23;

}  // namespace
