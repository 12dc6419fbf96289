// The start-up's download of the score board as the real program runs it:
// begun before the title, moved on while the title and the menu show and take
// keys, ended within its time whatever the server does, and its lines shown
// on the start-up's own page after the title, never over the title picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/Engine.h"
#include "core/Global.h"
#include "core/Main.h"
#include "core/game_folder.h"
#include "core/page_rows.h"
#include "headless.h"
#include "net/LeaderClient.h"
#include "net/fake_score_board.h"
#include "net/fake_score_server.h"
#include "net/ipcommsg.h"
#include "platform/platform_fixture.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kFrames = 3600;          // a minute of passes held to real time, at most
constexpr int kEnterAt = 120, kDownAt = 200;
constexpr int kKeyEnter = 13, kKeyS = 83;
constexpr int kLinesBefore = 6;        // the load lines before the server's
constexpr Colour kBlack = 0xFF000000;

// Black from the top of text row `row` down.
bool BlackFromRow(Handle page, int row) {
    const int w = ImageWidth(page), h = ImageHeight(page);
    const std::uint32_t* px = ImagePixels(page);
    return std::all_of(px + static_cast<std::size_t>(row - 1) * 16 * w, px + static_cast<std::size_t>(w) * h,
                       [](std::uint32_t p) { return p == kBlack; });
}

// Real seconds this thread has spent waiting of its own accord (sleeping or
// polling, as a wait for a reply does): its age less the time it ran and the
// time it stood ready while a busy machine ran others. Only differences taken
// on one thread mean anything.
double WaitedSoFar() {
    static const Clock::time_point born = Clock::now();
    double ran = 0, ready = 0;
    if (std::FILE* f = std::fopen("/proc/thread-self/schedstat", "r")) {
        if (std::fscanf(f, "%lf %lf", &ran, &ready) != 2) ran = ready = 0;
        std::fclose(f);
    }
    return std::chrono::duration<double>(Clock::now() - born).count() - (ran + ready) / 1e9;
}

// The longest real time one step of the download took; the timer runs it
// through here once the test has put it in the real handler's place.
double g_longestStep = 0;
void TimedStep() {
    const auto start = Clock::now();
    StepBoardDownload();
    g_longestStep = std::max(g_longestStep, std::chrono::duration<double>(Clock::now() - start).count());
}

// What a run from the title showed.
struct Seen {
    double longestStep = 0;  // real seconds one step of the download took
    double longestGap = 0;   // real seconds the game spent waiting in one pass
    bool startPage = false;  // the start-up's page, its lines over black
    int connectingRow = 0;   // where "Connecting to score server..." stood on it
    int doneRow = 0;         // and "Engine -> Done."
    bool menuTookKey = false;
    bool downloadEnded = false;  // by itself, before the run was ended
};

class BoardDownloadTest : public PlatformTest {
protected:
    headless::Config Config() const override {
        headless::Config c;
        c.frameBudget = kFrames;
        return c;
    }
    void SetUp() override {
        PlatformTest::SetUp();
        ResetGlobals();
        folder_.Write("Data/User.txt", "Tester\r\n");
    }
    void TearDown() override {
        if (server_) server_->Join();
        ResetGlobals();
        PlatformTest::TearDown();
    }

