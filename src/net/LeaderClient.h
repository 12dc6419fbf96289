// The score server client: connecting with the handshake, downloading the top
// list into Board, submitting a time and saying goodbye. Every exchange blocks
// the game thread; each awaited reply takes at most kReplyWait seconds.
#pragma once

#include <string_view>

// 1 connected and accepted, 2 banned, 0 otherwise.
// The server's name looked up on a thread from now, for ConnectServer.
void LookUpServerAhead();
int ConnectServer();
// 1 when all 20 entries came and the server ended with "DONE", else 0.
int GetBoard();
// 1 sent (the server confirms nothing), 2 banned, 0 otherwise.
int SendScore(std::string_view playerName, float time);
void DisconnectServer();

// Whether Board holds the name (as the server keeps it: in capitals) with the
// time (as it went over the wire): how a submission shows that it arrived.
bool BoardHolds(std::string_view playerName, float time);
