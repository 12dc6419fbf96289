// The princess and the ending her touch starts, stage by stage through the
// real specials pass, with silent tracks of known length; then the end of the
// ending against a fake score server: the save comes before any contact, the
// board is fetched whatever the board name, "NEW TIME!" shows only for a time
// that went out, and the time is the last word on its connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/Actions.h"
#include "core/Frame.h"
#include "core/Names.h"
#include "net/fake_score_board.h"
#include "net/fake_score_server.h"
#include "objects/bosses/Bosses.h"
#include "objects/items/items_fixture.h"
#include "objects/player/Kovi.h"
#include "sound/Audio.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Sprites.h"

namespace {

const Colour kFree = ColorRgb(0, 0, 0);
const Colour kMap = ColorRgb(200, 180, 160);
Colour HerColour(int frame) { return ColorRgb(10 * frame, 150, 90); }

constexpr int kHer = 1;          // her slot: the room's only special
constexpr float kHerX = 512;     // the middle of the page, whatever her column
constexpr double kPass = 1.0 / 60;
constexpr double kFanfareSeconds = 1, kEndingSeconds = 4, kRelicFanfareSeconds = 1;

class IlvaeTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        DungeonRoom();
        LoadGameFonts(std::string(QUENHOLT_GAME_DIR) + "/Data/Glyphon.ttf");  // for the thank-you line
        for (int f = 1; f <= 5; ++f) CharacterImages(f) = Solid(HerColour(f));
        Fill(MapLayer, kMap);
        Fill(TopLayer, kMap);
        std::filesystem::create_directory(dir_.Path("Music"));
        for (const auto& [file, seconds] : {std::pair{"IlvaeFanfare", kFanfareSeconds}, {"Ending", kEndingSeconds},
                                            {"Halvorin", kRelicFanfareSeconds}})
            WriteSilence(dir_.Path(std::string("Music/") + file + ".mp3").string(), seconds);
        Player.PlayTime = 1999;
        SpawnSprite("Ilvae", CellX(3), CellY(3), 0, 75, 0, 0);
    }

    static Special& Her() { return Specials(kHer); }

    // One frame's turn of the specials, then a frame's time.
    static void Pass() {
        Fill(CollisionImage, kFree);
        Fill(SpriteLayer, 0);
        UpdateSpecials();
        headless::Advance(kPass);
    }

    // The hero walks into her right side.
    static void Touch() {
        Player.XPos = Her().XPos + Her().HalfHeight + Player.SpriteSize - 2;
        Player.YPos = Her().YPos;
        Player.Direction = kWest;
        Player.Frame = 1;
        Pass();
        HandlePlayerContact();
    }

    // Touches her and runs passes until her stage is `stage`; the passes it took.
    static int RunTo(int stage) {
        Touch();
        int passes = 0;
        while (Her().Stage != stage && passes < 2000) {
            Pass();
            ++passes;
        }
        EXPECT_EQ(stage, Her().Stage);
        return passes;
    }

    // Passes that keep her in the stage she is in.
    static int PassesIn(int stage) {
        int passes = 0;
        while (Her().Active == 1 && Her().Stage == stage && passes < 2000) {
            Pass();
            ++passes;
        }
        return passes;
    }

    static int LiveSpecials() {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i) n += Specials(i).Active;
        return n;
    }

    // Pixels of "NEW TIME!" red on the shown page.
    static int RedPixels() {
        int n = 0;
        const std::uint32_t* px = ImagePixels(ScreenImage);
        for (int i = 0; i < 1024 * 768; ++i)
            n += ColorRed(px[i]) > 100 && ColorGreen(px[i]) == 0 && ColorBlue(px[i]) == 0;
        return n;
    }
};