    // The real program from its start: Enter on the title, a key in the menu,
    // each pass taking a pass's real time so that the server's time passes
    // too, and the passes `held` seconds more (a busy machine holding the
    // game); the window is closed once the menu has taken its key and the
    // download has ended.
    Seen PlayFromTheTitle(const std::vector<std::pair<int, double>>& held = {}) {
        Tools.ScoreServerHost = "127.0.0.1";
        Tools.ScoreServerPort = server_->Port();
        headless::ScriptKey(kEnterAt, kKeyEnter, true);
        headless::ScriptKey(kEnterAt + 6, kKeyEnter, false);
        headless::ScriptKey(kDownAt, kKeyS, true);
        headless::ScriptKey(kDownAt + 2, kKeyS, false);
        Seen seen;
        g_longestStep = 0;
        headless::OnFrameDo(1, [] { EventTimerSet(BoardDownload.Timer, kDownloadStep, TimedStep); });
        double last = 0;  // from the first pass on: the counts are the game thread's own
        for (int f = 1; f <= kFrames; ++f)
            headless::OnFrameDo(f, [f, &seen, &last, &held] {
                const double now = WaitedSoFar();
                if (f > 1) seen.longestGap = std::max(seen.longestGap, now - last);
                std::this_thread::sleep_for(16ms);
                for (const auto& [frame, seconds] : held)
                    if (frame == f) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
                last = WaitedSoFar();
                if (f <= kDownAt + 10 || EventTimerOn(BoardDownload.Timer)) return;
                seen.downloadEnded = true;
                headless::CloseWindow();
            });
        headless::OnFrameDo(kDownAt + 10, [&seen] { seen.menuTookKey = Game.InputLock == 1; });
        headless::OnPresentDo([&] {
            if (seen.startPage || ScreenImage == 0 || !RowShows(ScreenImage, 1, "Engine -> Loading sprites.")) return;
            for (int row = kLinesBefore + 1; row <= 12 && seen.doneRow == 0; ++row) {
                if (RowShows(ScreenImage, row, "Connecting to score server...")) seen.connectingRow = row;
                if (RowShows(ScreenImage, row, "Engine -> Done.")) seen.doneRow = row;
            }
            seen.startPage = seen.doneRow > 0 && BlackFromRow(ScreenImage, seen.doneRow + 1);
        });
        EXPECT_EQ(0, PlatformRun(0, nullptr, Main));
        seen.longestStep = g_longestStep;
        return seen;
    }

    GameFolder folder_;
    std::unique_ptr<fake::Server> server_;
};

struct ServerCase {
    const char* name;
    fake::Manner manner;
    bool serves;  // the server answers at all
    int16 downloaded;
    fake::DoneSaid done = fake::DoneSaid::Apart;
};

void PrintTo(const ServerCase& c, std::ostream* os) { *os << c.name; }

class BoardDownloadAgainstTest : public BoardDownloadTest, public ::testing::WithParamInterface<ServerCase> {};

const ServerCase kServerCases[] = {
    {"StrictInPieces", {.pieces = 3, .gap = 2ms}, true, 1},
    {"RepliesIn100ms", {.delay = 100ms}, true, 1},  // an ordinary internet distance away
    {"RepliesIn150ms", {.pieces = 2, .gap = 1ms, .delay = 150ms}, true, 1},
    {"InThreePieces100msApart", fake::kInThreePieces, true, 1},
    {"ReadsEachMessageHalfASecondLate", fake::kReadsLate, true, 1},
    {"ThreeHundredMsAway", fake::kFarAway, true, 1},
    {"NextAndDoneInOneWrite", {}, true, 1, fake::DoneSaid::InOneWrite},
    {"NextAndDoneBackToBack", {}, true, 1, fake::DoneSaid::BackToBack},
    // Every reply padded with blanks, as a server of fixed-length strings
    // sends them: the reply after a word begins at its first other character.
    {"PaddedWithABlank", {.pad = 1}, true, 1},
    {"PaddedWithTwoBlanks", {.pad = 2}, true, 1},
    {"PaddedNextAndDoneInOneWrite", {.pad = 2}, true, 1, fake::DoneSaid::InOneWrite},
    {"PaddedNextAndDoneBackToBack", {.pad = 1}, true, 1, fake::DoneSaid::BackToBack},
    {"PaddedInPieces", {.pieces = 3, .gap = 2ms, .pad = 1}, true, 1, fake::DoneSaid::InOneWrite},  // "NEX", "T DO", "NE "
    {"PaddedWithTwoBlanksInPieces", {.pieces = 2, .gap = 2ms, .pad = 2}, true, 1},                // "NEX", "T  "
    {"Silent", {}, false, 0},
    {"EachReplyPastTheLimit", {.delay = 3300ms}, true, 0},
};

