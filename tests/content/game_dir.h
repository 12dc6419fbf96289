// The built game folder, whose files the content tests read.
#pragma once

#include <string>

inline const std::string kGameDir = QUENHOLT_GAME_DIR;