// She stands mid-page whatever her column and paints her square; the touch
// sets the ending going, and a second touch changes nothing.
TEST_F(IlvaeTest, TheTouchPlacesTheHeroBesideHerFacingSouthAndLocksHim) {
    const float y = Her().YPos;
    EXPECT_EQ(kHerX, Her().XPos);
    for (int i = 0; i < 3; ++i) Pass();
    EXPECT_EQ(0, Her().Stage) << "she waits";
    const Colour box = ColorRgb(140, 0, kHer);
    EXPECT_EQ(box, CollisionAt(kHerX - 45, y - 45));
    EXPECT_EQ(box, CollisionAt(kHerX + 45, y + 45));
    EXPECT_EQ(kFree, CollisionAt(kHerX + 48, y));
    EXPECT_EQ(HerColour(4), Pixel(SpriteLayer, 512, static_cast<int>(y)));

    Touch();
    EXPECT_EQ(1, Her().Stage);
    Pass();
    EXPECT_EQ(2, Her().Stage);
    EXPECT_EQ(kHerX + 51, Player.XPos);
    EXPECT_EQ(y, Player.YPos);
    EXPECT_EQ(kSouth, Player.Direction);
    EXPECT_EQ(2, Game.InputLock);
    EXPECT_EQ(8, Game.MusicTrack);
    EXPECT_TRUE(SoundPlaying(MusicHandle));

    HandleAction("East");
    EXPECT_EQ(kHerX + 51, Player.XPos) << "he cannot act";
    Player.Direction = kWest;  // facing her again, his probes in her box
    HandlePlayerContact();
    EXPECT_EQ(2, Her().Stage) << "a later touch changes nothing";
}

// The relics rise only when her fanfare has ended: then every sprite goes,
// both hold the relic up, 43 pixels above each centre, and the ending plays.
TEST_F(IlvaeTest, BothRaiseTheRelicWhenHerFanfareEnds) {
    PutSprite(3, "Rundo", 300, 400);
    RunTo(2);
    const int waited = PassesIn(2);
    EXPECT_NEAR(kFanfareSeconds / kPass, waited, 2);
    EXPECT_EQ(3, Her().Stage);
    EXPECT_EQ(0, Sprites(3).Active);
    EXPECT_EQ(9, Game.MusicTrack);
    EXPECT_EQ(5, Player.Frame);
    EXPECT_EQ(5, Her().Frame);

    std::vector<std::pair<float, float>> relics;
    for (int i = 1; i <= kSlots; ++i)
        if (Specials(i).Active == 1 && Specials(i).Name == "L-Hal") {
            EXPECT_EQ(1, Specials(i).Master) << "raised until the tables are cleared";
            relics.emplace_back(Specials(i).XPos, Specials(i).YPos);
        }
    const float above = Her().YPos - 43;
    EXPECT_EQ((std::vector<std::pair<float, float>>{{kHerX + 51, above}, {kHerX, above}}), relics);
}

// Fifteen passes, each greying both map layers once more; her picture, on
// the sprite layer, keeps its colours, and her box stays.
TEST_F(IlvaeTest, TheMapDimsInExactlyFifteenPasses) {
    RunTo(3);
    Handle onceDimmed = ImageNew(1024, 768);
    Fill(onceDimmed, kMap);
    onceDimmed = MakeDimGreyCopy(onceDimmed);
    const Colour dimmedOnce = Pixel(onceDimmed, 10, 10);

    int replaced = 0;
    for (int pass = 1; Her().Stage == 3 && pass <= 20; ++pass) {
        const Handle map = MapLayer, top = TopLayer;
        Pass();
        replaced += (MapLayer != map) + (TopLayer != top);
        if (pass == 1) {
            EXPECT_EQ(dimmedOnce, Pixel(MapLayer, 10, 10));
            EXPECT_EQ(dimmedOnce, Pixel(TopLayer, 10, 10));
        }
        EXPECT_EQ(HerColour(5), Pixel(SpriteLayer, 512, static_cast<int>(Her().YPos)));
        EXPECT_EQ(ColorRgb(140, 0, kHer), CollisionAt(kHerX, Her().YPos));
    }
    EXPECT_EQ(2 * 15, replaced);
    EXPECT_EQ(4, Her().Stage);
    EXPECT_EQ(15, Her().Counter);
}

