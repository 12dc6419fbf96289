// The TCP client's side that the runner and tests see.
#pragma once

struct addrinfo;

// Closes every open connection (the program's end does this).
void ConnectionCloseAll();

namespace net {

// How long ConnectionOpen may take for the name look-up and for the connect
// (each), in seconds. Tests shorten it; the default is a few seconds.
void SetTimeout(double seconds);
double Timeout();

// The name look-up, with getaddrinfo's contract (its list is freed with
// freeaddrinfo). Tests put in one that never answers or gives addresses of
// their own; nullptr puts getaddrinfo back.
using LookupFunction = int (*)(const char* host, const char* port, const addrinfo* hints, addrinfo** result);
void SetLookup(LookupFunction lookup);

// Most bytes one ConnectionReceive hands back; the rest waits for the next.
inline constexpr unsigned kMaxReceive = 64 * 1024;

}  // namespace net
