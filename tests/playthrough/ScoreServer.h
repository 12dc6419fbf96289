// The score server the play-through's ending submits its time to: the
// score-client tests' loopback fake server, strict (one receive a message),
// each reply in one write, serving a board of twenty times to the ending's
// connection, and again over a second one after a time.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "net/fake_score_server.h"

namespace playthrough {

class ScoreServer {
public:
    using Board = std::vector<std::pair<std::string, std::string>>;  // name, time as sent (" 1234")

    static constexpr const char* kPlayer = "PILOT";  // the board name the game is given

    ScoreServer();  // listening, and waiting for the ending's connection
    ~ScoreServer();
    ScoreServer(const ScoreServer&) = delete;
    ScoreServer& operator=(const ScoreServer&) = delete;

    // The game's score settings: this server, and a board name of its own
    // (the shipped "EDITME" keeps the game off the board). Called on the
    // game's thread once it has started up, which sets its own server.
    void PointTheGameAtIt() const;

    // What one ending told it; after Stop.
    struct Heard {
        bool contacted = false;
        std::string time;       // the time submitted, "" for none
        bool placed = false;    // that time earned a place, and the board it served afterwards held it
        bool closed = false;    // the client said goodbye
        std::string lastTime;   // the 20th time on the board it served first
    };
    // Stops waiting for a connection and ends the exchange under way.
    Heard Stop();

    // Twenty players, the 20th at 6000 s: any ending within the play-through's
    // frame budget earns a place.
    static Board FirstBoard();

private:
    void Serve(fake::Server& s);  // waits for the ending's connection, until stopped
    void Answer(fake::Server& s, fake::Peer& p);
    bool TakeTime(fake::Peer& p, Board& board);
    void SayGoodbye(fake::Peer& p);
    template <typename Change>
    void Note(Change change);  // a change to what it heard, under its lock

    fake::Server server_;
    std::atomic<bool> stop_{false};
    std::mutex lock_;
    Heard heard_;
};

}  // namespace playthrough
