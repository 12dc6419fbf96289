// The real back end's sound output through OpenAL Soft.
#pragma once

#include <memory>

#include "backend.h"

// A driver on the default device, or nullptr when no device can be opened
// (the caller then falls back to backend::MakeNullSoundDriver()).
std::unique_ptr<backend::SoundDriver> MakeOpenAlSoundDriver();
