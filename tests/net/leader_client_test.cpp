// The score server client against a strict fake server on a loopback port
// (one receive a message): the wire text of every exchange, each message
// alone; servers that answer in pieces, late, far away or read late; replies
// cut short; and servers that refuse, stay silent, are too slow, never pause,
// glue, flood, reset or send what no board should hold. Times are judged on
// the real clock, the one the client cuts on.
#include "net/LeaderClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/Engine.h"
#include "core/Global.h"
#include "net/fake_score_board.h"
#include "net/fake_score_server.h"
#include "net/ipcommsg.h"
#include "platform/platform_fixture.h"

namespace {

using namespace std::chrono_literals;
using fake::Peer;
using fake::Server;
using Texts = std::vector<std::string>;

// What the client sends for a board of `entries` entries that the server ends
// with `NEXT` each.
Texts BoardRequests(int entries) {
    Texts t = {"GETBOARD", " 3"};
    for (int i = 0; i < entries; ++i) t.insert(t.end(), {"NAME", "SCORE", "OK"});
    return t;
}

BoardEntry Held(float time, const char* name) {
    BoardEntry e;
    e.Score = time;
    e.UserName = name;
    return e;
}

class ScoreClientTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        StartAfresh();
    }
    // The game's records as at start-up, its server the fake one.
    void StartAfresh() {
        ResetGlobals();
        GameNumber = 3;
        ServerHost = "127.0.0.1";
        ServerPort = server_.Port();
    }
    void TearDown() override {
        server_.Join();
        ResetGlobals();
        PlatformTest::TearDown();
    }

    // Real seconds that `run` took.
    template <typename F>
    static double Timed(F run) {
        const auto start = std::chrono::steady_clock::now();
        run();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // A cut due `at` seconds after the start: never sooner, and on a busy
    // machine a little later.
    static void ExpectCutAt(double at, double took) {
        EXPECT_GE(took, at);
        EXPECT_LT(took, at + kBusyLate);
    }
    static constexpr double kBusyLate = 1;

    static void ExpectEntry(int i, const std::string& name, float time) {
        EXPECT_EQ(name, Board(i).UserName.Trimmed()) << "entry " << i;
        EXPECT_EQ(time, Board(i).Score) << "entry " << i;
    }
    static void ExpectEntriesFrom(int from, int to) {
        for (int i = from; i <= to; ++i) ExpectEntry(i, Name(i), 100.0f * i);
    }

    Server server_;
};

// The ending's exchange, against a server next door and against servers as
// the internet gives them: an ordinary distance away, far away, answering in
// pieces, reading each message late. All of them finish it within the
// connections' time, with the time received alone as the last word of its
// connection and the board after it over a new one.
struct Distance {
    const char* name;
    fake::Manner manner;
};

void PrintTo(const Distance& d, std::ostream* os) { *os << d.name; }

class ScoreClientAtDistanceTest : public ScoreClientTest, public ::testing::WithParamInterface<Distance> {};

const Distance kDistances[] = {
    {"NextDoor", {}},
    {"RepliesIn100ms", {.pieces = 2, .gap = 1ms, .delay = 100ms}},
    {"RepliesIn150ms", {.delay = 150ms}},
    {"InThreePieces100msApart", fake::kInThreePieces},
    {"ReadsEachMessageHalfASecondLate", fake::kReadsLate},
    {"ThreeHundredMsAway", fake::kFarAway},
};

// A busy machine can hold the server's thread between two pieces of a reply
// for longer than the pause that ends a name or a number: the client is right
// to end the reply there, so a try that failed after such a hold does not
// count and is played again.
TEST_P(ScoreClientAtDistanceTest, ConnectsDownloadsSubmitsAndConfirmsTheTimeOnTheNewBoard) {
    const fake::Manner manner = GetParam().manner;
    const double pauseThatEnds = ReplyPause(std::chrono::duration<double>(manner.gap).count());
    constexpr int kTries = 3;
    for (int tries = 1;; ++tries) {
        Server server;
        ServerPort = server.Port();
        server.Run([manner](Server& s) {
            Peer p = s.Accept();
            p.SetManner(manner);
            if (!Handshake(p) || !ServeBoard(p) || !Open(p, "SENDSCORE") || !p.Expect("ALICE")) return;
            p.Say("SCORE");
            // Slow to read: a request sent hard behind the time would come with it.
            if (!p.Expect(" 4321", 150ms) || !p.HangsUp()) return;
            Peer again = s.Accept();
            again.SetManner(manner);
            if (!Handshake(again) || !ServeBoard(again, {{"ALICE", " 4321"}}) || !again.Expect("CLOSE")) return;
            again.Say("GOODBYE");
            again.ClientClosed();
        });
        const int connected = ConnectServer();
        const int first = connected == 1 ? GetBoard() : 0;
        const bool before = BoardHolds("alice", 4321);
        const std::string firstName = Board(1).UserName.Str();
        const int sent = first == 1 ? SendScore("alice", 4321) : 0;
        const int second = sent == 1 && ConnectServer() == 1 ? GetBoard() : 0;
        DisconnectServer();
        server.Join();
        if (second != 1 && server.LongestGap() >= pauseThatEnds && tries < kTries) {
            std::printf("the server was held %.2f s inside a reply, past the %.2f s that end it: played again\n",
                        server.LongestGap(), pauseThatEnds);
            ConnectionClose(ScoreClient);
            StartAfresh();
            continue;
        }
        ASSERT_EQ(1, connected);
        ASSERT_EQ(1, first);
        EXPECT_FALSE(before);
        EXPECT_EQ(std::string("Player1") + std::string(8, ' '), firstName) << "padded with blanks";
        ASSERT_EQ(1, sent);
        ASSERT_EQ(1, second) << "the server's longest pause inside a reply: " << server.LongestGap() << " s";
        ExpectEntry(1, "ALICE", 4321);
        ExpectEntriesFrom(2, 20);
        EXPECT_TRUE(BoardHolds("alice", 4321));
        EXPECT_FALSE(BoardHolds("alice", 4320));
        EXPECT_FALSE(BoardHolds("bob", 4321)) << "someone else's equal time is not his";

        Texts expected = {"HELLO", "PREADY", " 3655"};
        for (const Texts& part : {BoardRequests(20), Texts{"SENDSCORE", " 3", "ALICE", " 4321"},
                                  Texts{"HELLO", "PREADY", " 3655"}, BoardRequests(20), Texts{"CLOSE"}})
            expected.insert(expected.end(), part.begin(), part.end());
        EXPECT_EQ(expected, server.Received());
        EXPECT_EQ(0, ScoreClient);
        return;
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, ScoreClientAtDistanceTest, ::testing::ValuesIn(kDistances),
                         [](const ::testing::TestParamInfo<Distance>& info) { return info.param.name; });

// A server 600 ms away holds the exchange some 84 s, close to a connection's
// most: run by hand to measure the wait at the ending
// (--gtest_also_run_disabled_tests), not in every run of the suite.
const Distance kFarDistances[] = {
    {"SixHundredMsAway", {.delay = 600ms}},
};
INSTANTIATE_TEST_SUITE_P(DISABLED_FarServers, ScoreClientAtDistanceTest, ::testing::ValuesIn(kFarDistances),
                         [](const ::testing::TestParamInfo<Distance>& info) { return info.param.name; });

TEST_F(ScoreClientTest, DownloadBoardMarksTheBoardDownloadedAndSaysGoodbye) {
    std::atomic<bool> stayedForTheAnswer{false};
    server_.Run([&stayedForTheAnswer](Server& s) {
        Peer p = s.Accept();
        if (!Handshake(p) || !ServeBoard(p) || !p.Expect("CLOSE")) return;
        stayedForTheAnswer = p.Listens(100);
        p.Say("GOODBYE");
    });
    ScreenImage = ScreenLegacyText();  // where the start-up lines go
    DownloadBoard();
    server_.Join();
    EXPECT_TRUE(stayedForTheAnswer) << "hung up before the server's GOODBYE";
    EXPECT_EQ(1, Game.ServerConnected);
    ExpectEntriesFrom(1, 20);
    EXPECT_EQ("CLOSE", server_.Received().back());
}

// "BANNED" counts only where the server may ban: at "HELLO" and at the name.
TEST_F(ScoreClientTest, BannedAtConnectAndAtSubmit) {
    server_.Run([](Server& s) {
        {
            Peer p = s.Accept();
            if (!p.Expect("HELLO")) return;
            p.Say("BANNED");
            p.ClientClosed();
        }
        Peer p = s.Accept();
        if (!Handshake(p) || !Open(p, "SENDSCORE") || !p.Expect("MALLORY")) return;
        p.Say("BANNED");
        p.ClientClosed();
    });
    EXPECT_EQ(2, ConnectServer());
    ASSERT_EQ(1, ConnectServer());
    EXPECT_EQ(2, SendScore("Mallory", 99));
    server_.Join();
    EXPECT_EQ((Texts{"HELLO", "HELLO", "PREADY", " 3655", "SENDSCORE", " 3", "MALLORY"}),
              server_.Received());
}

// The first reply to a request is used up whatever it is; only "GAMENO" earns
// the game number, and only a following "OK" lets the request go on.
TEST_F(ScoreClientTest, GameNumberOnlyWhenAsked) {
    struct Case {
        std::string firstReply;
        bool thenOk;
        int result;
        Texts sent;
    };
    const std::vector<Case> cases = {
        {"GAMENO", true, 1, {"SENDSCORE", " 3", "BOB", " 60"}},
        {"WELCOME", true, 1, {"SENDSCORE", "BOB", " 60"}},
        {"OK", false, 0, {"SENDSCORE"}},  // the one "OK" was the first reply
    };
    server_.Run([cases](Server& s) {  // a copy: the script can still run when the body ends
        for (const Case& c : cases) {
            Peer p = s.Accept();
            if (!Handshake(p) || !p.Expect("SENDSCORE")) return;
            p.Say(c.firstReply);
            if (c.firstReply == "GAMENO" && !p.Expect(" 3")) return;
            if (!c.thenOk) {
                p.ClientClosed();
                continue;
            }
            std::this_thread::sleep_for(1s);  // apart from the first, however late a busy machine lets the game look
            p.Say("OK");
            if (!p.Expect("BOB")) return;
            p.Say("SCORE");
            p.Expect(" 60");
        }
    });
    std::size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstReply);
        ASSERT_EQ(1, ConnectServer());
        const double took = Timed([&] { EXPECT_EQ(c.result, SendScore("bob", 60)); });
        if (!c.thenOk) ExpectCutAt(kReplyWait, took);
        // The server's log for this connection, after its handshake.
        std::this_thread::sleep_for(300ms);
        const Texts all = server_.Received();
        EXPECT_EQ(c.sent, Texts(all.begin() + static_cast<long>(seen) + 3, all.end()));
        seen = all.size();
    }
}

