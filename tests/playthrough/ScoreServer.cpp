#include "playthrough/ScoreServer.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "core/Global.h"
#include "net/fake_score_board.h"

namespace playthrough {
namespace {

constexpr int kPollMs = 100;      // between looks at whether to stop waiting
constexpr std::size_t kLongestTimeAndRequest = 32;
constexpr std::string_view kBoardRequest = "GETBOARD";
constexpr int kPlaces = 20;

}  // namespace

ScoreServer::ScoreServer() {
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
    for (int i = 1; i <= kPlaces; ++i) board.emplace_back("PLAYER" + std::to_string(i), " " + std::to_string(300 * i));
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
        if (p.Valid()) return Answer(p);
    }
}

// The ending's connection, as a score server answers it: the board, then the
// time if the client sends one, then the board again; then goodbye.
void ScoreServer::Answer(fake::Peer& p) {
    Board board = FirstBoard();
    Note([&](Heard& h) {
        h.contacted = true;
        h.lastTime = board.back().second;
    });
    if (!Handshake(p) || !ServeBoard(p, board)) return;
    std::string next = p.Read(5);  // "SENDS(CORE)" or "CLOSE"
    if (next == "SENDS") {
        if (!TakeTime(p, board)) return;
        next = p.Read(5);
    }
    if (next != "CLOSE") return;
    p.Say("GOODBYE");
    Note([](Heard& h) { h.closed = true; });
    p.ClientClosed();
}

// From "SENDSCORE" to the board after it: the time takes its place when it
// beats the 20th.
bool ScoreServer::TakeTime(fake::Peer& p, Board& board) {
    if (!p.Expect("CORE")) return false;
    p.Say("GAMENO");
    if (!p.Expect(" 3")) return false;
    p.Say("OK");
    if (!p.Expect(kPlayer)) return false;
    p.Say("SCORE");
    // The time and the request for the board after it come unframed, back
    // to back: the request's name marks where the time ends.
    std::string time;
    while (time.size() < kLongestTimeAndRequest && !time.ends_with(kBoardRequest)) {
        const std::string byte = p.Read(1);
        if (byte.empty()) return false;
        time += byte;
    }
    if (!time.ends_with(kBoardRequest)) return false;
    time.resize(time.size() - kBoardRequest.size());
    const auto seconds = [](const std::string& t) { return std::atof(t.c_str()); };
    const bool placed = seconds(time) < seconds(board.back().second);
    if (placed) {
        board.back() = {kPlayer, time};
        std::stable_sort(board.begin(), board.end(),
                         [&](const auto& a, const auto& b) { return seconds(a.second) < seconds(b.second); });
    }
    Note([&](Heard& h) {
        h.time = time;
        h.placed = placed;
    });
    // The rest of the board's opening, then the board.
    p.Say("GAMENO");
    if (!p.Expect(" 3")) return false;
    p.Say("OK");
    for (const auto& [name, entry] : board) {
        if (!Entry(p, name, entry)) return false;
        p.Say("NEXT");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // "DONE" apart from the last "NEXT"
    p.Say("DONE");
    return true;
}

}  // namespace playthrough
