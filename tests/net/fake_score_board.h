// The server's side of the exchanges, as a well-behaved score server runs
// them on a fake server's connection: the handshake, the opening of a request
// and a whole board of 20 entries; and the manners of servers as the internet
// gives them, with which every exchange still finishes.
#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "net/fake_score_server.h"

namespace fake {

// Each reply in three packets, 100 ms apart.
inline constexpr Manner kInThreePieces{.pieces = 3, .gap = std::chrono::milliseconds(100)};
// Each message read half a second after it came: a time sent too soon after
// it would come glued to the next request.
inline constexpr Manner kReadsLate{.readLate = std::chrono::milliseconds(500)};
// 300 ms a round trip, each reply in two packets.
inline constexpr Manner kFarAway{.pieces = 2, .gap = std::chrono::milliseconds(1),
                                 .delay = std::chrono::milliseconds(300)};

// How a server says "DONE", which follows the last "NEXT" unasked.
enum class DoneSaid {
    Apart,       // a while after it: a receive of its own
    InOneWrite,  // "NEXTDONE" in one write (each padded as the server pads): one receive for both
    BackToBack,  // right behind it, each a packet of its own: one receive for both, mostly
};

}  // namespace fake

namespace {

std::string Name(int i) { return "Player" + std::to_string(i); }
std::string Time(int i) {
    const std::string digits = std::to_string(100 * i);
    return " " + digits;
}

bool Handshake(fake::Peer& p) {
    if (!p.Expect("HELLO")) return false;
    p.Say("OK");
    if (!p.Expect("PREADY")) return false;
    p.Say(" 12");
    if (!p.Expect(" 3655")) return false;  // the game's own answer to 12
    p.Say("LOCKED");
    return true;
}

bool Open(fake::Peer& p, const std::string& request, const std::string& first = "GAMENO") {
    if (!p.Expect(request)) return false;
    p.Say(first);
    if (first == "GAMENO" && !p.Expect(" 3")) return false;
    p.Say("OK");
    return true;
}

// One entry, up to the client's "OK".
bool Entry(fake::Peer& p, const std::string& name, const std::string& time) {
    if (!p.Expect("NAME")) return false;
    p.Say(name);
    if (!p.Expect("SCORE")) return false;
    p.Say(time);
    return p.Expect("OK");
}

// A whole board: `first` (name, time) pairs lead, numbered players follow.
bool ServeBoard(fake::Peer& p, const std::vector<std::pair<std::string, std::string>>& first = {},
                fake::DoneSaid done = fake::DoneSaid::Apart) {
    if (!Open(p, "GETBOARD")) return false;
    for (int i = 1; i <= 20; ++i) {
        const bool given = i <= static_cast<int>(first.size());
        if (!Entry(p, given ? first[i - 1].first : Name(i), given ? first[i - 1].second : Time(i))) return false;
        if (i < 20 || done != fake::DoneSaid::InOneWrite) p.Say("NEXT");
    }
    switch (done) {
        case fake::DoneSaid::Apart: std::this_thread::sleep_for(std::chrono::milliseconds(200)); break;
        case fake::DoneSaid::InOneWrite: p.Say(p.Padded("NEXT") + "DONE"); return true;
        case fake::DoneSaid::BackToBack: break;
    }
    p.Say("DONE");
    return true;
}

}  // namespace