TEST_F(ScoreClientTest, EveryWaitForASilentServerEndsAfterThreeSeconds) {
    server_.Run([](Server& s) {
        {
            Peer p = s.Accept();
            p.Expect("HELLO");
            p.ClientClosed();
        }
        Peer p = s.Accept();
        if (!Handshake(p) || !Open(p, "GETBOARD")) return;
        for (int i = 1; i <= 3; ++i) {
            if (!Entry(p, Name(i), Time(i))) return;
            p.Say("NEXT");
        }
        p.Expect("NAME");
        p.ClientClosed();
    });
    ExpectCutAt(3, Timed([] { EXPECT_EQ(0, ConnectServer()); }));
    ASSERT_EQ(1, ConnectServer());
    Board(4) = Held(7, "Kept");
    ExpectCutAt(3, Timed([] { EXPECT_EQ(0, GetBoard()); }));
    ExpectEntriesFrom(1, 3);
    ExpectEntry(4, "Kept", 7);
}

// The clock of seconds since midnight starts again at 0: a wait across it
// still ends.
class ScoreClientAtMidnightTest : public ScoreClientTest {
protected:
    headless::Config Config() const override {
        headless::Config c;
        c.startClock = 24 * 3600 - 1;
        return c;
    }
};

TEST_F(ScoreClientAtMidnightTest, ASilentServerStillTimesOut) {
    server_.Run([](Server& s) {
        Peer p = s.Accept();
        p.Expect("HELLO");
        p.ClientClosed();
    });
    ExpectCutAt(3, Timed([] { EXPECT_EQ(0, ConnectServer()); }));
    EXPECT_LT(ClockSeconds(), 10);  // the wait did cross midnight
}

// Servers that break the framing or the connection: the exchange fails soon
// after the fault, the client closes its end, and the board keeps what was
// valid. How soon is timed from the fault's start on the server's side.
TEST_F(ScoreClientTest, BrokenServersFailWithoutHangingAndKeepTheBoard) {
    struct Case {
        const char* what;
        int entriesFirst;                  // whole entries served before the fault
        std::function<void(Peer&)> fault;  // the server's turn where it goes wrong
        bool clientCloses;
        int entriesKept;
        double endsWithin;  // seconds from the fault's start to the download's end
    };
    const std::vector<Case> cases = {
        {"pauses inside its reply longer than a reply's pause", 2,
         [](Peer& p) {
             p.Expect("NAME");
             for (char c : std::string("Dripper")) {
                 p.Say(std::string(1, c));
                 std::this_thread::sleep_for(std::chrono::duration<double>(3 * kReplyPause));
             }
         },
         true, 2, 1.5},
        {"pauses inside a time: the rest comes late, ahead of NEXT", 2,
         [](Peer& p) {
             p.Expect("NAME");
             p.Say(Name(3));
             p.Expect("SCORE");
             p.Say("12");
             // Long enough that a game held by a busy machine still looks between the two.
             std::this_thread::sleep_for(std::chrono::duration<double>(kLongestPause));
             p.Say("48");
             p.Expect("OK");
             p.Say("NEXT");
         },
         true, 2, 1.5},
        {"never stops talking", 4,
         [](Peer& p) {
             p.Expect("NAME");
             while (p.Send("A")) std::this_thread::sleep_for(5ms);
         },
         false, 4, 5},
        {"glues something else than DONE to the last NEXT", 19,
         [](Peer& p) {
             Entry(p, Name(20), Time(20));
             p.Say("NEXTEND");
         },
         true, 20, 1},
        {"glues DONE to a NEXT before the last", 4,
         [](Peer& p) {
             Entry(p, Name(5), Time(5));
             p.Say("NEXTDONE");
         },
         true, 5, 1},
        {"ends its board with something else than DONE", 20,
         [](Peer& p) {
             std::this_thread::sleep_for(200ms);
             p.Say("END");
         },
         true, 20, 1},
        {"sends a megabyte", 5,
         [](Peer& p) {
             p.Expect("NAME");
             p.Say("Huge");
             p.Expect("SCORE");
             p.Say(std::string(1 << 20, '9'));
         },
         true, 5, 1},
        {"resets the connection", 3,
         [](Peer& p) {
             p.Expect("NAME");
             p.Reset();
         },
         false, 3, 1},
    };
    using Clock = std::chrono::steady_clock;
    std::vector<Clock::time_point> faultAt(cases.size()), endedAt(cases.size());
    server_.Run([cases, &faultAt](Server& s) {  // a copy: the script can still run when the body ends
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            Peer p = s.Accept();
            if (!Handshake(p) || !Open(p, "GETBOARD")) return;
            for (int e = 1; e <= c.entriesFirst; ++e) {
                if (!Entry(p, Name(e), Time(e))) return;
                p.Say("NEXT");
            }
            faultAt[i] = Clock::now();
            c.fault(p);
            if (c.clientCloses && p.Valid()) {
                EXPECT_TRUE(p.ClientClosed()) << c.what;
            }
        }
    });
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        StartAfresh();
        if (c.entriesKept < 20) Board(c.entriesKept + 1) = Held(7, "Kept");
        ASSERT_EQ(1, ConnectServer());
        EXPECT_EQ(0, GetBoard());
        endedAt[i] = Clock::now();
        ExpectEntriesFrom(1, c.entriesKept);
        if (c.entriesKept < 20) ExpectEntry(c.entriesKept + 1, "Kept", 7);
        EXPECT_EQ(0, ScoreClient);
    }
    server_.Join();
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_LT(std::chrono::duration<double>(endedAt[i] - faultAt[i]).count(), cases[i].endsWithin) << cases[i].what;
}

