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

void ScoreServer::Serve(fake::Server& s) {
    while (!stop_) {
        fake::Peer p = s.Accept(kPollMs);
        if (p.Valid()) return Answer(p);
    }
}

// The ending's connection, as a score server answers it: the board, then the
// time if the client sends one, which takes its place when it beats the
// 20th, then the board again.
void ScoreServer::Answer(fake::Peer& p) {
    Board board = FirstBoard();
    const auto note = [this](auto change) {
        std::lock_guard hold(lock_);
        change(heard_);
    };
    note([&](Heard& h) {
        h.contacted = true;
        h.lastTime = board.back().second;
    });
    if (!Handshake(p) || !ServeBoard(p, board)) return;
    std::string next = p.Read(5);  // "SENDS(CORE)" or "CLOSE"
    if (next == "SENDS") {
        if (!p.Expect("CORE")) return;
        p.Say("GAMENO");
        if (!p.Expect(" 3")) return;
        p.Say("OK");
        if (!p.Expect(kPlayer)) return;
        p.Say("SCORE");
        // The time and the request for the board after it come unframed,
        // back to back: the request's name marks where the time ends.
        std::string time;
        while (time.size() < kLongestTimeAndRequest && !time.ends_with("GETBOARD")) {
            const std::string byte = p.Read(1);
            if (byte.empty()) return;
            time += byte;
        }
        if (!time.ends_with("GETBOARD")) return;
        time.resize(time.size() - std::string_view("GETBOARD").size());
        const auto seconds = [](const std::string& t) { return std::atof(t.c_str()); };
        const bool placed = seconds(time) < seconds(board.back().second);
        if (placed) {
            board.back() = {kPlayer, time};
            std::stable_sort(board.begin(), board.end(),
                             [&](const auto& a, const auto& b) { return seconds(a.second) < seconds(b.second); });
        }
        note([&](Heard& h) {
            h.time = time;
            h.placed = placed;
        });
        // The rest of the board's opening, then the board.
        p.Say("GAMENO");
        if (!p.Expect(" 3")) return;
        p.Say("OK");
        for (int i = 0; i < kPlaces; ++i) {
            if (!Entry(p, board[static_cast<std::size_t>(i)].first, board[static_cast<std::size_t>(i)].second)) return;
            p.Say("NEXT");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // "DONE" apart from the last "NEXT"
        p.Say("DONE");
        next = p.Read(5);
    }
    if (next != "CLOSE") return;
    p.Say("GOODBYE");
    note([](Heard& h) { h.closed = true; });
    p.ClientClosed();
}

}  // namespace playthrough