// The title stays clean and live; the menu takes keys; the download ends by
// itself, with the board in and goodbye said when the server serves it,
// whether it is next door, far away, answers in pieces, pads its replies or
// reads late.
//
// A busy machine can hold the server's thread between two pieces of a reply
// for longer than the pause that ends a name or a number (the least pause, or
// twice the gap the server has shown): the client is right to end the reply
// there, so a board missing after such a hold does not count and the case is
// played again.
TEST_P(BoardDownloadAgainstTest, TheTitleAndTheMenuStayLive) {
    const ServerCase& c = GetParam();
    const double pauseThatEnds = ReplyPause(std::chrono::duration<double>(c.manner.gap).count());
    constexpr int kTries = 3;
    Seen seen;
    for (int tries = 1;; ++tries) {
        server_ = std::make_unique<fake::Server>(c.manner);
        server_->Run([c](fake::Server& s) {
            fake::Peer p = s.Accept();
            if (c.serves && Handshake(p) && ServeBoard(p, {}, c.done) && p.Expect("CLOSE")) p.Say("GOODBYE");
            p.ClientClosed();
        });
        seen = PlayFromTheTitle();
        const bool held = server_->LongestGap() >= pauseThatEnds;
        if (c.downloaded == Game.ServerConnected || !held || tries == kTries) break;
        std::printf("the server was held %.2f s inside a reply, past the %.2f s that end it: played again\n",
                    server_->LongestGap(), pauseThatEnds);
        TearDown();  // the whole program again, from a fresh start
        SetUp();
    }
    EXPECT_TRUE(seen.downloadEnded);
    // A wait for a reply would hold the game for seconds (a reply may take 3).
    // The game's own waits in a pass (its sounds decoded, its files read, at
    // a loaded machine's pace) are not the server's.
    EXPECT_LT(seen.longestStep, 1.0) << "the game stood still waiting for the server";
    if (seen.longestGap >= 1.0)
        std::printf("the game waited %.2f s in one pass, %.2f s of it at most in the download\n", seen.longestGap,
                    seen.longestStep);
    EXPECT_TRUE(seen.menuTookKey);
    EXPECT_TRUE(seen.startPage) << "the start-up's lines, over black";
    EXPECT_EQ(kLinesBefore + 1, seen.connectingRow);
    EXPECT_EQ(c.downloaded, Game.ServerConnected)
        << "the server's longest pause inside a reply: " << server_->LongestGap() << " s";
    if (c.downloaded == 1) {
        EXPECT_EQ("Player1", Board(1).UserName.Trimmed());
        EXPECT_EQ("Player20", Board(20).UserName.Trimmed());
        EXPECT_EQ("CLOSE", server_->Received().back());
    }
    EXPECT_EQ(0, BoardDownload.Exchange.Connection) << "the connection is closed";
}

INSTANTIATE_TEST_SUITE_P(Servers, BoardDownloadAgainstTest, ::testing::ValuesIn(kServerCases),
                         [](const ::testing::TestParamInfo<ServerCase>& info) { return info.param.name; });

// The server is judged by its own time, not the game's: a game held 3.5 s at
// a time in four of its first passes (longer than a silent server has), as a
// busy machine holds it,
// still takes the board from a server next door.
TEST_F(BoardDownloadTest, AGameHeldForSecondsStillTakesTheBoard) {
    server_ = std::make_unique<fake::Server>();
    server_->Run([](fake::Server& s) {
        fake::Peer p = s.Accept();
        if (Handshake(p) && ServeBoard(p) && p.Expect("CLOSE")) p.Say("GOODBYE");
        p.ClientClosed();
    });
    const Seen seen = PlayFromTheTitle({{2, 3.5}, {4, 3.5}, {6, 3.5}, {8, 3.5}});
    EXPECT_TRUE(seen.downloadEnded);
    EXPECT_EQ(1, Game.ServerConnected);
    EXPECT_EQ("Player1", Board(1).UserName.Trimmed());
}