// A reply that comes in pieces is still one reply, so long as the server
// does not pause inside it; one that comes late is still taken. A busy
// machine can hold the server's thread between two pieces for longer than
// the pause that ends a reply: the client is right to end the reply then, so
// such a try does not count and the case is played again.
TEST_F(ScoreClientTest, RepliesInPiecesOrLateStillMakeTheWholeBoard) {
    struct Case {
        const char* what;
        fake::Manner manner;
    };
    static const std::vector<Case> cases = {
        {"in one packet", {}},
        {"byte by byte", {.pieces = 64, .gap = 1ms}},
        {"in three pieces", {.pieces = 3, .gap = 5ms}},
        {"each reply late", {.delay = 20ms}},
    };
    constexpr int kTries = 5;
    std::atomic<int> playing{0};  // the case, or -1 once every case is judged
    std::atomic<int> served{0};   // connections the server is done with
    server_.Run([&](Server& s) {
        while (playing >= 0) {
            Peer p = s.Accept(200);
            if (!p.Valid()) continue;
            p.SetManner(cases[static_cast<std::size_t>(playing.load())].manner);
            if (Handshake(p) && ServeBoard(p) && p.Expect("CLOSE")) p.Say("GOODBYE");
            p.ClientClosed();
            ++served;
        }
    });
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        playing = static_cast<int>(i);
        bool judged = false;
        for (int tries = 0; !judged && tries < kTries; ++tries) {
            StartAfresh();
            server_.ForgetGaps();
            const int before = served;
            const int connected = ConnectServer();
            const int downloaded = connected == 1 ? GetBoard() : 0;
            DisconnectServer();
            for (int wait = 0; served == before && wait < 500; ++wait) std::this_thread::sleep_for(10ms);
            if (server_.LongestGap() >= kReplyPause) continue;
            judged = true;
            EXPECT_EQ(1, connected);
            EXPECT_EQ(1, downloaded);
            ExpectEntriesFrom(1, 20);
        }
        EXPECT_TRUE(judged) << "the server paused inside a reply in every try";
    }
    playing = -1;
    server_.Join();
}

// "DONE" follows the last "NEXT" unasked, so the two often come in one
// receive: written at once, or back to back by a server that sends each
// reply as it is said. A server of fixed-length strings pads each reply with
// blanks, which the reply after a word does not begin with: apart, joined,
// or in pieces that part the blanks from their word. The board is whole
// every way, and the ending's exchanges after it go on as usual.
TEST_F(ScoreClientTest, TheLastNextAndDoneEndTheBoardWholeHoweverTheyCome) {
    struct Case {
        const char* what;
        fake::DoneSaid done;
        fake::Manner manner;
        int runs;  // how the receives fall may differ from run to run
    };
    static const Case cases[] = {
        {"in one write", fake::DoneSaid::InOneWrite, {}, 3},
        {"back to back", fake::DoneSaid::BackToBack, {}, 3},
        {"padded with a blank, apart", fake::DoneSaid::Apart, {.pad = 1}, 1},
        {"padded with two blanks, apart", fake::DoneSaid::Apart, {.pad = 2}, 1},
        {"padded with two blanks, in one write", fake::DoneSaid::InOneWrite, {.pad = 2}, 1},
        {"padded with a blank, back to back", fake::DoneSaid::BackToBack, {.pad = 1}, 3},
        // "NEX", "T DO", "NE ": the blank ahead of DONE's beginning
        {"padded with a blank, in one write in three pieces", fake::DoneSaid::InOneWrite,
         {.pieces = 3, .gap = 2ms, .pad = 1}, 3},
        // "NEX", "T  " and "DON", "E  "
        {"padded with two blanks, each reply in two pieces", fake::DoneSaid::Apart,
         {.pieces = 2, .gap = 2ms, .pad = 2}, 3},
    };
    constexpr int kTries = 3;
    for (const Case& c : cases)
        for (int run = 0; run < c.runs; ++run) {
            SCOPED_TRACE(c.what);
            const double pauseThatEnds = ReplyPause(std::chrono::duration<double>(c.manner.gap).count());
            for (int tries = 1;; ++tries) {
                Server server(c.manner);
                ServerPort = server.Port();
                server.Run([&c](Server& s) {
                    Peer p = s.Accept();
                    if (!Handshake(p) || !ServeBoard(p, {}, c.done) || !Open(p, "SENDSCORE") || !p.Expect("ALICE"))
                        return;
                    p.Say("SCORE");
                    if (!p.Expect(" 4321", 300ms) || !p.HangsUp()) return;
                    Peer again = s.Accept();
                    if (!Handshake(again) || !ServeBoard(again, {{"ALICE", " 4321"}}, c.done)) return;
                    if (!again.Expect("CLOSE")) return;
                    again.Say("GOODBYE");
                    again.ClientClosed();
                });
                StartAfresh();
                ServerPort = server.Port();
                const int first = ConnectServer() == 1 ? GetBoard() : 0;
                bool wholeFirst = true;
                for (int i = 1; i <= 20; ++i)
                    wholeFirst = wholeFirst && Board(i).UserName.Trimmed() == Name(i) && Board(i).Score == 100.0f * i;
                const int sent = first == 1 ? SendScore("alice", 4321) : 0;
                const int second = sent == 1 && ConnectServer() == 1 ? GetBoard() : 0;
                DisconnectServer();
                server.Join();
                const bool played = first == 1 && sent == 1 && second == 1;
                if (!played && server.LongestGap() >= pauseThatEnds && tries < kTries) {
                    std::printf("the server was held %.3f s inside a reply, past the %.3f s that end it: played again\n",
                                server.LongestGap(), pauseThatEnds);
                    ConnectionClose(ScoreClient);
                    continue;
                }
                EXPECT_EQ(1, first) << "the server's longest pause inside a reply: " << server.LongestGap() << " s";
                EXPECT_TRUE(wholeFirst);
                EXPECT_EQ(1, sent);
                EXPECT_EQ(1, second);
                EXPECT_TRUE(BoardHolds("alice", 4321));
                EXPECT_EQ(0, ScoreClient) << "goodbye closed it";
                EXPECT_EQ("CLOSE", server.Received().back());
                break;
            }
        }
}

