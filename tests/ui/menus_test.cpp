// The title screen, the main menu and the game-over screen driven by key
// scripts on the headless back end of a started game; the continue points;
// the rankings and the credits.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Global.h"
#include "core/Main.h"
#include "core/game_folder.h"
#include "headless.h"
#include "platform/platform_fixture.h"
#include "platform/silent_wav.h"
#include "ui/Credits.h"
#include "ui/Menus.h"
#include "ui/Rankings.h"
#include "ui/ui_fixture.h"

namespace {

constexpr int kEnter = 13, kTab = 9;
const Colour kHeart1 = ColorRgb(0, 0, 188), kHeart2 = ColorRgb(248, 56, 0);

Colour ScreenPixel(int x, int y) { return ImagePixels(ScreenImage)[y * 1024 + x]; }

// A started game (start-up run, no main-loop pass yet) with hearts of plain
// colours, so the cursor shows on the page by its colour.
class MenuTest : public PlatformTest {
protected:
    // A screen that never ends fails its test instead of hanging it.
    headless::Config Config() const override {
        headless::Config c;
        c.frameBudget = 3000;
        return c;
    }
    void SetUp() override {
        PlatformTest::SetUp();
        ResetGlobals();
        folder_.Write("Data/User.txt", "Tester\r\n");
        StartUp();
        HeartImages(1) = Solid(kHeart1);
        HeartImages(2) = Solid(kHeart2);
    }
    void TearDown() override {
        ResetGlobals();
        PlatformTest::TearDown();
    }

    static Handle Solid(Colour c) {
        const Handle im = ImageNew(8, 8);
        std::fill(ImagePixels(im), ImagePixels(im) + 64, c);
        return im;
    }
    static void Tap(int frame, int key) {
        headless::ScriptKey(frame, key, true);
        headless::ScriptKey(frame + 1, key, false);
    }
    static bool IsHeart(Colour c) { return c == kHeart1 || c == kHeart2; }

    // The entry whose place shows the heart on the page (0: none), of the
    // heart centres given.
    static int HeartAt(const std::vector<int>& centres) {
        int found = 0;
        for (std::size_t i = 0; i < centres.size(); ++i)
            if (IsHeart(ScreenPixel(390, centres[i]))) found = found == 0 ? static_cast<int>(i) + 1 : -1;
        return found;
    }
    static int MenuHeart() { return HeartAt({248, 342, 440, 538}); }
    static int GameOverHeart() { return HeartAt({310, 423}); }