// One pass types the line, 0.11 s a character, centred on text row 20 of the
// small font: columns 19 to 40.
TEST_F(IlvaeTest, TheThankYouLineIsTypedOnRowTwentyFromColumnNineteen) {
    RunTo(4);
    Fill(MapLayer, ColorRgb(0, 0, 0));
    const double before = headless::Now();
    Pass();
    EXPECT_NEAR(22 * 0.11 + kPass, headless::Now() - before, 1e-6);
    EXPECT_EQ(5, Her().Stage);

    const int w = FontWidth(Game.FontSmall), h = FontHeight(Game.FontSmall);
    int inside = 0, outside = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            if (ColorRed(Pixel(MapLayer, x, y)) < 128) continue;
            const bool inLine = x >= 18 * w && x < 40 * w && y >= 19 * h && y < 20 * h;
            (inLine ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(0, outside);
}

// The last stage waits for the ending music; then the game is saved with the
// hero beside her, and the title screen is asked for with the clock stopped.
TEST_F(IlvaeTest, AfterTheEndingMusicTheGameIsSavedAndTheTitleFollows) {
    RunTo(5);
    const int waited = PassesIn(5);
    EXPECT_GT(waited, 60) << "the music outlasts the typing";
    EXPECT_EQ(0, Her().Active);

    const PlayerState saved = Saved();
    EXPECT_EQ(kHerX + 51, saved.XPos);
    EXPECT_EQ(kSouth, saved.Direction);
    EXPECT_EQ(1999, saved.PlayTime);
    EXPECT_EQ(1, saved.Frame) << "standing, not holding the relic up";
    EXPECT_EQ(1, Game.ShowTitle);
    EXPECT_EQ(1, Game.ShowMenu);
    EXPECT_EQ(0, Game.InputLock);
    EXPECT_EQ(1, Game.ClockStopped);
    EXPECT_EQ(1, Player.Frame);
    EXPECT_EQ(0, LiveSpecials()) << "she and both relics are gone";
}

// Tracks that cannot be opened end their waits at once: from the touch to the
// end, 1 + 1 + 15 + 1 + 1 passes.
TEST_F(IlvaeTest, WithoutItsTracksTheEndingRunsThroughInNineteenPasses) {
    std::filesystem::remove_all(dir_.Path("Music"));
    Touch();
    int passes = 0;
    while (Her().Active == 1 && passes < 100) {
        Pass();
        ++passes;
    }
    EXPECT_EQ(19, passes);
    EXPECT_TRUE(SaveWritten());
}

// ---------------------------------------------------------------- the score board

using Board20 = std::vector<std::pair<std::string, std::string>>;

// Numbered players at 100 s steps (the 20th at 2000 s), with the places from
// `from` on as given.
Board20 BoardWith(int from = 21, const std::pair<std::string, std::string>& rest = {}) {
    Board20 b;
    for (int i = 1; i <= 20; ++i) b.emplace_back(i < from ? Name(i) : rest.first, i < from ? Time(i) : rest.second);
    return b;
}

class EndingScoreTest : public IlvaeTest {
protected:
    void SetUp() override {
        IlvaeTest::SetUp();
        GameNumber = 3;
        ServerHost = "127.0.0.1";
        ServerPort = server_.Port();
        Game.OnlineScores = 1;
        Game.UserName = "alice";
        Her().Stage = 5;  // no ending music playing: the final step comes at once
        Fill(ScreenImage, ColorRgb(0, 0, 0));
    }
    void TearDown() override {
        server_.Join();
        IlvaeTest::TearDown();
    }

    // The finishing time, and the board name as User.txt gives it: without one
    // ("EDITME") scores are off.
    static void Finishing(int16 playTime, bool named = true) {
        Player.PlayTime = playTime;
        if (named) return;
        Game.OnlineScores = 0;
        Game.UserName = "EDITME";
    }

    // The final step, in her turn of the specials.
    static void Finish() {
        UpdateSpecials();
        EXPECT_EQ(0, Her().Active);
        EXPECT_EQ(1, Game.ShowTitle);
    }

    bool Received(const std::string& text) {
        for (const std::string& r : server_.Received())
            if (r == text) return true;
        return false;
    }

    fake::Server server_;
};

struct ServerCase {
    const char* name;
    const char* hello;   // the answer to "HELLO"
    Board20 board;       // before the submission
    int16 playTime;
    bool submits;        // the client sends its time
    const char* toName;  // the answer to the name
    bool listed;         // the board afterwards holds the time
    const char* last;    // what the server heard last
    bool newTime;
    bool named = true;   // a board name set: scores on
    // What the server does once it has said "SCORE", or as it says it.
    enum { Reads, Resets, Closes, EndsItsSideAndReads, EndsItsSideAndClosesUnread } afterScore = Reads;
    std::chrono::milliseconds unreadFor{0};  // until the close with the time unread
};

void PrintTo(const ServerCase& c, std::ostream* os) { *os << c.name; }

// The time taken on the connection of the board before it: alone, read
// `late`, and then the client ends the connection.
bool TakeTime(fake::Peer& p, const std::string& time, std::chrono::milliseconds late = {}) {
    if (!Open(p, "SENDSCORE") || !p.Expect("ALICE")) return false;
    p.Say("SCORE");
    return p.Expect(time, late) && p.HangsUp();
}

// The board after the time, over a new connection, and goodbye.
bool BoardAgain(fake::Server& s, const Board20& board, fake::Manner manner = {},
                fake::DoneSaid done = fake::DoneSaid::Apart) {
    fake::Peer p = s.Accept();
    p.SetManner(manner);
    if (!Handshake(p) || !ServeBoard(p, board, done) || !p.Expect("CLOSE")) return false;
    p.Say("GOODBYE");
    p.ClientClosed();
    return true;
}

class EndingAgainstServerTest : public EndingScoreTest, public ::testing::WithParamInterface<ServerCase> {};

const ServerCase kServerCases[] = {
    {"OneSecondBelowThe20th", "OK", BoardWith(), 1999, true, "SCORE", true, "CLOSE", true},
    {"EqualToThe20th", "OK", BoardWith(), 2000, false, "", false, "CLOSE", false},
    {"EmptyPlacesFromThe6th", "OK", BoardWith(6, {" ", " 0"}), 30000, true, "SCORE", true, "CLOSE", true},
    {"BannedAtTheGreeting", "BANNED", BoardWith(), 1999, false, "", false, "HELLO", false},
    {"BannedAtTheName", "OK", BoardWith(), 1999, true, "BANNED", false, "ALICE", false},
    {"MissingFromTheBoardAfterwards", "OK", BoardWith(), 1999, true, "SCORE", false, "CLOSE", true},
    {"BoardNameUnset", "OK", BoardWith(), 1999, false, "", false, "CLOSE", false, false},
    // The time never reaches a server that resets or closes after "SCORE";
    // one that has only stopped writing still reads it. One that stopped
    // writing and then closes with the time unread has lost it.
    {"ResetAfterScore", "OK", BoardWith(), 1999, true, "SCORE", false, "ALICE", false, true, ServerCase::Resets},
    {"ClosedAfterScore", "OK", BoardWith(), 1999, true, "SCORE", false, "ALICE", false, true, ServerCase::Closes},
    {"StopsWritingAfterScore", "OK", BoardWith(), 1999, true, "SCORE", true, "CLOSE", true, true,
     ServerCase::EndsItsSideAndReads},
    {"StopsWritingAfterScoreThenClosesUnread300msLater", "OK", BoardWith(), 1999, true, "SCORE", false, "ALICE",
     false, true, ServerCase::EndsItsSideAndClosesUnread, std::chrono::milliseconds(300)},
    {"StopsWritingAfterScoreThenClosesUnreadASecondLater", "OK", BoardWith(), 1999, true, "SCORE", false, "ALICE",
     false, true, ServerCase::EndsItsSideAndClosesUnread, std::chrono::milliseconds(1000)},
};

// The save is on the disk before the server hears anything; the board is
// fetched, also without a board name, which sends no time; "NEW TIME!" and the
// relic fanfare, waited out, only for a time the server asked for and got,
// whether or not its board shows it afterwards: not when the connection
// ended under the time, nor when the server closed with it unread.
TEST_P(EndingAgainstServerTest, SavesFirstAndShowsNewTimeOnlyWhenConfirmed) {
    const ServerCase& c = GetParam();
    Finishing(c.playTime, c.named);
    const std::string time = " " + std::to_string(c.playTime);
    bool savedBeforeContact = false;
    server_.Run([&](fake::Server& s) {
        fake::Peer p = s.Accept();
        savedBeforeContact = dir_.Exists("Data/Save.qls");
        if (!p.Expect("HELLO")) return;
        if (std::string(c.hello) == "BANNED") {
            p.Say("BANNED");
            p.ClientClosed();
            return;
        }
        p.Say("OK");
        if (!p.Expect("PREADY")) return;
        p.Say(" 12");
        if (!p.Expect(" 3655")) return;
        p.Say("LOCKED");
        if (!ServeBoard(p, c.board)) return;
        if (c.submits) {
            if (!Open(p, "SENDSCORE") || !p.Expect("ALICE")) return;
            const bool endsItsSide = c.afterScore == ServerCase::EndsItsSideAndReads ||
                                     c.afterScore == ServerCase::EndsItsSideAndClosesUnread;
            if (endsItsSide)
                p.SayAndEndItsSide(c.toName);
            else
                p.Say(c.toName);
            if (std::string(c.toName) == "BANNED") {
                p.ClientClosed();
                return;
            }
            if (c.afterScore == ServerCase::Resets) return p.Reset();
            if (c.afterScore == ServerCase::Closes) return p.Close();
            if (c.afterScore == ServerCase::EndsItsSideAndClosesUnread) {
                std::this_thread::sleep_for(c.unreadFor);
                return p.Close();
            }
            if (!p.Expect(time) || !p.HangsUp()) return;
            Board20 after = c.board;
            if (c.listed) after[19] = {"ALICE", time};
            BoardAgain(s, after);
            return;
        }
        if (!p.Expect("CLOSE")) return;
        p.Say("GOODBYE");
        p.ClientClosed();
    });
    Finish();
    server_.Join();

    EXPECT_TRUE(savedBeforeContact);
    EXPECT_EQ(c.playTime, Saved().PlayTime);
    EXPECT_EQ(c.submits, Received("SENDSCORE"));
    EXPECT_EQ(std::string(c.hello) == "OK", Board(1).UserName.Trimmed() == "Player1") << "the board fetched";
    ASSERT_FALSE(server_.Received().empty());
    EXPECT_EQ(c.last, server_.Received().back());
    EXPECT_EQ(c.newTime, RedPixels() > 0);
    EXPECT_EQ(c.newTime, Game.MusicTrack == 6);
    EXPECT_FALSE(SoundPlaying(MusicHandle)) << "the relic fanfare was waited out";
    EXPECT_EQ(0, ScoreClient) << "no connection left open";
}

INSTANTIATE_TEST_SUITE_P(Servers, EndingAgainstServerTest, ::testing::ValuesIn(kServerCases),
                         [](const ::testing::TestParamInfo<ServerCase>& info) { return info.param.name; });

// The board before the time decides even when it is cut short: the places it
// did not reach keep the times of the download before, and the time goes out
// over a new connection, as the failed download ended the first. The time is
// the last word on its connection, taken in a receive of its own by a server
// that reads it late, and the board after it comes over a new one. "NEW
// TIME!" shows once the time has gone out, whatever the board after it does.
// A server that pads its replies with blanks is served alike.
struct BoardsCase {
    const char* name;
    bool firstWhole, secondWhole;
    fake::DoneSaid done = fake::DoneSaid::Apart;
    fake::Manner manner = {};
    std::chrono::milliseconds timeReadLate{0};  // once, the time
};

void PrintTo(const BoardsCase& c, std::ostream* os) { *os << c.name; }

class EndingBoardsTest : public EndingScoreTest, public ::testing::WithParamInterface<BoardsCase> {};

const BoardsCase kBoardsCases[] = {
    {"BothWhole", true, true},
    {"BothWholeNextAndDoneInOneWrite", true, true, fake::DoneSaid::InOneWrite},
    {"BothWholeNextAndDoneBackToBack", true, true, fake::DoneSaid::BackToBack},
    {"FirstCut", false, true},
    {"SecondCut", true, false},
    {"BothWholePaddedWithABlank", true, true, fake::DoneSaid::Apart, {.pad = 1}},
    {"BothWholePaddedWithTwoBlanks", true, true, fake::DoneSaid::Apart, {.pad = 2}},
    {"BothWholePaddedNextAndDoneInOneWrite", true, true, fake::DoneSaid::InOneWrite, {.pad = 2}},
    {"TimeRead300msLate", true, true, fake::DoneSaid::BackToBack, {}, std::chrono::milliseconds(300)},
    {"TimeRead500msLate", true, true, fake::DoneSaid::BackToBack, {}, std::chrono::milliseconds(500)},
    {"TimeReadOneSecondLate", true, true, fake::DoneSaid::BackToBack, {}, std::chrono::milliseconds(1000)},
};

// Ten entries, then something else than "NEXT".
bool CutBoard(fake::Peer& p) {
    if (!Open(p, "GETBOARD")) return false;
    for (int i = 1; i <= 10; ++i) {
        if (!Entry(p, Name(i), Time(i))) return false;
        p.Say(i < 10 ? "NEXT" : "STOP");
    }
    return true;
}

TEST_P(EndingBoardsTest, TheTimeGoesOutAndNewTimeShowsOnceItHasGone) {
    const BoardsCase& c = GetParam();
    Player.PlayTime = 1999;
    Board(20).Score = 2000;  // from the start-up's download
    server_.Run([c](fake::Server& s) {
        const auto takeTime = [&](fake::Peer& p) {
            if (!TakeTime(p, " 1999", c.timeReadLate)) return;
            if (c.secondWhole) {
                BoardAgain(s, BoardWith(20, {"ALICE", " 1999"}), c.manner, c.done);
                return;
            }
            fake::Peer again = s.Accept();
            again.SetManner(c.manner);
            if (Handshake(again)) CutBoard(again);
            again.ClientClosed();
        };
        fake::Peer p = s.Accept();
        p.SetManner(c.manner);
        if (!Handshake(p)) return;
        if (c.firstWhole) {
            if (ServeBoard(p, BoardWith(), c.done)) takeTime(p);
            return;
        }
        if (!CutBoard(p)) return;
        fake::Peer again = s.Accept();
        again.SetManner(c.manner);
        if (Handshake(again)) takeTime(again);
    });
    Finish();
    server_.Join();

    EXPECT_TRUE(Received(" 1999")) << "the time went out, in a receive of its own";
    EXPECT_GT(RedPixels(), 0) << "NEW TIME!";
    EXPECT_EQ(6, Game.MusicTrack);
    EXPECT_FALSE(SoundPlaying(MusicHandle)) << "the relic fanfare was waited out";
    EXPECT_EQ(c.secondWhole, Received("CLOSE"));
    EXPECT_EQ(0, ScoreClient) << "no connection left open";
}

INSTANTIATE_TEST_SUITE_P(Servers, EndingBoardsTest, ::testing::ValuesIn(kBoardsCases),
                         [](const ::testing::TestParamInfo<BoardsCase>& info) { return info.param.name; });

// "NEW TIME!" shows as soon as the time has gone out: it stands on the page
// the window goes on showing while the board is fetched again, a server's
// seconds away.
TEST_F(EndingScoreTest, NewTimeShowsWhileTheBoardIsFetchedAgain) {
    server_.Run([](fake::Server& s) {
        fake::Peer p = s.Accept();
        if (Handshake(p) && ServeBoard(p, BoardWith()) && TakeTime(p, " 1999"))
            BoardAgain(s, BoardWith(20, {"ALICE", " 1999"}), {.delay = std::chrono::milliseconds(20)});
    });
    // Pages shown in the middle of the second board: once it has asked for
    // its 5th entry and before its 15th.
    int shown = 0, red = 0;
    headless::OnPresentDo([this, &shown, &red] {
        const auto asked = std::ranges::count(server_.Received(), std::string("NAME"));
        if (asked < 20 + 5 || asked >= 20 + 15) return;
        ++shown;
        red += RedPixels() > 0;
    });
    Finish();
    server_.Join();
    ASSERT_GT(shown, 0) << "no page shown while the board was fetched again";
    EXPECT_EQ(shown, red) << "NEW TIME! came after the board";
}

// "NEW TIME!" over the status bar's lower right: text row 13 of the small
// font, from pixel 632 of the page.
TEST_F(EndingScoreTest, NewTimeStandsAboveThePlayFieldOnTheRight) {
    server_.Run([](fake::Server& s) {
        fake::Peer p = s.Accept();
        if (Handshake(p) && ServeBoard(p) && TakeTime(p, " 1999")) BoardAgain(s, BoardWith(20, {"ALICE", " 1999"}));
    });
    Finish();
    const int w = FontWidth(Game.FontSmall), h = FontHeight(Game.FontSmall);
    const int left = (632 / w) * w;
    int inside = 0;
    for (int y = 12 * h; y < 13 * h; ++y)
        for (int x = left; x < left + 9 * w; ++x) {
            const Colour c = Pixel(ScreenImage, x, y);
            inside += ColorRed(c) > 100 && ColorGreen(c) == 0 && ColorBlue(c) == 0;
        }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(inside, RedPixels()) << "and nowhere else";
}

// No server at all: the ending ends as ever, saved.
TEST_F(EndingScoreTest, WithoutAServerTheEndingEndsSaved) {
    ServerPort = 1;  // nobody listens there
    Finish();
    EXPECT_TRUE(SaveWritten());
    EXPECT_EQ(0, RedPixels());
}

// A board cut short with no time to send after it (no board name, or a time
// that does not beat the 20th as the boards leave it) ends the ending: no new
// connection is opened. The places the cut board reached are refreshed, the
// rest keep the start-up's.
struct CutBoardCase {
    const char* name;
    bool named;
    int16 playTime;
};

void PrintTo(const CutBoardCase& c, std::ostream* os) { *os << c.name; }

class EndingAfterACutBoardTest : public EndingScoreTest, public ::testing::WithParamInterface<CutBoardCase> {};

const CutBoardCase kCutBoardCases[] = {
    {"BoardNameUnset", false, 1999},
    {"TimeDoesNotPlace", true, 2500},
};

TEST_P(EndingAfterACutBoardTest, OpensNoSecondConnection) {
    const CutBoardCase& c = GetParam();
    Finishing(c.playTime, c.named);
    Board(20).Score = 2000;  // from the start-up's download
    Board(20).UserName = "Kept";
    std::atomic<bool> served{false}, again{false};
    server_.Run([&served, &again](fake::Server& s) {
        fake::Peer p = s.Accept();
        served = Handshake(p) && CutBoard(p) && p.ClientClosed();
        again = s.Accept(2000).Valid();
    });
    Finish();
    server_.Join();
    EXPECT_TRUE(served) << "the board was fetched";
    EXPECT_FALSE(again) << "a connection opened after the cut board";
    EXPECT_FALSE(Received("SENDSCORE"));
    EXPECT_EQ(0, RedPixels());
    EXPECT_EQ("Player9", Board(9).UserName.Trimmed()) << "the last entry the cut board made whole";
    EXPECT_EQ("Kept", Board(20).UserName.Trimmed());
    EXPECT_TRUE(SaveWritten());
}

INSTANTIATE_TEST_SUITE_P(Servers, EndingAfterACutBoardTest, ::testing::ValuesIn(kCutBoardCases),
                         [](const ::testing::TestParamInfo<CutBoardCase>& info) { return info.param.name; });


// What the player waits on the ending's last page before the title: the
// exchanges (the board, the time, the board again over a new connection,
// goodbye) and the game's own relic fanfare under "NEW TIME!", against a
// server a distance away. Measured by hand for docs/score-server.md
// (--gtest_also_run_disabled_tests); the wait is on the headless clock, which
// the exchange's waits keep at real time and the fanfare moves on by its
// length, as the window's real clock goes.
struct DistanceCase {
    const char* name;
    fake::Manner manner;
};

void PrintTo(const DistanceCase& c, std::ostream* os) { *os << c.name; }

class EndingAtDistanceTest : public EndingScoreTest, public ::testing::WithParamInterface<DistanceCase> {
protected:
    void SetUp() override {
        EndingScoreTest::SetUp();
        std::filesystem::copy_file(std::string(QUENHOLT_GAME_DIR) + "/Music/Halvorin.mp3",
                                   dir_.Path("Music/Halvorin.mp3"), std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_P(EndingAtDistanceTest, ThePlayerWaitsForTheExchangesAndTheRelicFanfare) {
    const fake::Manner manner = GetParam().manner;
    server_.Run([manner](fake::Server& s) {
        fake::Peer p = s.Accept();
        p.SetManner(manner);
        if (Handshake(p) && ServeBoard(p, BoardWith(), fake::DoneSaid::BackToBack) && TakeTime(p, " 1999"))
            BoardAgain(s, BoardWith(20, {"ALICE", " 1999"}), manner, fake::DoneSaid::BackToBack);
    });
    const double start = headless::Now();
    Finish();
    const double waited = headless::Now() - start;
    server_.Join();
    std::printf("%s: the player waited %.1f s before the title\n", GetParam().name, waited);
    EXPECT_TRUE(Received(" 1999"));
    EXPECT_GT(RedPixels(), 0) << "NEW TIME!";
    EXPECT_EQ("CLOSE", server_.Received().back());
}

using std::chrono::milliseconds;
const DistanceCase kEndingDistances[] = {
    {"NextDoor", {}},
    {"RepliesIn100ms", {.delay = milliseconds(100)}},
    {"RepliesIn150ms", {.delay = milliseconds(150)}},
    {"RepliesIn300ms", {.delay = milliseconds(300)}},
    {"RepliesIn600ms", {.delay = milliseconds(600)}},
    {"InThreePieces100msApart", fake::kInThreePieces},
    {"ReadsEachMessageHalfASecondLate", fake::kReadsLate},
};
INSTANTIATE_TEST_SUITE_P(DISABLED_EndingWaits, EndingAtDistanceTest, ::testing::ValuesIn(kEndingDistances),
                         [](const ::testing::TestParamInfo<DistanceCase>& info) { return info.param.name; });

}  // namespace