// A connection and the exchanges on it end within a few seconds when the
// server is slow, however long it could go on answering just within a
// reply's limit: the ending that waits on them waits no longer. Each reply
// that came earned the connection 0.25 s and 0.6 s of the time it took.
TEST_F(ScoreClientTest, NoSlowServerHoldsTheExchangesPastTheirTime) {
    struct Case {
        const char* what;
        std::function<void(Peer&)> serve;
        int connected;  // the result of ConnectServer
        double cutAt;   // seconds: 3, and what the replies before the cut earned
    };
    const std::vector<Case> cases = {
        {"answers its greeting in 2.5 s, then nothing",
         [](Peer& p) {
             p.Expect("HELLO");
             std::this_thread::sleep_for(2500ms);
             p.Say("OK");
         },
         0, 3.85},
        {"answers each reply in 1.4 s",  // cut before its fourth
         [](Peer& p) {
             p.SetManner({.delay = 1400ms});
             if (Handshake(p)) ServeBoard(p);
         },
         1, 5.55},
    };
    server_.Run([cases](Server& s) {  // a copy: the script can still run when the body ends
        for (const Case& c : cases) {
            Peer p = s.Accept();
            c.serve(p);
            p.ClientClosed();
        }
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double took = Timed([&] {
            EXPECT_EQ(c.connected, ConnectServer());
            if (c.connected == 1) {
                EXPECT_EQ(0, GetBoard());
            }
        });
        ExpectCutAt(c.cutAt, took);
        EXPECT_EQ(0, ScoreClient);
    }
}

// A connection's time counts from its opening: one that the system opens a
// second late (its first try dropped, the retry a second on) still has its
// 3 s for the greeting, which comes 2.5 s after it.
TEST_F(ScoreClientTest, AConnectionsTimeCountsFromItsOpening) {
    server_.HoldBackTheNextOpening();
    server_.Run([](Server& s) {
        s.LetTheHeldOpeningIn();
        Peer p = s.Accept();
        if (!p.Expect("HELLO")) return;
        std::this_thread::sleep_for(2500ms);
        p.Say("OK");
        if (!p.Expect("PREADY")) return;
        p.Say(" 12");
        if (!p.Expect(" 3655")) return;
        p.Say("LOCKED");
        p.ClientClosed();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(1, ConnectServer());
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.9 + 2.5)
        << "the opening was held back";
    ConnectionClose(ScoreClient);
}

// A submission ends as soon as the server has the time: the game number,
// sent on the server's word, is answered by "OK" in 1 s, as "SENDSCORE" was by
// that word, and the name by "SCORE" at once; the time waits for nothing
// after it, so the submission ends 2 s after it began.
TEST_F(ScoreClientTest, ASubmissionEndsOnceTheServerHasTheTime) {
    server_.Run([](Server& s) {
        Peer p = s.Accept();
        if (!Handshake(p)) return;
        p.SetManner({.delay = 1000ms});
        if (!Open(p, "SENDSCORE")) return;
        p.SetManner({});
        if (!p.Expect("ALICE")) return;
        p.Say("SCORE");
        p.Expect(" 60");
        p.ClientClosed();
    });
    ASSERT_EQ(1, ConnectServer());
    ExpectCutAt(2, Timed([] { EXPECT_EQ(1, SendScore("alice", 60)); }));
}

// A connection is judged by the time its server takes, never by the game's:
// a game held 3.5 s at a time (more than a silent server has) after three of
// its requests, against a prompt server, still connects and takes the whole
// board.
TEST_F(ScoreClientTest, AGameHeldForSecondsBetweenItsStepsIsNotTheServersTime) {
    static constexpr auto kHeld = 3500ms;
    static constexpr int kHeldAfter[] = {1, 2, 10};  // the steps that took a reply and asked again
    // When the server took "HELLO" and answered it, seconds from the test's
    // start: a failed handshake says whose time ran out.
    const auto start = std::chrono::steady_clock::now();
    static std::atomic<double> tookHello, answered;  // the server's script may outlive a failed body
    tookHello = answered = -1;
    const auto since = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    server_.Run([since](Server& s) {
        Peer p = s.Accept();
        const bool hello = p.Expect("HELLO");
        tookHello = since();
        if (hello) p.Say("OK");
        answered = since();
        if (hello && p.Expect("PREADY")) {
            p.Say(" 12");
            if (p.Expect(" 3655")) p.Say("LOCKED");
        }
        if (ServeBoard(p) && p.Expect("CLOSE")) p.Say("GOODBYE");
        p.ClientClosed();
    });
    ScoreExchange ex;
    int asked = 0;
    const auto run = [&ex, &asked] {
        for (double wait; (wait = StepScoreExchange(ex)) >= 0;) {
            if (wait > 0) {
                ConnectionWait(ex.Connection, wait);
            } else if (std::ranges::count(kHeldAfter, ++asked) > 0) {
                std::this_thread::sleep_for(kHeld);
            }
        }
        return ex.Result;
    };
    BeginConnect(ex);
    ASSERT_EQ(1, run()) << "the handshake, " << since() << " s in: the server took HELLO at " << tookHello
                        << " s and answered at " << answered << " s";
    BeginBoard(ex);
    EXPECT_EQ(1, run()) << "the board";
    ExpectEntriesFrom(1, 20);
    BeginGoodbye(ex);
    EXPECT_EQ(1, run());
    EXPECT_EQ(0, ex.Connection);
}

// A connection's time: 3 s, and 0.25 s for every reply with the time the
// replies gave back; never more than 90 s.
TEST(ExchangeSecondsTest, GrowsWithTheRepliesAndTheirTimeUpToTheMost) {
    struct Case {
        int replies;
        double paid;
        double seconds;
    };
    const Case cases[] = {
        {0, 0, 3}, {1, 0, 3.25}, {1, 0.6, 3.85}, {3, 1.8, 5.55}, {131, 0, 35.75}, {131, 78.6, 90}, {-1, -1, 3},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.seconds, ExchangeSeconds(c.replies, c.paid)) << c.replies << ", " << c.paid;
    // A patient connection has no most: a server whose every reply takes its
    // 3 s always has time left for the next.
    EXPECT_DOUBLE_EQ(3 + 131 * 0.25 + 131 * 3, PatientSeconds(131, 131 * kReplyWait));
    for (int replies = 0; replies <= 200; ++replies)
        EXPECT_GT(PatientSeconds(replies, replies * kReplyWait), replies * kReplyWait) << replies;
}

// The ending waits on its exchange on a page that stays live: the page goes on
// being handed to the window while the client waits, and closing the window
// ends the wait.
TEST_F(ScoreClientTest, AWaitingFormKeepsTheWindowLive) {
    std::atomic<bool> closed{false};
    server_.Run([&closed](Server& s) {
        Peer p = s.Accept();
        p.Expect("HELLO");
        // Silent, until the window has closed: the client, thrown out of its
        // wait, leaves the connection to the end of the test.
        for (int i = 0; i < fake::kPatienceMs / 10 && !closed; ++i) std::this_thread::sleep_for(10ms);
    });
    ScreenImage = ScreenLegacyText();
    int presents = 0;
    headless::OnPresentDo([&presents] {
        if (++presents == 20) headless::CloseWindow();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(ConnectServer(), ProgramExit);
    closed = true;
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), kReplyWait)
        << "the close ended the wait";
    EXPECT_EQ(20, presents);
}

// An exchange moved on a step at a time never waits for the server: the game
// goes on between the steps.
TEST_F(ScoreClientTest, AnExchangeMovesOnAStepAtATimeWithoutWaiting) {
    server_.Run([](Server& s) {
        Peer p = s.Accept();
        p.SetManner({.delay = 300ms});
        if (!Handshake(p) || !Open(p, "GETBOARD")) return;
        for (int i = 1; i <= 2; ++i) {
            if (!Entry(p, Name(i), Time(i))) return;
            p.Say("NEXT");
        }
        p.Expect("NAME");  // and hangs up
    });
    ScoreExchange ex;
    BeginConnect(ex);
    int steps = 0;
    double longest = 0;
    auto step = [&] {
        const auto start = std::chrono::steady_clock::now();
        const double wait = StepScoreExchange(ex);
        longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ++steps;
        std::this_thread::sleep_for(10ms);  // the game's pass
        return wait >= 0;
    };
    while (step()) {
    }
    ASSERT_EQ(1, ex.Result);
    BeginBoard(ex);
    while (step()) {
    }
    EXPECT_EQ(0, ex.Result) << "the server hung up";
    EXPECT_EQ(0, ex.Connection);
    ExpectEntriesFrom(1, 2);
    EXPECT_GT(steps, 100);
    EXPECT_LT(longest, 0.2) << "a step waited for the server";
}

// A reply cut short is waited for, never acted on: a word that has come in
// part, a number of which only its blank or sign has come, or its exponent
// without the exponent's digits; a number's digits as far apart as the
// pieces of an earlier reply. Each piece comes 300 ms after the one before,
// ten times the least pause that ends a number. A whole reply that is not
// the word awaited fails the handshake at once.
TEST_F(ScoreClientTest, TheHandshakeWaitsForACutReplyAndActsOnAWholeOne) {
    struct Case {
        const char* what;
        Texts hello, challenge, locked;  // each reply's pieces
        int connected;
        std::string answer;  // what the server hears after the challenge
    };
    const std::vector<Case> cases = {
        {"the greeting", {"O", "K"}, {" 12"}, {"LOCKED"}, 1, " 3655"},
        {"the ban", {"BAN", "NED"}, {}, {}, 2, ""},
        {"the challenge's blank", {"OK"}, {" ", "12"}, {"LOCKED"}, 1, " 3655"},
        {"the challenge's sign", {"OK"}, {"-", "12"}, {"LOCKED"}, 1, " 3487"},
        {"the challenge's exponent", {"OK"}, {" 1.5E", "+03"}, {"LOCKED"}, 1, " 14071"},
        {"the last word", {"OK"}, {" 12"}, {"LOC", "KED"}, 1, " 3655"},
        {"the challenge's digits, as far apart as the greeting's", {"O", "K"}, {" 1", "2"}, {"LOCKED"}, 1, " 3655"},
        {"a greeting that is neither word", {"HI"}, {}, {}, 0, ""},
        {"a last word that is not LOCKED", {"OK"}, {" 12"}, {"LOCKED?"}, 0, " 3655"},
    };
    server_.Run([cases](Server& s) {  // a copy: the script can still run when the body ends
        const auto say = [](Peer& p, const Texts& pieces) {
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                if (i > 0) std::this_thread::sleep_for(300ms);
                p.Send(pieces[i]);
            }
        };
        for (const Case& c : cases) {
            Peer p = s.Accept();
            if (!p.Expect("HELLO")) return;
            say(p, c.hello);
            if (!c.challenge.empty() && p.Expect("PREADY")) {
                say(p, c.challenge);
                p.Receive();
                say(p, c.locked);
            }
            p.ClientClosed();
        }
    });
    Texts heard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.connected, ConnectServer());
        heard.insert(heard.end(), {"HELLO"});
        if (!c.answer.empty()) heard.insert(heard.end(), {"PREADY", c.answer});
    }
    ConnectionClose(ScoreClient);
    server_.Join();
    EXPECT_EQ(heard, server_.Received());
}

