// The TCP client's side that the runner and tests see.
#pragma once

// Closes every open connection (the program's end does this).
void ConnectionCloseAll();

namespace net {

// How long ConnectionOpen may take for the name look-up and for the connect
// (each), in seconds. Tests shorten it; the default is a few seconds.
void SetTimeout(double seconds);
double Timeout();

// Most bytes one ConnectionReceive hands back; the rest waits for the next.
inline constexpr unsigned kMaxReceive = 64 * 1024;

}  // namespace net
