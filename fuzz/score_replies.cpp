// The score client against a strict server (one receive a message) that
// answers each of its messages with the next reply of the input, in a manner
// the input gives too: in pieces with gaps between them, late (up to just
// within the client's limit), glued to the next reply, or without waiting to
// be asked. The first byte picks the session: even, the start-up download of
// the board; odd, a submission. Then replies follow, each a manner byte, a
// length byte and that many bytes; a length of 0, or the end of the input,
// makes the server hang up. Whatever the server says, the board keeps
// printable names and possible times, and the exchange ends within its time.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/Global.h"
#include "harness.h"
#include "net/LeaderClient.h"
#include "net/fake_score_server.h"

namespace fuzz {
namespace {

using namespace std::chrono_literals;

// The client also waits for a reply without asking (the board's "DONE").
constexpr int kClientWaitsMs = 100;

// The manner byte: bits 0-1 the pieces, 2-3 the gap between them, 4-5 the
// delay before the reply; bit 6 glues the next reply to this one, bit 7 sends
// it without waiting for the client's message.
constexpr int kPieces[] = {1, 2, 3, 16};
constexpr std::chrono::milliseconds kGaps[] = {0ms, 1ms, 10ms, 45ms};  // the last longer than a reply's pause
constexpr std::chrono::milliseconds kDelays[] = {0ms, 50ms, 1000ms, 2900ms};
constexpr std::uint8_t kGlued = 0x40, kUnasked = 0x80;

struct Reply {
    std::uint8_t how = 0;
    std::string text;
};

std::vector<Reply> Replies(Input bytes) {
    std::vector<Reply> replies;
    for (std::size_t at = 0; at + 1 < bytes.size();) {
        const std::uint8_t how = bytes[at++];
        const std::size_t length = bytes[at++];
        if (length == 0) break;
        const std::size_t take = std::min(length, bytes.size() - at);
        replies.push_back({how, std::string(reinterpret_cast<const char*>(bytes.data() + at), take)});
        at += take;
    }
    return replies;
}

void Serve(fake::Peer& client, const std::vector<Reply>& replies) {
    std::string glued;
    for (const Reply& reply : replies) {
        if (client.ClientGone()) return;
        if (!(reply.how & kUnasked) && !client.Listens(kClientWaitsMs)) return;
        glued += reply.text;
        if (reply.how & kGlued) continue;
        client.SetManner({.pieces = kPieces[reply.how & 3],
                          .gap = kGaps[(reply.how >> 2) & 3],
                          .delay = kDelays[(reply.how >> 4) & 3]});
        client.Say(glued);
        glued.clear();
    }
}

void CheckBoard() {
    for (int i = 1; i <= 20; ++i) {
        for (char c : Board(i).UserName.Str()) {
            const auto u = static_cast<unsigned char>(c);
            if (u != 0 && (u < 32 || u > 126)) Broken("the board holds a name that cannot be printed");  // 0: never written
        }
        const float time = Board(i).Score;
        if (!(time >= 0 && time <= 32767)) Broken("the board holds an impossible time");
    }
}

}  // namespace

void ScoreReplies(Input bytes) {
    if (bytes.empty()) return;
    const bool submit = bytes[0] & 1;
    const std::vector<Reply> replies = Replies(bytes.subspan(1));

    GameScope game;
    fake::Server server;
    ServerHost = "127.0.0.1";
    ServerPort = server.Port();
    GameNumber = 3;
    server.Run([&](fake::Server& s) {
        fake::Peer client = s.Accept();
        if (!client.Valid()) return;
        Serve(client, replies);
        client.Reset();  // no port lingers from one input to the next
    });
    const auto started = std::chrono::steady_clock::now();
    Accepted([&] {
        if (ConnectServer() == 1) {
            const int done = submit ? SendScore("Fuzzer", 1234.5f) : GetBoard();
            if (done == 1) DisconnectServer();
        }
    });
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (took > kExchangeSeconds + 1) Broken("the exchange outlasted its time");
    server.Join();
    CheckBoard();
    BoardHolds("Fuzzer", 1234.5f);
}

}  // namespace fuzz