// A pause inside a reply counts from the look that sees it: a game that looks
// only every 90 ms, at a challenge whose blank and digits come 200 ms apart,
// waits for its last digit, though the server has shown no pause before. The
// case stands only when a look fell between the blank and the first digit
// (else the client never saw that pause), the blank came within the longest
// pause and the last digit within the pause the first gap allows: the fake's
// sends (from the start of one to the end of the next) and the client's looks
// are timed where they happen, and a try whose timing made the case moot, as
// a busy machine holding either thread can, is played again.
TEST_F(ScoreClientTest, APauseCountsFromTheLookThatSeesIt) {
    using Clock = std::chrono::steady_clock;
    struct Span {
        Clock::time_point start, end;
    };
    const auto seconds = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    constexpr int kTries = 6;
    for (int tries = 1;; ++tries) {
        Server server;
        ServerPort = server.Port();
        std::vector<Span> sent;  // each piece's send; read after the join
        server.Run([&sent](Server& s) {
            Peer p = s.Accept();
            if (!p.Expect("HELLO")) return;
            p.Send("OK");
            if (!p.Expect("PREADY")) return;
            for (const char* piece : {" ", "1", "2"}) {
                const auto start = Clock::now();
                p.Send(piece);
                sent.push_back({start, Clock::now()});
                std::this_thread::sleep_for(200ms);
            }
            if (p.Expect(" 3655")) p.Say("LOCKED");
            p.ClientClosed();
        });
        std::vector<Span> looks;
        ScoreExchange ex;
        BeginConnect(ex);
        for (;;) {
            const auto start = Clock::now();
            const double wait = StepScoreExchange(ex);
            looks.push_back({start, Clock::now()});
            if (wait < 0) break;
            if (wait > 0) std::this_thread::sleep_for(90ms);  // a game busy between its looks
        }
        ConnectionClose(ex.Connection);
        server.Join();
        std::string moot;
        if (sent.size() != 3) {
            moot = "the server did not send the challenge";
        } else if (std::ranges::none_of(looks, [&sent](const Span& l) {
                       return l.start >= sent[0].end && l.end <= sent[1].start;
                   })) {
            moot = "no look fell between the blank and the first digit";
        } else if (seconds(sent[0].start, sent[1].end) >= kLongestPause) {
            moot = "the first digit came past the longest pause";
        } else if (seconds(sent[1].start, sent[2].end) >= ReplyPause(seconds(sent[0].end, sent[1].start))) {
            moot = "the last digit came past the pause the first gap allows";
        }
        if (!moot.empty() && tries < kTries) {
            std::printf("%s: played again\n", moot.c_str());
            StartAfresh();
            continue;
        }
        if (!moot.empty()) GTEST_SKIP() << "the machine held the game or the server in every try: " << moot;
        EXPECT_EQ(1, ex.Result);
        EXPECT_EQ((Texts{"HELLO", "PREADY", " 3655"}), server.Received());
        return;
    }
}

// The time, which nothing answers, is the last thing the client says on its
// connection: a server that reads late, whatever its lateness, takes it in a
// receive of its own, and then finds the connection ended. Saying goodbye
// after the submission sends nothing more.
TEST_F(ScoreClientTest, TheTimeIsTheLastWordOnItsConnection) {
    const std::chrono::milliseconds lateness[] = {0ms, 250ms, 1000ms};
    server_.Run([lateness](Server& s) {
        for (const auto late : lateness) {
            Peer p = s.Accept();
            p.SetManner({.readLate = late});
            if (!Handshake(p) || !Open(p, "SENDSCORE") || !p.Expect("ALICE")) return;
            p.Say("SCORE");
            if (p.Expect(" 4321")) p.HangsUp();
        }
    });
    for (const auto late : lateness) {
        SCOPED_TRACE(late.count());
        ASSERT_EQ(1, ConnectServer());
        EXPECT_EQ(1, SendScore("alice", 4321));
        EXPECT_EQ(0, ScoreClient) << "the connection ended with the time";
        DisconnectServer();
    }
    server_.Join();
    Texts heard;
    for (std::size_t i = 0; i < std::size(lateness); ++i)
        heard.insert(heard.end(), {"HELLO", "PREADY", " 3655", "SENDSCORE", " 3", "ALICE", " 4321"});
    EXPECT_EQ(heard, server_.Received());
}

