// The score server client, for now the least the engine needs: there is no
// server, so every exchange fails. The score-server issue replaces this file.
#include "net/LeaderClient.h"

float ConnectServer() { return 0; }
float GetBoard() { return 0; }
float SendScore(const std::string&, float) { return 0; }
void DisconnectServer() {}
