#include "playthrough/ScoreServer.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "core/Global.h"
#include "net/fake_score_board.h"

namespace playthrough {
namespace {

using namespace std::chrono_literals;

constexpr int kPollMs = 100;      // between looks at whether to stop waiting
constexpr int kPlaces = 20;
// A strict server: one receive a message, and it takes its time to read the
// submitted time, so that a next message sent hard behind it would come
// glued to it. Each reply goes out in one write: replies in pieces are the
// score client's own tests' (which play a try again where the machine held
// the server inside a reply), and here such a hold would be charged to the
// game. "DONE" comes right behind the last "NEXT", as a server that writes
// each reply at once sends it.
constexpr fake::Manner kStrict{};
constexpr auto kSlowRead = 100ms;

}  // namespace

ScoreServer::ScoreServer() : server_(kStrict) {
    server_.Run([this](fake::Server& s) { Serve(s); });
}

ScoreServer::~ScoreServer() { Stop(); }

void ScoreServer::PointTheGameAtIt() const {
    ServerHost = "127.0.0.1";
    ServerPort = server_.Port();
    Game.UserName = kPlayer;
    Game.OnlineScores = 1;
}

ScoreServer::Board ScoreServer::FirstBoard() {
    Board board;
    for (int i = 1; i <= kPlaces; ++i) {
        const std::string number = std::to_string(i), time = std::to_string(300 * i);
        board.emplace_back("PLAYER" + number, " " + time);
    }
    return board;
}

ScoreServer::Heard ScoreServer::Stop() {
    stop_ = true;
    server_.Join();
    std::lock_guard hold(lock_);
    return heard_;
}

template <typename Change>
void ScoreServer::Note(Change change) {
    std::lock_guard hold(lock_);
    change(heard_);
}

void ScoreServer::Serve(fake::Server& s) {
    while (!stop_) {
        fake::Peer p = s.Accept(kPollMs);
        if (p.Valid()) return Answer(s, p);
    }
}

// The ending's connection, as a score server answers it: the board, then the
// time if the client sends one, which ends that connection, and the board
// again over the next; then goodbye.
void ScoreServer::Answer(fake::Server& s, fake::Peer& p) {
    Board board = FirstBoard();
    Note([&](Heard& h) {
        h.contacted = true;
        h.lastTime = board.back().second;
    });
    if (!Handshake(p) || !ServeBoard(p, board, fake::DoneSaid::BackToBack)) return;
    const std::string next = p.Receive();  // "SENDSCORE" or "CLOSE"
    if (next == "SENDSCORE") {
        if (!TakeTime(p, board)) return;
        fake::Peer again = s.Accept();
        if (Handshake(again) && ServeBoard(again, board, fake::DoneSaid::BackToBack)) SayGoodbye(again);
        return;
    }
    SayGoodbye(p);
}

void ScoreServer::SayGoodbye(fake::Peer& p) {
    if (!p.Expect("CLOSE")) return;
    p.Say("GOODBYE");
    Note([](Heard& h) { h.closed = true; });
    p.ClientClosed();
}

// From "SENDSCORE" to the end of its connection: the time takes its place
// when it beats the 20th. The time comes alone, in a receive of its own, and
// nothing follows it on its connection.
bool ScoreServer::TakeTime(fake::Peer& p, Board& board) {
    p.Say("GAMENO");
    if (!p.Expect(" 3")) return false;
    p.Say("OK");
    if (!p.Expect(kPlayer)) return false;
    p.Say("SCORE");
    const std::string time = p.Receive(kSlowRead);
    const auto seconds = [](const std::string& t) { return std::atof(t.c_str()); };
    // Only a number: the time glued to what follows it is no time.
    const bool number = !time.empty() && time.find_first_not_of(" 0123456789.E+-") == std::string::npos;
    const bool placed = number && seconds(time) < seconds(board.back().second);
    if (placed) {
        board.back() = {kPlayer, time};
        std::stable_sort(board.begin(), board.end(),
                         [&](const auto& a, const auto& b) { return seconds(a.second) < seconds(b.second); });
    }
    Note([&](Heard& h) {
        h.time = time;
        h.placed = placed;
    });
    return p.HangsUp();
}

}  // namespace playthrough