// The submission ends once the server has the time, however long its window
// stays full: a server that answers a long name before reading it all, then
// reads the rest a second later, has the whole name and time before the
// connection ends, also one that reads each message late. A game held 6 s
// while its time waits behind the name (longer than the connection has left)
// has submitted it all the same, the server reading the rest meanwhile: the
// hold is not the server's time. What the server says meanwhile (the blank
// of a padded "SCORE", come apart from it) is dropped, so the connection
// ends in order.
TEST_F(ScoreClientTest, TheTimeWaitsForAServerWhoseWindowIsFull) {
    struct Case {
        std::chrono::milliseconds late;
        std::chrono::seconds held;  // the game, once its time is going out
        bool blankApart = false;
    };
    const std::string name(12000, 'N');
    for (const Case c : {Case{0ms, 0s}, Case{250ms, 0s}, Case{0ms, 6s}, Case{0ms, 0s, true}}) {
        SCOPED_TRACE(testing::Message() << c.late.count() << " ms late, held " << c.held.count() << " s"
                                        << (c.blankApart ? ", SCORE's blank apart" : ""));
        Server tight({.readLate = c.late}, 2048);
        ServerPort = tight.Port();
        std::atomic<bool> sayingScore{false}, holding{false}, whole{false};
        tight.Run([&](Server& s) {
            Peer p = s.Accept();
            if (!Handshake(p) || !Open(p, "SENDSCORE")) return;
            const std::size_t nameAndTime = name.size() + std::string(" 60").size();
            std::size_t taken = p.Receive().size();
            sayingScore = true;
            p.Say("SCORE");
            if (c.blankApart) {
                std::this_thread::sleep_for(300ms);
                p.Say(" ");
            }
            // The rest of the name fills the window meanwhile.
            if (c.held > 0s)
                for (int i = 0; i < 100 && !holding; ++i) std::this_thread::sleep_for(100ms);
            else
                std::this_thread::sleep_for(1s);
            while (taken < nameAndTime) {
                const std::string more = p.Receive();
                if (more.empty()) return;
                taken += more.size();
            }
            whole = taken == nameAndTime && p.EndsInOrder(10000);
        });
        ASSERT_EQ(1, ConnectServer());
        ScoreExchange ex;
        ex.Connection = ScoreClient;
        BeginSubmit(ex, name, 60);
        for (double wait;;) {
            // A step that takes a reply once "SCORE" is on its way took it,
            // and left the time going out behind the name.
            const bool scoreComing = sayingScore;
            if ((wait = StepScoreExchange(ex)) < 0) break;
            if (!holding && c.held > 0s && scoreComing && wait == 0) {
                EXPECT_EQ(Delivery::Sending, ConnectionDelivery(ex.Connection)) << "the time went out before the hold";
                holding = true;
                std::this_thread::sleep_for(c.held);
            }
            if (wait > 0) ConnectionWait(ex.Connection, wait);
        }
        EXPECT_EQ(c.held > 0s, holding) << "the game was held while its time was going out";
        EXPECT_EQ(1, ex.Result);
        EXPECT_EQ(0, ex.Connection);
        tight.Join();
        EXPECT_TRUE(whole) << "the name and the time, and then the end of the connection";
    }
}

// The time, and the wait after it for the server's end, end with the
// connection's time: 4.5 s of the server's time for the six replies. A time
// that never goes out (the server stops reading with its window full) is cut
// then: the submission fails instead of waiting for the server to hang up,
// which it does after 8 s. A time the server takes 3.5 s after "SCORE" is in
// with a second of the connection's time left, and the server then stays,
// having ended its side with "SCORE" or not: the wait for its end, or for its
// close, ends with the connection's time, not the 3 s after the time. A try
// whose server was held past the connection's time before it read the time
// is judged by its time alone.
TEST_F(ScoreClientTest, TheTimeAndTheWaitAfterItEndWithTheConnectionsTime) {
    using Clock = std::chrono::steady_clock;
    static constexpr double kConnectionsTime = 3 + 6 * 0.25;
    static constexpr auto kLate = 3500ms;
    struct Case {
        const char* what;
        bool readsLate;    // the rest of the name and the time, kLate after "SCORE"; else nothing more
        bool endsItsSide;  // with "SCORE"
        int result;
    };
    const std::vector<Case> cases = {
        {"never reads the time", false, false, 0},
        {"reads the time late and stays", true, false, 1},
        {"ends its side with SCORE, reads the time late and stays", true, true, 1},
    };
    const std::string name(12000, 'N');
    Server tight({}, 2048);
    ServerPort = tight.Port();
    std::atomic<std::size_t> judged{0};
    std::vector<std::atomic<Clock::rep>> readAt(cases.size());  // when the server had read the time
    tight.Run([&](Server& s) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            Peer p = s.Accept();
            if (!Handshake(p) || !Open(p, "SENDSCORE")) return;
            std::size_t taken = p.Receive().size();
            if (taken == 0) return;
            if (c.endsItsSide)
                p.SayAndEndItsSide("SCORE");
            else
                p.Say("SCORE");
            if (c.readsLate) {
                std::this_thread::sleep_for(kLate);
                while (taken < name.size() + std::string(" 60").size()) {
                    const std::string more = p.Receive();
                    if (more.empty()) return;
                    taken += more.size();
                }
                readAt[i] = Clock::now().time_since_epoch().count();
            }
            for (int wait = 0; wait < 80 && judged <= i; ++wait) std::this_thread::sleep_for(100ms);
        }
    });
    std::vector<Clock::time_point> sentAt(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        ASSERT_EQ(1, ConnectServer());
        int result = -1;
        sentAt[i] = Clock::now();
        const double took = Timed([&] { result = SendScore(name, 60); });
        ++judged;
        EXPECT_LT(took, kConnectionsTime + kBusyLate) << "waited past the connection's time";
        EXPECT_EQ(0, ScoreClient);
        const double readAfter =
            std::chrono::duration<double>(Clock::time_point(Clock::duration(readAt[i].load())) - sentAt[i]).count();
        if (c.result == 1 && readAfter >= kConnectionsTime - 0.2) {
            std::printf("the server was held until %.2f s before it read the time: its result is moot\n", readAfter);
            continue;
        }
        EXPECT_EQ(c.result, result);
    }
    tight.Join();
}

