// The score client against a server that answers each of its messages with
// the next reply of the input. The first byte picks the session: even, the
// start-up download of the board; odd, a submission. Then replies follow,
// each a length byte and that many bytes, each sent once the client has said
// something or has waited for a while; a length of 0, or the end of the
// input, makes the server hang up. Whatever the server says, the board keeps
// printable names and possible times.
#include <string>
#include <vector>

#include "core/Global.h"
#include "harness.h"
#include "net/LeaderClient.h"
#include "net/fake_score_server.h"

namespace fuzz {
namespace {

// The client also waits for a reply without asking (the board's "DONE").
constexpr int kClientWaitsMs = 100;

std::vector<std::string> Replies(Input bytes) {
    std::vector<std::string> replies;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = bytes[at++];
        if (length == 0) break;
        const std::size_t take = std::min(length, bytes.size() - at);
        replies.emplace_back(reinterpret_cast<const char*>(bytes.data() + at), take);
        at += take;
    }
    return replies;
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
    const std::vector<std::string> replies = Replies(bytes.subspan(1));

    GameScope game;
    fake::Server server;
    ServerHost = "127.0.0.1";
    ServerPort = server.Port();
    GameNumber = 3;
    server.Run([&](fake::Server& s) {
        fake::Peer client = s.Accept();
        if (!client.Valid()) return;
        for (const std::string& reply : replies) {
            if (!client.Listens(kClientWaitsMs)) break;
            client.Say(reply);
        }
        client.Reset();  // no port lingers from one input to the next
    });
    Accepted([&] {
        if (ConnectServer() == 1) {
            const int done = submit ? SendScore("Fuzzer", 1234.5f) : GetBoard();
            if (done == 1) DisconnectServer();
        }
    });
    server.Join();
    CheckBoard();
    BoardHolds("Fuzzer", 1234.5f);
}

}  // namespace fuzz
