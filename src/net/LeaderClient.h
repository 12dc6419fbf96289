// The score server client: connecting with the handshake, downloading the top
// list into Board, submitting a time and saying goodbye. Each exchange is a
// ScoreExchange moved on a step at a time, so that the game can go on while
// it runs; the four waiting forms run one to its end.
//
// A connection is judged by the time its server takes: the time a reply was
// awaited, from the request (or the reply before, when the server goes on
// unasked) until its last bytes arrived. The time the game takes before it
// looks or asks again is its own, however slow its passes on a busy machine.
// The opening is bounded by the connection's own limits (net::Timeout for the
// look-up and for each address's connect). The server has
// kExchangeStartSeconds from its greeting; every reply that comes earns it
// kSecondsPerReply more and gives back the time the reply took, up to
// kReplyTimePaid; it never has more than kExchangeMostSeconds. A server far
// away, or one that answers in pieces, is paid for its pace and finishes the
// board and the submission; a silent one, or one that takes seconds a reply,
// is cut within a few seconds of its own time. The exchanges made on a
// connection end with it, whatever the server does.
//
// A patient connection (the start-up's download, behind a live title and
// menu) has no most: each reply gives back its time up to kReplyWait, so a
// server however far away finishes as long as each reply comes in time.
#pragma once

#include <string_view>

#include "core/Global.h"

inline constexpr double kExchangeStartSeconds = 3;
inline constexpr double kSecondsPerReply = 0.25;
inline constexpr double kReplyTimePaid = 0.6;
inline constexpr double kExchangeMostSeconds = 90;

// Seconds of its own time the server has on a connection that has taken
// `replies` replies, which gave it back `paid` seconds of their time; and on a
// patient one.
double ExchangeSeconds(int replies, double paid);
double PatientSeconds(int replies, double paid);

// Begin an exchange. BeginConnect opens a new connection; the others go on
// over the exchange's connection, which the last one left open. A submission
// succeeds once the server's system has acknowledged every byte of the time,
// which nothing may follow, and the server has not closed with it unread: it
// then ends its connection in order.
void BeginConnect(ScoreExchange& exchange, bool patient = false);
void BeginBoard(ScoreExchange& exchange);
void BeginSubmit(ScoreExchange& exchange, std::string_view playerName, float time);
void BeginGoodbye(ScoreExchange& exchange);
// Moves the exchange on as far as it goes without waiting. Returns the
// seconds after which another step may find more to do (sooner when bytes
// arrive), or -1 once it has ended with its Result. An exchange that fails
// closes its connection (Connection 0).
double StepScoreExchange(ScoreExchange& exchange);

// The waiting forms, on ScoreClient.
// 1 connected and accepted, 2 banned, 0 otherwise.
int ConnectServer();
// 1 when all 20 entries came and the server ended with "DONE", else 0.
int GetBoard();
// 1 once the server has the time (its system acknowledged every byte, and no
// reset showed it closed with the time unread; the server itself confirms
// nothing), 2 banned, 0 otherwise: a connection that ended, reset or refused
// before is a failure. The connection ends with it: what follows needs a new
// one. The name goes out as given, in capitals: a caller with a field of
// fixed length cuts its padding first.
int SendScore(std::string_view playerName, float time);
void DisconnectServer();

// Whether Board holds the name (as the server keeps it: in capitals) with the
// time (as it went over the wire): how a submission shows that it arrived.
bool BoardHolds(std::string_view playerName, float time);