// The game's submission succeeds exactly when the time reached the server.
// Before any reply of the submission, after each of them and after the time,
// the server resets, closes, or ends its side: a connection that ends before
// the time is in fails, at once; one whose server ended only its side with
// "SCORE" still gets the time. A server that read the time and then ended in
// order has it. A server that resets after reading the time cannot be told
// from one that closed with it unread (which resets too): that counts as a
// failure. A server whose end came with "SCORE" (or with the acknowledgement
// of the time) has said nothing of the time by it: it is heard out for a
// reply's wait, and a close with the time unread (which resets) fails the
// submission, while one still there or gone in silence has the time. A
// server that ended its side and then closes or resets before any reply
// fails the submission at its end. The server sees the client end its side
// after the time.
TEST_F(ScoreClientTest, ASubmissionSucceedsOnlyWhenTheServerHasTheTime) {
    enum class Fault { Resets, Closes, EndsItsSide };
    enum After { kRequest, kGameNo, kOk, kScore, kTime };
    // When the submission ends: at once, or with the reply's wait after the
    // time; or either, for a server whose end comes with the acknowledgement
    // of the time or just behind it.
    enum class Ends { AtOnce, HeardOut, Either };
    struct Case {
        const char* what;
        After after;
        Fault fault;
        bool serverHasIt;  // the server read the time
        int result;
        Ends ends = Ends::AtOnce;
        // What a server that ended its side does `pause` later, having read
        // the time when it has it; it reads on when it does neither.
        Fault then = Fault::EndsItsSide;
        std::chrono::milliseconds pause{0};
    };
    const std::vector<Case> cases = {
        {"ends its side before any reply, then closes", kRequest, Fault::EndsItsSide, false, 0, Ends::AtOnce,
         Fault::Closes, 300ms},
        {"ends its side before any reply, then resets", kRequest, Fault::EndsItsSide, false, 0, Ends::AtOnce,
         Fault::Resets, 300ms},
        {"resets after GAMENO", kGameNo, Fault::Resets, false, 0},
        {"closes after GAMENO", kGameNo, Fault::Closes, false, 0},
        {"ends its side after GAMENO", kGameNo, Fault::EndsItsSide, false, 0},
        {"resets after OK", kOk, Fault::Resets, false, 0},
        {"closes after OK", kOk, Fault::Closes, false, 0},
        {"ends its side after OK", kOk, Fault::EndsItsSide, false, 0},
        {"resets after SCORE", kScore, Fault::Resets, false, 0},
        {"closes after SCORE", kScore, Fault::Closes, false, 0},
        {"ends its side with SCORE", kScore, Fault::EndsItsSide, true, 1, Ends::HeardOut},
        {"ends its side with SCORE, reads the time and closes", kScore, Fault::EndsItsSide, true, 1, Ends::HeardOut,
         Fault::Closes},
        {"ends its side with SCORE, reads the time and resets", kScore, Fault::EndsItsSide, true, 0, Ends::AtOnce,
         Fault::Resets},
        {"ends its side with SCORE, closes 0.3 s later with the time unread", kScore, Fault::EndsItsSide, false, 0,
         Ends::AtOnce, Fault::Closes, 300ms},
        {"ends its side with SCORE, closes 1 s later with the time unread", kScore, Fault::EndsItsSide, false, 0,
         Ends::AtOnce, Fault::Closes, 1000ms},
        {"ends its side as the time comes, closes 0.3 s later with it unread", kTime, Fault::EndsItsSide, false, 0,
         Ends::AtOnce, Fault::Closes, 300ms},
        {"resets after the time", kTime, Fault::Resets, true, 0},
        {"closes after the time", kTime, Fault::Closes, true, 1, Ends::Either},
        {"ends its side after the time", kTime, Fault::EndsItsSide, true, 1, Ends::Either},
    };
    struct Heard {
        bool time = false;           // the server read the time
        bool endedInOrder = false;   // and then the client's end of its side
    };
    std::vector<Heard> heard(cases.size());
    server_.Run([&cases, &heard](Server& s) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            Peer p = s.Accept();
            if (!Handshake(p)) return;
            const auto fault = [&p, &c](Fault f) {
                if (f == Fault::Resets) p.Reset();
                if (f == Fault::Closes) p.Close();
                if (f == Fault::EndsItsSide) p.EndItsSide();
            };
            // The server's reply, the fault after it `at`; true once the
            // connection is over.
            const auto say = [&](const std::string& reply, After at) {
                if (at != c.after) {
                    p.Say(reply);
                    return false;
                }
                if (c.fault == Fault::EndsItsSide) {
                    p.SayAndEndItsSide(reply);
                    return false;
                }
                p.Say(reply);
                fault(c.fault);
                return true;
            };
            // A server that ended its side before the time, and then closes or resets.
            const auto afterItsEnd = [&] {
                if (c.serverHasIt) heard[i].time = p.Expect(" 60");
                std::this_thread::sleep_for(c.pause);
                fault(c.then);
            };
            const auto exchange = [&] {
                if (!p.Expect("SENDSCORE")) return;
                if (c.after == kRequest) {
                    fault(c.fault);
                    return afterItsEnd();
                }
                if (say("GAMENO", kGameNo) || !p.Expect(" 3") || say("OK", kOk) || !p.Expect("BOB")) return;
                if (say("SCORE", kScore)) return;
                if (c.after == kScore && c.then != Fault::EndsItsSide) return afterItsEnd();
                if (c.after == kTime && !c.serverHasIt) {
                    p.EndItsSideAsTheNextMessageComes();
                    return afterItsEnd();
                }
                heard[i].time = p.Expect(" 60");
                if (c.after == kTime) fault(c.fault);
                if (c.after == kTime && c.fault != Fault::EndsItsSide) return;
                heard[i].endedInOrder = heard[i].time && p.EndsInOrder();
            };
            exchange();
            if (p.Valid()) p.ClientClosed();
        }
    });
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        ASSERT_EQ(1, ConnectServer());
        const double took = Timed([&c] { EXPECT_EQ(c.result, SendScore("bob", 60)); });
        switch (c.ends) {
            case Ends::AtOnce: EXPECT_LT(took, kReplyWait) << "the end of the connection was waited out"; break;
            case Ends::HeardOut: ExpectCutAt(kReplyWait, took); break;
            case Ends::Either: EXPECT_LT(took, kReplyWait + kBusyLate); break;
        }
        EXPECT_EQ(0, ScoreClient) << "the connection ended with the submission";
    }
    server_.Join();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(cases[i].serverHasIt, heard[i].time) << "the server read the time";
        if (cases[i].after == kScore && cases[i].then == Fault::EndsItsSide && cases[i].serverHasIt) {
            EXPECT_TRUE(heard[i].endedInOrder);
        }
    }
}

// A server that says every reply a byte at a time, 50 ms apart, padded to 15
// characters, and stops at its first failed write: the time goes out once
// "SCORE" has come, and the client lets the server finish its blanks, which
// it writes before it reads the time, and ends in order. No write of the
// server is refused. A busy machine can hold the server between two bytes of
// a number past the pause that ends it (twice the 50 ms seen between bytes):
// the client is right to end the number there, so such a try is played again.
TEST_F(ScoreClientTest, AServerThatTricklesEveryReplyGetsTheTimeAndAllItsWrites) {
    constexpr fake::Manner kTrickle{.pieces = 64, .gap = 50ms};
    constexpr int kWidth = 15;
    const double pauseThatEnds = ReplyPause(std::chrono::duration<double>(kTrickle.gap).count());
    constexpr int kTries = 3;
    for (int tries = 1;; ++tries) {
        Server server(kTrickle);
        ServerPort = server.Port();
        std::atomic<bool> time{false}, endedInOrder{false}, writeFailed{true};
        server.Run([&](Server& s) {
            Peer p = s.Accept();
            const auto say = [&p](std::string reply) {
                reply.resize(kWidth, ' ');
                p.Say(reply);
            };
            if (!p.Expect("HELLO")) return;
            say("OK");
            if (!p.Expect("PREADY")) return;
            say(" 12");
            if (!p.Expect(" 3655")) return;
            say("LOCKED");
            if (!p.Expect("SENDSCORE")) return;
            say("GAMENO");
            if (!p.Expect(" 3")) return;
            say("OK");
            if (!p.Expect("ALICE")) return;
            say("SCORE");
            time = p.Expect(" 4321");
            endedInOrder = p.EndsInOrder();
            writeFailed = p.WriteFailed();
        });
        int connected = 0, sent = 0;
        const double took = Timed([&] {
            connected = ConnectServer();
            sent = connected == 1 ? SendScore("alice", 4321) : 0;
        });
        server.Join();
        if (sent != 1 && server.LongestGap() >= pauseThatEnds && tries < kTries) {
            std::printf("the server was held %.3f s between two bytes, past the %.3f s that end a number: played again\n",
                        server.LongestGap(), pauseThatEnds);
            ConnectionClose(ScoreClient);
            StartAfresh();
            continue;
        }
        EXPECT_EQ(1, connected);
        EXPECT_EQ(1, sent);
        EXPECT_TRUE(time) << "the server read the time";
        EXPECT_TRUE(endedInOrder) << "and then the client's end";
        EXPECT_FALSE(writeFailed) << "a write of the server was refused";
        EXPECT_EQ(0, ScoreClient);
        std::printf("the trickling exchange took %.1f s\n", took);
        return;
    }
}

