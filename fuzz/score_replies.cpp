// The score client against a strict server (one receive a message) that
// answers each of its messages with the next reply of the input, in a manner
// the input gives too: in pieces with gaps between them (some longer than
// the least pause that ends a name), late (up to just within the client's
// limit), glued to the next reply, or without waiting to be asked; and that
// may read each message late. The first byte picks the session: bit 0 even,
// the start-up download of the board, odd, a submission; bits 1-2 how late
// the server reads. Then replies follow, each a manner byte, a length byte
// and that many bytes; a length of 0, or the end of the input, makes the
// server hang up. Whatever the server says, the board keeps printable names
// and possible times, and the exchange ends within the time its replies could
// earn. The server's lateness (its delays, gaps and late reads) is drawn from
// a budget of a few seconds, so that no input runs anywhere near the fuzzer's
// time-out: enough for a slow server to meet the connection's cut.
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/Global.h"
#include "harness.h"
#include "net/LeaderClient.h"
#include "net/fake_score_server.h"
#include "net/ipcommsg.h"

namespace fuzz {
namespace {

using namespace std::chrono_literals;

// The client also waits for a reply without asking (the board's "DONE").
constexpr int kClientWaitsMs = 100;

// The manner byte: bits 0-1 the pieces, 2-3 the gap between them, 4-5 the
// delay before the reply; bit 6 glues the next reply to this one, bit 7 sends
// it without waiting for the client's message.
constexpr int kPieces[] = {1, 2, 3, 16};
constexpr std::chrono::milliseconds kGaps[] = {0ms, 10ms, 45ms, 150ms};  // the last two longer than a pause
constexpr std::chrono::milliseconds kDelays[] = {0ms, 50ms, 1000ms, 2900ms};
constexpr std::uint8_t kGlued = 0x40, kUnasked = 0x80;
// The session byte's bits 1-2: how late the server reads each message.
constexpr std::chrono::milliseconds kReadLate[] = {0ms, 0ms, 250ms, 500ms};
// All the server may spend late in one input.
constexpr std::chrono::milliseconds kLateness = 4000ms;
// An input's exchange ends within its time and this, the time the client
// takes to end it.
constexpr double kEndingSeconds = 1;
// Replies the client can take of one that the server says: its pieces, and
// one more for each time it reaches the longest reply kept.
std::size_t MostReplies(std::size_t pieces, std::size_t length) { return pieces + length / kMaxMessage; }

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

// The manner a reply asks for, with what is left of the lateness: its delay
// first, then its gaps, each cut to what remains.
fake::Manner Spend(std::uint8_t how, std::size_t length, std::chrono::milliseconds& left) {
    const int pieces = kPieces[how & 3];
    const auto spend = [&left](std::chrono::milliseconds want) {
        const std::chrono::milliseconds given = std::min(want, left);
        left -= given;
        return given;
    };
    const std::chrono::milliseconds delay = spend(kDelays[(how >> 4) & 3]);
    const auto gaps = static_cast<int>(std::min<std::size_t>(pieces, std::max<std::size_t>(length, 1))) - 1;
    std::chrono::milliseconds gap = kGaps[(how >> 2) & 3];
    if (gaps > 0) gap = spend(gap * gaps) / gaps;
    return {.pieces = pieces, .gap = gap, .delay = delay};
}

// Says the replies; returns how many replies the client could have taken of
// them.
std::size_t Serve(fake::Peer& client, const std::vector<Reply>& replies, std::chrono::milliseconds readLate) {
    std::string glued;
    std::chrono::milliseconds lateness = kLateness;
    std::size_t said = 0;
    for (const Reply& reply : replies) {
        if (client.ClientGone()) break;
        const bool asked = !(reply.how & kUnasked);
        fake::Manner manner{.readLate = asked ? std::min(readLate, lateness) : 0ms};
        lateness -= manner.readLate;
        client.SetManner(manner);
        if (asked && !client.Listens(kClientWaitsMs)) break;
        glued += reply.text;
        if (reply.how & kGlued) continue;
        manner = Spend(reply.how, glued.size(), lateness);
        client.SetManner(manner);
        client.Say(glued);
        said += MostReplies(std::min<std::size_t>(manner.pieces, std::max<std::size_t>(glued.size(), 1)), glued.size());
        glued.clear();
    }
    return said;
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
    const std::chrono::milliseconds readLate = kReadLate[(bytes[0] >> 1) & 3];
    const std::vector<Reply> replies = Replies(bytes.subspan(1));

    GameScope game;
    fake::Server server;
    ServerHost = "127.0.0.1";
    ServerPort = server.Port();
    GameNumber = 3;
    std::size_t said = 0;
    server.Run([&](fake::Server& s) {
        fake::Peer client = s.Accept();
        if (!client.Valid()) return;
        said = Serve(client, replies, readLate);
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
    server.Join();
    const int most = static_cast<int>(std::min<std::size_t>(said, 10000));
    if (took > ExchangeSeconds(most, most * kReplyTimePaid) + kEndingSeconds) Broken("the exchange outlasted its time");
    CheckBoard();
    BoardHolds("Fuzzer", 1234.5f);
}

}  // namespace fuzz
