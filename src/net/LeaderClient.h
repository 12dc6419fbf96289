// The score server client.
#pragma once

#include <string>

float ConnectServer();
float GetBoard();
float SendScore(const std::string& Name, float Time);
void DisconnectServer();