// The answer to the name decides: "SCORE" has the time sent, which nothing
// answers; "BANNED" is a ban; anything else fails and sends nothing more.
TEST_F(ScoreClientTest, OnlyScoreAtTheNameSendsTheTime) {
    struct Case {
        std::string answer;
        int result;
        Texts sent;  // after the handshake
    };
    const std::vector<Case> cases = {
        {"SCORE", 1, {"SENDSCORE", " 3", "BOB", " 1234.568"}},
        {"BANNED", 2, {"SENDSCORE", " 3", "BOB"}},
        {"SCORES", 0, {"SENDSCORE", " 3", "BOB"}},
    };
    server_.Run([cases](Server& s) {  // a copy: the script can still run when the body ends
        for (const Case& c : cases) {
            Peer p = s.Accept();
            if (!Handshake(p) || !Open(p, "SENDSCORE") || !p.Expect("BOB")) return;
            p.Say(c.answer);
            if (c.result == 1) p.Receive();  // the time
            p.ClientClosed();
        }
    });
    Texts sent;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ASSERT_EQ(1, ConnectServer());
        EXPECT_EQ(c.result, SendScore("bob", 1234.5678f));
        ConnectionClose(ScoreClient);
        sent.insert(sent.end(), {"HELLO", "PREADY", " 3655"});
        sent.insert(sent.end(), c.sent.begin(), c.sent.end());
    }
    server_.Join();
    EXPECT_EQ(sent, server_.Received());
}

// The name goes out as the caller gives it, in capitals: its blanks are the
// name's, trailing ones too, and a server reads them as they come. (The
// ending gives the board name less the blanks that pad its field.)
TEST_F(ScoreClientTest, TheNameGoesOutAsGivenInCapitals) {
    struct Case {
        std::string name, sent;
    };
    const std::vector<Case> cases = {
        {"bob", "BOB"},
        {"Bob  ", "BOB  "},
        {" b o b ", " B O B "},
    };
    server_.Run([count = cases.size()](Server& s) {
        for (std::size_t i = 0; i < count; ++i) {
            Peer p = s.Accept();
            if (!Handshake(p) || !Open(p, "SENDSCORE")) return;
            p.Receive();  // the name
            p.Say("SCORE");
            p.Receive();  // the time
            p.ClientClosed();
        }
    });
    Texts sent;
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.name + "\"");
        ASSERT_EQ(1, ConnectServer());
        EXPECT_EQ(1, SendScore(c.name, 60));
        sent.insert(sent.end(), {"HELLO", "PREADY", " 3655", "SENDSCORE", " 3", c.sent, " 60"});
    }
    server_.Join();
    EXPECT_EQ(sent, server_.Received());
}

// What the server says between two exchanges belongs to no request: the next
// exchange drops it before its request goes out.
TEST_F(ScoreClientTest, WhatComesBetweenExchangesBelongsToNone) {
    server_.Run([](Server& s) {
        Peer p = s.Accept();
        if (!Handshake(p) || !ServeBoard(p)) return;
        std::this_thread::sleep_for(100ms);
        p.Say("DONE");  // once more, late
        if (!Open(p, "SENDSCORE") || !p.Expect("BOB")) return;
        p.Say("SCORE");
        p.Expect(" 60");
        p.ClientClosed();
    });
    ASSERT_EQ(1, ConnectServer());
    ASSERT_EQ(1, GetBoard());
    std::this_thread::sleep_for(1s);  // the late word has come meanwhile
    EXPECT_EQ(1, SendScore("bob", 60));
    ConnectionClose(ScoreClient);
    server_.Join();
    EXPECT_EQ(" 60", server_.Received().back());
}

// A submission shows on the board as it went over the wire: the name in
// capitals, the time as its text gave it, whoever else holds an equal time.
TEST_F(ScoreClientTest, TheBoardHoldsATimeAsItWentOverTheWire) {
    struct Case {
        const char* name;
        float time;
        bool held;
    };
    const Case cases[] = {
        {"bob", 1234.5678f, true},  // sent as " 1234.568"
        {"Bob", 1234.568f, true},
        {"bob", 1234.57f, false},
        {"bobby", 1234.5678f, false},
        {"alice", 60, false},       // not hers
    };
    Board(7) = Held(1234.568f, "BOB");
    Board(8) = Held(60, "CAROL");
    for (const Case& c : cases) EXPECT_EQ(c.held, BoardHolds(c.name, c.time)) << c.name << " " << c.time;
}

// A server may fill the empty places of its board with a placeholder for the
// time: a text without digits reads as 0, an empty place, and the board is
// whole. Blanks, or a sign alone, may also be a number whose digits are still
// to come: they are whole once the server has paused the longest it may
// inside a reply.
TEST_F(ScoreClientTest, ATimeWithoutDigitsIsAnEmptyPlace) {
    struct Case {
        std::string name, time;  // of the places from the 16th on
    };
    const std::vector<Case> cases = {
        {"-", "N/A"},
        {" ", " "},
        {std::string(15, ' '), std::string(8, ' ')},  // as a server of fixed-length strings says nothing
        {"?", "-"},
    };
    constexpr int kFilled = 15;
    server_.Run([cases](Server& s) {  // a copy: the script can still run when the body ends
        for (const Case& c : cases) {
            std::vector<std::pair<std::string, std::string>> board;
            for (int i = 1; i <= 20; ++i) board.emplace_back(i <= kFilled ? Name(i) : c.name, i <= kFilled ? Time(i) : c.time);
            Peer p = s.Accept();
            if (Handshake(p)) ServeBoard(p, board);
            p.ClientClosed();
        }
    });
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.time + "\"");
        StartAfresh();
        Board(20) = Held(7, "Kept");
        ASSERT_EQ(1, ConnectServer());
        EXPECT_EQ(1, GetBoard());
        ExpectEntriesFrom(1, kFilled);
        for (int i = kFilled + 1; i <= 20; ++i) ExpectEntry(i, StringTrimRight(c.name), 0);
        ConnectionClose(ScoreClient);
    }
}

TEST_F(ScoreClientTest, ServerNamesAndTimesAreCheckedBeforeTheBoardTakesThem) {
    struct Case {
        std::string name, time;
        bool taken;
        std::string storedName;
        float storedTime;
    };
    const std::vector<Case> cases = {
        {"Alice", " 4321", true, "Alice", 4321},
        {"Al   ", " 61.5", true, "Al", 61.5f},
        {"ABCDEFGHIJKLMNOPQRS", " 0", true, "ABCDEFGHIJKLMNO", 0},
        {std::string("Bo\x07\x00\x1b[2Jb\xff", 9), " 10", true, "Bo[2Jb", 10},
        {"Del\x7f~", " 10", true, "Del~", 10},  // the last printable character kept, DEL not
        {"Alice", " 32767", true, "Alice", 32767},  // the longest time the game keeps
        {"Alice", "1E+99", false, "", 0},
        {"Alice", "NAN", true, "Alice", 0},  // no digits: no time
        {"Alice", "-5", false, "", 0},
        {"Alice", " .5", true, "Alice", 0.5f},  // the platform writes a fraction without its 0
        {"Alice", " 40000", false, "", 0},  // beyond any play time the game keeps
    };
    server_.Run([cases](Server& s) {  // a copy: the script can still run when the body ends
        for (const Case& c : cases) {
            Peer p = s.Accept();
            if (!Handshake(p) || !Open(p, "GETBOARD") || !p.Expect("NAME")) return;
            p.Say(c.name);
            if (!p.Expect("SCORE")) return;
            p.Say(c.time);
            if (p.Expect("OK")) p.Say("NEXT");  // the entry stands, if the client took it; then the server hangs up
            p.ClientClosed();
        }
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        Board(1) = Held(7, "Old");
        ASSERT_EQ(1, ConnectServer());
        EXPECT_EQ(0, GetBoard());
        if (c.taken)
            ExpectEntry(1, c.storedName, c.storedTime);
        else
            ExpectEntry(1, "Old", 7);
    }
}

TEST_F(ScoreClientTest, NoServerListeningFailsAtOnce) {
    ServerPort = 1;  // nothing listens there
    EXPECT_EQ(0, ConnectServer());
    EXPECT_EQ(0, ScoreClient);
}

}  // namespace
