// The score server client without a server: every exchange fails, so the
// game plays on without a score board.
#include "net/LeaderClient.h"

float ConnectServer() { return 0; }
float GetBoard() { return 0; }
float SendScore(const std::string&, float) { return 0; }
void DisconnectServer() {}