    GameFolder folder_;
};

// ---------------------------------------------------------------- main menu

TEST_F(MenuTest, MenuShowsItsFourEntriesWithTheHeartOnStart) {
    const int b = headless::Frame();
    bool entries = false;
    int heart = -1;
    headless::OnFrameDo(b + 3, [&] {
        const Handle font = Game.FontSmall;
        entries = CellsShow(ScreenImage, font, 16, 25, "START", 20) &&  // short of the heart
                  CellsShow(ScreenImage, font, 22, 25, "CONTROLLER SETUP", 30) &&
                  CellsShow(ScreenImage, font, 28, 25, "RANKINGS (MUST EDIT USER.TXT)", 30) &&
                  CellsShow(ScreenImage, font, 34, 25, "EXIT", 30);
        heart = MenuHeart();
    });
    Tap(b + 5, kEnter);
    ShowMainMenu();
    EXPECT_TRUE(entries);
    EXPECT_EQ(1, heart);
    EXPECT_EQ(0, Game.ShowMenu);
    EXPECT_EQ(0, Game.ShowTitle);
}

// Half a minute in the main menu with a blue wizard attacking and its volley
// timer on: the volley waits for play, no bolt is spawned.
TEST_F(MenuTest, NoWizardBoltWhileTheMenuIsOpen) {
    Sprite& wizard = Sprites(1);
    wizard.Active = 1;
    wizard.Name = "BMagr";
    wizard.Attacking = 1;
    wizard.Health = 10;
    wizard.XPos = 300;
    wizard.YPos = 500;
    wizard.Direction = 2;
    EventTimerSwitch(MagruskTimer, TimerSwitch::On);
    const int b = headless::Frame();
    int bolts = -1;
    double seconds = 0;
    headless::OnFrameDo(b + 905, [&] {  // the menu runs 30 passes a second
        bolts = 0;
        for (int i = 1; i <= kSlots; ++i) bolts += Projectiles(i).Active == 1 && Projectiles(i).Name == "Magic";
        seconds = headless::Now();
    });
    Tap(b + 910, kEnter);
    ShowMainMenu();
    EXPECT_EQ(0, bolts);
    EXPECT_GE(seconds, 30.0);
}

TEST_F(MenuTest, CursorWrapsAndMovesOnceASecondWhileAKeyIsHeld) {
    const int b = headless::Frame();
    std::vector<int> hearts;
    int lockAfterMove = -1, lockLater = -1;
    auto look = [&](int frame) { headless::OnFrameDo(frame, [&] { hearts.push_back(MenuHeart()); }); };

    Tap(b + 3, 'W');  // up from START: EXIT
    look(b + 6);
    headless::OnFrameDo(b + 6, [&] { lockAfterMove = Game.InputLock; });
    headless::ScriptKey(b + 10, 'S', true);  // held while the lock lasts (about 30 passes): no move ...
    look(b + 20);
    look(b + 33);
    look(b + 40);                            // ... then one move, and none for another second
    headless::ScriptKey(b + 41, 'S', false);
    headless::OnFrameDo(b + 80, [&] { lockLater = Game.InputLock; });
    look(b + 80);
    Tap(b + 82, kEnter);
    ShowMainMenu();

    EXPECT_EQ(1, lockAfterMove);
    EXPECT_EQ(0, lockLater);
    const std::vector<int> expected = {4, 4, 4, 1, 1};
    EXPECT_EQ(expected, hearts);
}

TEST_F(MenuTest, EnterWhileLockedIsIgnoredThenStartFlashesAndPlaysInStart32) {
    Player.MaxHealth = 16;
    Player.Health = 1;
    Player.Zirels = 77;
    Player.DeathWaitDone = 1;
    const int b = headless::Frame();
    Tap(b + 3, 'S');
    Tap(b + 5, 'W');       // locked: no move
    Tap(b + 8, kEnter);    // locked: ignored
    int heartWhileLocked = 0;
    headless::OnFrameDo(b + 20, [&] { heartWhileLocked = MenuHeart(); });
    Tap(b + 40, 'W');                           // back on START
    headless::ScriptKey(b + 75, kEnter, true);  // after the release: START
    std::vector<Colour> colours;
    for (int f = b + 75; f <= b + 96; ++f)
        headless::OnFrameDo(f, [&] { colours.push_back(ScreenPixel(390, 248)); });
    ShowMainMenu();

    EXPECT_EQ(2, heartWhileLocked);
    // Twenty passes of flashing: ten changes of the heart, then play.
    int changes = 0;
    for (std::size_t i = 1; i < colours.size(); ++i) changes += colours[i] != colours[i - 1];
    EXPECT_EQ(10, changes);
    EXPECT_EQ(kHeart2, colours.back());
    EXPECT_NE(std::string::npos, ActiveFile.find("Start32.qlz")) << ActiveFile;
    EXPECT_EQ("Start32", Game.ZoneName.Trimmed());
    EXPECT_EQ(6.0f, float{Player.Health});
    EXPECT_EQ(77, Player.Zirels);
    EXPECT_EQ(0, Player.DeathWaitDone);
    EXPECT_EQ(0, Game.AlphaEffect);
}

TEST_F(MenuTest, ALockLeftByPlayDoesNotLockTheMenu) {
    Game.InputLock = 1;
    const int b = headless::Frame();
    Tap(b + 2, 'S');
    int heart = 0;
    headless::OnFrameDo(b + 5, [&] { heart = MenuHeart(); });
    headless::ScriptKey(b + 40, 'W', true);
    headless::ScriptKey(b + 41, 'W', false);
    Tap(b + 80, kEnter);
    ShowMainMenu();
    EXPECT_EQ(2, heart);
}

TEST_F(MenuTest, TheMenuCancelsAGameOverAndItsTimerCannotOpenTheScreenInside) {
    // Esc during "GAME OVER": the menu opens with the game-over timer running.
    Game.GameOver = 1;
    EventTimerSwitch(GameOverTimer, TimerSwitch::On);
    const int b = headless::Frame();
    bool timerOn = true;
    headless::OnFrameDo(b + 2, [&] { timerOn = EventTimerOn(GameOverTimer); });
    // The death pause ends inside the menu and switches the timer on again.
    headless::OnFrameDo(b + 5, [] {
        Game.GameOver = 1;
        EventTimerSwitch(GameOverTimer, TimerSwitch::On);
    });
    int heartLater = 0, gameOverLater = -1;
    headless::OnFrameDo(b + 110, [&] {
        heartLater = MenuHeart();
        gameOverLater = Game.GameOver;
    });
    Tap(b + 112, kEnter);
    ShowMainMenu();
    EXPECT_FALSE(timerOn);
    EXPECT_EQ(1, heartLater);  // the menu went on showing
    EXPECT_EQ(0, gameOverLater);
    EXPECT_FALSE(EventTimerOn(GameOverTimer));
}

TEST_F(MenuTest, EachVisitUsesTheSameInputLockTimer) {
    Tap(headless::Frame() + 3, kEnter);
    ShowMainMenu();
    const int timer = InputLockTimer;
    Tap(headless::Frame() + 3, kEnter);
    ShowMainMenu();
    EXPECT_EQ(timer, InputLockTimer);
    EXPECT_GT(timer, 0);
}

TEST_F(MenuTest, RankingsComeBackToTheMenuWithTheCursorOnStart) {
    const int b = headless::Frame();
    Tap(b + 3, 'W');
    Tap(b + 40, 'W');   // RANKINGS, once the lock is off
    Tap(b + 75, kEnter);
    headless::ScriptKey(b + 120, kTab, true);  // leaves the rankings
    headless::ScriptKey(b + 122, kTab, false);
    int heartAfter = 0;
    headless::OnFrameDo(b + 130, [&] { heartAfter = MenuHeart(); });
    Tap(b + 132, kEnter);
    ShowMainMenu();
    EXPECT_EQ(1, heartAfter);
}

// ---------------------------------------------------------------- game over

TEST_F(MenuTest, GameOverExitGoesBackToTitleAndMenu) {
    CurrentZone.Name = "Level-1";
    ClearedZones(1) = "Wood31";
    Player.Health = -1;
    Player.MaxHealth = 12;
    Game.GameOver = 1;
    Game.AlphaEffect = 250;
    EventTimerSwitch(GameOverTimer, TimerSwitch::On);
    const int b = headless::Frame();
    bool entries = false;
    int heartStart = 0, heartDown = 0, heartUpAgain = 0;
    headless::OnFrameDo(b + 2, [&] {
        entries = CellsShow(ScreenImage, Game.FontSmall, 20, 25, "CONTINUE", 20) &&
                  CellsShow(ScreenImage, Game.FontSmall, 27, 25, "EXIT", 20);
        heartStart = GameOverHeart();
    });
    Tap(b + 3, 'S');
    headless::OnFrameDo(b + 6, [&] { heartDown = GameOverHeart(); });
    Tap(b + 7, 'W');
    headless::OnFrameDo(b + 10, [&] { heartUpAgain = GameOverHeart(); });
    Tap(b + 11, 'S');
    Tap(b + 14, kEnter);
    ShowGameOver();

    EXPECT_TRUE(entries);
    EXPECT_EQ(1, heartStart);
    EXPECT_EQ(2, heartDown);
    EXPECT_EQ(1, heartUpAgain);  // no lock on this screen
    EXPECT_EQ(1, Game.ShowMenu);
    EXPECT_EQ(1, Game.ShowTitle);
    EXPECT_EQ(6.0f, float{Player.Health});
    EXPECT_EQ(0, Game.AlphaEffect);
    EXPECT_EQ(0, Game.GameOver);
    EXPECT_FALSE(EventTimerOn(GameOverTimer));
    for (int i = 1; i <= 8; ++i) EXPECT_EQ("Junk", ClearedZones(i).Trimmed());
    EXPECT_EQ("Level-1", CurrentZone.Name.Trimmed());  // no zone change
}

TEST_F(MenuTest, GameOverContinueStartsAtTheDungeonsEntrance) {
    CurrentZone.Name = "Level-1";
    Player.Health = 0;
    Player.MaxHealth = 20;
    Player.DeathWaitDone = 1;
    Game.GameOver = 1;
    Game.ShowMenu = 0;
    Tap(headless::Frame() + 3, kEnter);  // CONTINUE is under the cursor
    ShowGameOver();
    EXPECT_NE(std::string::npos, ActiveFile.find("L1.qlz")) << ActiveFile;
    EXPECT_EQ("L1", Game.ZoneName.Trimmed());
    EXPECT_EQ(6.0f, float{Player.Health});
    EXPECT_EQ(0, Player.DeathWaitDone);
    EXPECT_EQ(0, Game.ShowMenu);
    EXPECT_EQ(0, Game.GameOver);
}

// "GAME OVER" plays its own track and keeps it going for as long as the
// player takes to choose: the track loops, and one that ends before its loop's
// end (a shorter file in its place) is started again; the death's tune before
// it plays once and stops.
TEST_F(MenuTest, GameOverLoopsItsOwnTrack) {
    struct Case {
        const char* what;
        double seconds;  // of a silent file put in the track's place; 0 for the game's own
    };
    const Case cases[] = {{"the game's own track", 0}, {"a track that ends before its loop's end", 2.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.seconds > 0) {
            std::filesystem::remove(folder_.Path("Music"));
            std::filesystem::create_directory(folder_.Path("Music"));
            WriteSilentWav(folder_.Path("Music/GameOver.mp3").string(), c.seconds);
        }
        const Handle own = SoundOpen("Music\\GameOver.mp3");
        ASSERT_NE(0, own);
        const double length = SoundLength(own);
        SoundClose(own);
        CurrentZone.Name = "Level-1";
        Player.Health = 0;
        Player.MaxHealth = 12;
        Game.GameOver = 1;
        const int b = headless::Frame();
        const int later = b + static_cast<int>(2 * length * 30);  // twice its length at the screen's 30 passes a second
        double heard = 0;
        bool playingLater = false;
        headless::OnFrameDo(b + 2, [&] { heard = SoundLength(MusicHandle); });
        headless::OnFrameDo(later, [&] { playingLater = SoundPlaying(MusicHandle); });
        Tap(later + 1, kEnter);
        ShowGameOver();
        EXPECT_NEAR(length, heard, 0.01) << "the screen's own track";
        EXPECT_TRUE(playingLater) << "still playing after twice its length";
    }
}

TEST(ContinuePoint, EachAreaHasItsContinueZone) {
    const std::pair<const char*, const char*> cases[] = {
        {"Level-1", "L1"}, {"Level-2", "Level2"}, {"Level-3", "L3"}, {"Level-4", "L4"},
        {"Level-5", "L5"}, {"Level-6", "L6"},     {"Level-7", "L7"}, {"Level-8", "Level8"},
        {"Level-9", "L9"}, {"NULL", "Start32"},   {"P", "Start32"},  {"Level-10", "Start32"},
        {"", "Start32"},
    };
    for (const auto& [area, zone] : cases) EXPECT_STREQ(zone, ContinueZoneFor(area)) << area;
}

// ---------------------------------------------------------------- taps

// A key pressed and let go within one pass of a screen, as a quick tap on a
// screen that looks 5 or 30 times a second, counts at its next look.
TEST_F(MenuTest, ATapWithinOnePassOfAScreenIsTaken) {
    struct Case {
        const char* what;
        int key;
        void (*show)();
    };
    const Case cases[] = {
        {"the title screen, 60 looks a second", kEnter, ShowTitleScreen},
        {"the main menu's START, 30", kEnter, ShowMainMenu},
        {"the rankings, 5", kTab, ShowRankings},
        {"the game-over screen's CONTINUE, 30", kEnter, [] {
             CurrentZone.Name = "Level-1";
             Game.GameOver = 1;
             ShowGameOver();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int tapped = headless::Frame() + 3;
        headless::ScriptKey(tapped, c.key, true);
        headless::ScriptKey(tapped, c.key, false);
        try {
            c.show();
        } catch (const ProgramExit&) {
            ADD_FAILURE() << "the tap was lost: the screen ran until the frame budget ended it";
            continue;
        }
        EXPECT_LT(headless::Frame(), tapped + 40) << "taken at its next look, the confirming flash after it";
    }
}

// ---------------------------------------------------------------- title screen

TEST_F(MenuTest, TitleAnimatesTheWaterfallUntilEnterIsPressedAndLetGo) {
    const Colour pool1 = ColorRgb(1, 2, 3), pool2 = ColorRgb(4, 5, 6);
    TitleWaterImages(1) = Solid(pool1);
    TitleWaterImages(2) = Solid(pool2);
    for (int i = 1; i <= 6; ++i) TitleFallImages(i) = Solid(ColorRgb(10 * i, 0, 0));
    Game.ClockStopped = 1;
    const int b = headless::Frame();
    std::vector<Colour> pool, head, body;
    for (int f = b + 2; f <= b + 12; ++f)
        headless::OnFrameDo(f, [&] {
            pool.push_back(ScreenPixel(330, 550));
            head.push_back(ScreenPixel(330, 615));
            body.push_back(ScreenPixel(330, 700));
        });
    headless::ScriptKey(b + 20, kEnter, true);
    headless::ScriptKey(b + 40, kEnter, false);
    ShowTitleScreen();
    const int end = headless::Frame();

    EXPECT_EQ(0, Game.ClockStopped);
    EXPECT_GE(end, b + 40);  // waited for the release
    EXPECT_EQ(1, Game.ShowTitle);  // the title leaves the flags to the menu
    // The pool changes every 5 passes between two frames; the fall every 3,
    // its body three pictures on from its head.
    for (Colour c : pool) EXPECT_TRUE(c == pool1 || c == pool2);
    int poolChanges = 0, headChanges = 0;
    for (std::size_t i = 1; i < pool.size(); ++i) {
        poolChanges += pool[i] != pool[i - 1];
        headChanges += head[i] != head[i - 1];
    }
    EXPECT_EQ(2, poolChanges);
    EXPECT_EQ(3, headChanges);
    for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(ColorRed(head[i]) + 30, ColorRed(body[i]));
}

// ---------------------------------------------------------------- rankings and credits

class BoardTest : public UiTest {};

TEST_F(BoardTest, RankingsShowTenEntriesInRawSecondsUntilTab) {
    Board(1).UserName = "Alice";
    Board(1).Score = 3725;
    Board(2).UserName = std::string("Bo\x07\xff", 4);  // from the server: not printable
    Board(2).Score = 61.5f;
    Board(11).UserName = "Eleventh";
    headless::ScriptKey(headless::Frame() + 3, kTab, true);
    ShowRankings();
    const Handle f = Game.FontSmall;
    EXPECT_TRUE(CellsShow(ScreenImage, f, 16, 15, "Top 10 of 20 on server", 40));
    // Names fill 15 places from column 15; times start at the print zone of column 43.
    const auto line = [](const std::string& name, const std::string& time) {
        return name + std::string(15 - name.size() + 13, ' ') + time;
    };
    EXPECT_TRUE(CellsShow(ScreenImage, f, 18, 15, "Name" + std::string(24, ' ') + "Time", 40));
    EXPECT_TRUE(CellsShow(ScreenImage, f, 20, 15, line("Alice", " 3725 "), 40));
    EXPECT_TRUE(CellsShow(ScreenImage, f, 22, 15, line("Bo", " 61.5 "), 40));
    EXPECT_TRUE(CellsShow(ScreenImage, f, 24, 15, line("", " 0 "), 40));  // never fetched
    EXPECT_TRUE(CellsShow(ScreenImage, f, 38, 15, line("", " 0 "), 40));
    EXPECT_TRUE(CellsShow(ScreenImage, f, 40, 15, "Hit TAB to return.", 40));
    EXPECT_TRUE(CellsShow(ScreenImage, f, 42, 1, "", 60));  // the eleventh stays off
}

TEST_F(BoardTest, RankingsWaitForTab) {
    const int b = headless::Frame();
    headless::ScriptKey(b + 7, kTab, true);
    ShowRankings();
    EXPECT_EQ(b + 7, headless::Frame());
}

TEST(Credits, FourteenLinesOfEightyColumnsInTheirColours) {
    const std::vector<CreditsLine> lines = CreditsLines();
    ASSERT_EQ(14u, lines.size());
    for (const CreditsLine& line : lines) {
        std::size_t width = 0;
        for (const CreditsPiece& piece : line) width += piece.text.size();
        EXPECT_EQ(80u, width);
    }
    ASSERT_EQ(3u, lines[0].size());
    EXPECT_EQ(33u, lines[0][0].text.size());
    EXPECT_EQ(8u, lines[0][1].text.size());
    EXPECT_EQ(1, lines[0][1].background);
    EXPECT_EQ(14, lines[0][1].foreground);
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(15, lines[i][0].foreground);
        EXPECT_EQ(4, lines[i][0].background);
    }
    for (int i : {1, 5, 9, 12}) EXPECT_EQ(std::string(80, ' '), lines[i][0].text) << i;
    EXPECT_EQ(0, lines[13][0].background);
}

class CreditsScreenTest : public UiTest {};

TEST_F(CreditsScreenTest, CreditsGoOnTheOldTextScreenAndEndTheProgram) {
    EXPECT_THROW(ShowCredits(), ProgramExit);
    const Handle page = ScreenGet();
    EXPECT_EQ(640, ImageWidth(page));
    EXPECT_EQ(480, ImageHeight(page));
    // Line 1's blue field between red sides, twelve red lines, a black one:
    // still from the top row after "Press any key" has scrolled the page.
    const auto at = [&](int x, int y) { return ImagePixels(page)[y * 640 + x]; };
    EXPECT_EQ(ScreenLegacyColour(4), at(0, 0));
    EXPECT_EQ(ScreenLegacyColour(1), at(33 * 8, 0));
    EXPECT_EQ(ScreenLegacyColour(4), at(41 * 8 + 4, 0));
    EXPECT_EQ(ScreenLegacyColour(4), at(0, 16 * 12));
    EXPECT_EQ(ScreenLegacyColour(0), at(0, 16 * 13));
}

}  // namespace