// Nothing waits on the download behind the title, so a server far away is
// let finish as long as each reply comes within its limit: here 2.5 s for
// each of its first eleven replies, with which a connection the frame waited
// on would have been cut at the second.
TEST_F(BoardDownloadTest, AFarServerFinishesBehindTheTitle) {
    server_ = std::make_unique<fake::Server>();
    server_->Run([](fake::Server& s) {
        fake::Peer p = s.Accept();
        p.SetManner({.delay = 2500ms});
        if (!Handshake(p) || !Open(p, "GETBOARD")) return;
        for (int i = 1; i <= 20; ++i) {
            if (i == 3) p.SetManner({.delay = 100ms});
            if (!Entry(p, Name(i), Time(i))) return;
            p.Say("NEXT");
        }
        p.Say("DONE");
        if (p.Expect("CLOSE")) p.Say("GOODBYE");
        p.ClientClosed();
    });
    const Seen seen = PlayFromTheTitle();
    EXPECT_TRUE(seen.downloadEnded);
    EXPECT_EQ(1, Game.ServerConnected);
    EXPECT_EQ("Player20", Board(20).UserName.Trimmed());
    EXPECT_LT(seen.longestStep, 1.0) << "the game stood still waiting for the server";
}

// The start-up page waits on its download, so that one is not patient: a
// server that takes 2.5 s a reply is cut once its replies have spent their
// time, 3.85 s in, as every exchange the game waits on is.
TEST_F(BoardDownloadTest, TheStartUpPageWaitsOnASlowServerNoLongerThanItsTime) {
    server_ = std::make_unique<fake::Server>(fake::Manner{.delay = 2500ms});
    server_->Run([](fake::Server& s) {
        fake::Peer p = s.Accept();
        Handshake(p);
        p.ClientClosed();
    });
    GameNumber = 3;
    ServerHost = "127.0.0.1";
    ServerPort = server_->Port();
    ScreenImage = ScreenLegacyText();
    const auto start = Clock::now();
    DownloadBoard();
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_GE(took, 3.85);
    EXPECT_LT(took, 3.85 + 1) << "a busy machine's lateness at most";
    EXPECT_EQ(0, Game.ServerConnected);
    EXPECT_TRUE(RowShows(ScreenImage, 2, "Could not connect to server.."));
}

// Once the start-up's page has gone, the download's lines go to the debug
// log only; said from the timer in the middle of whatever draws, they leave
// its drawing where it was.
TEST_F(BoardDownloadTest, LaterLinesGoToTheLogAndLeaveTheDrawingWhereItWas) {
    server_ = std::make_unique<fake::Server>();
    server_->Run([](fake::Server& s) { s.Accept().ClientClosed(); });  // silent
    Game.DebugLevel = 1;
    GameNumber = 3;
    ServerHost = "127.0.0.1";
    ServerPort = server_->Port();
    ScreenImage = ScreenLegacyText();
    StartBoardDownload();
    DownloadBoard();  // the start-up's page: the lines so far
    EXPECT_TRUE(RowShows(ScreenImage, 1, "Connecting to score server..."));
    const Handle layer = ImageNew(8, 8);
    ImageSetDest(layer);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 200 && EventTimerOn(BoardDownload.Timer); ++i) {
        std::this_thread::sleep_for(50ms);
        headless::Advance(0.05);  // the timer's steps
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(EventTimerOn(BoardDownload.Timer)) << "the download ended";
    EXPECT_NE(std::string::npos, log.find("Could not connect to server..")) << log;
    EXPECT_EQ(layer, ImageGetDest());
    EXPECT_FALSE(RowShows(ScreenImage, 2, "Could not connect to server.."));
}

}  // namespace
